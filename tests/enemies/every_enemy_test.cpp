// The every-enemy fixture level played by the game binary under its script
// with the bullet egg: the snail is stomped, the turtle stomped into a shell
// and kicked through the worm into the pit, the crab and hedgehog are shot, the
// snowman's cannon ball hurts the player, and every other kind is shot or
// stomped on the way (the ghost dies to the star from the block before the last pit).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace {

using nlohmann::json;

json play(int frames) {
    testsupport::TempDir dir("every_enemy");
    std::ofstream(dir / "prefs.json") << R"({"BulletEgg": 1, "IdPlayer": 1})";
    const std::string fx = LEAPLANDS_FIXTURE_DIR "/levels/";
    std::string out;
    const int rc = testsupport::runGame("--headless --map " + fx + "every_enemy.tmx --inputs " + fx +
                                            "every_enemy_run.txt --frames " + std::to_string(frames) +
                                            " --user-data " + dir.str() + " --dump " + (dir / "dump.json"),
                                        &out);
    EXPECT_EQ(rc, 0) << out;
    std::ifstream in(dir / "dump.json");
    return in ? json::parse(in) : json();
}

std::map<std::string, json> byTemplate(const json& d) {
    std::map<std::string, json> m;
    for (const auto& e : d["enemies"])
        if (e["template"].is_string()) m[e["template"].get<std::string>()] = e;
    return m;
}

TEST(EveryEnemyLevel, TheShellIsKickedThroughTheWorm) {
    const json d = play(540);
    ASSERT_FALSE(d.is_null());
    auto e = byTemplate(d);
    EXPECT_EQ(e.count("enemy_snail"), 0u) << "stomped, and gone";
    ASSERT_EQ(e.count("enemy_turtle"), 1u);
    EXPECT_TRUE(e["enemy_turtle"]["sliding"].get<bool>());
    EXPECT_GT(e["enemy_turtle"]["velocity"][0].get<float>(), 0.f) << "kicked to the right";
    EXPECT_EQ(e["enemy_turtle"]["frame"], "enemies/turtle_die_0");
    ASSERT_EQ(e.count("enemy_worm"), 1u);
    EXPECT_TRUE(e["enemy_worm"]["started"].get<bool>());
    EXPECT_TRUE(e["enemy_worm"]["dead"].get<bool>());
    EXPECT_TRUE(e["enemy_worm"]["upsideDown"].get<bool>());
    EXPECT_EQ(d["gameManager"]["score"], 200) << "the snail and the worm; the shell's stomps pay nothing";
    EXPECT_EQ(d["player"]["lifes"], 3);
}

// The snowman fires before it is shot; the cannon ball is still on its way to
// the player that stands in its line.
TEST(EveryEnemyLevel, TheSnowmanFiresItsCannonBall) {
    const json d = play(1200);
    ASSERT_FALSE(d.is_null());
    ASSERT_EQ(d["enemyProjectiles"].size(), 1u);
    EXPECT_EQ(d["enemyProjectiles"][0]["kind"], "cannon_ball");
    EXPECT_LT(d["enemyProjectiles"][0]["velocity"][0].get<float>(), 0.f) << "flies left, at the player";
    auto e = byTemplate(d);
    ASSERT_EQ(e.count("enemy_snowman"), 1u);
    EXPECT_FALSE(e["enemy_snowman"]["dead"].get<bool>());
    EXPECT_EQ(d["player"]["lifes"], 3) << "not hit yet";
}

TEST(EveryEnemyLevel, TheBirdDropsAStone) {
    const json d = play(2460);
    ASSERT_FALSE(d.is_null());
    ASSERT_EQ(d["enemyProjectiles"].size(), 1u);
    EXPECT_EQ(d["enemyProjectiles"][0]["kind"], "stone");
    EXPECT_LT(d["enemyProjectiles"][0]["velocity"][1].get<float>(), 0.f) << "falls";
    auto e = byTemplate(d);
    ASSERT_EQ(e.count("enemy_bird"), 1u);
    EXPECT_FALSE(e["enemy_bird"]["dead"].get<bool>()) << "dropped before it was stomped";
    EXPECT_EQ(d["player"]["lifes"], 1) << "the cannon ball hurt the player";
}

// At the end every kind has come into view; all that can die did, and the
// player, hurt once by the cannon ball, is alive under the star that ended the ghost.
TEST(EveryEnemyLevel, EveryKindIsMetAndTheKillableOnesDie) {
    const json d = play(3420);
    ASSERT_FALSE(d.is_null());
    auto e = byTemplate(d);
    // Stomped, kicked, shot or touched under the star: gone, or dead and falling.
    for (const char* t : {"enemy_snail", "enemy_turtle", "enemy_worm", "enemy_crab", "enemy_hedgehog",
                          "enemy_snowman", "enemy_frog", "enemy_vbird", "enemy_bee", "enemy_cactus",
                          "enemy_spider", "enemy_bird", "enemy_sea_bomb", "enemy_sea_fish", "enemy_octopus",
                          "enemy_flying_fish", "enemy_ghost"}) {
        if (!e.count(t)) continue;
        EXPECT_TRUE(e[t]["dead"].get<bool>()) << t;
    }
    ASSERT_EQ(e.count("enemy_ghost"), 1u) << "killed late, still falling";
    EXPECT_TRUE(e["enemy_ghost"]["upsideDown"].get<bool>());
    // What cannot die began and is still there.
    for (const char* t : {"hazard_chain", "hazard_chain_long", "hazard_saw", "hazard_fireball"}) {
        ASSERT_EQ(e.count(t), 1u) << t;
        EXPECT_TRUE(e[t]["started"].get<bool>()) << t;
        EXPECT_FALSE(e[t]["dead"].get<bool>()) << t;
    }
    ASSERT_EQ(e.count("hazard_falling_block"), 1u);
    EXPECT_EQ(e["hazard_falling_block"]["frame"], "enemies/fblock_landed") << "fell in front of the player";
    // Sixteen kinds at a hundred each (the shell pays nothing), and the star's 250.
    EXPECT_EQ(d["gameManager"]["score"], 16 * 100 + 250);
    EXPECT_FALSE(d["player"]["isDead"].get<bool>());
    EXPECT_EQ(d["player"]["lifes"], 1);
    EXPECT_TRUE(d["player"]["isProtectedByStar"].get<bool>());
}

} // namespace
