#pragma once
// A rotating chain: turns about its own position once its enemy base has
// started, at 50..79 degrees a second in a random direction, unless
// `StaticSpeed` keeps the configured speed and direction.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace game {

class EnemyControllerBase;

class EnemyChain : public eng::Component {
public:
    const char* typeName() const override { return "EnemyChain"; }
    static void describe(eng::Fields<EnemyChain>& f);

    float rotateAngle = 1;     // degrees per second
    bool StaticSpeed = false;  // keep rotateAngle and direction as configured
    int direction = 1;         // +1 turns clockwise, -1 counter-clockwise

    void onStart() override;
    void update() override;

private:
    EnemyControllerBase* base_ = nullptr;
};

} // namespace game
