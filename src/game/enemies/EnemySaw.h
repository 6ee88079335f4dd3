#pragma once
// A spinning saw: turns `rotateAngle` degrees every frame, whatever the frame
// time. Out of view (its enemy base not started yet) it rests.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace game {

class EnemyControllerBase;

class EnemySaw : public eng::Component {
public:
    const char* typeName() const override { return "EnemySaw"; }
    static void describe(eng::Fields<EnemySaw>& f);

    float rotateAngle = 1;  // degrees per frame

    void onStart() override;
    void update() override;

private:
    EnemyControllerBase* base_ = nullptr;
};

} // namespace game
