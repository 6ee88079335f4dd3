// The walker fixture level played by the game binary under input scripts.
// The fight: the player walks over thirty coins, stomps the snail, buys a shot
// that knocks the turtle off, and runs into the next walker. The shell: the
// turtle is stomped into a shell, kicked, knocks off the walkers ahead of it,
// turns at the wall and is stomped to a stop on its way back.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace {

using nlohmann::json;

// Plays the walker field under `script` for `frames` frames with fresh saved
// progress and returns the dump.
json play(const std::string& script, int frames) {
    testsupport::TempDir dir("enemy_fight");
    const std::string fx = LEAPLANDS_FIXTURE_DIR "/levels/";
    std::string out;
    const int rc = testsupport::runGame("--headless --map " + fx + "enemies.tmx --inputs " + fx + script +
                                            " --frames " + std::to_string(frames) + " --user-data " + dir.str() +
                                            " --dump " + (dir / "dump.json"),
                                        &out);
    EXPECT_EQ(rc, 0) << out;
    std::ifstream in(dir / "dump.json");
    return in ? json::parse(in) : json();
}

std::map<std::string, json> enemiesByTemplate(const json& d) {
    std::map<std::string, json> m;
    for (const auto& e : d["enemies"]) m[e["template"].get<std::string>()] = e;
    return m;
}

TEST(EnemyFightScript, StompShootAndHurtThroughTheBinary) {
    const json d = play("enemies_fight.txt", 534);
    ASSERT_FALSE(d.is_null());
    auto byTemplate = enemiesByTemplate(d);
    EXPECT_EQ(byTemplate.count("enemy_snail"), 0u) << "the stomped snail is gone";
    ASSERT_EQ(byTemplate.count("enemy_turtle"), 1u);
    EXPECT_TRUE(byTemplate["enemy_turtle"]["dead"].get<bool>()) << "the bullet knocked it off";
    EXPECT_TRUE(byTemplate["enemy_turtle"]["upsideDown"].get<bool>());
    EXPECT_LT(byTemplate["enemy_turtle"]["position"][1].get<float>(), -8.f) << "falling out of the level";
    EXPECT_TRUE(byTemplate["enemy_worm"]["started"].get<bool>());
    EXPECT_FALSE(byTemplate["enemy_snowman"]["started"].get<bool>()) << "still out of view";
    EXPECT_EQ(d["gameManager"]["coins"], 0) << "thirty coins bought the shot";
    // 30 coins, the snail and the turtle.
    EXPECT_EQ(d["gameManager"]["score"], 30 * 50 + 100 + 100);
    EXPECT_TRUE(d["player"]["isDead"].get<bool>()) << "the walker after them hurt the small player";
}

TEST(EnemyFightScript, KickedShellKnocksOffTheWalkersAndIsStompedToAStop) {
    constexpr int kCoinsAndSnail = 30 * 50 + 100;
    const char* const kWalkers[] = {"enemy_worm", "enemy_crab", "enemy_hedgehog", "enemy_snowman"};

    // Just after the kick: the turtle stopped as a shell under the first stomp
    // (which paid nothing) and the second stomp, on its left, sent it right.
    {
        const json d = play("enemies_shell.txt", 540);
        ASSERT_FALSE(d.is_null());
        auto e = enemiesByTemplate(d);
        const json& shell = e["enemy_turtle"];
        EXPECT_TRUE(shell["sliding"].get<bool>());
        EXPECT_FALSE(shell["dead"].get<bool>());
        EXPECT_EQ(shell["lifes"], 1) << "the stomp took one of its two lives";
        EXPECT_EQ(shell["frame"], "enemies/turtle_die_0");
        EXPECT_EQ(shell["velocity"][0].get<float>(), 19.f) << "sliding away from the player";
        EXPECT_EQ(d["gameManager"]["score"], kCoinsAndSnail);
        for (const char* w : kWalkers) EXPECT_FALSE(e[w]["dead"].get<bool>()) << w;
    }
    // On its way right it has knocked off the first three walkers: upside down,
    // hopping up, a hundred each.
    {
        const json d = play("enemies_shell.txt", 640);
        ASSERT_FALSE(d.is_null());
        auto e = enemiesByTemplate(d);
        EXPECT_TRUE(e["enemy_turtle"]["sliding"].get<bool>());
        EXPECT_GT(e["enemy_turtle"]["velocity"][0].get<float>(), 0.f);
        for (const char* w : {"enemy_worm", "enemy_crab", "enemy_hedgehog"}) {
            ASSERT_EQ(e.count(w), 1u) << w;
            EXPECT_TRUE(e[w]["dead"].get<bool>()) << w;
            EXPECT_TRUE(e[w]["upsideDown"].get<bool>()) << w;
            EXPECT_GT(e[w]["position"][1].get<float>(), -5.f) << w << " hops up over the ground";
        }
        EXPECT_FALSE(e["enemy_snowman"]["dead"].get<bool>()) << "not reached yet";
        EXPECT_EQ(d["gameManager"]["score"], kCoinsAndSnail + 3 * 100);
    }
    // Back from the wall, stomped to a stop left of where it was kicked; the
    // walkers have fallen out of the level, the stomp paid nothing, and the
    // player's bounce carried it clear of the shell.
    {
        const json d = play("enemies_shell.txt", 880);
        ASSERT_FALSE(d.is_null());
        auto e = enemiesByTemplate(d);
        for (const char* w : kWalkers) EXPECT_EQ(e.count(w), 0u) << w;
        ASSERT_EQ(e.count("enemy_turtle"), 1u);
        const json& shell = e["enemy_turtle"];
        EXPECT_FALSE(shell["sliding"].get<bool>());
        EXPECT_TRUE(shell["paused"].get<bool>());
        EXPECT_FALSE(shell["dead"].get<bool>());
        EXPECT_EQ(shell["velocity"][0].get<float>(), 0.f);
        EXPECT_LT(shell["position"][0].get<float>(), 43.5f) << "it came back past the kick";
        EXPECT_EQ(d["gameManager"]["score"], kCoinsAndSnail + 4 * 100);
        EXPECT_FALSE(d["player"]["isDead"].get<bool>());
        EXPECT_EQ(d["player"]["lifes"], 1);
        EXPECT_GT(d["player"]["position"][0].get<float>(), shell["position"][0].get<float>() + 2);
    }
}

} // namespace
