#pragma once
// Sound: clips loaded once from the asset folder, one-shot effects, the
// music stream, and the listener's volume and mute. Sources that play clips on
// objects are AudioSource components (AudioSource.h).
//
// Effects are decoded whole into mixer chunks when loaded, so any number can
// sound at once. Music pieces — every clip under audio/music/ (kStreamFolder) —
// are streamed instead: the clip keeps only its compressed bytes and the mixer
// decodes them a little at a time while it plays (a minute of decoded stereo
// is some 10 MB; the Ogg file is a twentieth of that). The mixer has a single
// music stream, so one streamed clip sounds at a time: a source that starts a
// streamed clip takes the stream from the source that held it, which then
// counts as stopped. The choice is made by folder rather than by length so
// that a long effect (an ambient loop, say) never cuts the music.
//
// Playback state follows the engine's real-time clock (Time::unscaledTime):
// a clip started at time t is "playing" until t + its length (forever when
// looping), whether or not a device produces sound. Time scale does not slow
// sound down, so a paused game (time scale 0) keeps its music. Headless runs
// open the mixer on SDL's "dummy" driver only to decode clips (an Ogg Vorbis
// clip is not even decoded: its container tells its length); they never mix,
// so their playback state is a pure function of the virtual clock. Windowed
// runs also play each effect on a mixer channel the service hands out, and
// each music piece on the music stream. Who holds the stream is kept in every
// mode, so a second music source stops the first in headless runs too.
//
// Windowed runs mix with headroom and end in a limiter (MixLimiter), so loud
// effects at once never clip. The same effect started again while a copy of it
// has only just begun (two coins in one frame) is not mixed a second time: the
// copies would only add up, in phase, to one louder sound. A sound that is
// halted while it sounds fades out over kHaltFadeMs instead of stopping dead,
// which would click.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/MixLimiter.h"

struct Mix_Chunk;
struct _Mix_Music;  // SDL_mixer's Mix_Music

namespace eng {

class AudioClip {
public:
    // `streamed`: a music piece (see Audio); its stream is opened by Audio.
    AudioClip(std::string path, Mix_Chunk* chunk, double length, bool streamed = false);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The asset path it was loaded from.
    const std::string& path() const { return path_; }
    // Length in seconds; 0 for a clip that could not be loaded.
    double length() const { return length_; }
    // False when the file was missing or could not be decoded (it plays silence).
    bool valid() const { return valid_; }
    // Decoded samples in the mixer's format; null without a mixer and for
    // streamed clips in windowed runs.
    Mix_Chunk* chunk() const { return chunk_; }
    // A music piece: it plays through the mixer's one music stream (in every
    // mode; headless runs keep the same bookkeeping without a mixer).
    bool streamed() const { return streamed_; }
    // The stream decoding the clip's bytes; only in windowed runs.
    _Mix_Music* music() const { return music_; }

private:
    friend class Audio;
    std::string path_;
    Mix_Chunk* chunk_;
    double length_;
    bool valid_;
    bool streamed_;
    _Mix_Music* music_ = nullptr;
    std::string encoded_;            // the file's bytes, read by music_ as it plays
    bool oneShotRefused_ = false;    // logged once
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Length in seconds of an Ogg Vorbis file read from its container alone
// (0 when the bytes are not a whole Ogg Vorbis stream).
double oggVorbisLength(const std::string& bytes);

class Audio : public EngineService {
public:
    Audio();
    ~Audio() override;

    // The clip at an asset path (OGG or WAV), loaded on first use and shared
    // afterwards. Never null: a missing or undecodable file logs one line and
    // gives an invalid clip that plays silence. Its length is known at once:
    // for an Ogg Vorbis file from its container, else from the decoder.
    AudioClipPtr clip(std::string_view assetPath);

    // Clips whose asset path lies in this folder stream.
    static constexpr std::string_view kStreamFolder = "audio/music/";
    static bool streamsFrom(std::string_view assetPath);

    // Fire-and-forget: plays the clip once at volume (0..1) times the listener
    // volume. A streamed clip is refused with one log line per clip: a one-shot
    // must never cut the music; play it from an AudioSource instead.
    void playOneShot(const AudioClipPtr& clip, float volume = 1);
    // One-shots still sounding on the clock.
    int oneShotsPlaying() const;

    // Listener volume (0..1) applied to everything, and mute on top of it.
    void setVolume(float volume);
    float volume() const { return volume_; }
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    // What a sound's own volume is multiplied by: 0 when muted, else volume().
    float listenerVolume() const { return muted_ ? 0.f : volume_; }

    // A mixer is open (clips decode); real output only in windowed runs.
    bool mixerOpen() const { return mixerOpen_; }
    bool realPlayback() const { return realPlayback_; }
    int channelCount() const { return static_cast<int>(channels_.size()); }

    // Windowed runs: `tap` sees every block of the final output (after the
    // limiter) on the mixer's thread, until it is set to null.
    using OutputTap = void (*)(void* data, const int16_t* samples, int frames, int channels);
    void tapOutput(OutputTap tap, void* data);

    // Drops finished one-shots.
    void endFrame(Scene&) override;

    // --- used by AudioSource ------------------------------------------------
    // Starts a sound on a free channel; returns the channel or -1 (headless,
    // silent clip or no channel). `owner` identifies this playback.
    int startChannel(const AudioClip& clip, bool loop, float volume, uint64_t owner);
    // These act only while `owner` still holds the channel.
    void haltChannel(int channel, uint64_t owner);
    void pauseChannel(int channel, uint64_t owner, bool paused);
    void setChannelVolume(int channel, uint64_t owner, float volume);
    uint64_t newOwnerId() { return ++lastOwner_; }
    // The music stream: `owner` takes it over (from the beginning of a valid
    // streamed clip, else false and nothing changes); the others act only while
    // `owner` still holds it. Without real playback only the holder is kept.
    // On a real mixer a piece that sounds is never cut off: it fades out over
    // kStreamFadeOutMs (a halt, or before the next piece starts), and every piece
    // fades in over kStreamFadeInMs. The mixer fades in steps of one output
    // buffer, so the times are long enough for small steps: no click at a switch.
    bool startStream(const AudioClip& clip, bool loop, float volume, uint64_t owner);
    void haltStream(uint64_t owner);
    void pauseStream(uint64_t owner, bool paused);
    void setStreamVolume(uint64_t owner, float volume);
    // The playback holding the stream (0: none). A finished, non-looping
    // stream stays held until someone else starts or halts one.
    uint64_t streamOwner() const { return streamOwner_; }

    // A change of the music's volume while it sounds (a mute, the listener
    // volume) glides there over this long instead of jumping.
    static constexpr int kMusicVolumeGlideMs = 200;
    static constexpr int kStreamFadeOutMs = 150;
    static constexpr int kStreamFadeInMs = 100;
    static constexpr int kHaltFadeMs = 15;
    // A second start of an effect this soon after the first, while that one
    // still sounds, is not mixed.
    static constexpr double kRepeatWindowSeconds = 0.025;
    static constexpr int kInitialChannels = 32;
    static constexpr int kMaxChannels = 256;

private:
    struct Channel {
        uint64_t owner = 0;
        float volume = 1;  // the sound's own volume, before the listener's
        double startedAt = -1;  // on the real-time clock
    };
    struct OneShot {
        double endsAt;
    };
    void openMixer(bool headless);
    static void finishMix(void* audio, unsigned char* stream, int len);
    int toMixVolume(float volume) const;
    // A copy of this chunk that began less than kRepeatWindowSeconds ago still sounds.
    bool justStarted(const Mix_Chunk* chunk) const;
    void applyVolume(int channel);
    void applyStreamVolume();
    AudioClipPtr load(const std::string& assetPath);
    AudioClipPtr loadStream(const std::string& assetPath, std::string bytes);

    std::unordered_map<std::string, AudioClipPtr> clips_;
    std::vector<Channel> channels_;
    std::vector<OneShot> oneShots_;
    float volume_ = 1;
    bool muted_ = false;
    bool sdlAudio_ = false;
    bool mixerOpen_ = false;
    bool realPlayback_ = false;
    int frequency_ = 0, outChannels_ = 0, bytesPerFrame_ = 0;
    std::unique_ptr<MixLimiter> limiter_;  // on the mixer's thread; null when its format is not 16-bit
    OutputTap tap_ = nullptr;
    void* tapData_ = nullptr;
    uint64_t lastOwner_ = 0;
    uint64_t streamOwner_ = 0;
    float streamVolume_ = 1;
    // A piece waiting for the one before it to fade out (windowed runs).
    struct PendingStream {
        const AudioClip* clip = nullptr;  // held by clips_ for the service's life
        int loops = 0;
    } pending_;
    void startPending();
    float musicLevel_ = 1;   // the music volume the mixer plays at now (0..1)
    float musicTarget_ = 1;  // where it is going
};

} // namespace eng
