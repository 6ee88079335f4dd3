// The platforms fixture level played by the game binary under its input
// script: the player bounces on the trampoline and rides every platform kind
// in turn, and the dump shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace {

const std::string kFixtures = LEAPLANDS_FIXTURE_DIR;

TEST(PlatformsLevel, TheScriptedPlayerRidesEveryPlatformKindAndTheDumpShowsIt) {
    testsupport::TempDir dir("platforms-level");
    const std::string dump = dir / "state.json";
    std::string out;
    const int status = testsupport::runGame(
        "--headless --map " + kFixtures + "/levels/platforms.tmx --inputs " + kFixtures +
            "/levels/platforms_ride.txt --frames 2834 --dump " + dump,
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

    // Physics steps the player stood on each kind (the column and the wheel
    // count all their platforms together).
    std::map<std::string, int> rode;
    std::map<std::string, int> count;
    for (const auto& p : state["platforms"]) {
        const std::string kind = p["kind"];
        ++count[kind];
        if (p.contains("rideSteps")) rode[kind] += p["rideSteps"].get<int>();
        if (kind == "Trampoline") {
            EXPECT_GE(p["launches"].get<int>(), 1) << "never bounced";
        }
        if (kind == "Platform_Gravity") {
            EXPECT_TRUE(p["falling"].get<bool>()) << "never fell";
        }
        ASSERT_TRUE(p["position"].is_array());
        ASSERT_TRUE(p["velocity"].is_array());
    }
    const std::map<std::string, int> wanted = {
        {"MovingPlatformHorizontal", 50}, {"Platform_Gravity", 0},       {"MovingPlatformVertical", 150},
        {"MovingPlatformZigZag", 250},    {"MovingPlatformVerticalMultiSub", 25}, {"PlatformMotor", 150},
        {"Moving_Platform_Big", 150},     {"Trampoline", 0},
    };
    for (const auto& [kind, steps] : wanted) {
        EXPECT_GE(count[kind], 1) << kind << " missing from the dump";
        if (steps > 0) {
            EXPECT_GE(rode[kind], steps) << "rode the " << kind << " too little";
        }
    }
    EXPECT_EQ(count["MovingPlatformVerticalMultiSub"], 4);
    EXPECT_EQ(count["Moving_Platform_Big"], 4);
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
