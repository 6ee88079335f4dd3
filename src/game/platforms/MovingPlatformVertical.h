#pragma once
// A platform that rises from where it starts to the fixed height 7 and sinks
// back, at 6 to 8 units per second.
#include "game/platforms/MovingPlatformBase.h"

namespace game {

class MovingPlatformVertical : public MovingPlatformBase {
public:
    const char* typeName() const override { return "MovingPlatformVertical"; }
    static void describe(eng::Fields<MovingPlatformVertical>& f);

    static constexpr float kTopY = 7;  // the top of the travel, whatever the start

    float VerticalVelocity = 0;
    float initY = 0;  // lower turning y

    void Init() override;
    void StartMovement() override;
    void updateMotion() override;
};

} // namespace game
