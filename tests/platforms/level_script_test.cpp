// The platforms fixture level played by the game binary under its input
// script: the player bounces on the trampoline and rides every platform kind
// in turn, and the dump shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "support/course_checks.h"
#include "support/test_support.h"

namespace {

const std::string kFixtures = LEAPLANDS_FIXTURE_DIR;

TEST(PlatformsLevel, TheScriptedPlayerRidesEveryPlatformKindAndTheDumpShowsIt) {
    testsupport::TempDir dir("platforms-level");
    const std::string dump = dir / "state.json";
    std::string out;
    const int status = testsupport::runGame(
        "--headless --map " + kFixtures + "/levels/platforms.tmx --inputs " + kFixtures +
            "/levels/platforms_ride.txt --frames 2834 --user-data " + (dir / "user") + " --dump " + dump,
        &out);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.find(" has no "), std::string::npos) << out;
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);

    // Alive, past the last platform, on the ground.
    const auto& player = state["player"];
    EXPECT_FALSE(player["isDead"].get<bool>());
    EXPECT_GT(player["position"][0].get<float>(), 150);
    EXPECT_EQ(player["feetContact"].get<int>(), 1);

    const auto count = testsupport::expectPlatformCourseRidden(state);
    for (const char* kind : {"MovingPlatformHorizontal", "MovingPlatformVertical", "MovingPlatformZigZag", "PlatformMotor"})
        EXPECT_EQ(count.count(kind), 1u) << kind << " missing from the dump";
    EXPECT_EQ(count.at("MovingPlatformVerticalMultiSub"), 4);
    EXPECT_EQ(count.at("Moving_Platform_Big"), 4);
}

TEST(PlatformsLevel, EveryObjectFixtureBuildsItsPlatformsWithoutWarnings) {
    std::string out;
    const int status =
        testsupport::runGame("--headless --map " + kFixtures + "/levels/every_object.tmx --frames 60", &out);
    ASSERT_EQ(status, 0) << out;
    for (const char* c : {"MovingPlatformHorizontal", "Trampoline", "Platform_Gravity", "PhysicsColliderObject"})
        EXPECT_EQ(out.find(std::string("has no ") + c), std::string::npos) << out;
}

} // namespace
