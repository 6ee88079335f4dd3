// The moving platforms' motion rules, played in a headless game scene.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "game/platforms/MovingPlatformHorizontal.h"
#include "game/platforms/MovingPlatformVertical.h"
#include "game/platforms/MovingPlatformVerticalMultiMain.h"
#include "game/platforms/MovingPlatformVerticalMultiSub.h"
#include "game/platforms/MovingPlatformZigZag.h"
#include "game/platforms/Moving_Platform_Big.h"
#include "game/platforms/PlatformMotor.h"
#include "game/platforms/PlatformQuad.h"
#include "platforms/platform_world.h"

namespace {

using platform_test::Map;
using platform_test::Obj;
using platform_test::PlatformWorld;

eng::Vec2 flat(eng::Vec3 v) { return {v.x, v.y}; }
eng::Vec2 velocityOf(const game::MovingPlatformBase& p) { return p.velocity(); }

// --- vertical platform ----------------------------------------------------------------

struct VerticalCase {
    float row;        // map row of the platform's cell: world y = 9 - row
    bool goUpAtRest;  // what the motion rule leaves at rest
};

TEST(VerticalPlatform, MadeAtOrAboveTheTopItClearsGoUpAtRestAndThenRisesForGood) {
    const VerticalCase cases[] = {{2, false}, {1, false}, {5, true}, {12, true}};
    for (const VerticalCase& c : cases) {
        SCOPED_TRACE("platform at y " + std::to_string(9 - c.row));
        Map map;
        map.width = 120;
        map.ground = {{"physics", 0, 16, 120, 2}};
        map.objects.push_back({"platform_vertical", 90, c.row, 3, 1});  // far out of view
        PlatformWorld w(map);
        auto* p = w.first<game::MovingPlatformVertical>();
        ASSERT_NE(p, nullptr);
        w.frames(30);
        EXPECT_FALSE(p->started);
        EXPECT_EQ(p->goUp, c.goUpAtRest);
        EXPECT_FLOAT_EQ(p->velocity().y, 0);
        const float restY = p->transform().position().y;
        EXPECT_FLOAT_EQ(restY, 9 - c.row);
        // Bring the view to it: it starts upward at 6 to 8 units per second.
        w.player().transform().setPosition(eng::Vec2{80, -6.9f});
        w.frames(3);
        ASSERT_TRUE(p->started);
        EXPECT_GE(p->VerticalVelocity, 6);
        EXPECT_LE(p->VerticalVelocity, 8);
        float y = p->transform().position().y;
        float top = y;
        for (int i = 0; i < 180; ++i) {
            w.step();
            const float ny = p->transform().position().y;
            top = std::max(top, ny);
            if (!c.goUpAtRest) {
                ASSERT_GT(ny, y) << "turned at step " << i;
                ASSERT_FLOAT_EQ(p->velocity().y, p->VerticalVelocity);
            }
            y = ny;
        }
        if (c.goUpAtRest) {
            // A platform below the top turns there and comes back down to its start.
            EXPECT_NEAR(top, game::MovingPlatformVertical::kTopY, 0.17f);
            EXPECT_GE(y, restY - 0.17f);
        }
    }
}

// --- stacked column -------------------------------------------------------------------

TEST(StackedPlatforms, ThePlatformThatDropsOutReappearsSpacingAboveTheHighest) {
    Map map;
    map.objects.push_back({"platform_vertical_multiple", 12, 2, 2, 1});
    PlatformWorld w(map);
    auto* group = w.first<game::MovingPlatformVerticalMultiMain>();
    ASSERT_NE(group, nullptr);
    auto subs = w.all<game::MovingPlatformVerticalMultiSub>();
    ASSERT_EQ(subs.size(), 4u);
    const float gap = subs[0]->gap();
    EXPECT_FLOAT_EQ(gap, 7.8f);
    w.frames(2);
    ASSERT_TRUE(group->started);
    std::map<game::MovingPlatformVerticalMultiSub*, float> y;
    for (auto* s : subs) {
        y[s] = s->transform().position().y;
        EXPECT_FLOAT_EQ(s->velocity().y, -game::MovingPlatformVerticalMultiMain::kFallSpeed);
    }
    int wraps = 0;
    for (int i = 0; i < 600; ++i) {
        w.step();
        float highestOther = -1e9f;
        for (auto* s : subs) {
            const float ny = s->transform().position().y;
            if (ny > y[s]) {
                // It went below the bottom and came back on top of the column.
                ++wraps;
                EXPECT_LT(y[s], -14 + 0.13f);
                for (auto* o : subs)
                    if (o != s) highestOther = std::max(highestOther, o->transform().position().y);
                EXPECT_NEAR(ny, highestOther + gap, 1e-3);
                EXPECT_EQ(group->last, &s->gameObject());
            }
            y[s] = ny;
        }
        // The column keeps its order and its spacing.
        std::vector<float> ys;
        for (auto* s : subs) ys.push_back(y[s]);
        std::sort(ys.begin(), ys.end());
        for (size_t k = 1; k < ys.size(); ++k) ASSERT_NEAR(ys[k] - ys[k - 1], gap, 2e-3) << "step " << i;
    }
    EXPECT_GE(wraps, 4);
}

// --- wheel ------------------------------------------------------------------------------

TEST(Wheel, FourPlatformsRunTheEightLegsAtOneSpeedAQuarterApart) {
    Map map;
    map.objects.push_back({"platform_motor_big", 20, 9});
    PlatformWorld w(map);
    auto* hub = w.first<game::PlatformQuad>();
    ASSERT_NE(hub, nullptr);
    std::vector<game::Moving_Platform_Big*> ps(4);
    for (auto* p : w.all<game::Moving_Platform_Big>()) ps.at(p->index) = p;
    for (auto* p : ps) ASSERT_NE(p, nullptr);
    w.frames(2);
    ASSERT_TRUE(hub->started);
    const float speed = ps[0]->speedFactor() * std::sqrt(5.f) / 3;
    const float D = ps[0]->circuitSize();
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(ps[k]->direction, 2 * k);
        const eng::Vec2 start = ps[k]->legStart(2 * k);
        // (a few steps along it by now)
        EXPECT_NEAR(ps[k]->transform().localPosition().x, start.x, 0.5f);
        EXPECT_NEAR(ps[k]->transform().localPosition().y, start.y, 0.5f);
    }
    std::vector<std::set<int>> legs(4);
    std::vector<int> prev(4);
    for (int k = 0; k < 4; ++k) prev[k] = ps[k]->direction;
    int cornerCount = 0;
    for (int i = 0; i < 460; ++i) {  // over a full circuit (8 legs of D / V seconds)
        w.step();
        const eng::Vec3 l0 = ps[0]->transform().localPosition();
        for (int k = 0; k < 4; ++k) {
            const eng::Vec2 v = velocityOf(*ps[k]);
            ASSERT_NEAR(std::hypot(v.x, v.y), speed, 1e-4) << "platform " << k << " step " << i;
            legs[k].insert(ps[k]->direction);
            if (ps[k]->direction != prev[k]) {
                EXPECT_EQ(ps[k]->direction, (prev[k] + 1) % 8);
                ++cornerCount;
            }
            prev[k] = ps[k]->direction;
            // Platform k is platform 0 turned k quarters clockwise about the hub.
            eng::Vec2 q{l0.x, l0.y};
            for (int r = 0; r < k; ++r) q = {q.y, -q.x};
            const eng::Vec3 lk = ps[k]->transform().localPosition();
            ASSERT_NEAR(lk.x, q.x, 2e-3) << "platform " << k << " step " << i;
            ASSERT_NEAR(lk.y, q.y, 2e-3) << "platform " << k << " step " << i;
            // Always on (or a step past) the octagon through the eight corners.
            ASSERT_LE(std::max(std::fabs(lk.x), std::fabs(lk.y)), D + 0.1f);
        }
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(legs[k].size(), 8u) << "platform " << k;
    EXPECT_GE(cornerCount, 32);
}

// --- zig-zag --------------------------------------------------------------------------------

TEST(ZigZagPlatform, ClimbsFourLegsAndComesDownFourAcrossItsBand) {
    Map map;
    map.objects.push_back({"platform_zigzag", 20, 15, 3, 1});
    PlatformWorld w(map);
    auto* z = w.first<game::MovingPlatformZigZag>();
    ASSERT_NE(z, nullptr);
    const float d = z->bandWidth();
    EXPECT_FLOAT_EQ(z->initX, 20 - d / 2);  // centred on its map position
    EXPECT_FLOAT_EQ(z->initY, 9 - 15);
    w.frames(2);
    ASSERT_TRUE(z->started);
    const float left = z->initX, right = z->initX + d, y0 = z->initY;
    int prev = z->direction;
    std::vector<int> order;
    float top = y0, bottom = y0;
    for (int i = 0; i < 600; ++i) {
        w.step();
        const eng::Vec3 p = z->transform().position();
        const eng::Vec2 v = z->velocity();
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
        // A leg ends in the step after y enters its window, and y is never put
        // back on the grid, so x may run up to two steps past an edge.
        ASSERT_GE(p.x, left - 0.25f);
        ASSERT_LE(p.x, right + 0.25f);
        ASSERT_FLOAT_EQ(std::fabs(v.x), 6);
        ASSERT_FLOAT_EQ(std::fabs(v.y), 6);
        if (z->direction != prev) {
            order.push_back(z->direction);
            // Each leg ends on an edge; the odd legs end on the right, the even ones on the left.
            const float edge = (prev % 2 == 0) ? right : left;
            EXPECT_NEAR(p.x - v.x * eng::Time::kFixedDeltaTime, edge, 1e-3) << "end of leg " << prev;
            prev = z->direction;
        }
        // Climbing on legs 0-3, coming down on 4-7 (the turn takes effect with the step).
        ASSERT_EQ(v.y > 0, z->direction <= 3 || z->direction == 0) << "leg " << z->direction;
        ASSERT_EQ(z->goUp, v.y > 0);
    }
    ASSERT_GE(order.size(), 16u);
    for (size_t k = 1; k < order.size(); ++k) EXPECT_EQ(order[k], (order[k - 1] + 1) % 8);
    EXPECT_NEAR(top, y0 + 4 * d, 0.25f);
    EXPECT_NEAR(bottom, y0, 0.25f);
}

// --- motor platform -----------------------------------------------------------------------

TEST(MotorPlatform, GoesRoundItsHubAtASteadySpeedStayingLevel) {
    Map map;
    map.objects.push_back({"platform_motor", 20, 8, 4, 1});
    PlatformWorld w(map);
    auto* m = w.first<game::PlatformMotor>();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->hub, nullptr);
    w.frames(2);
    ASSERT_TRUE(m->started);
    const eng::Vec2 hub = flat(m->hub->transform().position());
    const float speed = m->radius * m->degreesPerSecond * 3.14159265f / 180;
    float turned = 0, lastAngle = std::atan2(m->transform().position().y - hub.y, m->transform().position().x - hub.x);
    for (int i = 0; i < 400; ++i) {
        w.step();
        const eng::Vec2 p = flat(m->transform().position());
        ASSERT_NEAR(std::hypot(p.x - hub.x, p.y - hub.y), m->radius, 1e-3);
        ASSERT_NEAR(std::hypot(m->velocity().x, m->velocity().y), speed, 0.01f);
        ASSERT_FLOAT_EQ(m->transform().rotation(), 0);
        const float a = std::atan2(p.y - hub.y, p.x - hub.x);
        float da = a - lastAngle;
        if (da > 3.14159265f) da -= 2 * 3.14159265f;
        if (da < -3.14159265f) da += 2 * 3.14159265f;
        ASSERT_LT(da, 0) << "clockwise";
        turned += da;
        lastAngle = a;
    }
    // 400 steps of 0.02 s at 60 degrees a second: 480 degrees.
    EXPECT_NEAR(-turned * 180 / 3.14159265f, 480, 1);
}

} // namespace
