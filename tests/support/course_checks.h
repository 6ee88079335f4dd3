#pragma once
// Checks shared by the tests that play the block course and the platform
// course through the game binary and read its dump: the same course is part of
// its own fixture level and of the level that joins both.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

// The object the level builder made from `layer` at map x `x`; null when it is gone.
inline nlohmann::json findLevelObject(const nlohmann::json& dump, const char* layer, float x) {
    for (const auto& o : dump["level"]["objects"])
        if (o["mapLayer"] == layer && o["position"][0].get<float>() == x) return o;
    return nullptr;
}

// The block course played through from its left end at map x `x0`: every block in
// the state the run leaves it in, the counters added up, the items still out.
inline void expectBlockCourseDone(const nlohmann::json& d, float x0) {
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
        SCOPED_TRACE(std::string(s.layer) + " at " + std::to_string(x0 + s.x));
        const nlohmann::json b = findLevelObject(d, s.layer, x0 + s.x);
        ASSERT_FALSE(b.is_null());
        EXPECT_EQ(b["components"][s.component]["active"], false);
        EXPECT_EQ(b["components"][s.component]["type"], s.type);
    }
    EXPECT_EQ(findLevelObject(d, "hidden_blocks", x0 + 52)["components"]["Block_Bonus_Hidden"]["revealed"], true);
    // Bumped by the small player: still there and fresh. Broken by the grown one: gone.
    const nlohmann::json bumped = findLevelObject(d, "destroyable_blocks", x0 + 8);
    ASSERT_FALSE(bumped.is_null());
    EXPECT_EQ(bumped["components"]["DestroyBlock"]["active"], true);
    EXPECT_TRUE(findLevelObject(d, "destroyable_blocks", x0 + 60).is_null());
    // The coin brick keeps giving, its 3 s not over at the third hit.
    EXPECT_EQ(findLevelObject(d, "destroyable_blocks", x0 + 76)["components"]["DestroyBlock"]["startedTimer"], true);
    // The crumbling blocks went under the player.
    EXPECT_TRUE(findLevelObject(d, "stand_destroy_blocks", x0 + 95).is_null());
    EXPECT_TRUE(findLevelObject(d, "stand_destroy_blocks", x0 + 96).is_null());

    // The items still out: the flower from the brick, the diamond, the balloon, the star.
    std::multiset<std::string> items;
    for (const auto& i : d["items"]) items.insert(i["template"].get<std::string>() + " " + i["tag"].get<std::string>());
    EXPECT_EQ(items, (std::multiset<std::string>{"item_balloon BonusBaloon", "item_diamond Diamond",
                                                 "item_flower Mushroom", "item_star Shield"}));
}

// The platform course ridden through: the trampoline launched, the falling
// platform fell, and the player stood long enough on each moving kind (physics
// steps; the stacked column and the wheel count all their platforms together).
// Returns how many platforms of each kind the dump lists.
inline std::map<std::string, int> expectPlatformCourseRidden(const nlohmann::json& d) {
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
        EXPECT_TRUE(p["position"].is_array());
        EXPECT_TRUE(p["velocity"].is_array());
    }
    const std::map<std::string, int> wanted = {
        {"MovingPlatformHorizontal", 50},       {"MovingPlatformVertical", 150}, {"MovingPlatformZigZag", 250},
        {"MovingPlatformVerticalMultiSub", 25}, {"PlatformMotor", 150},          {"Moving_Platform_Big", 150},
    };
    for (const auto& [kind, steps] : wanted) EXPECT_GE(rode[kind], steps) << "rode the " << kind << " too little";
    for (const char* kind : {"Trampoline", "Platform_Gravity"}) EXPECT_GE(count[kind], 1) << kind << " missing";
    return count;
}

} // namespace testsupport
