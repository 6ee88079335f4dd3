/*
 * Shuttles a platform between two x values fixed in Init, reversing its velocity at the first
 * physics step that finds it at or past an edge. The base class decides when StartMovement applies
 * the speed drawn in Init.
 */
#include "game/platforms/MovingPlatformHorizontal.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Random.h"

namespace game {

void MovingPlatformHorizontal::describe(eng::Fields<MovingPlatformHorizontal>& f) {
    f.field("distance", &MovingPlatformHorizontal::distance)
        .field("initX", &MovingPlatformHorizontal::initX)
        .field("maxX", &MovingPlatformHorizontal::maxX)
        .field("HorizontalVelocity", &MovingPlatformHorizontal::HorizontalVelocity);
    describeBase(f);
}

void MovingPlatformHorizontal::Init() {
    initX = at().x;
    maxX = initX + static_cast<float>(distance);
    HorizontalVelocity = 2 * eng::Random::range(0.f, 1.f) + 6;
}

void MovingPlatformHorizontal::StartMovement() {
    if (rigid) rigid->setVelocity({HorizontalVelocity, 0});
}

void MovingPlatformHorizontal::updateMotion() {
    const float x = at().x;
    // Testing only the edge ahead keeps a platform still beyond maxX after a turn from being
    // reversed again. Starting at x 3 with distance 10, it turns at 13 and at 3.
    if (goRight) {
        if (x >= maxX) ChangeHorizontalVelocity();
    } else if (x <= initX) {
        ChangeHorizontalVelocity();
    }
}

} // namespace game
