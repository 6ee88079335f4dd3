#pragma once
// The cactus: waits below the ground and rises `moveYDistance` out of it,
// stays up `moveDelay` seconds and sinks back. It only comes up while the
// player is more than 3 units away sideways, checking every `moveDelay`
// seconds.
#include "engine/Component.h"
#include "engine/Templates.h"
#include "engine/Tween.h"

namespace game {

class EnemyControllerBase;

class EnemyCactus : public eng::Component {
public:
    const char* typeName() const override { return "EnemyCactus"; }
    static void describe(eng::Fields<EnemyCactus>& f);

    float moveYDistance = 5;  // how far it rises
    float moveTime = 1.5f;    // seconds to rise or sink
    float moveDelay = 3;      // seconds between movements
    float initY = 0, moveToY = 0;
    bool firstStart = false;  // the first movement has been scheduled

    // The player must be farther than this sideways for the cactus to rise.
    static constexpr float kPlayerClearance = 3;

    void startMovement();
    void moveBack();

    void onStart() override;
    void update() override;

private:
    eng::Routine rise();
    EnemyControllerBase* base_ = nullptr;
    eng::TweenHandle cactusMove_;
};

} // namespace game
