// Sound: clip decoding and lengths, the clock-driven playback state of
// headless runs, and real mixer channels on SDL's dummy device.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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

// A 16-bit PCM sine, `frames` sample frames long.
void writeSineWav(const fs::path& path, int rate, int channels, int frames, double hz = 440) {
    std::vector<int16_t> pcm;
    for (int i = 0; i < frames; ++i) {
        const auto s = static_cast<int16_t>(std::lround(12000 * std::sin(2 * M_PI * hz * i / rate)));
        for (int c = 0; c < channels; ++c) pcm.push_back(s);
    }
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

using testsupport::LogCapture;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "leaplands-audio-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        writeSineWav(dir / "half.wav", 44100, 1, 22050);     // 0.5 s
        writeSineWav(dir / "short.wav", 44100, 2, 4410);     // 0.1 s
        fs::copy_file(fs::path(LEAPLANDS_FIXTURE_DIR) / "audio" / "tone_quarter.ogg", dir / "tone.ogg");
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
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame();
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

// A windowed run on SDL's dummy drivers: real mixer channels, no speakers.
TEST_F(AudioTest, WindowedRunsPlayOnMixerChannels) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::EngineConfig c;
    c.assetDir = dir.string();
    engine = std::make_unique<eng::Engine>(c);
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
    EXPECT_EQ(Mix_Volume(ch, -1), 64);
    EXPECT_EQ(Mix_Volume(effect.channel(), -1), MIX_MAX_VOLUME);

    audio.setVolume(0.5f);
    EXPECT_EQ(Mix_Volume(ch, -1), 32);
    audio.setMuted(true);
    EXPECT_EQ(Mix_Volume(ch, -1), 0);
    EXPECT_EQ(Mix_Volume(effect.channel(), -1), 0);
    music.setVolume(1);
    EXPECT_EQ(Mix_Volume(ch, -1), 0);
    audio.setMuted(false);
    EXPECT_EQ(Mix_Volume(ch, -1), 64);

    music.pause();
    EXPECT_EQ(Mix_Paused(ch), 1);
    music.unpause();
    EXPECT_EQ(Mix_Paused(ch), 0);
    music.stop();
    EXPECT_EQ(Mix_Playing(ch), 0);
    EXPECT_EQ(music.channel(), -1);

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
