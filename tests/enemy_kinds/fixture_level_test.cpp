// The fixture level with every enemy kind, hazard and projectile, played by the
// game binary from an input script: the player walks right through them,
// jumping and shooting, and the dump tells what happened.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace {

using nlohmann::json;

TEST(EnemyKindsLevel, ThePlayerMeetsEveryKindOnTheWay) {
    testsupport::TempDir dir("enemy_kinds");
    // The player starts with the bullet egg: three lives of power, and shots.
    std::ofstream(dir / "prefs.json") << R"({"BulletEgg": 1, "IdPlayer": 1})";
    const std::string fx = LEAPLANDS_FIXTURE_DIR;
    std::string out;
    const int status = testsupport::runGame("--headless --map " + fx + "/levels/enemy_kinds.tmx --inputs " + fx +
                                                "/levels/enemy_kinds_inputs.txt --frames 700 --user-data " +
                                                dir.str() + " --dump " + (dir / "dump.json"),
                                            &out);
    ASSERT_EQ(status, 0) << out;
    json d = json::parse(std::ifstream(dir / "dump.json"));

    // Every kind the builder made, with what is left of it.
    std::set<std::string> made;
    for (const json& o : d["level"]["objects"])
        if (o["mapLayer"] == "enemies") made.insert(o["template"].get<std::string>());
    EXPECT_EQ(made.count("enemy_frog"), 0u) << "stomped or shot, and gone";
    EXPECT_EQ(made.count("enemy_bee"), 0u) << "shot, and gone";
    for (const char* t : {"enemy_snowman", "enemy_bird", "enemy_cactus", "enemy_spider", "enemy_sea_fish",
                          "enemy_flying_fish", "enemy_sea_bomb", "enemy_octopus", "enemy_ghost", "hazard_chain",
                          "hazard_chain_long", "hazard_saw", "hazard_fireball", "hazard_falling_block"}) {
        EXPECT_EQ(made.count(t), 1u) << t;
    }
    // Those the view has reached (half a view ahead of the player) began.
    const float reach = d["player"]["position"][0].get<float>() + 15;
    for (const json& e : d["enemies"]) {
        if (e["template"].is_null() || e["position"][0].get<float>() > reach) continue;
        EXPECT_TRUE(e["started"].get<bool>()) << e["template"];
    }

    // The falling block dropped beside the player and is ground now.
    for (const json& o : d["level"]["objects"]) {
        if (o["template"] != "hazard_falling_block") continue;
        {
            EXPECT_EQ(o["tag"], "Physics");
            EXPECT_TRUE(o["components"]["EnemyFallingBlock"]["landed"].get<bool>());
            EXPECT_NEAR(o["position"][1].get<float>(), -6.05f, 0.05f);
        }
    }
    // The bird's stones fall; the player was hurt on the way and earned points.
    bool stone = false;
    for (const json& p : d["enemyProjectiles"])
        if (p["kind"] == "stone") stone = p["velocity"][1].get<float>() == -15;
    EXPECT_TRUE(stone);
    EXPECT_LT(d["player"]["lifes"].get<int>(), 3);
    EXPECT_FALSE(d["player"]["isDead"].get<bool>());
    EXPECT_GE(d["gameManager"]["score"].get<int>(), 200);
}

} // namespace
