// Sound: clip decoding and lengths, the clock-driven playback state of
// headless runs, real mixer channels and the music stream on SDL's dummy device.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Audio.h"
#include "support/test_support.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace fs = std::filesystem;
using eng::Audio;
using eng::AudioSource;

namespace {

// 16-bit PCM samples (channels interleaved) as a WAV file.
void writeWav(const fs::path& path, int rate, int channels, const std::vector<int16_t>& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
}

// A sine, `frames` sample frames long.
void writeSineWav(const fs::path& path, int rate, int channels, int frames, double hz = 440) {
    std::vector<int16_t> pcm;
    for (int i = 0; i < frames; ++i) {
        const auto s = static_cast<int16_t>(std::lround(12000 * std::sin(2 * M_PI * hz * i / rate)));
        for (int c = 0; c < channels; ++c) pcm.push_back(s);
    }
    writeWav(path, rate, channels, pcm);
}

// A constant level in stereo: where it starts or stops abruptly the output jumps by all of it.
void writeLevelWav(const fs::path& path, int frames, int16_t level) {
    writeWav(path, 44100, 2, std::vector<int16_t>(static_cast<size_t>(frames) * 2, level));
}

using testsupport::LogCapture;

// The mixer's volume for a sound's level: everything is mixed with headroom.
int mixLevel(float level) { return static_cast<int>(std::lround(level * eng::MixLimiter::kHeadroom * MIX_MAX_VOLUME)); }

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "leaplands-audio-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        writeSineWav(dir / "half.wav", 44100, 1, 22050);     // 0.5 s
        writeSineWav(dir / "short.wav", 44100, 2, 4410);     // 0.1 s
        fs::copy_file(fs::path(LEAPLANDS_FIXTURE_DIR) / "audio" / "tone_quarter.ogg", dir / "tone.ogg");
        // Music pieces: everything under audio/music/ streams.
        fs::create_directories(dir / "audio" / "music");
        writeSineWav(dir / "audio" / "music" / "long.wav", 44100, 2, 2 * 44100);  // 2 s
        fs::copy_file(dir / "tone.ogg", dir / "audio" / "music" / "tone.ogg");
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(dir);
    }
    // Headless with frames of 1/8 s, so clip ends fall exactly on frames.
    void startHeadless() {
        eng::EngineConfig c;
        c.headless = true;
        c.assetDir = dir.string();
        c.virtualFrameSeconds = 0.125;
        engine = std::make_unique<eng::Engine>(c);
    }
    // A windowed run on SDL's dummy drivers: a real mixer, no speakers.
    void startWindowed() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::EngineConfig c;
        c.assetDir = dir.string();
        engine = std::make_unique<eng::Engine>(c);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame();
    }
    // Windowed frames for `seconds` of the real clock.
    void runFor(double seconds) {
        const double until = eng::Time::unscaledTime() + seconds;
        while (eng::Time::unscaledTime() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine->frame();
        }
    }
    AudioSource& newSource(const char* clip) {
        auto& obj = engine->scene().createObject("Speaker");
        auto& src = obj.addComponent<AudioSource>();
        src.setClip(engine->service<Audio>().clip(clip));
        return src;
    }
    fs::path dir;
    std::unique_ptr<eng::Engine> engine;
};

} // namespace

TEST_F(AudioTest, ClipLengthsComeFromTheDecodedSamples) {
    writeSineWav(dir / "low_rate.wav", 8000, 1, 6000);    // 0.75 s, resampled
    writeSineWav(dir / "stereo.wav", 22050, 2, 6615);     // 0.3 s
    startHeadless();
    Audio& audio = engine->service<Audio>();
    ASSERT_TRUE(audio.mixerOpen());
    EXPECT_FALSE(audio.realPlayback());
    const struct {
        const char* path;
        double seconds;
    } cases[] = {{"half.wav", 0.5}, {"short.wav", 0.1}, {"low_rate.wav", 0.75}, {"stereo.wav", 0.3}, {"tone.ogg", 0.25}};
    for (const auto& c : cases) {
        auto clip = audio.clip(c.path);
        EXPECT_TRUE(clip->valid()) << c.path;
        EXPECT_NEAR(clip->length(), c.seconds, 0.002) << c.path;
        EXPECT_EQ(clip->path(), c.path);
    }
}

TEST_F(AudioTest, AClipIsDecodedOnce) {
    startHeadless();
    Audio& audio = engine->service<Audio>();
    auto first = audio.clip("half.wav");
    fs::remove(dir / "half.wav");
    auto again = audio.clip("half.wav");
    EXPECT_EQ(first, again);
    EXPECT_TRUE(again->valid());
}

TEST_F(AudioTest, BadClipsLogOnceAndPlaySilence) {
    std::ofstream(dir / "noise.ogg", std::ios::binary) << "OggS but not really a vorbis stream";
    std::ofstream(dir / "empty.wav", std::ios::binary);
    startHeadless();
    Audio& audio = engine->service<Audio>();
    for (const char* path : {"missing.wav", "noise.ogg", "empty.wav", "../outside.wav"}) {
        LogCapture log;
        auto clip = audio.clip(path);
        audio.clip(path);
        EXPECT_FALSE(clip->valid()) << path;
        EXPECT_EQ(clip->length(), 0) << path;
        ASSERT_EQ(log.lines.size(), 1u) << path;
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];

        auto& src = newSource(path);
        src.play();
        audio.playOneShot(clip);
        frames(1);
        EXPECT_FALSE(src.isPlaying()) << path;
        EXPECT_EQ(src.time(), 0);
        src.setLoop(true);
        src.play();
        frames(2);
        EXPECT_TRUE(src.isPlaying()) << path << ": a looping source keeps playing, silently";
        src.stop();
    }
    EXPECT_EQ(audio.oneShotsPlaying(), 0);
}

TEST_F(AudioTest, HeadlessPlaybackFollowsTheClock) {
    startHeadless();
    auto& src = newSource("half.wav");
    EXPECT_FALSE(src.isPlaying());
    src.play();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(src.channel(), -1);  // nothing sounds on a device
    frames(3);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_DOUBLE_EQ(src.time(), 0.375);
    frames(1);  // 0.5 s: the clip is over
    EXPECT_FALSE(src.isPlaying());
    EXPECT_DOUBLE_EQ(src.time(), 0.5);

    src.play();  // from the start again
    frames(2);
    EXPECT_DOUBLE_EQ(src.time(), 0.25);
    src.stop();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(src.time(), 0);
}

TEST_F(AudioTest, LoopingWrapsAndPauseHoldsThePosition) {
    startHeadless();
    auto& src = newSource("half.wav");
    src.setLoop(true);
    src.play();
    frames(5);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_DOUBLE_EQ(src.time(), 0.125);

    src.setLoop(false);  // from the next play() on
    frames(4);
    EXPECT_TRUE(src.isPlaying());
    src.play();
    src.pause();
    EXPECT_TRUE(src.isPaused());
    EXPECT_FALSE(src.isPlaying());
    frames(1);
    src.unpause();
    frames(2);
    src.pause();
    frames(10);
    EXPECT_DOUBLE_EQ(src.time(), 0.25);
    src.unpause();
    frames(1);
    EXPECT_TRUE(src.isPlaying());
    frames(1);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, TimeScaleDoesNotSlowSound) {
    startHeadless();
    auto& src = newSource("half.wav");
    eng::Time::setTimeScale(0);
    src.play();
    frames(4);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, PlayOnStartAndDisableStops) {
    startHeadless();
    auto& src = newSource("half.wav");
    src.playOnStart = true;
    frames(1);
    EXPECT_TRUE(src.isPlaying());
    src.setEnabled(false);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, OneShotsEndAfterTheirClip) {
    startHeadless();
    Audio& audio = engine->service<Audio>();
    audio.playOneShot(audio.clip("short.wav"));  // 0.1 s
    newSource("half.wav").playOneShot(audio.clip("half.wav"), 0.5f);
    EXPECT_EQ(audio.oneShotsPlaying(), 2);
    frames(1);
    EXPECT_EQ(audio.oneShotsPlaying(), 1);
    frames(3);
    EXPECT_EQ(audio.oneShotsPlaying(), 0);
}

TEST_F(AudioTest, ListenerVolumeAndMuteScaleEverySource) {
    startHeadless();
    Audio& audio = engine->service<Audio>();
    auto& src = newSource("half.wav");
    src.setVolume(0.5f);
    EXPECT_FLOAT_EQ(src.effectiveVolume(), 0.5f);
    audio.setVolume(0.5f);
    EXPECT_FLOAT_EQ(src.effectiveVolume(), 0.25f);
    audio.setMuted(true);
    EXPECT_EQ(src.effectiveVolume(), 0.f);
    EXPECT_FLOAT_EQ(audio.volume(), 0.5f);  // mute keeps the volume setting
    audio.setMuted(false);
    EXPECT_FLOAT_EQ(src.effectiveVolume(), 0.25f);
    audio.setVolume(3);
    EXPECT_EQ(audio.volume(), 1.f);
}

TEST_F(AudioTest, WindowedRunsPlayOnMixerChannels) {
    startWindowed();
    Audio& audio = engine->service<Audio>();
    ASSERT_TRUE(audio.realPlayback());
    ASSERT_GE(audio.channelCount(), Audio::kInitialChannels);

    auto& music = newSource("half.wav");
    auto& effect = newSource("tone.ogg");
    music.setLoop(true);
    music.setVolume(0.5f);
    music.play();
    effect.play();
    const int ch = music.channel();
    ASSERT_GE(ch, 0);
    ASSERT_GE(effect.channel(), 0);
    EXPECT_NE(effect.channel(), ch);
    EXPECT_EQ(Mix_Playing(ch), 1);
    // Everything is mixed with headroom (the limiter brings the mix back up).
    const int full = static_cast<int>(eng::MixLimiter::kHeadroom * MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(ch, -1), full / 2);
    EXPECT_EQ(Mix_Volume(effect.channel(), -1), full);

    audio.setVolume(0.5f);
    EXPECT_EQ(Mix_Volume(ch, -1), full / 4);
    audio.setMuted(true);
    EXPECT_EQ(Mix_Volume(ch, -1), 0);
    EXPECT_EQ(Mix_Volume(effect.channel(), -1), 0);
    music.setVolume(1);
    EXPECT_EQ(Mix_Volume(ch, -1), 0);
    audio.setMuted(false);
    EXPECT_EQ(Mix_Volume(ch, -1), full / 2);

    music.pause();
    EXPECT_EQ(Mix_Paused(ch), 1);
    music.unpause();
    EXPECT_EQ(Mix_Paused(ch), 0);
    // A sound that stops while it sounds fades out (a cut would click)...
    music.stop();
    EXPECT_EQ(Mix_FadingChannel(ch), MIX_FADING_OUT);
    EXPECT_EQ(music.channel(), -1);
    runFor(0.1);
    EXPECT_EQ(Mix_Playing(ch), 0);
    // ...and one that is paused, or silent, stops at once.
    music.play();
    const int again = music.channel();
    ASSERT_GE(again, 0);
    music.pause();
    music.stop();
    EXPECT_EQ(Mix_Playing(again), 0);
    music.play();
    audio.setMuted(true);
    const int muted = music.channel();
    music.stop();
    EXPECT_EQ(Mix_Playing(muted), 0);
    audio.setMuted(false);

    // Channels are handed out beyond the first batch when they run out.
    std::vector<AudioSource*> many;
    for (int i = 0; i < Audio::kInitialChannels + 4; ++i) {
        many.push_back(&newSource("half.wav"));
        many.back()->setLoop(true);
        many.back()->play();
    }
    EXPECT_GT(audio.channelCount(), Audio::kInitialChannels);
    EXPECT_GE(many.back()->channel(), 0);
    for (auto* s : many) s->stop();
}

TEST_F(AudioTest, TheSameEffectTwiceAtOnceIsMixedOnce) {
    // Two coins taken in one frame: the copies would only add up, in phase,
    // to one sound twice as loud.
    startWindowed();
    ASSERT_TRUE(engine->service<Audio>().realPlayback());
    auto& first = newSource("half.wav");
    auto& second = newSource("half.wav");
    auto& other = newSource("short.wav");
    first.play();
    second.play();
    other.play();
    EXPECT_GE(first.channel(), 0);
    EXPECT_EQ(second.channel(), -1);
    EXPECT_TRUE(second.isPlaying());  // for the game it plays all the same
    EXPECT_GE(other.channel(), 0);

    // A source that starts its own clip again at once is heard again.
    first.play();
    EXPECT_GE(first.channel(), 0);
    // So is a copy started a little later.
    runFor(Audio::kRepeatWindowSeconds + 0.02);
    second.play();
    EXPECT_GE(second.channel(), 0);
    EXPECT_NE(second.channel(), first.channel());
}

// --- the music stream ---------------------------------------------------------

TEST_F(AudioTest, MusicPiecesStreamAndEffectsStayDecoded) {
    const struct {
        const char* path;
        bool streamed;
        double seconds;
    } cases[] = {{"audio/music/long.wav", true, 2.0},  // length from the stream's decoder
                 {"audio/music/tone.ogg", true, 0.25},  // length from the Ogg container
                 {"./audio/music/../music/tone.ogg", true, 0.25},
                 {"tone.ogg", false, 0.25},
                 {"short.wav", false, 0.1}};
    for (bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "windowed" : "headless");
        windowed ? startWindowed() : startHeadless();
        Audio& audio = engine->service<Audio>();
        ASSERT_EQ(audio.realPlayback(), windowed);
        for (const auto& c : cases) {
            auto clip = audio.clip(c.path);
            ASSERT_TRUE(clip->valid()) << c.path;
            EXPECT_EQ(clip->streamed(), c.streamed) << c.path;
            EXPECT_NEAR(clip->length(), c.seconds, 0.002) << c.path;
            // Windowed: a stream for music, a decoded chunk for effects. Headless
            // runs decode no Ogg at all and open no stream.
            EXPECT_EQ(clip->music() != nullptr, windowed && c.streamed) << c.path;
            const bool ogg = std::string(c.path).ends_with(".ogg");
            EXPECT_EQ(clip->chunk() != nullptr, windowed ? !c.streamed : !ogg) << c.path;
        }
        engine.reset();
    }
    for (const char* notMusic : {"audio/musicbox/a.ogg", "audio/music/../sfx/a.wav", "audio/music/", "music/a.ogg"})
        EXPECT_FALSE(Audio::streamsFrom(notMusic)) << notMusic;
}

// Every AudioSource operation on a streamed clip, one step after another, with
// what the source reports and what the mixer's music stream does.
TEST_F(AudioTest, AStreamedClipAnswersEveryOperationLikeAChunk) {
    startWindowed();
    Audio& audio = engine->service<Audio>();
    ASSERT_TRUE(audio.realPlayback());
    auto& music = newSource("audio/music/long.wav");
    auto& effect = newSource("short.wav");
    Mix_Music* stream = music.clip()->music();
    ASSERT_NE(stream, nullptr);
    music.setVolume(0.5f);
    double heldAt = 0, streamAt = 0;

    const struct Step {
        const char* name;
        std::function<void()> act;
        bool playing, paused, mixerPlaying, mixerPaused;
        int mixerVolume;
    } steps[] = {
        {"play", [&] { music.play(); effect.play(); runFor(0.15); }, true, false, true, false, mixLevel(0.5f)},
        {"pause holds the position", [&] {
             music.pause();
             heldAt = music.time();
             streamAt = Mix_GetMusicPosition(stream);
             runFor(0.15);
             EXPECT_DOUBLE_EQ(music.time(), heldAt);
             EXPECT_GT(heldAt, 0.1);
             EXPECT_DOUBLE_EQ(Mix_GetMusicPosition(stream), streamAt);
             EXPECT_GT(streamAt, 0.05);  // the dummy device does consume the stream
         }, false, true, true, true, mixLevel(0.5f)},
        {"unpause goes on from there", [&] {
             music.unpause();
             runFor(0.1);
             EXPECT_GT(music.time(), heldAt + 0.05);
             EXPECT_LT(music.time(), heldAt + 0.3);
             EXPECT_GT(Mix_GetMusicPosition(stream), streamAt);
         }, true, false, true, false, mixLevel(0.5f)},
        {"listener volume glides there", [&] {
             audio.setVolume(0.5f);
             EXPECT_EQ(Mix_GetMusicVolume(nullptr), mixLevel(0.5f));  // not at once
             runFor(0.35);
         }, true, false, true, false, mixLevel(0.25f)},
        {"mute keeps the volume, and glides to silence", [&] {
             audio.setMuted(true);
             music.setVolume(1);
             EXPECT_FLOAT_EQ(audio.volume(), 0.5f);
             EXPECT_EQ(Mix_GetMusicVolume(nullptr), mixLevel(0.25f));
             runFor(0.35);
         }, true, false, true, false, 0},
        {"unmute glides back in steps", [&] {
             audio.setMuted(false);
             runFor(0.03);  // a glide of 0.2 s for the whole range: part of the way
             EXPECT_GT(Mix_GetMusicVolume(nullptr), 0);
             EXPECT_LT(Mix_GetMusicVolume(nullptr), mixLevel(0.5f));
             runFor(0.35);
         }, true, false, true, false, mixLevel(0.5f)},
        {"play again restarts", [&] {
             const double before = Mix_GetMusicPosition(stream);
             music.play();
             EXPECT_EQ(music.time(), 0);
             runFor(0.35);  // the piece that sounded fades out, then in again from its start
             EXPECT_LT(Mix_GetMusicPosition(stream), before);
         }, true, false, true, false, mixLevel(0.5f)},
        {"stop fades out", [&] {
             music.stop();
             EXPECT_EQ(music.time(), 0);
             EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
             runFor(0.3);
         }, false, false, false, false, mixLevel(0.5f)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(music.isPlaying(), s.playing);
        EXPECT_EQ(music.isPaused(), s.paused);
        EXPECT_EQ(music.holdsStream(), s.playing || s.paused);
        EXPECT_EQ(music.channel(), -1);  // the stream is no mixer channel
        EXPECT_EQ(Mix_PlayingMusic() == 1, s.mixerPlaying);
        EXPECT_EQ(Mix_PausedMusic() == 1, s.mixerPaused);
        EXPECT_EQ(Mix_GetMusicVolume(nullptr), s.mixerVolume);
        // The effect sounds on its own channel, untouched by the music's calls.
        EXPECT_FALSE(effect.clip()->streamed());
        EXPECT_EQ(effect.channel() >= 0 ? Mix_Paused(effect.channel()) : 0, 0);
    }
}

TEST_F(AudioTest, AStreamEndsAfterItsLengthUnlessItLoops) {
    startWindowed();
    auto& once = newSource("audio/music/tone.ogg");  // 0.25 s
    once.play();
    runFor(0.45);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);  // the mixer's stream ended too

    once.setLoop(true);
    once.play();
    runFor(0.45);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_LT(once.time(), 0.25);
}

// One stream: the last source to start a streamed clip has it, in both modes.
TEST_F(AudioTest, ASecondStreamedSourceTakesTheStream) {
    for (bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "windowed" : "headless");
        windowed ? startWindowed() : startHeadless();
        Audio& audio = engine->service<Audio>();
        auto& first = newSource("audio/music/long.wav");
        auto& second = newSource("audio/music/tone.ogg");
        auto& effect = newSource("half.wav");
        second.setLoop(true);
        second.setVolume(0.25f);
        first.play();
        effect.play();
        frames(1);
        first.pause();
        second.play();
        EXPECT_FALSE(first.isPlaying());
        EXPECT_FALSE(first.isPaused());
        EXPECT_FALSE(first.holdsStream());
        EXPECT_EQ(first.time(), 0);
        EXPECT_TRUE(second.holdsStream());
        EXPECT_TRUE(second.isPlaying());
        EXPECT_TRUE(effect.isPlaying());  // effects are no part of the stream
        // The first source no longer reaches the stream.
        first.unpause();
        first.setVolume(1);
        first.stop();
        EXPECT_FALSE(first.isPlaying());
        frames(1);
        EXPECT_TRUE(second.isPlaying());
        if (windowed) {
            // Past any volume glide (a busy machine can stretch the frames around the switch).
            runFor(0.3);
            EXPECT_EQ(Mix_PlayingMusic(), 1);
            EXPECT_EQ(Mix_PausedMusic(), 0);  // the first one's pause is not inherited
            EXPECT_EQ(Mix_GetMusicVolume(nullptr), mixLevel(0.25f));
            EXPECT_GE(effect.channel(), 0);
        }
        // A one-shot of a music piece is refused with one line; the music goes on.
        {
            LogCapture log;
            audio.playOneShot(first.clip());
            first.playOneShot(first.clip());
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find("audio/music/long.wav"), std::string::npos) << log.lines[0];
        }
        EXPECT_EQ(audio.oneShotsPlaying(), 0);
        EXPECT_TRUE(second.holdsStream());
        // Taking it back, then going away, leaves no stream behind.
        first.play();
        EXPECT_TRUE(first.holdsStream());
        EXPECT_FALSE(second.isPlaying());
        first.gameObject().destroy();
        windowed ? runFor(0.3) : frames(1);  // a sounding piece fades out
        EXPECT_EQ(audio.streamOwner(), 0u);
        if (windowed) {
            EXPECT_EQ(Mix_PlayingMusic(), 0);
        }
        engine.reset();
    }
}

// What the speakers get across the start of a piece, a switch to another and a
// stop: never a jump much larger than a note's own steps (a cut-off piece jumps
// by its whole level, a click). The mixer fades in fixed steps per output
// buffer, so this holds however busy the machine is. (A mute's glide follows
// the frames instead; its steps are checked above.)
TEST_F(AudioTest, MusicSwitchesFadeInsteadOfCutting) {
    writeLevelWav(dir / "audio" / "music" / "level.wav", 3 * 44100, 10000);
    startWindowed();
    ASSERT_TRUE(engine->service<Audio>().realPlayback());
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_GE(Mix_QuerySpec(&freq, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_S16SYS);
    struct Capture {
        std::mutex m;
        std::vector<int16_t> left;  // the first channel of every output frame
        int channels = 2;
    } cap;
    cap.channels = channels;
    Audio& audio = engine->service<Audio>();
    audio.tapOutput(
        [](void* udata, const int16_t* s, int frames, int chans) {
            auto* c = static_cast<Capture*>(udata);
            std::lock_guard<std::mutex> lock(c->m);
            for (int i = 0; i < frames; ++i) c->left.push_back(s[i * chans]);
        },
        &cap);
    auto& level = newSource("audio/music/level.wav");
    auto& tone = newSource("audio/music/tone.ogg");  // a 439 Hz sine at half scale
    tone.setLoop(true);
    runFor(0.1);
    level.play();
    runFor(0.4);
    tone.play();
    EXPECT_TRUE(tone.holdsStream());  // at once for the game, audibly after the fade
    runFor(0.5);
    tone.stop();
    runFor(0.4);
    audio.tapOutput(nullptr, nullptr);

    std::lock_guard<std::mutex> lock(cap.m);
    ASSERT_GT(cap.left.size(), 44100u);  // the dummy device did consume about a second
    int biggest = 0;
    bool heardLevel = false, heardTone = false;
    for (size_t i = 1; i < cap.left.size(); ++i) {
        biggest = std::max(biggest, std::abs(cap.left[i] - cap.left[i - 1]));
        heardLevel = heardLevel || cap.left[i] == 10000;
        heardTone = heardTone || cap.left[i] > 15000;
    }
    EXPECT_TRUE(heardLevel);
    EXPECT_TRUE(heardTone);
    // The tone's own steps are about 1050; a cut would jump by 10000.
    EXPECT_LT(biggest, 4000);
    EXPECT_EQ(cap.left.back(), 0);  // and it ends in silence
}
