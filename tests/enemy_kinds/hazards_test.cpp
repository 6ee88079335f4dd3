// Hazards and projectiles as a player meets them, in a headless game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "enemy_kinds/enemy_world.h"
#include "game/enemies/EnemyCannonBall.h"
#include "game/enemies/EnemyChain.h"
#include "game/enemies/EnemyFallingBlock.h"
#include "game/enemies/EnemyFireball.h"
#include "game/enemies/EnemySaw.h"
#include "game/enemies/EnemyStone.h"

using namespace enemy_test;

namespace {

// Angle change between two readings, in (-180, 180].
float turned(float from, float to) {
    // fmod keeps the sign of its input, so the raw difference lies between -360 and 360 and one
    // correction is enough. From 170 to -170 gives -340, then 20. A real turn of more than half a
    // circle between two readings would come out wrong, so callers measure over spans that stay
    // below 180 degrees.
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

float cameraX() { return eng::Camera::main()->transform().position().x; }

// Release, landing and the change into ground are checked in one run, because each stage starts
// from the state the previous one left.
TEST(FallingBlock, FallsOnlyWhenThePlayerComesWithinFourUnitsAndThenIsGround) {
    PlayerWorld w;
    ASSERT_TRUE(w.settle());
    eng::GameObject* b = place(w, "hazard_falling_block", cell(0, 6));
    // The cell only fixes the height. The x is overwritten relative to the player, so the gap is
    // exactly 4.5 units wherever the player settled.
    b->transform().setX(w.pos().x + 4.5f);
    const float y0 = y(*b);
    auto& block = kindOf<game::EnemyFallingBlock>(*b);
    w.frames(4 * kFps);
    EXPECT_EQ(y(*b), y0) << "4.5 units away it never falls";
    EXPECT_FALSE(block.started);

    eng::Vec3 p = w.pos();
    // Only x changes; the player keeps its height and depth. The exact value 4 shows that the
    // release distance is inclusive.
    p.x = x(*b) + 4;  // exactly the release distance, beside it
    w.pc().transform().setPosition(p);
    // framesUntil returns its limit plus one when the condition never holds, so comparing with the
    // limit tells a landing on the last allowed frame from none at all.
    ASSERT_LE(framesUntil(w, [&] { return block.landed; }, 2 * kFps), 2 * kFps);
    EXPECT_TRUE(block.started);
    const float landedY = y(*b);
    // The block's position is 0.95 above its underside, and row 16 is at 9 - 16 = -7, the top of
    // the ground.
    EXPECT_NEAR(landedY - 0.95f, -7, 0.05f) << "resting on the ground";
    EXPECT_EQ(b->tag(), "Physics");
    EXPECT_EQ(b->layer(), 0);
    EXPECT_EQ(b->getComponent<eng::Rigidbody2D>()->bodyType(), eng::BodyType::Static);
    EXPECT_TRUE(baseOf(*b).isDead());
    EXPECT_EQ(b->findChild("Trigger"), nullptr);
    // The child object is gone by now, so the field that pointed into it must be cleared as well.
    EXPECT_EQ(block.trigger, nullptr);
    EXPECT_EQ(soundsOf(w, "falling_block_clip"), 1);
    EXPECT_EQ(b->getComponentInChildren<eng::SpriteRenderer>()->sprite(), block.feltDownSprite);

    // The player can stand on it.
    p.x = x(*b) + 0.5f;
    p.y = landedY + 2;
    w.pc().transform().setPosition(p);
    w.frames(20);
    ASSERT_TRUE(w.settle());
    EXPECT_NEAR(w.pos().y, landedY + 0.95f, 0.05f);
    w.frames(kFps);
    EXPECT_EQ(y(*b), landedY);
    EXPECT_EQ(w.pc().lifes, 1) << "standing on it does not hurt";
}

// One starting place for a cannon ball and what must follow from it, both in sound and in how long
// it lives.
struct BallCase {
    const char* what;
    float fromCamera;  // x offset from the camera
    int sounds;
    bool goneOnSecondFrame;
};

TEST(CannonBall, OffScreenIsSilentAndGoneOnItsSecondFrame) {
    for (const BallCase c : {BallCase{"in view", 6, 1, false}, BallCase{"off screen right", 40, 0, true},
                             BallCase{"off screen left", -30, 0, true}}) {
        SCOPED_TRACE(c.what);
        PlayerWorld w;
        // Offsets are taken from the camera rather than from a map cell, so the cases stay in or
        // out of view wherever the camera starts.
        eng::GameObject* o = place(w, "enemy_cannon_ball", eng::Vec2{cameraX() + c.fromCamera, 0});
        // The id is kept because the object may be destroyed during the next frames; alive() looks
        // it up again instead of following an old pointer.
        const uint64_t id = o->id();
        w.frames(1);
        ASSERT_TRUE(alive(w, id)) << "the first frame only counts";
        EXPECT_EQ(soundsOf(w, "shot_clip"), c.sounds);
        EXPECT_EQ(o->getComponent<eng::Rigidbody2D>()->velocity().x, -game::EnemyCannonBall::kSpeed);
        w.frames(1);
        EXPECT_EQ(!alive(w, id), c.goneOnSecondFrame);
    }
}

TEST(CannonBall, FliesLeftAndGoesOnceOutOfSight) {
    PlayerWorld w;
    eng::GameObject* o = place(w, "enemy_cannon_ball", eng::Vec2{cameraX() + 10, 0});
    const uint64_t id = o->id();
    const float x0 = x(*o);
    w.frames(kFps);
    ASSERT_TRUE(alive(w, id));
    // Ten units in 60 frames is about 0.17 a frame, so the tolerance of 0.4 allows a little over
    // two frames of difference.
    EXPECT_NEAR(x(*o), x0 - 10, 0.4f);
    const int gone = framesUntil(w, [&] { return !alive(w, id); }, 5 * kFps);
    EXPECT_LE(gone, 5 * kFps);
}

TEST(Stone, FallsWithASoundInViewAndIsRemovedBelowTheLevel) {
    for (bool inView : {true, false}) {
        SCOPED_TRACE(inView ? "in view" : "out of view");
        PlayerWorld w;
        eng::GameObject* o = place(w, "enemy_stone", eng::Vec2{cameraX() + (inView ? 4.f : 30.f), 5});
        const uint64_t id = o->id();
        w.frames(1);
        EXPECT_EQ(soundsOf(w, "enemy_stone_clip"), inView ? 1 : 0);
        EXPECT_EQ(o->getComponent<eng::Rigidbody2D>()->velocity(), (eng::Vec2{0, -game::EnemyStone::kSpeed}));
        // 19 units to the level's bottom at 15 units a second.
        const int gone = framesUntil(w, [&] { return !alive(w, id); }, 3 * kFps);
        // 19 / 15 * 60 is 76 frames. The frame already run above falls within the tolerance of 3.
        EXPECT_NEAR(gone, 19.f / 15.f * kFps, 3);
    }
}

TEST(Chain, ConfiguredSpeedTurnsAtItsRateAndWaitsForItsBase) {
    struct Case {
        float rate;
        int direction;
    };
    for (const Case c : {Case{90, 1}, Case{90, -1}, Case{30, 1}}) {
        SCOPED_TRACE(c.rate * static_cast<float>(c.direction));
        PlayerWorld w;
        eng::GameObject* o = place(w, "hazard_chain", 12, 10);
        auto& chain = kindOf<game::EnemyChain>(*o);
        // The fixed speed is set before any frame runs, so the chain never turns at another rate
        // first.
        chain.StaticSpeed = true;
        chain.rotateAngle = c.rate;
        chain.direction = c.direction;
        // A few frames pass before the first reading, so the measured second holds steady turning
        // only.
        w.frames(3);
        const float a0 = o->transform().rotation();
        w.frames(kFps);
        // A positive direction lowers the angle: rate 90 with direction 1 gives -90 after a
        // second, with direction -1 it gives +90.
        EXPECT_NEAR(turned(a0, o->transform().rotation()), -c.rate * static_cast<float>(c.direction), 0.5f);
    }
    PlayerWorld w;
    eng::GameObject* far = place(w, "hazard_chain", 55, 10);
    w.frames(kFps);
    EXPECT_EQ(far->transform().rotation(), 0) << "out of view it rests";
}

TEST(Chain, RandomSpeedIsFiftyToSeventyNineDegreesEitherWay) {
    PlayerWorld w;
    std::vector<eng::GameObject*> chains;
    // Short and long chains alternate over columns 6 to 17, so both templates go through the same
    // checks.
    for (int i = 0; i < 12; ++i) chains.push_back(place(w, i % 2 ? "hazard_chain" : "hazard_chain_long", 6 + i, 8));
    w.frames(3);
    std::vector<float> a0;
    for (auto* c : chains) a0.push_back(c->transform().rotation());
    w.frames(kFps);
    bool left = false, right = false;
    for (size_t i = 0; i < chains.size(); ++i) {
        auto& chain = kindOf<game::EnemyChain>(*chains[i]);
        EXPECT_GE(chain.rotateAngle, 50);
        EXPECT_LE(chain.rotateAngle, 79);
        // Equal to its own floor means the rate is a whole number of degrees.
        EXPECT_EQ(chain.rotateAngle, std::floor(chain.rotateAngle));
        const float d = turned(a0[i], chains[i]->transform().rotation());
        // Even the fastest rate, 79 degrees in the measured second, stays below half a circle, so
        // turned() gives the true direction.
        EXPECT_NEAR(d, -chain.rotateAngle * static_cast<float>(chain.direction), 0.5f);
        (chain.direction > 0 ? right : left) = true;
    }
    EXPECT_TRUE(left && right) << "twelve chains, both directions";
}

TEST(Saw, TurnsItsAngleEveryFrame) {
    PlayerWorld w;
    eng::GameObject* o = place(w, "hazard_saw", 12, 12);
    auto& saw = kindOf<game::EnemySaw>(*o);
    w.frames(3);
    for (int i = 0; i < 20; ++i) {
        const float a = o->transform().rotation();
        w.frames(1);
        // rotateAngle is compared with the change over a single frame, so for the saw it is
        // degrees per frame, while the chain's field of the same name is degrees per second.
        EXPECT_NEAR(turned(a, o->transform().rotation()), saw.rotateAngle, 1e-3);
    }
}

TEST(Fireball, LeapsToTheTopInASecondFallsUpsideDownAndRestsTwoSeconds) {
    PlayerWorld w;
    eng::GameObject* o = place(w, "hazard_fireball", 12, 15);
    // The bottom and top heights are read only after one frame has run. The leap between them
    // spans 18 units.
    w.frames(1);
    auto& fire = kindOf<game::EnemyFireball>(*o);
    EXPECT_FLOAT_EQ(fire.initY, -11.25f);
    EXPECT_FLOAT_EQ(fire.moveTo, 6.75f);
    EXPECT_FLOAT_EQ(y(*o), -11.25f);
    auto* sprite = o->getComponentInChildren<eng::SpriteRenderer>();
    // Frames: leaving the bottom, at the top, back at the bottom, leaving again.
    auto waitY = [&](auto pred) { return framesUntil(w, pred, 5 * kFps); };
    const int leave = waitY([&] { return y(*o) > -11.2f; });
    EXPECT_LE(leave, kFps + 2) << "the first leap within the first second";
    EXPECT_FALSE(sprite->flipY());
    const int rise = waitY([&] { return y(*o) >= 6.75f - 1e-3f; });
    EXPECT_NEAR(rise, kFps, 2);
    w.frames(2);
    EXPECT_TRUE(sprite->flipY()) << "falls head first";
    // The two frames spent before the flip check belong to the fall and are added back.
    const int fall = waitY([&] { return y(*o) <= -11.25f + 1e-3f; }) + 2;
    EXPECT_NEAR(fall, kFps, 2);
    // The wait ends 0.05 above the bottom, just after take-off, so the count is practically the
    // pause alone.
    const int rest = waitY([&] { return y(*o) > -11.2f; });
    EXPECT_NEAR(rest, 2 * kFps, 2);
    EXPECT_FALSE(sprite->flipY());
}

TEST(Fireball, ARowStartsOutOfStepWithinTheFirstSecond) {
    PlayerWorld w;
    std::vector<eng::GameObject*> row;
    for (int i = 0; i < 6; ++i) row.push_back(place(w, "hazard_fireball", 8 + 2 * i, 15));
    w.frames(1);
    std::vector<float> delays;
    for (auto* o : row) {
        const float d = kindOf<game::EnemyFireball>(*o).delayInit;
        EXPECT_GE(d, 0);
        EXPECT_LE(d, 1);
        delays.push_back(d);
    }
    std::sort(delays.begin(), delays.end());
    EXPECT_GT(delays.back() - delays.front(), 0.05f);
    // 62 frames is longer than the largest first delay of one second, so each fireball has left
    // the bottom and its delay has been replaced.
    w.frames(kFps + 2);
    for (auto* o : row) EXPECT_EQ(kindOf<game::EnemyFireball>(*o).delayInit, 2) << "later pauses are 2 s";
}

} // namespace
