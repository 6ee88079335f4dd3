// Random play: long runs of the real game fed with random keys, taps, clicks,
// gamepad buttons and the window going away, from the menu (a fresh install and
// one with every level open) and inside levels of every world. Whatever is
// pressed, the game must not crash or log an error (under the sanitizers these
// runs also catch memory faults), and the saved progress must stay a readable
// file whose values a later start can trust.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace {

using testsupport::runGame;
using testsupport::TempDir;

struct Monkey {
    const char* name;
    int level;      // 0: from the menu
    bool allOpen;   // saved progress with every level open
    unsigned seed;
    int frames;
};

// Presses whatever comes to hand. In a level it mostly holds Right and jumps,
// as a player does, with a share of everything else.
std::string randomInputs(const Monkey& m) {
    std::mt19937 rng(m.seed);
    auto chance = [&] { return std::uniform_real_distribution<double>(0, 1)(rng); };
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static const char* const keys[] = {"Left", "Right", "Up", "Down", "Space", "Z", "X", "Return", "Escape", "Tab"};
    static const char* const pads[] = {"a", "b", "x", "y", "start", "back", "dpleft", "dpright", "dpup", "dpdown"};
    bool held[std::size(keys)] = {};
    bool padHeld[std::size(pads)] = {};
    std::ostringstream out;
    out.precision(3);
    out << std::fixed;
    auto toggle = [&](size_t k, int frame) {
        out << frame << (held[k] ? " up " : " down ") << keys[k] << "\n";
        held[k] = !held[k];
    };
    int f = m.level ? 150 : 2;  // in a level, after its get-ready intro
    if (m.level) toggle(1, f);  // Right
    while (f < m.frames) {
        const double r = chance();
        const bool play = m.level && r < 0.6;
        if (play) {
            // Space, Z, X, Down, Left or Right.
            static const size_t playKeys[] = {4, 4, 4, 4, 5, 6, 3, 0, 1};
            toggle(playKeys[between(0, std::size(playKeys) - 1)], f);
        } else if (r < 0.7) {
            toggle(between(0, std::size(keys) - 1), f);
        } else if (r < 0.93) {
            const double x = chance(), y = chance();
            out << f << " touch down 1 " << x << " " << y << "\n";
            f += between(1, 20);
            out << f << " touch up 1 " << x << " " << y << "\n";
        } else if (r < 0.97) {
            const int x = between(0, 1279), y = between(0, 719);
            out << f << " mouse down left " << x << " " << y << "\n" << f + 2 << " mouse up left " << x << " " << y << "\n";
            f += 2;
        } else if (r < 0.995) {
            const size_t b = between(0, std::size(pads) - 1);
            out << f << " pad " << (padHeld[b] ? "up " : "down ") << pads[b] << "\n";
            padHeld[b] = !padHeld[b];
        } else {
            out << f << (chance() < 0.5 ? " window focus lost" : " app background") << "\n";
        }
        f += between(1, 20);
    }
    return out.str();
}

void writeProgressWithEveryLevelOpen(const std::string& dir) {
    nlohmann::json p = {{"MAX_UNLOCKED_LVL", 145}, {"COINS", 500}};
    for (int l = 2; l <= 145; ++l) p["UNLOCKED_LEVELS" + std::to_string(l)] = 1;
    std::ofstream(dir + "/prefs.json") << p.dump();
}

// What a later start reads back must make sense.
void expectTrustworthyProgress(const nlohmann::json& p) {
    ASSERT_TRUE(p.is_object());
    for (auto item = p.begin(); item != p.end(); ++item) {
        const std::string key = item.key();
        const nlohmann::json& value = item.value();
        SCOPED_TRACE(key);
        auto whole = [&](long lo, long hi) {
            ASSERT_TRUE(value.is_number_integer());
            EXPECT_GE(value.get<long>(), lo);
            EXPECT_LE(value.get<long>(), hi);
        };
        if (key == "COINS") whole(0, 1L << 31);
        else if (key == "MAX_UNLOCKED_LVL") whole(1, 145);
        else if (key == "IdPlayer") whole(1, 3);
        else if (key.rfind("STARS", 0) == 0) whole(0, 3);
        else if (key.rfind("UNLOCKED_LEVELS", 0) == 0) whole(0, 1);
        else if (key == "SOUND_ENABLED") whole(0, 1);
    }
}

class MonkeyTest : public ::testing::TestWithParam<Monkey> {};

TEST_P(MonkeyTest, RandomPlayNeitherBreaksTheGameNorItsSavedProgress) {
    const Monkey& m = GetParam();
    TempDir dir("leaplands-monkey");
    if (m.allOpen) writeProgressWithEveryLevelOpen(dir.str());
    const std::string script = dir / "inputs.txt";
    std::ofstream(script) << randomInputs(m);
    std::string out;
    const std::string where = m.level ? " --level " + std::to_string(m.level) : "";
    const int status = runGame("--headless" + where + " --seed " + std::to_string(m.seed) + " --frames " +
                                   std::to_string(m.frames) + " --inputs " + script + " --user-data " + dir.str() +
                                   " --dump " + (dir / "state.json"),
                               &out);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("error:"), std::string::npos) << out;
    EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;  // undefined behaviour, under the sanitizers
    // It got into play: a level was built (from the menu, by its own taps).
    EXPECT_NE(out.find("map: level"), std::string::npos) << out;

    std::ifstream state(dir / "state.json");
    EXPECT_FALSE(nlohmann::json::parse(state, nullptr, false).is_discarded());
    std::ifstream prefs(dir / "prefs.json");
    if (prefs) {
        const auto p = nlohmann::json::parse(prefs, nullptr, false);
        ASSERT_FALSE(p.is_discarded()) << "the saved progress is no longer readable";
        expectTrustworthyProgress(p);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MonkeyTest,
    ::testing::Values(Monkey{"menu_fresh_1", 0, false, 1, 30000}, Monkey{"menu_fresh_2", 0, false, 2, 30000},
                      Monkey{"menu_open_1", 0, true, 3, 30000}, Monkey{"menu_open_2", 0, true, 4, 30000},
                      Monkey{"menu_open_3", 0, true, 5, 30000},
                      // A level of each world, a castle, water and cloud bonus areas, bosses.
                      Monkey{"level_1", 1, false, 11, 8000}, Monkey{"level_10", 10, false, 12, 8000},
                      Monkey{"level_27", 27, false, 13, 8000}, Monkey{"level_40", 40, false, 14, 8000},
                      Monkey{"level_55", 55, false, 15, 8000}, Monkey{"level_72", 72, false, 16, 8000},
                      Monkey{"level_99", 99, false, 17, 8000}, Monkey{"level_110", 110, false, 18, 8000},
                      Monkey{"level_130", 130, false, 19, 8000}, Monkey{"level_145", 145, false, 20, 8000}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
