#include "game/platforms/PlatformMotor.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"

namespace game {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
}

void PlatformMotor::describe(eng::Fields<PlatformMotor>& f) {
    f.field("hub", &PlatformMotor::hub)
        .field("radius", &PlatformMotor::radius)
        .field("degreesPerSecond", &PlatformMotor::degreesPerSecond)
        .field("angle", &PlatformMotor::angle)
        .field("clockwise", &PlatformMotor::clockwise);
    describeBase(f);
}

eng::Vec2 PlatformMotor::pointAt(float degrees) const {
    eng::Vec2 c{};
    if (hub) {
        const eng::Vec3 h = hub->transform().position();
        c = {h.x, h.y};
    }
    return {c.x + radius * std::cos(degrees * kDegToRad), c.y + radius * std::sin(degrees * kDegToRad)};
}

void PlatformMotor::Init() {
    const eng::Vec2 p = pointAt(angle);
    moveTo(p);
    lastXPos = p.x;
}

void PlatformMotor::updateMotion() {
    if (!started || !rigid) return;
    // The velocity that takes the plank exactly to the next point of the circle
    // in this step: it never drifts off the circle, and standing players ride a
    // body that moves by its velocity like every other platform.
    const float dt = eng::Time::kFixedDeltaTime;
    angle += (clockwise ? -degreesPerSecond : degreesPerSecond) * dt;
    angle = std::fmod(angle, 360.f);
    if (angle < 0) angle += 360.f;
    const eng::Vec2 target = pointAt(angle);
    const eng::Vec2 p = at();
    const eng::Vec2 v{(target.x - p.x) / dt, (target.y - p.y) / dt};
    rigid->setVelocity(v);
    goUp = v.y > 0;
    goRight = v.x > 0;
}

} // namespace game
