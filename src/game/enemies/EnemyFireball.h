#pragma once
// A fireball: waits below the view and, once its enemy base has started,
// leaps to 0.75 camera half-heights in 1 s and falls back upside down in 1 s,
// pausing `delay` seconds at the bottom. The first leap comes at a random
// moment within the first second, so fireballs in a row leap out of step.
#include "engine/Component.h"
#include "engine/Templates.h"
#include "engine/Tween.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class EnemyControllerBase;

class EnemyFireball : public eng::Component {
public:
    const char* typeName() const override { return "EnemyFireball"; }
    static void describe(eng::Fields<EnemyFireball>& f);

    float delay = 2;  // pause at the bottom between leaps
    float initY = 0, moveTo = 0, delayInit = 0;
    bool started = false;

    static constexpr float kLeapSeconds = 1;

    void moveUp();
    void moveDown();

    void onStart() override;
    void update() override;

private:
    EnemyControllerBase* base_ = nullptr;
    eng::SpriteRenderer* render_ = nullptr;
    eng::TweenHandle tween_;
};

} // namespace game
