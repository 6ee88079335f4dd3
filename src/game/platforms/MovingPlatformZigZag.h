#pragma once
// A platform that zig-zags up four legs and down four legs at 45 degrees, in a
// band `distance` wide centred on its map position, each leg `distance` high.
#include "game/platforms/MovingPlatformBase.h"

namespace game {

class MovingPlatformZigZag : public MovingPlatformBase {
public:
    const char* typeName() const override { return "MovingPlatformZigZag"; }
    static void describe(eng::Fields<MovingPlatformZigZag>& f);

    float initX = 0;  // left edge of the band
    float initY = 0;  // lowest y
    int direction = 0;  // leg 0-7: 0-3 climb, 4-7 descend

    float bandWidth() const { return distance; }

    void Init() override;
    void StartMovement() override;
    void updateMotion() override;

private:
    float distance = 4;
};

} // namespace game
