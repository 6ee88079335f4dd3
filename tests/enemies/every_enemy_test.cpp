// The every-enemy fixture level played by the game binary under its script
// with the bullet egg: the snail is stomped, the turtle stomped into a shell
// and kicked through the worm into the pit, the crab, hedgehog, snowman and
// frog are shot, and the run ends with the hurt player lost at the saw.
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

TEST(EveryEnemyLevel, ThePlayerShootsItsWayOnAndIsLostAtTheSaw) {
    // Hurt once among the hazards, still alive.
    {
        const json d = play(1400);
        ASSERT_FALSE(d.is_null());
        EXPECT_EQ(d["player"]["lifes"], 1);
        EXPECT_FALSE(d["player"]["isDead"].get<bool>());
    }
    const json d = play(1450);
    ASSERT_FALSE(d.is_null());
    auto e = byTemplate(d);
    // Stomped, kicked or shot: gone, or upside down falling out of the level.
    for (const char* t : {"enemy_snail", "enemy_turtle", "enemy_worm", "enemy_crab", "enemy_hedgehog",
                          "enemy_snowman", "enemy_frog"}) {
        if (!e.count(t)) continue;
        EXPECT_TRUE(e[t]["dead"].get<bool>() || e[t]["position"][1].get<float>() < -9.f) << t;
        EXPECT_LT(e[t]["position"][1].get<float>(), -9.f) << t << " has fallen out of the level";
    }
    // Those on the way there came into view and began.
    for (const char* t : {"enemy_vbird", "enemy_bee", "enemy_cactus", "enemy_spider", "hazard_chain",
                          "hazard_chain_long", "hazard_saw", "hazard_fireball", "hazard_falling_block"}) {
        ASSERT_EQ(e.count(t), 1u) << t;
        EXPECT_TRUE(e[t]["started"].get<bool>()) << t;
        EXPECT_FALSE(e[t]["dead"].get<bool>()) << t;
    }
    // Ahead of the player, never reached.
    for (const char* t : {"enemy_bird", "enemy_sea_bomb", "enemy_sea_fish", "enemy_octopus", "enemy_flying_fish",
                          "enemy_ghost"}) {
        ASSERT_EQ(e.count(t), 1u) << t;
        EXPECT_FALSE(e[t]["started"].get<bool>()) << t;
    }
    // Six kinds at a hundred each: snail, worm, crab, hedgehog, snowman, frog.
    EXPECT_EQ(d["gameManager"]["score"], 600);
    EXPECT_TRUE(d["player"]["isDead"].get<bool>());
}

} // namespace
