// The level with every block kind and every platform kind, played by the game
// binary under one input script: the player bounces on the trampoline, rides
// every platform kind, then hits every block kind, and walks out alive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace {

nlohmann::json findBlock(const nlohmann::json& dump, const char* layer, float x) {
    for (const auto& o : dump["level"]["objects"])
        if (o["mapLayer"] == layer && o["position"][0].get<float>() == x) return o;
    return nullptr;
}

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

    // --- the platforms course: physics steps the player stood on each kind (the
    // stacked column and the wheel count all their platforms together).
    std::map<std::string, int> rode, count;
    for (const auto& p : d["platforms"]) {
        const std::string kind = p["kind"];
        ++count[kind];
        if (p.contains("rideSteps")) rode[kind] += p["rideSteps"].get<int>();
        if (kind == "Trampoline") {
            EXPECT_GE(p["launches"].get<int>(), 1) << "never bounced";
        }
        if (kind == "Platform_Gravity") {
            EXPECT_TRUE(p["falling"].get<bool>()) << "never fell";
        }
    }
    const std::map<std::string, int> wanted = {
        {"MovingPlatformHorizontal", 50},       {"MovingPlatformVertical", 150}, {"MovingPlatformZigZag", 250},
        {"MovingPlatformVerticalMultiSub", 25}, {"PlatformMotor", 150},          {"Moving_Platform_Big", 150},
    };
    for (const auto& [kind, steps] : wanted) EXPECT_GE(rode[kind], steps) << "rode the " << kind << " too little";
    EXPECT_EQ(count["Trampoline"], 1);
    EXPECT_EQ(count["Platform_Gravity"], 1);

    // --- the block course. A coin block, a hidden coin block, three coins from
    // the coin brick; the mushroom taken.
    EXPECT_EQ(d["gameManager"]["coins"], 5);
    EXPECT_EQ(d["gameManager"]["score"], 5 * 50 + 100);
    struct Spent {
        const char* layer;
        float x;
        const char* component;
        int type;
    };
    const Spent spent[] = {
        {"bonus_blocks", 216, "Block_Bonus", 0},  {"bonus_blocks", 224, "Block_Bonus", 3},
        {"bonus_blocks", 236, "Block_Bonus", 2},  {"bonus_blocks", 244, "Block_Bonus", 1},
        {"bonus_blocks", 284, "Block_Bonus", 4},  {"hidden_blocks", 252, "Block_Bonus_Hidden", 0},
        {"destroyable_blocks", 268, "DestroyBlock", 3},
    };
    for (const Spent& s : spent) {
        SCOPED_TRACE(std::string(s.layer) + " at " + std::to_string(s.x));
        const nlohmann::json b = findBlock(d, s.layer, s.x);
        ASSERT_FALSE(b.is_null());
        EXPECT_EQ(b["components"][s.component]["active"], false);
        EXPECT_EQ(b["components"][s.component]["type"], s.type);
    }
    EXPECT_EQ(findBlock(d, "hidden_blocks", 252)["components"]["Block_Bonus_Hidden"]["revealed"], true);
    // Bumped by the small player: still there and fresh. Broken by the grown one: gone.
    const nlohmann::json bumped = findBlock(d, "destroyable_blocks", 208);
    ASSERT_FALSE(bumped.is_null());
    EXPECT_EQ(bumped["components"]["DestroyBlock"]["active"], true);
    EXPECT_TRUE(findBlock(d, "destroyable_blocks", 260).is_null());
    // The coin brick keeps giving, its 3 s not over at the third hit.
    EXPECT_EQ(findBlock(d, "destroyable_blocks", 276)["components"]["DestroyBlock"]["startedTimer"], true);
    // The crumbling blocks went under the player.
    EXPECT_TRUE(findBlock(d, "stand_destroy_blocks", 295).is_null());
    EXPECT_TRUE(findBlock(d, "stand_destroy_blocks", 296).is_null());

    // The items still out: the flower from the brick, the diamond, the balloon, the star.
    std::multiset<std::string> items;
    for (const auto& i : d["items"]) items.insert(i["template"].get<std::string>() + " " + i["tag"].get<std::string>());
    EXPECT_EQ(items, (std::multiset<std::string>{"item_balloon BonusBaloon", "item_diamond Diamond",
                                                 "item_flower Mushroom", "item_star Shield"}));
}

} // namespace
