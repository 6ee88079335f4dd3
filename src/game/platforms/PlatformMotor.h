#pragma once
// The motor platform: a plank on an arm that a motor hub turns at a steady
// speed. The plank goes round the hub on a circle and stays level, so a player
// can stand on it all the way round; it carries the player like every moving
// platform. It waits at its start angle until it comes near the view.
#include "game/platforms/MovingPlatformBase.h"

namespace game {

class PlatformMotor : public MovingPlatformBase {
public:
    const char* typeName() const override { return "PlatformMotor"; }
    static void describe(eng::Fields<PlatformMotor>& f);

    eng::GameObject* hub = nullptr;  // the motor the arm turns about
    float radius = 3;                // arm length, hub to plank centre
    float degreesPerSecond = 60;     // turning speed
    float angle = 180;               // where the plank is, degrees counter-clockwise from the hub's right
    bool clockwise = true;

    // The plank centre for an angle, in world space.
    eng::Vec2 pointAt(float degrees) const;

    void Init() override;
    void updateMotion() override;
};

} // namespace game
