// The block fixture played by the game binary from its input script: every
// block kind ends in the state the run put it in, and the counters add up.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace {
nlohmann::json findBlock(const nlohmann::json& dump, const char* layer, float x) {
    for (const auto& o : dump["level"]["objects"])
        if (o["mapLayer"] == layer && o["position"][0].get<float>() == x) return o;
    return nullptr;
}
} // namespace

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

    // A coin block, a hidden coin block, three coins from the coin brick; the mushroom taken.
    EXPECT_EQ(d["gameManager"]["coins"], 5);
    EXPECT_EQ(d["gameManager"]["score"], 5 * 50 + 100);

    struct Spent {
        const char* layer;
        float x;
        const char* component;
        int type;
    };
    const Spent spent[] = {
        {"bonus_blocks", 16, "Block_Bonus", 0},  {"bonus_blocks", 24, "Block_Bonus", 3},
        {"bonus_blocks", 36, "Block_Bonus", 2},  {"bonus_blocks", 44, "Block_Bonus", 1},
        {"bonus_blocks", 84, "Block_Bonus", 4},  {"hidden_blocks", 52, "Block_Bonus_Hidden", 0},
        {"destroyable_blocks", 68, "DestroyBlock", 3},
    };
    for (const Spent& s : spent) {
        SCOPED_TRACE(std::string(s.layer) + " at " + std::to_string(s.x));
        nlohmann::json b = findBlock(d, s.layer, s.x);
        ASSERT_FALSE(b.is_null());
        EXPECT_EQ(b["components"][s.component]["active"], false);
        EXPECT_EQ(b["components"][s.component]["type"], s.type);
    }
    EXPECT_EQ(findBlock(d, "hidden_blocks", 52)["components"]["Block_Bonus_Hidden"]["revealed"], true);
    // Bumped by the small player: still there and fresh. Broken by the grown one: gone.
    nlohmann::json small = findBlock(d, "destroyable_blocks", 8);
    ASSERT_FALSE(small.is_null());
    EXPECT_EQ(small["components"]["DestroyBlock"]["active"], true);
    EXPECT_TRUE(findBlock(d, "destroyable_blocks", 60).is_null());
    // The coin brick keeps giving, its 3 s not over at the third hit.
    nlohmann::json coins = findBlock(d, "destroyable_blocks", 76);
    EXPECT_EQ(coins["components"]["DestroyBlock"]["startedTimer"], true);
    // The crumbling blocks went under the player.
    EXPECT_TRUE(findBlock(d, "stand_destroy_blocks", 95).is_null());
    EXPECT_TRUE(findBlock(d, "stand_destroy_blocks", 96).is_null());

    // The items still out: the flower from the brick, the diamond, the balloon, the star.
    std::multiset<std::string> items;
    for (const auto& i : d["items"]) items.insert(i["template"].get<std::string>() + " " + i["tag"].get<std::string>());
    EXPECT_EQ(items, (std::multiset<std::string>{"item_balloon BonusBaloon", "item_diamond Diamond",
                                                 "item_flower Mushroom", "item_star Shield"}));
}
