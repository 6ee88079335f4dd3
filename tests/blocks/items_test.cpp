// The items blocks release: how the mushroom and the star rise and walk, turn,
// hop and vanish; the flower and the diamond; taking them.
#include <algorithm>

#include "block_world.h"
#include "engine/Templates.h"
#include "game/blocks/Block_Bonus.h"
#include "game/blocks/DestroyBlock.h"
#include "game/blocks/MushroomBonus.h"

using namespace block_test;
using game::MushroomBonus;

namespace {
// Hits the block above the player's spawn column at x (world) and returns the item that came out.
eng::GameObject* hitFor(BlockWorld& w, float x, const std::string& item) {
    w.standAt(x);
    w.press(SDL_SCANCODE_SPACE);
    for (int i = 0; i < 40 && w.items(item).empty(); ++i) w.frames(1);
    w.release(SDL_SCANCODE_SPACE);
    auto list = w.items(item);
    return list.empty() ? nullptr : list[0];
}
} // namespace

TEST(Mushroom, RisesThenWalksRightAndTurnsAtAWall) {
    // Mushroom block in row 12 (centre y -3.5); a wall on the ground at x 14.
    BlockWorld w({.ground = {{0, 16, 40, 2}, {14, 12, 1, 4}}, .objects = {{"bonus_blocks", {6, 12}, "mush"}}});
    eng::GameObject* m = hitFor(w, 6.5f, "item_mushroom");
    ASSERT_NE(m, nullptr);
    MushroomBonus* mb = m->getComponent<MushroomBonus>();
    EXPECT_NEAR(m->transform().position().y, -3.5f, 0.03f);  // at the block's centre, a frame into its rise
    EXPECT_EQ(w.sounds(&game::GameMusicManager::mushroomAppearClip), 1);
    float top = -10;
    for (int i = 0; i < 70 && !mb->coll->enabled(); ++i) {
        EXPECT_FALSE(mb->collider2->enabled());
        top = std::max(top, m->transform().position().y);
        w.frames(1);
    }
    top = std::max(top, m->transform().position().y);
    EXPECT_NEAR(top, -3.5f + 1.62f, 1e-3f);
    EXPECT_TRUE(mb->coll->enabled());
    EXPECT_TRUE(mb->collider2->enabled());
    EXPECT_FALSE(mb->started);
    w.seconds(0.12);
    EXPECT_TRUE(mb->started);
    EXPECT_FLOAT_EQ(mb->rigid->velocity().x, 5);
    // Off the block, onto the ground, to the wall and back.
    bool turned = false;
    for (int i = 0; i < 300 && !turned; ++i) {
        w.frames(1);
        turned = !mb->goRight;
    }
    ASSERT_TRUE(turned);
    EXPECT_LT(m->transform().position().x, 14);
    w.frames(2);
    EXPECT_FLOAT_EQ(mb->rigid->velocity().x, -5);
    EXPECT_EQ(mb->rigid->velocity().y, 0);
}

// Blocked on both sides it stops, and goes in the frame its velocity reads zero.
TEST(Mushroom, StuckBetweenTwoWallsIsRemoved) {
    BlockWorld w({});
    eng::Scene& s = w.scene();
    // A pocket exactly as wide as the mushroom on the ground at x 20.
    for (float x : {20 - 0.4f - 0.5f, 20 + 0.4f + 0.5f}) {
        eng::GameObject& wall = s.createObject("Wall");
        wall.setTag("Physics");
        wall.transform().setPosition(eng::Vec3{x, -6, 0});
        wall.addComponent<eng::BoxCollider2D>(eng::Vec2{1, 2});
    }
    eng::GameObject* m = game::blocks::spawnItem(s, "item_mushroom", eng::Vec3{20, -7 + 0.42f - 1.62f, 0});
    ASSERT_NE(m, nullptr);
    const uint64_t id = m->id();
    MushroomBonus* mb = m->getComponent<MushroomBonus>();
    bool zeroSeen = false;
    for (int i = 0; i < 180 && s.findById(id); ++i) {
        w.frames(1);
        if (s.findById(id) && mb->started && mb->rigid->velocity() == eng::Vec2{0, 0}) zeroSeen = true;
    }
    EXPECT_EQ(s.findById(id), nullptr);
    EXPECT_FALSE(zeroSeen);
}

// The hop off a bumped block: away from the bump area's centre (left at equal x),
// only while standing, and the walking direction flag stays as the last wall set it.
TEST(Mushroom, HopsAwayFromABump) {
    struct Case {
        const char* what;
        float dx;  // mushroom x minus bump area x
        bool standing;
        float vx, vy;
    };
    const Case cases[] = {
        {"right of it", 0.3f, true, 5, 9},
        {"left of it", -0.3f, true, -5, 9},
        {"exactly above", 0, true, -5, 9},
        {"in the air", 0.3f, false, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockWorld w({.objects = {{"destroyable_blocks", {20, 15}, "0"}}});
        eng::GameObject* bumpArea = w.at<game::DestroyBlock>(20, 15)->child;
        eng::GameObject* m = game::blocks::spawnItem(w.scene(), "item_mushroom", eng::Vec3{10, -7 + 0.42f - 1.62f, 0});
        MushroomBonus* mb = m->getComponent<MushroomBonus>();
        w.seconds(1.3);
        ASSERT_TRUE(mb->started);
        ASSERT_EQ(mb->rigid->velocity().y, 0);
        mb->goRight = false;  // as after a wall turn
        if (!c.standing) mb->rigid->setVelocity({5, 3});
        m->transform().setX(bumpArea->transform().position().x + c.dx);
        mb->TriggerEnter2D(*bumpArea->getComponent<eng::BoxCollider2D>());
        EXPECT_FLOAT_EQ(mb->rigid->velocity().x, c.vx);
        EXPECT_FLOAT_EQ(mb->rigid->velocity().y, c.vy);
        EXPECT_FALSE(mb->goRight);
    }
}

// Through real contacts: a mushroom walking over a brick the player bumps hops off
// it; the next wall turn goes by the flag the last wall left, not by the hop.
TEST(Mushroom, BumpedFromBelowHopsAndTurnsByItsFlag) {
    // Bricks in row 13 from x 7 to 13 with the mushroom block at 8, a wall on the row at 6.
    BlockMap map{.ground = {{0, 16, 40, 2}, {6, 12, 1, 1}}};
    map.objects.push_back({"bonus_blocks", {8, 13}, "mush"});
    for (int x = 7; x <= 13; ++x)
        if (x != 8) map.objects.push_back({"destroyable_blocks", {x, 13}, "0"});
    BlockWorld w(map);
    eng::GameObject* m = hitFor(w, 8.5f, "item_mushroom");
    ASSERT_NE(m, nullptr);
    MushroomBonus* mb = m->getComponent<MushroomBonus>();
    const uint64_t id = m->id();
    // Under brick 11, jump once the mushroom is on the brick before it.
    w.standAt(11.5f);
    for (int i = 0; i < 240 && m->transform().position().x < 10.6f; ++i) w.frames(1);
    const float walkY = m->transform().position().y;
    ASSERT_TRUE(mb->goRight);
    w.press(SDL_SCANCODE_SPACE);
    bool hopped = false;
    for (int i = 0; i < 20 && !hopped; ++i) {
        w.frames(1);
        hopped = mb->rigid->velocity().x < 0;
    }
    ASSERT_TRUE(hopped);
    EXPECT_GT(mb->rigid->velocity().y, 8);  // up and back towards the wall
    EXPECT_TRUE(mb->goRight);               // the hop leaves the flag
    float top = walkY;
    for (int i = 0; i < 10; ++i) {
        w.frames(1);
        top = std::max(top, m->transform().position().y);
    }
    w.release(SDL_SCANCODE_SPACE);
    EXPECT_GT(top, walkY + 0.5f);
    // At the wall the flag flips to left: it pushes into the wall, sticks and is removed.
    for (int i = 0; i < 240 && w.scene().findById(id); ++i) w.frames(1);
    EXPECT_EQ(w.scene().findById(id), nullptr);
}

TEST(Mushroom, TakenOnceGrowsThePlayer) {
    BlockWorld w({.objects = {{"bonus_blocks", {6, 12}, "mush"}}});
    eng::GameObject* m = hitFor(w, 6.5f, "item_mushroom");
    ASSERT_NE(m, nullptr);
    w.standAt(12);
    for (int i = 0; i < 300 && !w.items("item_mushroom").empty(); ++i) w.frames(1);
    EXPECT_TRUE(w.items("item_mushroom").empty());
    EXPECT_EQ(w.pc().lifes, 2);
    EXPECT_EQ(w.gm().score, 100);
}

TEST(Star, RisesThenBouncesAlongAndProtectsWhenTaken) {
    BlockWorld w({.width = 60, .ground = {{0, 16, 60, 2}}, .objects = {{"bonus_blocks", {6, 12}, "star"}}});
    eng::GameObject* s = hitFor(w, 6.5f, "item_star");
    ASSERT_NE(s, nullptr);
    float top = -10;
    for (int i = 0; i < 70; ++i) {
        w.frames(1);
        top = std::max(top, s->transform().position().y);
    }
    EXPECT_NEAR(top, -3.5f + 1.62f, 1e-3f);
    // Bounces: it keeps coming back up from the ground while it travels right.
    int landings = 0;
    float lastVy = 0;
    const float x0 = s->transform().position().x;
    auto* rb = s->getComponent<eng::Rigidbody2D>();
    for (int i = 0; i < 180; ++i) {
        w.frames(1);
        if (lastVy < 0 && rb->velocity().y > 0) ++landings;
        lastVy = rb->velocity().y;
    }
    EXPECT_GE(landings, 2);
    EXPECT_GT(s->transform().position().x, x0 + 10);
    EXPECT_GT(s->transform().position().y, -7);
    // Taken: the star protection.
    w.pc().transform().setPosition(s->transform().position());
    w.frames(2);
    EXPECT_TRUE(w.pc().isProtectedByStar);
    EXPECT_EQ(w.gm().score, 250);
    EXPECT_TRUE(w.items("item_star").empty());
}

TEST(Flower, RisesTwoAndStays) {
    BlockWorld w({.objects = {{"bonus_blocks", {6, 12}, "mush"}}}, "2;1");
    eng::GameObject* f = hitFor(w, 6.5f, "item_flower");
    ASSERT_NE(f, nullptr);
    w.walkTo(2);
    w.seconds(5);
    ASSERT_EQ(w.items("item_flower").size(), 1u);
    EXPECT_FLOAT_EQ(f->transform().position().y, -3.5f + 2);
    w.pc().transform().setPosition(f->transform().position() - eng::Vec3{0, 0.5f, 0});
    w.frames(2);
    EXPECT_EQ(w.pc().lifes, 3);
    EXPECT_TRUE(w.items("item_flower").empty());
}

TEST(Diamond, RisesBobsAndIsGoneTenSecondsAfterItsRise) {
    BlockWorld w({.objects = {{"bonus_blocks", {6, 12}, "diamond"}}});
    eng::GameObject* d = hitFor(w, 6.5f, "item_diamond");
    ASSERT_NE(d, nullptr);
    // The rise ends 1 s after the diamond appeared (this frame or the one before).
    const double made = eng::Time::time();
    w.walkTo(2);
    while (eng::Time::time() - made < 1.01) w.frames(1);
    const float top = -3.5f + 3.2f;
    float lo = 100, hi = -100;
    while (eng::Time::time() - made < 1 + 9.85) {
        w.frames(1);
        lo = std::min(lo, d->transform().position().y);
        hi = std::max(hi, d->transform().position().y);
    }
    ASSERT_EQ(w.items("item_diamond").size(), 1u);
    EXPECT_NEAR(hi, top, 0.02f);
    EXPECT_NEAR(lo, top - 0.35f, 0.02f);
    while (eng::Time::time() - made < 1 + 10.05) w.frames(1);
    EXPECT_TRUE(w.items("item_diamond").empty());
}
