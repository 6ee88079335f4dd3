/*
 * Plays a clip for one object by keeping its own playback state on the real-time clock and
 * mirroring it to Audio, on a mixer channel or on the music stream. Each play() with a clip takes
 * a fresh owner id, and later calls pass it along so that they reach the sound only while this
 * playback still holds it. Whether a source is playing is worked out from the clock and the
 * stream's holder when asked, so no per-frame update is needed.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace eng {
namespace {
Audio* audio() { return Engine::exists() ? &Engine::instance().service<Audio>() : nullptr; }
} // namespace

AudioSource::~AudioSource() { release(); }

void AudioSource::release() {
    if ((channel_ >= 0 || streaming_) && Engine::exists())
        if (Audio* a = Engine::instance().findService<Audio>()) {
            if (streaming_)
                a->haltStream(owner_);
            else
                a->haltChannel(channel_, owner_);
        }
    // With these cleared a second call finds nothing to halt, as when the destructor follows
    // onDestroy().
    channel_ = -1;
    streaming_ = false;
    owner_ = 0;
}

bool AudioSource::lostStream() const {
    if (!streaming_ || !Engine::exists()) return false;
    const Audio* a = Engine::instance().findService<Audio>();
    // Nobody tells a source that its stream was taken; it finds out by comparing ids.
    return a && a->streamOwner() != owner_;
}

bool AudioSource::holdsStream() const { return streaming_ && state_ != State::Stopped && !lostStream(); }

void AudioSource::setClip(AudioClipPtr clip) {
    // Stopping first keeps the old playback's elapsed time from being measured against the new
    // clip's length.
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (channel_ >= 0 || streaming_)
        if (Audio* a = audio()) {
            if (streaming_)
                a->setStreamVolume(owner_, volume_);
            else
                a->setChannelVolume(channel_, owner_, volume_);
        }
}

void AudioSource::setLoop(bool loop) { loop_ = loop; }

void AudioSource::play() {
    release();
    state_ = State::Playing;
    startedAt_ = Time::unscaledTime();
    pausedElapsed_ = 0;
    playingLoop_ = loop_;
    if (!clip_) return;
    if (Audio* a = audio()) {
        owner_ = a->newOwnerId();
        if (clip_->streamed())
            streaming_ = a->startStream(*clip_, loop_, volume_, owner_);
        else
            channel_ = a->startChannel(*clip_, loop_, volume_, owner_);
    }
}

void AudioSource::stop() {
    release();
    state_ = State::Stopped;
    pausedElapsed_ = 0;
}

void AudioSource::pause() {
    if (!isPlaying()) return;
    // Must be read before the state changes: once paused, elapsed() returns pausedElapsed_ itself.
    pausedElapsed_ = elapsed();
    state_ = State::Paused;
    pauseSound(true);
}

void AudioSource::unpause() {
    if (!isPaused()) return;
    state_ = State::Playing;
    // Moves the start on by the time spent paused: paused 3 s into the clip and resumed at clock
    // time 20, it becomes 17, so elapsed() goes on from 3.
    startedAt_ = Time::unscaledTime() - pausedElapsed_;
    pauseSound(false);
}

void AudioSource::pauseSound(bool paused) {
    Audio* a = audio();
    if (!a) return;
    if (streaming_)
        a->pauseStream(owner_, paused);
    else
        a->pauseChannel(channel_, owner_, paused);
}

bool AudioSource::isPaused() const { return state_ == State::Paused && !lostStream(); }

double AudioSource::elapsed() const {
    if (state_ == State::Paused) return pausedElapsed_;
    if (state_ == State::Stopped) return 0;
    return std::max(0.0, Time::unscaledTime() - startedAt_);
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing || lostStream()) return false;
    if (playingLoop_) return true;  // a looping silent clip keeps "playing" silence
    // state_ stays Playing after the clip has run out; only this test ends it, so a later pause()
    // does nothing.
    return clip_ && elapsed() < clip_->length();
}

double AudioSource::time() const {
    if (state_ == State::Stopped || !clip_ || clip_->length() <= 0 || lostStream()) return 0;
    const double e = elapsed();
    // For a 10 s clip started 23 s ago this gives 3; without looping the position stays at 10.
    if (playingLoop_) return std::fmod(e, clip_->length());
    return std::min(e, clip_->length());
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (Audio* a = audio()) a->playOneShot(clip, volume_ * std::clamp(volumeScale, 0.f, 1.f));
}

float AudioSource::effectiveVolume() const {
    const Audio* a = Engine::exists() ? Engine::instance().findService<Audio>() : nullptr;
    return volume_ * (a ? a->listenerVolume() : 1.f);
}

void AudioSource::onStart() {
    if (playOnStart) play();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

} // namespace eng
