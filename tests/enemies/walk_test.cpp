// Walking enemies: starting in view, turning at walls, at markers and at each
// other, staying on their ground piece, and the standing enemy that ignores all of it.
#include "enemies/enemy_world.h"

namespace enemy_test {
namespace {

// How far a walker went each way over `frames` frames, and how often it turned.
// Fails (and stops watching) when it is gone or falls below the ground.
struct WalkSpan {
    float minX = 100, maxX = -100;
    int turns = 0;
};
WalkSpan watchWalker(PlayerWorld& w, game::EnemyControllerBase*& e, int frames) {
    WalkSpan span;
    const uint64_t id = e->gameObject().id();
    bool facing = e->isFlipped();
    for (int i = 0; i < frames; ++i) {
        w.frames(1);
        e = alive(w, id);
        if (!e) {
            ADD_FAILURE() << "gone at frame " << i;
            return span;
        }
        const eng::Vec2 c = centre(e->gameObject());
        span.minX = std::min(span.minX, c.x);
        span.maxX = std::max(span.maxX, c.x);
        if (c.y <= -3.f) {
            ADD_FAILURE() << "fell off at frame " << i;
            return span;
        }
        if (e->isFlipped() != facing) ++span.turns, facing = e->isFlipped();
    }
    return span;
}

TEST(EnemyWalk, StartsOnlyOnceInViewAndAfterItsDelay) {
    PlayerWorld w;
    // The camera shows x 0..31 at the level's start: 0.55 camera widths from its centre reach about 32.6.
    auto* near = spawn(w, "enemy_snail", cell(20, 15), [](auto& e) { e.movemeneDelay = 0.5f; });
    auto* far = spawn(w, "enemy_snail", cell(40, 15));
    const double t0 = eng::Time::time();
    ASSERT_TRUE(until(w, [&] { return near->Started(); }, 120));
    EXPECT_NEAR(eng::Time::time() - t0, 0.5, 0.06);
    EXPECT_FALSE(near->isPaused());
    EXPECT_EQ(near->body()->velocity().x, -near->movementVelocity);
    w.frames(120);
    EXPECT_FALSE(far->Started());
    EXPECT_TRUE(far->isPaused());
    // A far enemy rests and its body sleeps.
    EXPECT_TRUE(far->body()->isSleeping());
}

TEST(EnemyWalk, AWalkerStoppedByAWallReadsExactlyZeroAndTurns) {
    for (const char* kind : {"enemy_snail", "enemy_crab", "enemy_worm", "enemy_turtle"}) {
        SCOPED_TRACE(kind);
        MapSpec m;
        m.ground = {{0, 16, 60, 2}, {9, 12, 1, 4}};  // a wall standing on the ground, its right face at x 10
        PlayerWorld w(m);
        auto& probe = w.engine().scene().createObject("probe").addComponent<VelocityProbe>();
        auto* e = spawn(w, kind, cell(13, 15));
        probe.target = e->gameObject().id();
        ASSERT_TRUE(until(w, [&] { return e->isFlipped(); }, 400));
        w.frames(10);
        // Walking left at full speed, exactly 0 after the step that met the wall, then right.
        const float v = e->movementVelocity;
        size_t zero = 0;
        for (size_t i = 0; i < probe.vx.size(); ++i)
            if (probe.vx[i] == 0 && i > 0 && probe.vx[i - 1] == -v) zero = i;
        ASSERT_GT(zero, 0u);
        EXPECT_EQ(probe.vx[zero + 1], v);
        for (size_t i = 0; i < zero; ++i) EXPECT_TRUE(probe.vx[i] == 0 || probe.vx[i] == -v) << i;
        // It never got into the wall: its box's left side stays right of the wall's face.
        for (float x : probe.x) EXPECT_GE(x + 0.5f - 0.3985f, 10.f - 0.001f);
    }
}

TEST(EnemyWalk, TwoWalkersThatMeetBothTurn) {
    PlayerWorld w;
    auto* a = spawn(w, "enemy_snail", cell(10, 15));
    auto* b = spawn(w, "enemy_snail", cell(16, 15));
    ASSERT_TRUE(until(w, [&] { return a->Started() && b->Started(); }, 30));
    a->Flip();  // a walks right, b left: they meet in the middle
    const float gap0 = centre(b->gameObject()).x - centre(a->gameObject()).x;
    ASSERT_TRUE(until(w, [&] { return !a->isFlipped() && b->isFlipped(); }, 300));
    const float met = centre(b->gameObject()).x - centre(a->gameObject()).x;
    EXPECT_LT(met, gap0);
    EXPECT_LT(met, 0.85f);  // they turned when their boxes touched
    w.frames(30);
    EXPECT_LT(a->body()->velocity().x, 0);
    EXPECT_GT(b->body()->velocity().x, 0);
    EXPECT_GT(centre(b->gameObject()).x - centre(a->gameObject()).x, met + 1);
}

TEST(EnemyWalk, AWalkerStaysOnItsPlatformBetweenMarkersAndCrossesASeam) {
    MapSpec m;
    // A platform of two ground pieces meeting at x 12, high above the ground.
    m.ground = {{0, 16, 60, 2}, {8, 11, 4, 1}, {12, 11, 4, 1}};
    // Markers at the platform's ends, and two that meet over the seam (they switch each other off).
    m.objects = {{"enemies_obstacles", {7, 10, 1, 1}},
                 {"enemies_obstacles", {16, 10, 1, 1}},
                 {"enemies_obstacles", {11, 5, 1, 1}},
                 {"enemies_obstacles", {12, 5, 1, 1}}};
    PlayerWorld w(m);
    removeGroundMarkers(w);
    int switchedOff = 0;
    w.engine().scene().forEachObject([&](eng::GameObject& o) {
        if (auto* ob = o.getComponent<game::EnemyObstacle>(); ob && ob->switchedOff()) ++switchedOff;
    });
    EXPECT_EQ(switchedOff, 2);
    for (const char* kind : {"enemy_snail", "enemy_crab"}) {
        SCOPED_TRACE(kind);
        game::EnemyControllerBase* e = spawn(w, kind, cell(13, 10));
        const WalkSpan span = watchWalker(w, e, 900);
        ASSERT_FALSE(testing::Test::HasFailure());
        EXPECT_GE(span.turns, 2);
        // Both halves walked: the seam did not turn it.
        EXPECT_LT(span.minX, 9.f);
        EXPECT_GT(span.maxX, 15.f);
        EXPECT_GT(span.minX, 7.5f);
        EXPECT_LT(span.maxX, 16.5f);
        e->DisableEnemy();
        w.frames(1);
    }
}

// With no markers from the map, the ground pieces' own end markers keep a walker
// on a platform of two pieces: it turns at both outer edges and crosses the seam,
// where the two pieces' inner markers switch each other off.
TEST(EnemyWalk, GroundPiecesOwnMarkersKeepAWalkerOnThem) {
    MapSpec m;
    m.ground = {{0, 16, 60, 2}, {8, 11, 4, 1}, {12, 11, 4, 1}};
    PlayerWorld w(m);
    for (const char* kind : {"enemy_snail", "enemy_worm"}) {
        SCOPED_TRACE(kind);
        game::EnemyControllerBase* e = spawn(w, kind, cell(13, 10));
        const WalkSpan span = watchWalker(w, e, 1200);
        ASSERT_FALSE(testing::Test::HasFailure());
        EXPECT_LT(span.minX, 9.f);
        EXPECT_GT(span.maxX, 15.f);
        e->DisableEnemy();
        w.frames(1);
    }
}

TEST(EnemyWalk, AStandingEnemyIgnoresMarkersEnemiesAndBumpsButNotBullets) {
    MapSpec m;
    m.objects = {{"enemies_obstacles", {12, 15, 1, 1}}};
    PlayerWorld w(m);
    removeGroundMarkers(w);
    auto* still = spawn(w, "enemy_snail", cell(12, 15), [](auto& e) { e.movementVelocity = 0; });
    auto* walker = spawn(w, "enemy_snail", cell(16, 15));
    ASSERT_TRUE(until(w, [&] { return still->Started(); }, 30));
    EXPECT_TRUE(still->isPaused());
    const bool facing = still->isFlipped();
    // A bump area under it, as a block hit from below makes.
    eng::GameObject& bump = w.engine().scene().createObject("bump");
    bump.setTag("BlockTrigger");
    bump.transform().setPosition(eng::Vec3{12.5f, -6.5f, 0});
    bump.addComponent<eng::BoxCollider2D>(eng::Vec2{0.9f, 0.4f}).setTrigger(true);
    ASSERT_TRUE(until(w, [&] { return walker->isFlipped(); }, 200));  // the walker turned at it
    w.frames(60);
    EXPECT_FALSE(still->isDead());
    EXPECT_EQ(still->isFlipped(), facing);
    EXPECT_EQ(still->body()->velocity().x, 0);
    bump.destroy();
    // A bullet still reaches it.
    const int before = score();
    eng::GameObject* bullet = shoot(w, {9, -6.4f});
    auto* bc = bullet->getComponent<game::BulletController>();
    ASSERT_TRUE(until(w, [&] { return still->isDead(); }, 60));
    EXPECT_FALSE(bc->isActive);
    EXPECT_EQ(score() - before, 100);
}

TEST(EnemyWalk, TheLeftScrollLimitPassesOverEnemiesInsteadOfPushingThem) {
    // The scroll limit follows the view as the player runs right; an enemy it
    // catches up with stays where it stands (and walks off screen on its own).
    // The snowman stands on a ledge over the player's way.
    MapSpec m;
    m.ground = {{0, 16, 60, 2}, {12, 12, 5, 1}};
    PlayerWorld w(m);
    auto* snowman = spawn(w, "enemy_snowman", cell(14, 11));
    const uint64_t id = snowman->gameObject().id();
    ASSERT_TRUE(until(w, [&] { return snowman->Started(); }, 30));
    const float x0 = snowman->transform().position().x;
    w.press(SDL_SCANCODE_RIGHT);
    ASSERT_TRUE(until(w, [&] { return game::GameManager::Instance().mapBoundsMin > x0 + 4; }, 400))
        << "the scroll limit never passed the snowman; the player is at " << w.pos().x;
    w.release(SDL_SCANCODE_RIGHT);
    ASSERT_NE(alive(w, id), nullptr);
    EXPECT_NEAR(snowman->transform().position().x, x0, 0.01f);
}

} // namespace
} // namespace enemy_test

