// The shipped sounds: every clip the game asks for is there, decodes through
// SDL_mixer, has the right length, is audible, never clips, effects start and
// end at rest, and music loops without a seam.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

const fs::path kAudioDir = fs::path(LEAPLANDS_ASSET_DIR) / "audio";

// The effect clips of the music manager, plus the menus' button click.
const std::vector<std::string> kEffects = {
    "coin_clip",          "enemy_stomp_clip",         "jump_normal_clip",     "jump_water_clip",
    "hit_block_clip",     "destroy_block_clip",       "mushroom_appear_clip", "player_growup_clip",
    "shot_clip",          "enemy_dead_clip",          "player_decrease_life_clip", "enter_pipe_clip",
    "ice_block_clip",     "running_time_clip",        "trampoline1_clip",     "trampoline2_clip",
    "sliding_enemy_bounce_clip", "baloon_clip",       "enemy_stone_clip",     "explosion_clip",
    "falling_block_clip", "flying_fish_clip",         "ghost_clip",           "game_over_clip",
    "flag_down_clip",     "level_clear_clip",         "highscore_clip",       "button_click",
};

const std::vector<std::string> kMusic = {"main", "castle", "clouds", "underground", "water", "boss", "star", "menu"};

// Decoded audio as the mixer holds it: interleaved stereo floats at 44.1 kHz.
struct Pcm {
    std::vector<float> s;
    size_t frames() const { return s.size() / kChannels; }
    double seconds() const { return static_cast<double>(frames()) / kRate; }
    float at(size_t frame, int ch) const { return s[frame * kChannels + static_cast<size_t>(ch)]; }
};

Pcm sine(double hz, double seconds, double amplitude = 0.5) {
    Pcm p;
    const size_t n = static_cast<size_t>(std::lround(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float v = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / kRate));
        p.s.push_back(v);
        p.s.push_back(v);
    }
    return p;
}

double peakDb(const Pcm& p) {
    double peak = 0;
    for (float v : p.s) peak = std::max(peak, static_cast<double>(std::abs(v)));
    return 20 * std::log10(std::max(peak, 1e-12));
}

double rmsDb(const Pcm& p, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, p.frames());
    double sum = 0;
    for (size_t i = from * kChannels; i < to * kChannels; ++i) sum += static_cast<double>(p.s[i]) * p.s[i];
    const double count = static_cast<double>((to - from) * kChannels);
    return count > 0 ? 10 * std::log10(std::max(sum / count, 1e-24)) : -240;
}

// How a loop joins: the jump from the last frame back to the first, against the
// steps the signal takes around the join and over the whole piece, and the
// loudness right at both ends (a gap of silence is as bad as a click). The
// Vorbis coding noise (about -40 dBFS) sits independently on both ends, so the
// jump may exceed the steps right beside it a little; a cut waveform exceeds
// them many times over.
struct Seam {
    double jump = 0;        // largest |first - last| over the channels
    double nearStep = 0;    // largest step within 2 ms either side of the join
    double typicalStep = 0; // 99th percentile of all steps
    double headDb = 0, tailDb = 0;  // RMS of the first and last 50 ms

    bool seamless() const {
        return jump <= 3 * nearStep + 1e-6 && jump <= typicalStep + 1e-6 && headDb > -60 && tailDb > -60;
    }
};

Seam seamOf(const Pcm& p) {
    Seam r;
    const size_t n = p.frames();
    const size_t near = kRate / 500;
    std::vector<float> steps;
    steps.reserve(p.s.size());
    for (int c = 0; c < kChannels; ++c) {
        r.jump = std::max(r.jump, static_cast<double>(std::abs(p.at(0, c) - p.at(n - 1, c))));
        for (size_t i = 1; i < n; ++i) {
            const float step = std::abs(p.at(i, c) - p.at(i - 1, c));
            steps.push_back(step);
            if (i <= near || i >= n - near) r.nearStep = std::max(r.nearStep, static_cast<double>(step));
        }
    }
    const size_t k = steps.size() * 99 / 100;
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(k), steps.end());
    r.typicalStep = steps[k];
    r.headDb = rmsDb(p, 0, kRate / 20);
    r.tailDb = rmsDb(p, n - kRate / 20, n);
    return r;
}

std::ostream& operator<<(std::ostream& os, const Seam& s) {
    return os << "jump " << s.jump << ", near step " << s.nearStep << ", typical step " << s.typicalStep
              << ", head " << s.headDb << " dBFS, tail " << s.tailDb << " dBFS";
}

// An effect must start and end at rest, or it clicks when it starts or stops.
bool edgesAtRest(const Pcm& p) {
    const size_t n = p.frames();
    for (int c = 0; c < kChannels; ++c)
        if (std::abs(p.at(0, c)) > 0.01f || std::abs(p.at(n - 1, c)) > 0.01f) return false;
    return true;
}

class AudioAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_F32SYS, kChannels, 1024), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, kRate);
        ASSERT_EQ(format, AUDIO_F32SYS);
        ASSERT_EQ(channels, kChannels);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // Decodes a whole file the way the game loads effects (Mix_LoadWAV).
    static bool decode(const fs::path& path, Pcm& out) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return false;
        const float* data = reinterpret_cast<const float*>(chunk->abuf);
        out.s.assign(data, data + chunk->alen / sizeof(float));
        Mix_FreeChunk(chunk);
        return out.frames() > 0;
    }
};

fs::path effectPath(const std::string& name) { return kAudioDir / "sfx" / (name + ".wav"); }
fs::path musicPath(const std::string& name) { return kAudioDir / "music" / (name + ".ogg"); }

TEST(AudioChecks, SeamCheckTellsAJoinedLoopFromAClickOrAGap) {
    struct Case {
        const char* what;
        Pcm pcm;
        bool seamless;
    };
    Pcm gap = sine(441, 1.0);
    std::fill(gap.s.end() - kRate / 10 * kChannels, gap.s.end(), 0.0f);  // the last 100 ms silent
    Pcm quiet = sine(441, 1.0, 1e-4);
    const std::vector<Case> cases = {
        {"whole number of cycles", sine(441, 1.0), true},
        {"low note, whole cycles", sine(55, 2.0), true},
        {"cut a quarter cycle short", sine(441, 1.0 - 0.25 / 441), false},
        {"cut mid-cycle", sine(440.3, 1.0), false},
        {"silence before the join", gap, false},
        {"next to silent", quiet, false},
    };
    for (const auto& c : cases) {
        const Seam s = seamOf(c.pcm);
        EXPECT_EQ(s.seamless(), c.seamless) << c.what << ": " << s;
    }
}

TEST(AudioChecks, EdgeCheckCatchesAnAbruptStartOrEnd) {
    Pcm faded = sine(441, 0.5);
    for (size_t i = 0; i < faded.frames(); ++i) {
        const float window = static_cast<float>(std::sin(M_PI * static_cast<double>(i) / static_cast<double>(faded.frames() - 1)));
        faded.s[2 * i] *= window;
        faded.s[2 * i + 1] *= window;
    }
    EXPECT_TRUE(edgesAtRest(faded));
    Pcm abruptStart = sine(441, 0.5);
    abruptStart.s[0] = abruptStart.s[1] = 0.5f;
    EXPECT_FALSE(edgesAtRest(abruptStart));
    Pcm abruptEnd = sine(441, 0.5 + 0.25 / 441);  // stops at the top of a cycle
    EXPECT_FALSE(edgesAtRest(abruptEnd));
}

TEST_F(AudioAssets, EveryClipIsThereAndNothingElse) {
    std::set<fs::path> expected;
    for (const auto& e : kEffects) expected.insert(effectPath(e));
    for (const auto& m : kMusic) expected.insert(musicPath(m));
    for (const auto& p : expected) EXPECT_TRUE(fs::is_regular_file(p)) << "missing " << p;

    // A misspelt or left-over file would never be played; catch it here.
    for (const char* dir : {"sfx", "music"})
        for (const auto& entry : fs::directory_iterator(kAudioDir / dir))
            EXPECT_TRUE(expected.count(entry.path())) << "unexpected file " << entry.path();
}

TEST_F(AudioAssets, EffectsDecodeAndSoundRight) {
    std::map<std::vector<float>, std::string> seen;
    for (const auto& name : kEffects) {
        SCOPED_TRACE(name);
        // The file itself is 16-bit PCM at 44.1 kHz.
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        ASSERT_NE(SDL_LoadWAV(effectPath(name).c_str(), &spec, &buf, &len), nullptr) << SDL_GetError();
        SDL_FreeWAV(buf);
        EXPECT_EQ(spec.freq, kRate);
        EXPECT_EQ(spec.format, AUDIO_S16LSB);

        Pcm pcm;
        ASSERT_TRUE(decode(effectPath(name), pcm)) << Mix_GetError();
        EXPECT_GE(pcm.seconds(), 0.02);
        EXPECT_LT(pcm.seconds(), 3.0);
        EXPECT_GT(rmsDb(pcm), -30.0) << "too quiet";
        EXPECT_LE(peakDb(pcm), -1.0) << "too close to clipping";
        // Normalised to a -3 dBFS peak, or lower where a dense sound reaches its loudness cap first.
        EXPECT_GE(peakDb(pcm), -7.0) << "not normalised";
        EXPECT_TRUE(edgesAtRest(pcm)) << "starts or ends with a click";

        const auto [it, fresh] = seen.emplace(pcm.s, name);
        EXPECT_TRUE(fresh) << "same sound as " << it->second;
    }
}

TEST_F(AudioAssets, MusicDecodesAndLoopsSeamlessly) {
    for (const auto& name : kMusic) {
        SCOPED_TRACE(name);
        // Music is streamed by the game; it must open as music too.
        Mix_Music* music = Mix_LoadMUS(musicPath(name).c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_OGG);
        Mix_FreeMusic(music);

        Pcm pcm;
        ASSERT_TRUE(decode(musicPath(name), pcm)) << Mix_GetError();
        if (name == "star") {
            // The star's protection lasts as long as its music.
            EXPECT_NEAR(pcm.seconds(), 10.0, 0.010);
        } else {
            // Heard over and over, so long enough not to wear thin; the
            // longest, the ordinary levels' piece, runs about a minute and a half.
            EXPECT_GE(pcm.seconds(), 30.0);
            EXPECT_LE(pcm.seconds(), 100.0);
        }
        EXPECT_GT(rmsDb(pcm), -30.0) << "too quiet";
        EXPECT_LE(peakDb(pcm), -1.0) << "too close to clipping";

        const Seam seam = seamOf(pcm);
        EXPECT_TRUE(seam.seamless()) << seam;
    }
}

} // namespace
