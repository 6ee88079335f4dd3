#pragma once
// The bee: once its enemy base has started it bobs up and down by
// `moveDistance`, `delay` seconds each way, until it has no lives left.
#include "engine/Component.h"
#include "engine/Templates.h"
#include "engine/Tween.h"

namespace game {

class EnemyControllerBase;

class EnemyBee : public eng::Component {
public:
    const char* typeName() const override { return "EnemyBee"; }
    static void describe(eng::Fields<EnemyBee>& f);

    float delay = 3;         // seconds for each half of the bob
    float moveDistance = 1;  // height of the bob
    float moveTo = 0, initY = 0;
    bool started = false;

    void moveUp();
    void moveDown();

    void onStart() override;
    void update() override;

private:
    EnemyControllerBase* base_ = nullptr;
    eng::TweenHandle tween_;
    bool stopped_ = false;
};

} // namespace game
