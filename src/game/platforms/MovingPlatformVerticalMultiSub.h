#pragma once
// One platform of a stacked column: placed `spacing` below the one above it
// (index 0 at the top, at height 14); when it drops below the level's bottom
// it moves to `spacing` above the highest platform of the column.
#include "game/platforms/MovingPlatformBase.h"

namespace game {

class MovingPlatformVerticalMultiMain;

class MovingPlatformVerticalMultiSub : public MovingPlatformBase {
public:
    const char* typeName() const override { return "MovingPlatformVerticalMultiSub"; }
    static void describe(eng::Fields<MovingPlatformVerticalMultiSub>& f);

    static constexpr float kTopY = 14;  // where the column's first platform starts

    eng::GameObject* mainPar = nullptr;             // the group object
    MovingPlatformVerticalMultiMain* main = nullptr;  // its group component
    int index = 0;                                  // 0 at the top

    float gap() const { return spacing; }

    void Init() override;
    void updateMotion() override;

private:
    float spacing = 7.8f;
};

} // namespace game
