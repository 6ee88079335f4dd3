#pragma once
// One of the four platforms of a wheel: runs clockwise around an octagon about
// the hub, every leg at the same speed, staying level. The four start a
// quarter of the circuit apart and keep that spacing.
#include <vector>

#include "game/platforms/MovingPlatformBase.h"

namespace game {

class Moving_Platform_Big : public MovingPlatformBase {
public:
    const char* typeName() const override { return "Moving_Platform_Big"; }
    static void describe(eng::Fields<Moving_Platform_Big>& f);

    int index = 0;       // 0-3: which quarter of the circuit it starts on
    float x_init = 0;    // centre of the circuit in the hub's coordinates
    float y_init = 0;
    int direction = 0;   // leg 0-7
    std::vector<float> velX, velY;  // start velocities by index
    bool sta = false;    // turning

    float circuitSize() const { return distance; }
    float speedFactor() const { return velocity; }
    // The corner a leg starts from, in the hub's coordinates.
    eng::Vec2 legStart(int leg) const;

    void Init() override;
    void updateMotion() override;
    void StartRotation();

private:
    float distance = 6.25f;
    float velocity = 7;
};

} // namespace game
