// Which look a crumbling block wears: the level's world look, or the bonus area's
// kind right of the area's marker.
#include <gtest/gtest.h>

#include <string>

#include "block_world.h"
#include "engine/Graphics.h"
#include "engine/Sprite.h"
#include "game/blocks/Stand_Destroy_Block.h"
#include "game/level/LevelLook.h"

using game::LevelLook;
using game::Stand_Destroy_Block;
using Bonus = game::Enums::BonusLevelType;

TEST(LevelLook, ByLevelNumberAndBonusArea) {
    struct Case {
        int level;
        float x, bonusStart;
        Bonus bonus;
        LevelLook want;
    };
    const Case cases[] = {
        {1, 5, 0, Bonus::Underground, LevelLook::World1},
        {20, 5, 0, Bonus::Underground, LevelLook::Castle},
        {21, 5, 0, Bonus::Underground, LevelLook::World2},
        {60, 5, 0, Bonus::Underground, LevelLook::Castle},
        {61, 5, 0, Bonus::Underground, LevelLook::World4},
        {81, 5, 0, Bonus::Underground, LevelLook::World1},
        {140, 5, 0, Bonus::Underground, LevelLook::Castle},
        {141, 5, 0, Bonus::Underground, LevelLook::World4},
        {145, 5, 0, Bonus::Underground, LevelLook::World4},
        {146, 5, 0, Bonus::Underground, LevelLook::None},
        {150, 5, 0, Bonus::Underground, LevelLook::Castle},
        // the bonus area begins at its marker and wears its kind
        {43, 189.9f, 190, Bonus::Underground, LevelLook::World3},
        {43, 190, 190, Bonus::Underground, LevelLook::Underground},
        {15, 250, 234, Bonus::Water, LevelLook::Water},
        {19, 310, 305, Bonus::Clouds, LevelLook::Clouds},
        {146, 310, 305, Bonus::Clouds, LevelLook::Clouds},
        // no bonus area: however far right, the level's own look
        {63, 500, 0, Bonus::Water, LevelLook::World4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::lookAt(c.level, c.x, c.bonusStart, c.bonus), c.want)
            << "level " << c.level << " x " << c.x << " bonus from " << c.bonusStart;
}

namespace {

const eng::Sprite* sprite(const std::string& name) {
    return eng::Engine::instance().service<eng::Graphics>().sprite(name);
}

// Crumbling blocks at x = 10 (main area) and x = 30 (right of an underground bonus
// marker at 25, when the map has one), built as level `level`.
struct CrumbleLevel {
    testsupport::GameSession session;
    CrumbleLevel(int level, bool withBonus, const std::function<void()>& before = {})
        : session("crumble_look", block_test::tmxOf(map(withBonus)), level, before) {
        for (int i = 0; i < 2; ++i) session.engine().frame();
    }
    static block_test::BlockMap map(bool withBonus) {
        block_test::BlockMap m{.ground = {{0, 16, 40, 2}}};
        m.objects = {{"stand_destroy_blocks", {10, 12}}, {"stand_destroy_blocks", {30, 12}}};
        if (withBonus) m.objects.push_back({"hidden_bonus_level", {25, 0}, "isHiddenBonus", "under"});
        return m;
    }
    // The frame a block shows, by its x.
    std::string shown(float x) {
        for (Stand_Destroy_Block* b : session.engine().scene().findComponents<Stand_Destroy_Block>())
            if (b->transform().position().x == x) return b->render && b->render->sprite() ? b->render->sprite()->name : "none";
        return "no block";
    }
};

} // namespace

TEST(CrumblingBlockLook, WearsTheLookOfWhereItStands) {
    struct Case {
        int level;
        bool withBonus;
        const char *main, *right;
    };
    const Case cases[] = {
        {1, false, "grass", "grass"},   {25, true, "sand", "cave"},   {41, true, "ice", "cave"},
        {61, false, "basalt", "basalt"}, {70, true, "castle", "cave"}
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        CrumbleLevel w(c.level, c.withBonus);
        EXPECT_EQ(w.shown(10), std::string("blocks/crumble_") + c.main + "_0");
        EXPECT_EQ(w.shown(30), std::string("blocks/crumble_") + c.right + "_0");
    }
}

TEST(CrumblingBlockLook, CrumblesThroughItsOwnLooksFrames) {
    CrumbleLevel w(61, false);
    Stand_Destroy_Block* b = w.session.engine().scene().findComponent<Stand_Destroy_Block>();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->sprites.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b->sprites[static_cast<size_t>(i)], sprite("blocks/crumble_basalt_" + std::to_string(i)));
}

// A level without a bonus area after one that had it: the old area's start is gone.
TEST(CrumblingBlockLook, NoBonusAreaLeftFromAnEarlierLevel) {
    CrumbleLevel w(41, false, [] { game::GameManager::Instance().bonusMapPosition = 25; });
    EXPECT_EQ(game::GameManager::Instance().bonusMapPosition, 0);
    EXPECT_EQ(w.shown(30), "blocks/crumble_ice_0");
}
