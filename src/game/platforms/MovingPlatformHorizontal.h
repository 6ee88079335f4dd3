#pragma once
// A platform that travels `distance` units to the right of where it starts
// and back, at 6 to 8 units per second.
#include "game/platforms/MovingPlatformBase.h"

namespace game {

class MovingPlatformHorizontal : public MovingPlatformBase {
public:
    const char* typeName() const override { return "MovingPlatformHorizontal"; }
    static void describe(eng::Fields<MovingPlatformHorizontal>& f);

    int distance = 10;  // travel to the right of the start (the level builder sets it)
    float initX = 0;    // left turning x
    float maxX = 0;     // right turning x
    float HorizontalVelocity = 0;

    void Init() override;
    void StartMovement() override;
    void updateMotion() override;
};

} // namespace game
