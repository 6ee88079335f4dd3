/*
 * Plays short sounds on mixer channels and one piece of music at a time as a stream, through
 * SDL_mixer. clip() loads and caches a file as decoded samples, as a stream over its encoded
 * bytes, or as a bare length when nothing can sound. Whoever starts a sound passes an owner id,
 * and later calls with an id that no longer holds the channel or stream do nothing. A new piece
 * waits in pending_ while the old one fades out; endFrame() starts it, moves the music volume
 * towards its target and forgets one-shots that are over, so it has to run regularly.
 */
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {

// The mixer's last step, on its own thread.
void Audio::finishMix(void* data, Uint8* stream, int len) {
    // openMixer() creates the limiter before it installs this hook, so limiter_ is set whenever
    // this runs.
    auto* audio = static_cast<Audio*>(data);
    const int channels = audio->limiter_->channels();
    // The length is in bytes: 4096 bytes of 16-bit stereo are 4096 / (2 * 2) = 1024 frames.
    const int frames = len / (static_cast<int>(sizeof(int16_t)) * channels);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    audio->limiter_->process(samples, frames);
    // The tap comes after the limiter, so it gets the samples as they go out.
    if (audio->tap_) audio->tap_(audio->tapData_, samples, frames, channels);
}

void Audio::tapOutput(OutputTap tap, void* data) {
    SDL_LockAudio();
    tap_ = tap;
    tapData_ = data;
    SDL_UnlockAudio();
}

// Scales 0..1 to the mixer's 0..128. With a limiter the result is lowered by its headroom; without
// one, 0.5 gives 64.
int Audio::toMixVolume(float v) const {
    const float headroom = limiter_ ? MixLimiter::kHeadroom : 1.f;
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * headroom * MIX_MAX_VOLUME));
}

// A positive length alone makes a clip valid. It may have no samples to play, as in a headless
// run, and still be timed.
AudioClip::AudioClip(std::string path, Mix_Chunk* chunk, double length, bool streamed)
    : path_(std::move(path)), chunk_(chunk), length_(length), valid_(length > 0), streamed_(streamed) {}

// For the clips in its cache, ~Audio frees both handles and sets them to null, so a clip that
// outlives the service frees nothing here.
AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);  // before encoded_, which it reads
}

Audio::Audio() { openMixer(Engine::instance().headless()); }

void Audio::openMixer(bool headless) {
    // Headless runs must never touch a real device; the dummy driver accepts
    // any format and lets the mixer decode clips.
    const char* oldHint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    // Copied because setting the hint below can free the string that SDL returned.
    const std::string savedHint = oldHint ? oldHint : "";
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    sdlAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!sdlAudio_ && !headless) {
        logWarning(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        sdlAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        // From here on the run counts as headless, so realPlayback_ stays false and the code below
        // never expects audible output.
        headless = true;
    }
    // The hint is global to SDL, so it is put back as it was, whether or not audio started.
    if (oldHint)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, savedHint.c_str());
    else
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!sdlAudio_) {
        logWarning(std::string("audio: audio could not start (") + SDL_GetError() + "); clips cannot be decoded");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, headless ? 256 : 1024) != 0) {
        logWarning(std::string("audio: the mixer could not open (") + Mix_GetError() + "); clips cannot be decoded");
        return;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &outChannels_);
    // One frame holds a sample for each channel: 16 bits in stereo make 16 / 8 * 2 = 4 bytes.
    bytesPerFrame_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * outChannels_;
    // load() divides by both numbers, so the mixer counts as open only if both are positive.
    mixerOpen_ = frequency_ > 0 && bytesPerFrame_ > 0;
    realPlayback_ = mixerOpen_ && !headless;
    if (realPlayback_) {
        // Sized by what the mixer actually allocated, so a channel number is also an index into
        // channels_.
        channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)));
        // The limiter works on signed 16-bit samples. Any other format plays without it, and
        // toMixVolume() then takes off no headroom.
        if (format == AUDIO_S16SYS && outChannels_ > 0) {
            limiter_ = std::make_unique<MixLimiter>(frequency_, outChannels_);
            Mix_SetPostMix(finishMix, this);
        }
    }
}

Audio::~Audio() {
    if (mixerOpen_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // The hook holds a pointer to this object, so it has to be gone before the members are.
        Mix_SetPostMix(nullptr, nullptr);
    }
    // Clips may outlive the service in someone's hands; their samples and
    // streams may not outlive the mixer.
    for (auto& [path, clip] : clips_) {
        if (clip->chunk_) Mix_FreeChunk(clip->chunk_);
        if (clip->music_) Mix_FreeMusic(clip->music_);
        clip->chunk_ = nullptr;
        clip->music_ = nullptr;
    }
    if (mixerOpen_) Mix_CloseAudio();
    if (sdlAudio_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Failed loads are cached as silent clips as well, so a bad file is read and reported once. The
// key is the path as given: two spellings of one file make two clips.
AudioClipPtr Audio::clip(std::string_view assetPath) {
    std::string key(assetPath);
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second;
    AudioClipPtr c = load(key);
    clips_.emplace(std::move(key), c);
    return c;
}

// Gives the length in seconds without decoding, or 0 when the bytes do not have the expected
// layout, which sends the callers on to a decoder. A last position of 441000 at 44100 Hz gives 10
// s.
double oggVorbisLength(const std::string& b) {
    // First page: "OggS", then the Vorbis identification header "\x01vorbis"
    // with the sample rate at bytes 12..15 of that header.
    if (b.size() < 58 || b.compare(0, 4, "OggS") != 0) return 0;
    // The page header is 27 bytes, the last of which counts the entries of the table that follows.
    // With one entry the packet starts at byte 28.
    const size_t segments = static_cast<unsigned char>(b[26]);
    const size_t packet = 27 + segments;
    if (b.size() < packet + 16 || b.compare(packet, 7, "\x01vorbis") != 0) return 0;
    auto le = [&](size_t at, int n) {
        uint64_t v = 0;
        // The numbers are little-endian, so reading starts at the highest byte: 44 AC 00 00 in hex
        // becomes 0xAC44, or 44100.
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
        return v;
    };
    const uint64_t rate = le(packet + 12, 4);
    if (rate == 0 || rate > 384000) return 0;
    // The last page's granule position is the number of samples per channel.
    for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        // The search runs backwards from the last place where a whole page header fits, which
        // keeps the reads at offsets 5 to 13 in range. Flag 0x04 marks the last page of a stream.
        if (b.compare(at, 4, "OggS") == 0 && (static_cast<unsigned char>(b[at + 5]) & 0x04)) {
            const uint64_t granule = le(at + 6, 8);
            // All bits set means that no packet ends on the page, so it tells no position.
            if (granule == 0 || granule == ~uint64_t{0}) return 0;
            return static_cast<double>(granule) / static_cast<double>(rate);
        }
        // The test for 0 also keeps the unsigned position from wrapping round in the loop's
        // decrement.
        if (at == 0 || b.size() - at > (1u << 17)) return 0;  // the end page lies in the last 128 KiB
    }
}

bool Audio::streamsFrom(std::string_view assetPath) {
    // Normalised first, so a path that leaves the folder through ".." does not count and one that
    // enters it by a detour does. The folder's own name without a file is not enough.
    const std::string normal = std::filesystem::path(assetPath).lexically_normal().generic_string();
    return normal.size() > kStreamFolder.size() && normal.compare(0, kStreamFolder.size(), kStreamFolder) == 0;
}

namespace {
// Callers get a real object instead of null; its length of 0 makes it invalid, and the play
// functions turn it away.
AudioClipPtr silentClip(const std::string& assetPath, const std::string& why) {
    logWarning("audio: " + assetPath + ": " + why + "; it plays as silence");
    return std::make_shared<AudioClip>(assetPath, nullptr, 0.0);
}
} // namespace

AudioClipPtr Audio::load(const std::string& assetPath) {
    auto silent = [&](const std::string& why) { return silentClip(assetPath, why); };
    const auto full = Files::asset(assetPath);
    if (!full) return silent("not a path inside the asset folder");
    const auto bytes = Files::read(*full);
    if (!bytes) return silent("the file is missing or unreadable");
    if (bytes->empty()) return silent("the file is empty");
    const bool streamed = streamsFrom(assetPath);

    // Nothing is mixed without a sound device, so an Ogg Vorbis clip need not be
    // decoded: its container tells its length (the last page's sample position
    // over the rate of its first header).
    if (!realPlayback_)
        if (const double length = oggVorbisLength(*bytes); length > 0)
            return std::make_shared<AudioClip>(assetPath, nullptr, length, streamed);
    // Past this point a streamed clip is only met without real playback, when its length could not
    // be read from the container.
    if (streamed && realPlayback_) return loadStream(assetPath, std::move(*bytes));

    if (mixerOpen_) {
        // The samples are decoded into memory of the chunk's own, so the file's bytes may go when
        // this function returns.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) return silent(std::string("cannot be decoded (") + Mix_GetError() + ")");
        // The chunk is already in the mixer's format, so the mixer's frame size and rate apply:
        // 176400 bytes / 4 / 44100 Hz = 1 s.
        const double length = static_cast<double>(chunk->alen / static_cast<Uint32>(bytesPerFrame_)) / frequency_;
        if (length <= 0) {
            Mix_FreeChunk(chunk);
            return silent("holds no samples");
        }
        return std::make_shared<AudioClip>(assetPath, chunk, length, streamed);
    }
    // No mixer: WAV files still tell their length.
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len))
        return silent("cannot be decoded without a mixer");
    // Nothing was converted here, so the length follows from the file's own format and rate.
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    const double length = frameBytes > 0 && spec.freq > 0 ? static_cast<double>(len / frameBytes) / spec.freq : 0;
    SDL_FreeWAV(buf);
    if (length <= 0) return silent("holds no samples");
    return std::make_shared<AudioClip>(assetPath, nullptr, length, streamed);
}

AudioClipPtr Audio::loadStream(const std::string& assetPath, std::string bytes) {
    // Opening the stream reads the headers only; the clip keeps the bytes the
    // decoder reads from while it plays.
    auto clip = std::make_shared<AudioClip>(assetPath, nullptr, 0.0, true);
    // Moved into the clip before the stream is opened, because the reader keeps a pointer into
    // this buffer.
    clip->encoded_ = std::move(bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(clip->encoded_.data(), static_cast<int>(clip->encoded_.size()));
    Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music) return silentClip(assetPath, std::string("cannot be decoded (") + Mix_GetError() + ")");
    double length = oggVorbisLength(clip->encoded_);
    if (length <= 0) length = Mix_MusicDuration(music);
    // Also catches the negative value that SDL_mixer returns for an unknown duration.
    if (!(length > 0)) {
        // The clip does not hold the handle yet, so its destructor would not free it.
        Mix_FreeMusic(music);
        return silentClip(assetPath, "holds no samples");
    }
    clip->music_ = music;
    clip->length_ = length;
    clip->valid_ = true;
    return clip;
}

bool Audio::justStarted(const Mix_Chunk* chunk) const {
    const double now = Time::unscaledTime();
    for (int ch = 0; ch < channelCount(); ++ch) {
        const Channel& c = channels_[static_cast<size_t>(ch)];
        // Halted channels have owner 0 and are skipped, so a sound that is fading out does not
        // block a new start.
        if (c.owner && now - c.startedAt < kRepeatWindowSeconds && Mix_GetChunk(ch) == chunk && Mix_Playing(ch)) return true;
    }
    return false;
}

// Returns the channel, or -1 when nothing new sounds: no real output, a streamed clip, a repeat
// within the window, or no free channel.
int Audio::startChannel(const AudioClip& clip, bool loop, float volume, uint64_t owner) {
    if (!realPlayback_ || !clip.chunk() || clip.streamed()) return -1;
    if (!loop && justStarted(clip.chunk())) return -1;  // it sounds already
    int ch = Mix_PlayChannel(-1, clip.chunk(), loop ? -1 : 0);
    if (ch < 0 && static_cast<int>(channels_.size()) < kMaxChannels) {
        // The channel count doubles on demand up to kMaxChannels: with 8 busy it asks for 16, if
        // the limit allows that.
        const int want = std::min(kMaxChannels, static_cast<int>(channels_.size()) * 2);
        channels_.resize(static_cast<size_t>(Mix_AllocateChannels(want)));
        ch = Mix_PlayChannel(-1, clip.chunk(), loop ? -1 : 0);
    }
    if (ch < 0 || ch >= static_cast<int>(channels_.size())) return -1;  // all busy: this sound is dropped
    // Replaces the entry of the channel's previous user, whose later calls then fail the owner
    // check and cannot touch this sound.
    channels_[static_cast<size_t>(ch)] = {owner, volume, Time::unscaledTime()};
    applyVolume(ch);
    return ch;
}

void Audio::haltChannel(int channel, uint64_t owner) {
    if (channel < 0 || channel >= channelCount() || channels_[static_cast<size_t>(channel)].owner != owner) return;
    // Given up at once although the sound may still fade: setVolume() passes over channels without
    // an owner, so it leaves the fade alone.
    channels_[static_cast<size_t>(channel)].owner = 0;
    // A paused or silent channel stops at once (it cannot click, and the mixer
    // would not fade it); one that sounds fades out.
    if (Mix_Paused(channel) || Mix_Volume(channel, -1) == 0 || Mix_FadeOutChannel(channel, kHaltFadeMs) == 0)
        Mix_HaltChannel(channel);
}

void Audio::pauseChannel(int channel, uint64_t owner, bool paused) {
    if (channel < 0 || channel >= channelCount() || channels_[static_cast<size_t>(channel)].owner != owner) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void Audio::setChannelVolume(int channel, uint64_t owner, float volume) {
    if (channel < 0 || channel >= channelCount() || channels_[static_cast<size_t>(channel)].owner != owner) return;
    // The sound's own volume is kept apart from the listener's, so setVolume() can work out the
    // product again.
    channels_[static_cast<size_t>(channel)].volume = volume;
    applyVolume(channel);
}

bool Audio::startStream(const AudioClip& clip, bool loop, float volume, uint64_t owner) {
    if (!clip.valid() || !clip.streamed()) return false;
    // Taken over even when nothing can sound, so the previous owner's calls stop having an effect
    // in silent runs too.
    streamOwner_ = owner;
    streamVolume_ = volume;
    if (realPlayback_ && clip.music()) {
        // Only the latest request waits; another start during the fade-out replaces it. The
        // pointer does not keep the clip alive, so the clip has to last until startPending().
        pending_ = {&clip, loop ? -1 : 1};
        if (Mix_PausedMusic()) {
            // Paused, nothing sounds: the next piece starts at once, and the
            // pause left by the one before it is lifted.
            Mix_HaltMusic();
            Mix_ResumeMusic();
        } else if (Mix_PlayingMusic()) {
            // The piece that sounds fades out first; endFrame starts this one.
            if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(kStreamFadeOutMs);
            return true;
        }
        startPending();
    }
    return true;
}

void Audio::startPending() {
    if (!pending_.clip) return;
    if (Mix_FadeInMusic(pending_.clip->music(), pending_.loops, kStreamFadeInMs) != 0)
        logWarning("audio: " + pending_.clip->path() + ": the music stream would not start (" + Mix_GetError() + ")");
    // Cleared after a failure as well, so a broken piece is not tried again every frame.
    pending_ = {};
    // The piece fades in by itself: it starts at the level it should have.
    applyStreamVolume();
    musicLevel_ = musicTarget_;
    Mix_VolumeMusic(toMixVolume(musicLevel_));
}

void Audio::haltStream(uint64_t owner) {
    if (owner == 0 || owner != streamOwner_) return;
    streamOwner_ = 0;
    if (!realPlayback_) return;
    // Without this, endFrame() would start the waiting piece once the fade-out is over.
    pending_ = {};
    if (Mix_PlayingMusic() && !Mix_PausedMusic()) {
        if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(kStreamFadeOutMs);
    } else {
        // Paused music does not advance, so a fade-out would never finish.
        Mix_HaltMusic();
    }
}

void Audio::pauseStream(uint64_t owner, bool paused) {
    if (owner == 0 || owner != streamOwner_ || !realPlayback_) return;
    // Otherwise the pause would hold the outgoing piece in the middle of its fade, and the waiting
    // one could not begin.
    if (paused && pending_.clip) {
        // Paused before it began: it begins now, held at its start.
        Mix_HaltMusic();
        startPending();
    }
    if (paused)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

void Audio::setStreamVolume(uint64_t owner, float volume) {
    if (owner == 0 || owner != streamOwner_) return;
    streamVolume_ = volume;
    applyStreamVolume();
}

void Audio::applyStreamVolume() {
    musicTarget_ = std::clamp(streamVolume_ * listenerVolume(), 0.f, 1.f);
    if (!realPlayback_) return;
    // With nothing sounding the level may jump; otherwise endFrame glides to it.
    if (!Mix_PlayingMusic() || Mix_PausedMusic()) {
        musicLevel_ = musicTarget_;
        Mix_VolumeMusic(toMixVolume(musicLevel_));
    }
}

void Audio::applyVolume(int channel) {
    Mix_Volume(channel, toMixVolume(channels_[static_cast<size_t>(channel)].volume * listenerVolume()));
}

void Audio::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    for (int ch = 0; ch < channelCount(); ++ch)
        if (channels_[static_cast<size_t>(ch)].owner) applyVolume(ch);
    if (streamOwner_) applyStreamVolume();
}

void Audio::setMuted(bool muted) {
    muted_ = muted;
    // Setting the same volume again makes every owned channel and the stream work out their level
    // anew.
    setVolume(volume_);
}

void Audio::playOneShot(const AudioClipPtr& clip, float volume) {
    if (!clip || !clip->valid()) return;
    if (clip->streamed()) {
        if (!clip->oneShotRefused_)
            logWarning("audio: " + clip->path() + " is music and plays through the music stream, not as a one-shot; play it from an AudioSource");
        // The flag limits the warning to one per clip, however often the sound is asked for.
        clip->oneShotRefused_ = true;
        return;
    }
    // Noted by its length even if no channel plays it, so oneShotsPlaying() counts the same way in
    // a silent run. Unscaled time lets it end while the game is frozen.
    oneShots_.push_back({Time::unscaledTime() + clip->length()});
    // The new owner id is not kept here, so a one-shot simply plays to its end.
    startChannel(*clip, false, std::clamp(volume, 0.f, 1.f), newOwnerId());
}

int Audio::oneShotsPlaying() const {
    const double now = Time::unscaledTime();
    // Sounds that ended since the last endFrame() are still in the list, so the time is checked
    // here as well.
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return s.endsAt > now; }));
}

void Audio::endFrame(Scene&) {
    if (realPlayback_) {
        if (pending_.clip && !Mix_PlayingMusic()) startPending();
        if (musicLevel_ != musicTarget_) {
            // A slow frame takes a step of at most 1/30 s, so the steps stay small.
            const float dt = std::min(static_cast<float>(Time::unscaledDeltaTime()), 1.f / 30);
            const float step = dt * 1000.f / kMusicVolumeGlideMs;
            // The min and max stop exactly on the target, so the inequality test above turns false
            // and the glide ends.
            musicLevel_ = musicLevel_ < musicTarget_ ? std::min(musicTarget_, musicLevel_ + step)
                                                     : std::max(musicTarget_, musicLevel_ - step);
            Mix_VolumeMusic(toMixVolume(musicLevel_));
        }
    }
    const double now = Time::unscaledTime();
    std::erase_if(oneShots_, [&](const OneShot& s) { return s.endsAt <= now; });
}

} // namespace eng
