// The block fixture played by the game binary from its input script: every
// block kind ends in the state the run put it in, and the counters add up.
#include <gtest/gtest.h>

#include <fstream>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "support/course_checks.h"
#include "support/test_support.h"


TEST(BlockScript, EveryBlockKindPlayedThrough) {
    testsupport::TempDir dir("blocks-script");
    const std::string fixtures = LEAPLANDS_FIXTURE_DIR;
    const std::string args = "--headless --map " + fixtures + "/levels/blocks.tmx --inputs " + fixtures +
                             "/levels/blocks_run.txt --assets " + std::string(LEAPLANDS_SOURCE_DIR) +
                             "/assets --user-data " + dir.str() + " --dump " + (dir / "dump.json");
    std::string out;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(testsupport::runGame(args, &out), 0) << out;
    nlohmann::json d = nlohmann::json::parse(std::ifstream(dir / "dump.json"));

    testsupport::expectBlockCourseDone(d, 0);
}
