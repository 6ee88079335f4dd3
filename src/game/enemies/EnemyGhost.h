#pragma once
// The ghost: wakes when the camera comes within `startWhenDistance` of it,
// drifts down 0.32 units a frame until it is level with the player's head
// while the player is not falling, then, half a second later, sweeps 62 units
// to the left in 4 s and is gone.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace game {

class EnemyControllerBase;

class EnemyGhost : public eng::Component {
public:
    const char* typeName() const override { return "EnemyGhost"; }
    static void describe(eng::Fields<EnemyGhost>& f);

    float startWhenDistance = 400;  // x distance ahead of the camera at which it wakes
    bool started = false, startedAttack = false;

    static constexpr float kDescentPerFrame = 0.32f;
    static constexpr float kAboveFeet = 1.5f;
    static constexpr float kSweep = 62;
    static constexpr float kSweepSeconds = 4;

    void DisableEnemy();

    void onStart() override;
    void update() override;

private:
    eng::Routine attack();
    EnemyControllerBase* base_ = nullptr;
};

} // namespace game
