// The snow world's levels (41-59 with the frost keep at 50, and the second round 121-139
// with the ice citadel at 130): each recorded run replays
// to the finish pole with the player alive, each map is what its text source makes
// (and each source what the composer writes) and passes the map check, each wears its
// world's look, and each hidden area can be entered from the level and left back into it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/test_support.h"
#include "support/shipped_levels.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each round of levels and the composer script that writes its sources.
struct Round {
    const char* script;
    int first, last;
};
constexpr Round kRounds[] = {{"snow_levels.py", 41, 59}, {"snow_heights.py", 121, 139}};

const fs::path kSource = LEAPLANDS_SOURCE_DIR;
const fs::path kReplays = fs::path(LEAPLANDS_FIXTURE_DIR) / "replays";

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The frame of a script's last event.
long lastFrame(const std::string& script) {
    long last = 0;
    std::istringstream lines(script);
    for (std::string l; std::getline(lines, l);)
        if (!l.empty() && l[0] != '#') last = std::max(last, std::atol(l.c_str()));
    return last;
}

// Runs the game on level n with `extra` options and returns its dump.
json playDump(int n, const std::string& extra, const testsupport::TempDir& dir, std::string* out) {
    const std::string dump = dir / "dump.json";
    const int status = testsupport::runGame("--headless --level " + std::to_string(n) + " --user-data " +
                                                (dir / "user") + " --dump " + dump + " " + extra,
                                            out);
    EXPECT_EQ(status, 0) << *out;
    std::ifstream in(dump);
    return in ? json::parse(in, nullptr, false) : json();
}

std::vector<const json*> objectsOf(const json& dump, const std::string& templ) {
    std::vector<const json*> found;
    for (const auto& o : dump["level"]["objects"])
        if (o["template"] == templ) found.push_back(&o);
    return found;
}

float xOf(const json& o) { return o["position"][0].get<float>(); }

// One case per level, so the runs spread over the test runner's jobs.
class SnowLevel : public ::testing::TestWithParam<int> {};

} // namespace

// A replay plays on well past its last key, so the whole finish runs: the player
// holds the pole, slides and walks to the castle door, alive.
TEST_P(SnowLevel, EveryRecordedRunReachesTheFinishAlive) {
    const int n = GetParam();
    const fs::path replay = kReplays / (testsupport::levelStem(n) + ".txt");
    const std::string script = readText(replay);
    ASSERT_FALSE(script.empty()) << replay;
    testsupport::TempDir dir("snow-replay");
    std::string out;
    const json d = playDump(n, "--replay " + replay.string() + " --frames " + std::to_string(lastFrame(script) + 600),
                            dir, &out);
    ASSERT_TRUE(d.is_object()) << out;
    const json& player = d["player"];
    EXPECT_TRUE(player["levelFinished"].get<bool>());
    EXPECT_FALSE(player["isDead"].get<bool>());
    const auto finish = objectsOf(d, "level_finish");
    ASSERT_EQ(finish.size(), 1u);
    // Past the pole, at most at the castle door 14.6 beyond it.
    const float x = player["position"][0].get<float>();
    EXPECT_GE(x, xOf(*finish[0]) - 1.f);
    EXPECT_LE(x, xOf(*finish[0]) + 15.f);
    EXPECT_GT(d["gameManager"]["score"].get<int>(), 0);
}

// A map that went stale against its text source, or that breaks a rule the level
// builder relies on, is caught before anyone plays it.
TEST_P(SnowLevel, EachMapIsWhatItsSourceMakesAndPassesTheCheck) {
    testsupport::TempDir dir("snow-maps");
    const std::string levelgen = std::string(LEAPLANDS_TOOL_DIR) + "/levelgen";
    const std::string roles = (kSource / "assets/levels/tile_roles.txt").string();
    const int n = GetParam();
    const fs::path source = kSource / "assets/levels" / (testsupport::levelStem(n) + ".txt");
    const fs::path shipped = kSource / "assets/maps" / (testsupport::levelStem(n) + ".tmx");
    const std::string fresh = dir / (testsupport::levelStem(n) + ".tmx");
    const std::string cmd = levelgen + " --roles " + roles + " " + source.string() + " " + fresh + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const std::string made = readText(fresh);
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(made == readText(shipped)) << shipped << " is not what " << source << " makes";

    std::string out;
    EXPECT_EQ(testsupport::runGame("--check-map " + shipped.string(), &out), 0) << out;
    EXPECT_EQ(out, "");
}

// The sources are written by the composer beside them; one edited by hand would be
// lost the next time it runs.
TEST(SnowWorld, EachSourceIsWhatTheComposerWrites) {
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 on this machine";
    for (const Round& round : kRounds) {
        testsupport::TempDir dir("snow-composer");
        const std::string cmd = "python3 " + (kSource / "assets/levels" / round.script).string() + " --out " +
                                dir.str() + " > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        for (int n = round.first; n <= round.last; ++n) {
            const std::string written = readText(dir.path / (testsupport::levelStem(n) + ".txt"));
            EXPECT_FALSE(written.empty()) << testsupport::levelStem(n) << " is not written by " << round.script;
            EXPECT_TRUE(written == readText(kSource / "assets/levels" / (testsupport::levelStem(n) + ".txt")))
                << testsupport::levelStem(n) << ".txt is not what " << round.script << " writes";
        }
        // A script writes its own round only, never over the other's sources.
        size_t files = 0;
        for (const auto& e : fs::directory_iterator(dir.path)) files += e.is_regular_file();
        EXPECT_EQ(files, size_t(round.last - round.first + 1)) << round.script;
    }
}

// The world's look comes from the level number: snow, and the castle stone for the
// keeps at levels 50 and 130; every source opens with the level's own idea.
TEST_P(SnowLevel, EachSourceWearsItsWorldAndStatesItsIdea) {
    const int n = GetParam();
    std::istringstream text(readText(kSource / "assets/levels" / (testsupport::levelStem(n) + ".txt")));
    std::string first;
    std::getline(text, first);
    const std::string head = "# Level " + std::to_string(n) + ": ";
    ASSERT_EQ(first.rfind(head, 0), 0u) << first;
    EXPECT_GT(first.size(), head.size() + 20) << "an idea in a few words: " << first;
    std::string look;
    for (std::string l; std::getline(text, l);)
        if (l.rfind("look:", 0) == 0) look = l;
    EXPECT_EQ(look, n % 10 == 0 ? "look: castle" : "look: snow");
}

// Where a level hides a bonus area, the way in is in the playable part (a pipe, or a
// balloon block for the clouds), the player lands inside the area, the way out is
// inside it and brings the player back further on in the level; and the castle door
// the finish walks to lies inside the playable part.
TEST_P(SnowLevel, HiddenAreasLeadInAndBackOut) {
    const int n = GetParam();
    testsupport::TempDir dir("snow-areas");
    std::string out;
    const json d = playDump(n, "--frames 1", dir, &out);
    ASSERT_TRUE(d.is_object()) << out;
    const json& gm = d["gameManager"];
    const float bound = gm["mapBoundsMax"].get<float>();
    const float width = gm["mapWidth"].get<float>();
    const auto finish = objectsOf(d, "level_finish");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_LE(xOf(*finish[0]) + 15.f, bound) << "the castle door is beyond the level's end";
    if (bound == width) return;  // no hidden area

    const float area = gm["bonusMapPosition"].get<float>();
    EXPECT_GE(width - area, 32.f) << "the area is narrower than the view";
    const float fallX = gm["bonusFallPosition"][0].get<float>();
    EXPECT_GT(fallX, area + 2);
    EXPECT_LT(fallX, width);
    const int kind = gm["BonusLevelType"].get<int>();
    if (kind == 2) {  // clouds: a balloon out of a block, an exit area, a way back
        const json* balloon = nullptr;
        for (const json* b : objectsOf(d, "bonus_block"))
            if ((*b)["components"]["Block_Bonus"]["type"] == 4) balloon = b;
        ASSERT_NE(balloon, nullptr) << "no balloon block";
        const float balloonX = xOf(*balloon), balloonY = (*balloon)["position"][1].get<float>();
        EXPECT_LT(balloonX, area);
        // The balloon settles six above its block, out of reach from the ground: a
        // block beside it is the step to jump from.
        bool step = false;
        for (const char* kind : {"bonus_block", "destroy_block"})
            for (const json* b : objectsOf(d, kind))
                step |= std::abs(std::abs(xOf(*b) - balloonX) - 1.f) < 0.01f &&
                        std::abs((*b)["position"][1].get<float>() - balloonY) < 0.01f;
        EXPECT_TRUE(step) << "nothing to stand on beside the balloon block";
        const auto exits = objectsOf(d, "bonus_clouds_exit");
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_GT(xOf(*exits[0]), area);
        const float back = gm["bonusCloudsSpawn"][0].get<float>();
        EXPECT_GT(back, balloonX);
        EXPECT_LT(back, xOf(*finish[0]));
    } else {  // underground or water: a pipe down, a pipe up, a way back
        const auto enter = objectsOf(d, "bonus_enter");
        const auto exit = objectsOf(d, "bonus_exit");
        ASSERT_EQ(enter.size(), 1u);
        ASSERT_EQ(exit.size(), 1u);
        EXPECT_LT(xOf(*enter[0]), area);
        EXPECT_GT(xOf(*exit[0]), area + 2);
        const float back = gm["bonusSpawnPosition"][0].get<float>();
        EXPECT_GT(back, xOf(*enter[0]));
        EXPECT_LT(back, xOf(*finish[0]));
    }
}

INSTANTIATE_TEST_SUITE_P(SnowWorld, SnowLevel, ::testing::Range(kRounds[0].first, kRounds[0].last + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return testsupport::levelStem(info.param); });
INSTANTIATE_TEST_SUITE_P(SnowSecondRound, SnowLevel, ::testing::Range(kRounds[1].first, kRounds[1].last + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return testsupport::levelStem(info.param); });
