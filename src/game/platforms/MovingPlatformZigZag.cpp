/*
 * Steers a platform through eight diagonal legs with a small state machine: `direction` names the
 * current leg, and the height reached decides when it ends. Each turn reverses the sideways
 * velocity, puts x exactly on the band's edge and selects the next leg. Legs 3 and 7 also reverse
 * the vertical velocity, closing the loop.
 */
#include "game/platforms/MovingPlatformZigZag.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace game {

namespace {
constexpr float kSpeed = 6;
}

void MovingPlatformZigZag::describe(eng::Fields<MovingPlatformZigZag>& f) {
    f.field("initX", &MovingPlatformZigZag::initX)
        .field("initY", &MovingPlatformZigZag::initY)
        .field("direction", &MovingPlatformZigZag::direction);
    describeBase(f);
}

void MovingPlatformZigZag::Init() {
    eng::Vec2 p = at();
    // The map position is the band's centre, so a platform placed at x 10 with width 4 starts at 8
    // and turns at 12 and 8.
    p.x -= distance / 2;
    moveTo(p);
    initY = p.y;
    initX = p.x;
    // The base class recorded lastXPos before this shift, so it is set again to match the new
    // place.
    lastXPos = p.x;
}

void MovingPlatformZigZag::StartMovement() {
    if (rigid) rigid->setVelocity({kSpeed, kSpeed});
}

void MovingPlatformZigZag::updateMotion() {
    if (!started || !rigid) return;
    const float d = distance, y0 = initY;
    const eng::Vec2 p = at();
    const float y = p.y;
    const float left = initX, right = initX + d;
    auto within = [y](float lo, float hi) { return y > lo && y < hi; };
    auto flipX = [this] {
        const eng::Vec2 v = rigid->velocity();
        rigid->setVelocity({-v.x, v.y});
    };
    // Only x is corrected; y keeps its small overshoot, so snapTo sees no height change and leaves
    // the player's height alone.
    auto snapX = [this, &p](float x) { snapTo({x, p.y}); };
    // The end of a leg: back the other way across the band, x on the edge reached.
    auto turn = [&](float edge, int next) {
        flipX();
        snapX(edge);
        direction = next;
    };
    // With initY 0 and distance 4, the climbing legs end just above 4, 8, 12 and 16, and the
    // descending ones just below 12, 8, 4 and 0.
    switch (direction) {
    case 0:
        if (within(y0 + d, y0 + 2 * d)) turn(right, 1);
        break;
    case 1:
        if (within(y0 + 2 * d, y0 + 3 * d)) turn(left, 2);
        break;
    case 2:
        if (within(y0 + 3 * d, y0 + 4 * d)) turn(right, 3);
        break;
    case 3:
        if (within(y0 + 4 * d, y0 + 5 * d)) {
            flipX();
            ChangeVerticalVelocity();  // turns downward and takes the player along
            goUp = false;
            snapX(left);
            direction = 4;
        }
        break;
    case 4:
        if (within(y0 + 2 * d, y0 + 3 * d)) turn(right, 5);
        break;
    case 5:
        if (within(y0 + d, y0 + 2 * d)) turn(left, 6);
        break;
    case 6:
        if (within(y0, y0 + d)) turn(right, 7);
        break;
    case 7:
        if (within(y0 - d, y0)) {
            rigid->setVelocity(-rigid->velocity());  // turns upward
            goUp = true;
            snapX(left);
            direction = 0;
        }
        break;
    default:
        break;
    }
}

} // namespace game
