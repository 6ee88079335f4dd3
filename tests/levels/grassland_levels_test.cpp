// The grassland levels, 2-19 and the second round from 81 (10 and 90 are castles): each committed map is what its text
// source turns into and loads cleanly; each source keeps the world's rules (its
// look by level number, an idea of its own, room for the castle door behind the
// finish, a hidden area the player can get into and out of); and each level's
// recorded run, played back headless, brings the player to the finish pole alive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/test_support.h"
#include "support/shipped_levels.h"

namespace {

// Every grassland level that ships with a recorded run.
std::vector<int> grasslandLevels() {
    std::vector<int> out;
    for (int n = 2; n <= 19; ++n) out.push_back(n);
    for (int n = 81; n <= 99; ++n) out.push_back(n);
    return out;
}

constexpr int kRows = 18, kSurface = 16;  // the ground's top row

std::string source() { return LEAPLANDS_SOURCE_DIR; }

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A level's text source, as far as these checks need it.
struct Source {
    std::string firstLine, look, bonus;
    std::vector<std::string> rows;

    int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    char at(int x, int y) const { return rows[y][x]; }
    // Columns holding `c`, from the left; x0..x1 limits the search.
    std::vector<int> columnsOf(char c, int x0 = 0, int x1 = 1 << 30) const {
        std::vector<int> out;
        for (int x = x0; x < std::min(x1, width()); ++x)
            for (int y = 0; y < kRows; ++y)
                if (at(x, y) == c) out.push_back(x);
        return out;
    }
};

Source readSource(int n) {
    Source s;
    std::istringstream in(readText(source() + "/assets/levels/" + testsupport::levelStem(n) + ".txt"));
    bool map = false;
    for (std::string line; std::getline(in, line);) {
        if (s.firstLine.empty()) s.firstLine = line;
        if (map) {
            if (!line.empty()) s.rows.push_back(line);
        } else if (line == "map:") {
            map = true;
        } else if (line.rfind("look: ", 0) == 0) {
            s.look = line.substr(6);
        } else if (line.rfind("bonus: ", 0) == 0) {
            s.bonus = line.substr(7);
        }
    }
    return s;
}

class GrasslandLevel : public ::testing::TestWithParam<int> {};

// What the level generator makes of the source is what is committed, and the
// game's own map check has nothing to say about it.
TEST_P(GrasslandLevel, ItsMapIsWhatItsSourceMakesAndChecksClean) {
    const int n = GetParam();
    testsupport::TempDir dir("grass-map");
    const std::string made = dir / (testsupport::levelStem(n) + ".tmx");
    const std::string cmd = std::string(LEAPLANDS_TOOL_DIR) + "/levelgen --roles " + source() +
                            "/assets/levels/tile_roles.txt " + source() + "/assets/levels/" + testsupport::levelStem(n) + ".txt " +
                            made + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const std::string committed = source() + "/assets/maps/" + testsupport::levelStem(n) + ".tmx";
    EXPECT_EQ(readText(made), readText(committed)) << committed << " is out of date: run `ninja levels`";

    std::string out;
    EXPECT_EQ(testsupport::runGame("--check-map " + committed, &out), 0) << out;
    EXPECT_EQ(out, "");
}

TEST_P(GrasslandLevel, ItsSourceKeepsTheWorldsRules) {
    const int n = GetParam();
    const Source s = readSource(n);
    ASSERT_EQ(s.rows.size(), static_cast<size_t>(kRows));

    // One idea, said first; the look by level number.
    EXPECT_EQ(s.firstLine.rfind("# Level " + std::to_string(n) + ": ", 0), 0u) << s.firstLine;
    EXPECT_GT(s.firstLine.size(), 30u) << s.firstLine;
    EXPECT_EQ(s.look, n % 10 == 0 ? "castle" : "grass");

    const std::vector<int> starts = s.columnsOf('P'), finishes = s.columnsOf('F'), areas = s.columnsOf('$');
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(finishes.size(), 1u);
    const int finish = finishes[0];
    const int mainEnd = areas.empty() ? s.width() : areas[0];
    EXPECT_GE(finish, 140) << "a level runs for about 150 to 280 tiles";
    EXPECT_LE(finish, 300);
    EXPECT_LT(starts[0], 10);

    // The pole stands on the ground, and the ground runs on clear and flat for the
    // castle door, 14.6 tiles behind it, and a little beyond.
    ASSERT_GE(mainEnd - finish, 17) << "no room for the castle door";
    for (int x = finish; x < finish + 17; ++x) {
        EXPECT_EQ(s.at(x, kSurface), '#') << "no ground at column " << x;
        for (int y = 0; y < kSurface; ++y) {
            const char c = s.at(x, y);
            EXPECT_TRUE(c == '.' || c == 'F' || std::string("\";,:'`").find(c) != std::string::npos)
                << "'" << c << "' in the finish's way at column " << x << " row " << y;
        }
    }

    // A hidden area is one the player can get into and back out of.
    if (s.bonus.empty()) {
        EXPECT_TRUE(areas.empty());
        return;
    }
    ASSERT_EQ(areas.size(), 1u) << "a hidden area starts at one marker";
    EXPECT_EQ(s.columnsOf('@', mainEnd).size(), 1u) << "where the player arrives in it";
    if (s.bonus == "under" || s.bonus == "water") {
        EXPECT_EQ(s.columnsOf('E', 0, mainEnd).size(), 1u) << "the pipe down";
        EXPECT_EQ(s.columnsOf('+', 0, mainEnd).size(), 1u) << "where the player comes back up";
        EXPECT_EQ(s.columnsOf('x', mainEnd).size(), 1u) << "the pipe out";
    } else {
        ASSERT_EQ(s.bonus, "cloud");
        EXPECT_EQ(s.columnsOf('L', 0, mainEnd).size(), 1u) << "the balloon's block";
        EXPECT_EQ(s.columnsOf('}', 0, mainEnd).size(), 1u) << "where the clouds let the player down";
        EXPECT_FALSE(s.columnsOf('{', mainEnd).empty()) << "the way out of the clouds";
    }
}

// The bot's run, kept as an input script, brings the player to the finish's pole
// (0.4 wide: the player's box touches it, or is past it) alive.
TEST_P(GrasslandLevel, ItsRecordedRunReachesTheFinishAlive) {
    const int n = GetParam();
    const testsupport::RecordedRun run = testsupport::recordedRun(n);
    const std::string& replay = run.path;
    // The run ends with "# reaches the finish at frame N": past the pole the player
    // walks on into whatever lies behind it, so the run is stopped there.
    ASSERT_GT(run.finishFrame, 0) << replay;
    const long frames = run.finishFrame;
    ASSERT_GT(frames, 140) << "play begins after the get-ready intro";

    testsupport::TempDir dir("grass-replay");
    std::string out;
    const int status = testsupport::runGame("--headless --level " + std::to_string(n) + " --replay " + replay +
                                                " --frames " + std::to_string(frames) + " --user-data " +
                                                (dir / "user") + " --dump " + (dir / "dump.json"),
                                            &out);
    ASSERT_EQ(status, 0) << out;
    const nlohmann::json d = nlohmann::json::parse(readText(dir / "dump.json"), nullptr, false);
    ASSERT_TRUE(d.is_object()) << out;
    float pole = -1e9f;
    for (const auto& o : d["level"]["objects"])
        if (o["template"] == "level_finish") pole = o["position"][0].get<float>();
    const auto& player = d["player"];
    EXPECT_FALSE(player["isDead"].get<bool>()) << "at x " << player["position"][0];
    // The player grabbed the pole: the finish has begun and holds the player against it.
    EXPECT_TRUE(player["levelFinished"].get<bool>()) << "short of the finish at x " << player["position"][0];
    EXPECT_NEAR(player["position"][0].get<float>(), pole - 0.875f, 0.2f);
    EXPECT_EQ(d["frame"].get<long>(), frames);
}

INSTANTIATE_TEST_SUITE_P(Levels, GrasslandLevel, ::testing::ValuesIn(grasslandLevels()),
                         [](const ::testing::TestParamInfo<int>& i) { return testsupport::levelStem(i.param); });

// Every level is its own: no two share their idea or their map.
TEST(GrasslandLevels, NoTwoShareAnIdeaOrALayout) {
    std::set<std::string> ideas, maps;
    for (int n : grasslandLevels()) {
        const Source s = readSource(n);
        const std::string idea = s.firstLine.substr(s.firstLine.find(':') + 1);
        std::string map;
        for (const auto& r : s.rows) map += r + "\n";
        EXPECT_TRUE(ideas.insert(idea).second) << testsupport::levelStem(n) << " repeats an idea: " << idea;
        EXPECT_TRUE(maps.insert(map).second) << testsupport::levelStem(n) << " repeats a map";
    }
}

} // namespace
