#include "game/platforms/MovingPlatformVertical.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Random.h"

namespace game {

void MovingPlatformVertical::describe(eng::Fields<MovingPlatformVertical>& f) {
    f.field("VerticalVelocity", &MovingPlatformVertical::VerticalVelocity)
        .field("initY", &MovingPlatformVertical::initY);
    describeBase(f);
}

void MovingPlatformVertical::Init() {
    VerticalVelocity = 2 * eng::Random::range(0.f, 1.f) + 6;
    initY = at().y;
}

void MovingPlatformVertical::StartMovement() {
    if (rigid) rigid->setVelocity({0, VerticalVelocity});
}

void MovingPlatformVertical::updateMotion() {
    // Runs before the platform was started too: one made at or above the top
    // reverses its zero velocity here, clears goUp and later rises for good.
    const float y = at().y;
    if (goUp) {
        if (y >= kTopY) ChangeVerticalVelocity();
    } else if (y <= initY) {
        ChangeVerticalVelocity();
    }
}

} // namespace game
