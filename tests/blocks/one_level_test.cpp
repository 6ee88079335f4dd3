// The level with every block kind and every platform kind, played by the game
// binary under one input script: the player bounces on the trampoline, rides
// every platform kind, then hits every block kind, and walks out alive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/course_checks.h"
#include "support/test_support.h"

namespace {

TEST(OneLevel, ThePlayerRidesEveryPlatformKindAndHitsEveryBlockKind) {
    testsupport::TempDir dir("one-level");
    const std::string fixtures = std::string(LEAPLANDS_FIXTURE_DIR) + "/levels/";
    const std::string args = "--headless --map " + fixtures + "blocks_and_platforms.tmx --inputs " + fixtures +
                             "blocks_and_platforms_run.txt --frames 4100 --assets " +
                             std::string(LEAPLANDS_SOURCE_DIR) + "/assets --user-data " + (dir / "user") +
                             " --dump " + (dir / "dump.json");
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string out;
    ASSERT_EQ(testsupport::runGame(args, &out), 0) << out;
    EXPECT_EQ(out.find(" has no "), std::string::npos) << out;
    const nlohmann::json d = nlohmann::json::parse(std::ifstream(dir / "dump.json"));

    // Alive and grown, out of the dip the crumbling blocks left, on the ground
    // short of the finish.
    const auto& player = d["player"];
    EXPECT_FALSE(player["isDead"].get<bool>());
    EXPECT_FALSE(player["levelFinished"].get<bool>());
    EXPECT_EQ(player["lifes"], 2);
    EXPECT_GT(player["position"][0].get<float>(), 297);
    EXPECT_NEAR(player["position"][1].get<float>(), -7, 0.05);
    EXPECT_GE(player["feetContact"].get<int>(), 1);

    // --- the platform course, first, with one trampoline and one falling platform.
    const auto count = testsupport::expectPlatformCourseRidden(d);
    EXPECT_EQ(count.at("Trampoline"), 1);
    EXPECT_EQ(count.at("Platform_Gravity"), 1);

    // --- the block course, from map x 200.
    testsupport::expectBlockCourseDone(d, 200);
}

} // namespace
