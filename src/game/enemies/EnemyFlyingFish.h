#pragma once
// The flying fish: waits under the surface and, when the player comes within
// 4 units sideways, leaps up to 0.75 camera half-heights, hangs there
// `delayGoDown` seconds and falls back. After landing it rests 2 s before it
// may leap again.
#include "engine/Component.h"
#include "engine/Templates.h"
#include "engine/Tween.h"

namespace game {

class EnemyControllerBase;

class EnemyFlyingFish : public eng::Component {
public:
    const char* typeName() const override { return "EnemyFlyingFish"; }
    static void describe(eng::Fields<EnemyFlyingFish>& f);

    float delayGoDown = 3;   // seconds at the top before falling back
    float moveSpeedUp = 2;   // seconds per unit of height when leaping
    float moveSpeedDown = 1; // seconds per unit of height when falling back
    float initY = 0, moveTo = 0;
    bool canAttack = true;   // may leap
    bool started = false;    // a leap is under way

    static constexpr float kAttackDistance = 4;
    static constexpr float kRestSeconds = 2;

    void moveUp();
    void moveDown();
    void reset();
    void enableAttack();

    void onStart() override;
    void update() override;

private:
    EnemyControllerBase* base_ = nullptr;
    eng::TweenHandle tween_;
};

} // namespace game
