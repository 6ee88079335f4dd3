// Riding the platforms: a player standing on one moves with it, level with its
// top, in every frame; a walking player is not dragged.
#include <algorithm>
#include <cmath>

#include "game/platforms/MovingPlatformBase.h"
#include "game/platforms/MovingPlatformHorizontal.h"
#include "game/platforms/MovingPlatformVertical.h"
#include "game/platforms/MovingPlatformZigZag.h"
#include "game/platforms/Platform_Gravity.h"
#include "platforms/platform_world.h"

namespace {

using platform_test::Map;
using platform_test::Obj;
using platform_test::PlatformWorld;
using platform_test::solidTop;

// The platform under the player's feet (the moving one whose trigger the feet
// are in, else the falling platform), or null.
eng::GameObject* platformUnderFeet(PlatformWorld& w) {
    for (auto* p : w.all<game::MovingPlatformBase>())
        if (p->collidesWithPlayer) return &p->gameObject();
    if (auto* g = w.first<game::Platform_Gravity>()) {
        const float feet = w.pos().y;
        if (std::fabs(feet - solidTop(g->gameObject())) < 0.2f) return &g->gameObject();
    }
    return nullptr;
}

struct RideCase {
    const char* kind;
    Obj platform;
    float playerX, playerY;  // the player's cell, above the platform
    int frames;              // how long to ride
    int minRide;             // frames the ride lasts at least
    bool pit = false;        // no ground under the platform (it goes below the level)
};

struct RideLog {
    int riding = 0;               // frames with the feet on the platform
    float minGap = 1e9f, maxGap = -1e9f;  // feet height above the platform's top
    float minDx = 1e9f, maxDx = -1e9f;    // player x - platform x
    float platformTravel = 0;     // how far the platform went meanwhile
};

RideLog ride(PlatformWorld& w, const RideCase& c) {
    RideLog log;
    eng::GameObject* on = nullptr;
    for (int i = 0; i < 300 && !on; ++i) {
        w.frame();
        if (w.pc().feetContact > 0) on = platformUnderFeet(w);
    }
    if (!on) {
        ADD_FAILURE() << "the player never landed on the " << c.kind;
        return log;
    }
    w.frames(12);  // let the landing settle
    const uint64_t id = on->id();
    eng::Vec3 from = on->transform().position();
    eng::Vec3 last = from;
    for (int i = 0; i < c.frames; ++i) {
        w.frame();
        eng::GameObject* p = w.scene().findById(id);
        if (!p || w.pos().y < -13 || w.pc().isDead) break;  // a platform that left the level
        const float gap = w.pos().y - solidTop(*p);
        const float dx = w.pos().x - p->transform().position().x;
        ++log.riding;
        log.minGap = std::min(log.minGap, gap);
        log.maxGap = std::max(log.maxGap, gap);
        log.minDx = std::min(log.minDx, dx);
        log.maxDx = std::max(log.maxDx, dx);
        const eng::Vec3 now = p->transform().position();
        log.platformTravel += std::hypot(now.x - last.x, now.y - last.y);
        last = now;
    }
    return log;
}

Map rideMap(const RideCase& c) {
    Map m;
    m.width = 100;
    if (c.pit)
        m.ground = {{"physics", 0, 16, 4, 2}, {"physics", 60, 16, 40, 2}};
    else
        m.ground = {{"physics", 0, 16, 100, 2}};
    m.playerX = c.playerX;
    m.playerY = c.playerY;
    m.objects.push_back(c.platform);
    return m;
}

TEST(Riding, AStandingPlayerStaysOnTheTopOfEveryPlatformKindAndMovesExactlyWithIt) {
    const RideCase cases[] = {
        {"horizontal platform", {"platform_horizontal", 10, 10, 3, 1, "8"}, 12.5f, 9, 300, 300},
        {"vertical platform", {"platform_vertical", 10, 14, 3, 1}, 11.5f, 11, 300, 300},
        {"zig-zag platform", {"platform_zigzag", 12, 15, 3, 1}, 11.5f, 12, 340, 340},
        // down the column until the platform leaves the level
        {"stacked platforms", {"platform_vertical_multiple", 10, 2, 2, 1}, 11, 1, 200, 100, true},
        {"wheel", {"platform_motor_big", 20, 9}, 20, 1, 480, 480},
        {"motor platform", {"platform_motor", 20, 8, 4, 1}, 17.5f, 4, 420, 420},
        // with the player pressing on it, it is out of the level in about 0.7 s
        {"falling platform", {"platform_gravity", 15, 6, 2, 1}, 15.5f, 3, 200, 25, true},
    };
    for (const RideCase& c : cases) {
        SCOPED_TRACE(c.kind);
        PlatformWorld w(rideMap(c));
        const RideLog log = ride(w, c);
        EXPECT_GE(log.riding, c.minRide);
        EXPECT_GT(log.platformTravel, 3) << "the platform hardly moved";
        // Standing on the top: resting on Box2D's skin (0.015 above), never in it,
        // never lifted off or left behind for a frame.
        EXPECT_GE(log.minGap, 0.010f);
        EXPECT_LE(log.maxGap, 0.020f);
        // Not walking: carried sideways by exactly the platform's motion.
        EXPECT_LT(log.maxDx - log.minDx, 1e-3f);
    }
}

Map horizontalMap() {
    Map m;
    m.playerX = 12.5f;
    m.playerY = 9;
    m.objects.push_back({"platform_horizontal", 10, 10, 3, 1, "8"});
    return m;
}

TEST(Riding, AStandingPlayerIsMovedByThePlatformsDisplacementOfEveryStep) {
    PlatformWorld w(horizontalMap());
    auto* p = w.first<game::MovingPlatformHorizontal>();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(w.land());
    w.frames(10);
    ASSERT_TRUE(p->collidesWithPlayer);
    int turns = 0;
    bool right = p->goRight;
    for (int i = 0; i < 200; ++i) {
        const float px = p->transform().position().x, x = w.pos().x;
        w.step();
        const float moved = p->transform().position().x - px;
        ASSERT_NE(moved, 0);
        ASSERT_NEAR(w.pos().x - x, moved, 1e-4) << "step " << i;
        if (p->goRight != right) ++turns, right = p->goRight;
    }
    EXPECT_GE(turns, 2);
    // It travels its map distance: from its start to 8 to the right.
    EXPECT_FLOAT_EQ(p->maxX - p->initX, 8);
}

TEST(Riding, AWalkingPlayerMovesByItsOwnSpeedAlone) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "walking left" : "walking right");
        PlatformWorld w(horizontalMap());
        auto* p = w.first<game::MovingPlatformHorizontal>();
        ASSERT_TRUE(w.land());
        w.frames(10);
        ASSERT_TRUE(p->collidesWithPlayer);
        w.key(left ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT, true);
        w.frame();
        int walked = 0;
        for (int i = 0; i < 8 && p->collidesWithPlayer; ++i) {
            const float x = w.pos().x, px = p->transform().position().x;
            w.step();
            if (!p->collidesWithPlayer) break;
            ASSERT_NE(p->transform().position().x, px);
            // What the player's own velocity gives, whatever the platform did.
            ASSERT_NEAR(w.pos().x - x, w.vel().x * eng::Time::kFixedDeltaTime, 1e-4) << "step " << i;
            ++walked;
        }
        EXPECT_GE(walked, 4);
    }
}

TEST(Riding, AtTheTopOfItsTravelTheVerticalPlatformTakesThePlayerDownWithIt) {
    Map m;
    m.playerX = 11.5f;
    m.playerY = 11;
    m.objects.push_back({"platform_vertical", 10, 14, 3, 1});
    PlatformWorld w(m);
    auto* p = w.first<game::MovingPlatformVertical>();
    ASSERT_TRUE(w.land());
    int guard = 0;
    while (p->goUp && guard++ < 600) w.step();
    ASSERT_FALSE(p->goUp);
    ASSERT_TRUE(p->collidesWithPlayer);
    // The step of the turn: the player already goes down at the platform's speed.
    EXPECT_NEAR(w.vel().y, -p->VerticalVelocity, 0.05f);
    EXPECT_NEAR(w.pos().y - platform_test::solidTop(p->gameObject()), 0.015f, 0.01f);
}

} // namespace
