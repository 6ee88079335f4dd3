#pragma once
// Plays one clip at a time from an object: volume, loop, play, pause, stop,
// and the playback position. Timing follows Audio's clock (Time::unscaledTime),
// so a headless run is deterministic: a non-looping source stops "playing"
// once its clip's length has passed.
//
// A streamed clip (a music piece, see Audio.h) behaves the same through every
// operation here, playing through the mixer's one music stream instead of a
// channel. Starting a streamed clip takes the stream from any other source
// playing one; that source then counts as stopped (isPlaying and isPaused
// false, time 0) until it plays again, and its stop/pause/volume calls no
// longer reach the stream.
#include <cstdint>

#include "engine/Audio.h"
#include "engine/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    ~AudioSource() override;
    const char* typeName() const override { return "AudioSource"; }

    void setClip(AudioClipPtr clip);  // stops what was playing
    const AudioClipPtr& clip() const { return clip_; }
    // The source's own volume (0..1); what is heard is this times the listener volume.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // Takes effect at the next play(): a mixer cannot change a sound in flight.
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    // Starts playing when the component starts.
    bool playOnStart = false;

    // From the beginning (restarts a clip that is playing).
    void play();
    void stop();
    void pause();
    void unpause();
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip (wraps when looping); 0 when stopped.
    double time() const;
    // Plays a clip once on top of this source at its volume times `volumeScale`
    // (a streamed clip is refused: see Audio::playOneShot).
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1);

    // The volume actually applied: volume() times the listener volume.
    float effectiveVolume() const;
    // The mixer channel in windowed runs; -1 when nothing sounds on a device
    // and for a streamed clip, which has the music stream instead.
    int channel() const { return isPlaying() || isPaused() ? channel_ : -1; }
    // This source's streamed clip holds the music stream (playing or paused).
    bool holdsStream() const;

    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    double elapsed() const;
    void release();
    bool lostStream() const;  // another source took the stream
    void pauseSound(bool paused);

    AudioClipPtr clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playingLoop_ = false;  // loop_ as it was at play()
    State state_ = State::Stopped;
    double startedAt_ = 0;      // clock time of play(), moved on by pauses
    double pausedElapsed_ = 0;
    int channel_ = -1;
    bool streaming_ = false;   // this playback went to the music stream
    uint64_t owner_ = 0;
};

} // namespace eng
