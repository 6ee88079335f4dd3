// Ground pieces, trampolines, falling platforms and swim bubbles, played in a
// headless game scene.
#include <cmath>

#include "engine/SpriteRenderer.h"
#include "game/platforms/PhysicsColliderObject.h"
#include "game/platforms/Platform_Gravity.h"
#include "game/platforms/SwimBubble.h"
#include "game/platforms/Trampoline.h"
#include "platforms/platform_world.h"

namespace {

using platform_test::Map;
using platform_test::Obj;
using platform_test::PlatformWorld;

// --- ground pieces -------------------------------------------------------------------

struct GroundCase {
    Obj piece;
    float left, right, top;  // expected obstacle x's and height (world)
};

TEST(GroundPiece, PutsItsEnemyObstaclesHalfAUnitOutsideItsTopCorners) {
    const GroundCase cases[] = {
        // 4 wide on the ground row: top at -7, obstacles 5 apart.
        {{"physics", 20, 16, 4, 2}, 19.5f, 24.5f, -6.5f},
        // one block high in the air
        {{"physics", 30, 5, 1, 1}, 29.5f, 31.5f, 4.5f},
        // a wide ledge three rows deep
        {{"physics", 40, 10, 12, 3}, 39.5f, 52.5f, -0.5f},
    };
    Map map;
    for (const GroundCase& c : cases) map.ground.push_back(c.piece);
    PlatformWorld w(map);
    for (const GroundCase& c : cases) {
        SCOPED_TRACE("piece at x " + std::to_string(c.piece.x));
        game::PhysicsColliderObject* piece = nullptr;
        for (auto* p : w.all<game::PhysicsColliderObject>())
            if (p->transform().position().x == c.piece.x) piece = p;
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(piece->leftEnemyObstacle, nullptr);
        ASSERT_NE(piece->rightEnemyObstacle, nullptr);
        const eng::Vec3 l = piece->leftEnemyObstacle->transform().position();
        const eng::Vec3 r = piece->rightEnemyObstacle->transform().position();
        EXPECT_FLOAT_EQ(l.x, c.left);
        EXPECT_FLOAT_EQ(r.x, c.right);
        EXPECT_FLOAT_EQ(l.y, c.top);
        EXPECT_FLOAT_EQ(r.y, c.top);
        EXPECT_FLOAT_EQ(r.x - l.x, c.piece.w + 1);
        EXPECT_EQ(piece->leftEnemyObstacle->tag(), "EnemyObstacle");
    }
}

// --- trampoline ---------------------------------------------------------------------------

// A trampoline on the ground at x 10 with the player dropping onto it.
Map trampolineMap() {
    Map m;
    m.playerX = 10.5f;
    m.playerY = 11;
    m.objects.push_back({"trampoline", 10, 15});
    return m;
}

struct BounceLog {
    int bounces = 0;        // times a bounce began
    float maxUpSpeed = 0;   // the player's highest upward speed
    bool launched = false;  // the player got exactly (0, 60) at some frame
};

// Runs frames, noting bounces and launches.
void watch(PlatformWorld& w, game::Trampoline& t, int frames, BounceLog& log, bool& wasStarted) {
    for (int i = 0; i < frames; ++i) {
        w.frame();
        if (t.isStarted() && !wasStarted) ++log.bounces;
        wasStarted = t.isStarted();
        const eng::Vec2 v = w.vel();
        log.maxUpSpeed = std::max(log.maxUpSpeed, v.y);
        if (v.x == 0 && v.y == game::Trampoline::kLaunchSpeed) log.launched = true;
    }
}

TEST(Trampoline, APlayerWhoStaysOnItIsLaunchedStraightUpAfterItsFrames) {
    PlatformWorld w(trampolineMap());
    auto* t = w.first<game::Trampoline>();
    ASSERT_NE(t, nullptr);
    auto* render = t->gameObject().getComponentInChildren<eng::SpriteRenderer>();
    ASSERT_EQ(t->sprites.size(), 3u);
    const auto* coll = t->gameObject().getComponent<eng::BoxCollider2D>();
    const eng::Vec2 rest = coll->offset();

    // Fall until the bounce begins.
    int guard = 0;
    while (!t->isStarted() && guard++ < 200) w.frame();
    ASSERT_TRUE(t->isStarted());
    EXPECT_TRUE(t->playerOnIt());
    const double startTime = eng::Time::time();
    const float feetAtStart = w.pos().y;
    // Two compression frames, each taking the surface and the player 0.3 further down.
    std::vector<const eng::Sprite*> shown{render->sprite()};
    while (t->isStarted() && guard++ < 400) {
        w.frame();
        const eng::Sprite* s = render->sprite();
        if (shown.empty() || shown.back() != s) shown.push_back(s);
        for (int i = 1; i <= 2; ++i)
            if (t->isStarted() && s == t->sprites[i]) {
                EXPECT_NEAR(coll->offset().y, rest.y - 0.3f * i, 1e-5);
                EXPECT_NEAR(w.pos().y, feetAtStart - 0.3f * i, 0.02f);
            }
    }
    // Three waits of 0.1 s (each ends on the first frame at or after its time).
    const double took = eng::Time::time() - startTime;
    EXPECT_GE(took, 0.3 - 1e-4);
    EXPECT_LE(took, 0.3 + 3.0 / 60 + 1e-4);
    // The frames in order, ending at rest; the surface back where it was; the player launched.
    const std::vector<const eng::Sprite*> order{t->sprites[0], t->sprites[1], t->sprites[2], t->sprites[0]};
    EXPECT_EQ(shown, order);
    EXPECT_FLOAT_EQ(coll->offset().y, rest.y);
    EXPECT_FLOAT_EQ(w.vel().x, 0);
    EXPECT_FLOAT_EQ(w.vel().y, game::Trampoline::kLaunchSpeed);
    // And up it goes, far higher than a jump.
    float top = w.pos().y;
    for (int i = 0; i < 120; ++i) {
        w.frame();
        top = std::max(top, w.pos().y);
    }
    EXPECT_GT(top - feetAtStart, 10);
}

TEST(Trampoline, WalkingOffBeforeTheBounceEndsGivesNoLaunchButTheFramesComplete) {
    PlatformWorld w(trampolineMap());
    auto* t = w.first<game::Trampoline>();
    ASSERT_NE(t, nullptr);
    auto* render = t->gameObject().getComponentInChildren<eng::SpriteRenderer>();
    const auto* coll = t->gameObject().getComponent<eng::BoxCollider2D>();
    const eng::Vec2 rest = coll->offset();
    BounceLog log;
    bool was = false;
    int guard = 0;
    while (!t->isStarted() && guard++ < 200) watch(w, *t, 1, log, was);
    ASSERT_TRUE(t->isStarted());
    // Walk right at once: the player is off the 1-wide trampoline well inside 0.3 s.
    w.key(SDL_SCANCODE_RIGHT, true);
    watch(w, *t, 10, log, was);
    EXPECT_FALSE(t->playerOnIt());
    watch(w, *t, 40, log, was);
    EXPECT_FALSE(t->isStarted());
    EXPECT_EQ(render->sprite(), t->sprites[0]);
    EXPECT_FLOAT_EQ(coll->offset().y, rest.y);
    EXPECT_EQ(log.bounces, 1);
    EXPECT_FALSE(log.launched);
    EXPECT_LT(log.maxUpSpeed, 25);  // never more than a ledge hop or a jump
}

TEST(Trampoline, LandingAgainDuringABounceStartsNoSecondOneButIsLaunched) {
    PlatformWorld w(trampolineMap());
    auto* t = w.first<game::Trampoline>();
    ASSERT_NE(t, nullptr);
    BounceLog log;
    bool was = false;
    int guard = 0;
    while (!t->isStarted() && guard++ < 200) watch(w, *t, 1, log, was);
    ASSERT_TRUE(t->isStarted());
    const float began = eng::Time::time();
    // A little after the first compression the player is lifted clear of it ...
    while (eng::Time::time() - began < 0.12f) watch(w, *t, 1, log, was);
    w.player().transform().translate({0, 1, 0});
    watch(w, *t, 2, log, was);
    EXPECT_FALSE(t->playerOnIt());
    // ... and falls back onto it before the bounce is over.
    while (t->isStarted() && !t->playerOnIt() && guard++ < 400) watch(w, *t, 1, log, was);
    EXPECT_TRUE(t->isStarted()) << "the player came back too late to test this";
    EXPECT_TRUE(t->playerOnIt());
    watch(w, *t, 20, log, was);
    EXPECT_EQ(log.bounces, 1);
    EXPECT_TRUE(log.launched);
}

// --- falling platform -------------------------------------------------------------------

Map fallingMap() {
    Map m;
    // No ground under the platform: it falls out of the level.
    m.ground = {{"physics", 0, 16, 8, 2}, {"physics", 30, 16, 50, 2}};
    m.playerX = 15.5f;
    m.playerY = 3;
    m.objects.push_back({"platform_gravity", 15, 6, 2, 1});
    return m;
}

TEST(FallingPlatform, FallsFromAFiftiethOfASecondAfterTheTouchAndLeavesAtTheBottom) {
    PlatformWorld w(fallingMap());
    auto* p = w.first<game::Platform_Gravity>();
    ASSERT_NE(p, nullptr);
    const uint64_t id = p->gameObject().id();
    const float restY = p->transform().position().y;
    int guard = 0;
    while (!p->isInvoking("setDynamicBody") && guard++ < 240) w.frame();
    ASSERT_TRUE(p->isInvoking("setDynamicBody")) << "the player never touched the platform";
    const double touched = eng::Time::time();
    while (!p->isFalling() && guard++ < 400) {
        EXPECT_FLOAT_EQ(p->transform().position().y, restY);
        w.frame();
    }
    ASSERT_TRUE(p->isFalling());
    EXPECT_GE(eng::Time::time() - touched, game::Platform_Gravity::kDelay - 1e-4);
    EXPECT_LT(eng::Time::time() - touched, game::Platform_Gravity::kDelay + 1.0 / 60 + 1e-4);

    // Touched again while falling: another switch is scheduled, to no further effect.
    w.frames(10);
    const float y = p->transform().position().y;
    ASSERT_LT(y, restY);
    w.player().transform().setPosition(eng::Vec2{w.pos().x, y + 1.5f});
    guard = 0;
    while (!p->isInvoking("setDynamicBody") && guard++ < 60) w.frame();
    EXPECT_TRUE(p->isInvoking("setDynamicBody"));
    const float vy = p->gameObject().getComponent<eng::Rigidbody2D>()->velocity().y;
    w.frames(6);
    EXPECT_TRUE(p->isFalling());
    EXPECT_LT(p->gameObject().getComponent<eng::Rigidbody2D>()->velocity().y, vy);  // still speeding up

    // It goes away in the frame it reaches the level's bottom.
    guard = 0;
    float lastY = 0, lastVy = 0;
    while (eng::GameObject* o = w.scene().findById(id)) {
        lastY = o->transform().position().y;
        lastVy = o->getComponent<eng::Rigidbody2D>()->velocity().y;
        EXPECT_GT(lastY, -14);
        ASSERT_LT(guard++, 600) << "the platform never left";
        w.frame();
    }
    EXPECT_LE(lastY + lastVy * eng::Time::kFixedDeltaTime * 1.2f, -14);
}

// --- swim bubble ----------------------------------------------------------------------------

TEST(SwimBubble, RisesTenUnitsASecondAndVanishesAtHeightFifteen) {
    PlatformWorld w(Map{});
    eng::GameObject* b = eng::Templates::instantiate(w.scene(), "swim_bubble", eng::Vec3{4, 5, 0});
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->getComponent<game::SwimBubble>(), nullptr);
    const uint64_t id = b->id();
    const double made = eng::Time::time();
    float lastY = 5;
    double lastSeen = made;
    while (eng::GameObject* o = w.scene().findById(id)) {
        const double t = eng::Time::time() - made;
        lastY = o->transform().position().y;
        lastSeen = t;
        if (t > 0.1 && t < 0.95) {
            EXPECT_NEAR(lastY, 5 + 10 * t, 0.2);  // steady, linear
        }
        ASSERT_LT(t, 2) << "the bubble never vanished";
        w.frame();
    }
    EXPECT_NEAR(lastY, 15, 0.2);
    EXPECT_NEAR(lastSeen, 1, 1.5 / 60);
}

TEST(SwimBubble, TheSwimmingPlayersStrokeGivesOneOff) {
    PlatformWorld w(Map{});
    w.frames(30);
    w.pc().isSwimming = true;
    const size_t before = w.all<game::SwimBubble>().size();
    const eng::Vec3 at = w.pos();
    w.key(SDL_SCANCODE_SPACE, true);
    w.frame();
    w.key(SDL_SCANCODE_SPACE, false);
    auto bubbles = w.all<game::SwimBubble>();
    ASSERT_EQ(bubbles.size(), before + 1);
    // In front of the player's head (facing right), on its way up.
    const eng::Vec3 b = bubbles.back()->transform().position();
    EXPECT_FLOAT_EQ(b.x, at.x + 1);
    EXPECT_NEAR(b.y, at.y + 1.4f, 0.05f);
    w.frames(30);
    EXPECT_NEAR(bubbles.back()->transform().position().y, b.y + 5, 0.3f);
}

} // namespace
