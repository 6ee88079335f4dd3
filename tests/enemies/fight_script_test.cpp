// The enemy fixture level played by the game binary under an input script:
// the player walks over thirty coins, stomps the snail, buys a shot that knocks
// the turtle off, and runs into the next walker.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace {

TEST(EnemyFightScript, StompShootAndHurtThroughTheBinary) {
    const std::string dir = LEAPLANDS_FIXTURE_DIR "/levels/";
    const std::string dump = (std::filesystem::temp_directory_path() / "enemy_fight_dump.json").string();
    std::string out;
    const int rc = testsupport::runGame("--headless --map " + dir + "enemies.tmx --inputs " + dir +
                                             "enemies_fight.txt --frames 420 --dump " + dump,
                                         &out);
    ASSERT_EQ(rc, 0) << out;
    std::ifstream in(dump);
    const nlohmann::json d = nlohmann::json::parse(in);
    std::remove(dump.c_str());
    std::map<std::string, nlohmann::json> byTemplate;
    for (const auto& e : d["enemies"]) byTemplate[e["template"].get<std::string>()] = e;
    EXPECT_EQ(byTemplate.count("enemy_snail"), 0u) << "the stomped snail is gone";
    ASSERT_EQ(byTemplate.count("enemy_turtle"), 1u);
    EXPECT_TRUE(byTemplate["enemy_turtle"]["dead"].get<bool>()) << "the bullet knocked it off";
    EXPECT_LT(byTemplate["enemy_turtle"]["position"][1].get<float>(), -8.f) << "falling out of the level";
    EXPECT_TRUE(byTemplate["enemy_worm"]["started"].get<bool>());
    EXPECT_FALSE(byTemplate["enemy_snowman"]["started"].get<bool>()) << "still out of view";
    EXPECT_EQ(d["gameManager"]["coins"], 0) << "thirty coins bought the shot";
    // 30 coins, the snail and the turtle.
    EXPECT_EQ(d["gameManager"]["score"], 30 * 50 + 100 + 100);
    EXPECT_TRUE(d["player"]["isDead"].get<bool>()) << "the walker after them hurt the small player";
}

} // namespace
