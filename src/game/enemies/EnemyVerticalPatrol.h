#pragma once
// A flyer that patrols up and down: once its EnemyControllerBase has started,
// the (kinematic) body moves between its starting height and `distance` above
// it at `speed` units per second. It stops for good when the enemy is dead or
// stopped, so the common deaths and freezes work on it unchanged.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class EnemyControllerBase;

class EnemyVerticalPatrol : public eng::Component {
public:
    const char* typeName() const override { return "EnemyVerticalPatrol"; }
    static void describe(eng::Fields<EnemyVerticalPatrol>& f);

    float distance = 3;   // height of the patrol above the start
    float speed = 2;      // units per second
    // state
    float initY = 0;
    bool goingUp = true;
    bool stopped = false;

    void onStart() override;
    void fixedUpdate() override;

private:
    EnemyControllerBase* base_ = nullptr;
    eng::Rigidbody2D* rigid_ = nullptr;
};

} // namespace game
