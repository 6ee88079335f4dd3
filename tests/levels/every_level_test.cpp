// The whole game: every shipped level is finished by its recorded run. Each
// assets/maps/levelNNN.tmx has tests/fixtures/replays/levelNNN.txt (written by
// `--bot --record`, see scripts/record_replays.sh), and playing it through the
// game binary ends the level with the player alive: the finish pole grabbed, or
// on a boss level the boss beaten.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/test_support.h"
#include "support/shipped_levels.h"

namespace fs = std::filesystem;

namespace {

class EveryLevel : public ::testing::TestWithParam<int> {};

} // namespace

TEST(EveryLevelList, TheGameShipsItsLevelsWithARecordedRunEach) {
    const std::vector<int> levels = testsupport::shippedLevels();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front(), 1);
    for (int n : levels) {
        EXPECT_LE(n, 145);
        EXPECT_TRUE(fs::exists(std::string(LEAPLANDS_FIXTURE_DIR) + "/replays/" + testsupport::levelStem(n) + ".txt"))
            << "level " << n << " has no recorded run";
    }
}

TEST_P(EveryLevel, ItsRecordedRunFinishesItAlive) {
    const int n = GetParam();
    const testsupport::RecordedRun run = testsupport::recordedRun(n);
    const std::string& replay = run.path;
    if (!fs::exists(replay)) GTEST_SKIP() << "no recorded run (reported by the list test)";
    // The bot stops pressing once the level is won; a boss level ends 3 s after
    // the boss falls, so the run goes on a little past the last input.
    ASSERT_GT(run.lastInputFrame, 0) << replay;
    const long frames = run.lastInputFrame + 400;
    testsupport::TempDir dir("every-level");
    std::string out;
    const int status = testsupport::runGame("--headless --level " + std::to_string(n) + " --replay " + replay +
                                                " --frames " + std::to_string(frames) + " --user-data " +
                                                (dir / "user") + " --dump " +
                                                (dir / "end.json"),
                                            &out);
    ASSERT_EQ(status, 0) << out;
    std::ifstream in(dir.path / "end.json");
    const nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(d.is_object()) << out;
    const auto& player = d["player"];
    EXPECT_FALSE(player["isDead"].get<bool>()) << "died at x " << player["position"][0];
    EXPECT_TRUE(player["levelFinished"].get<bool>()) << "not finished; the player is at x " << player["position"][0];
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::ValuesIn(testsupport::shippedLevels()),
                         [](const ::testing::TestParamInfo<int>& i) { return testsupport::levelStem(i.param); });
