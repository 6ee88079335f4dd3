#pragma once
// The frog: rests on the ground (its enemy base paused, so bumps, obstacles
// and other enemies leave it alone) and jumps every 3 s in the direction it
// faces. The trigger at its feet reports the landing.
#include <vector>

#include "engine/Component.h"
#include "engine/Templates.h"
#include "game/enemies/EnemyControllerBase.h"

namespace eng {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;
} // namespace eng

namespace game {

class EnemyFrog : public eng::Component, public LandingHandler {
public:
    const char* typeName() const override { return "EnemyFrog"; }
    static void describe(eng::Fields<EnemyFrog>& f);

    float xVel = 10, yVel = 10;                  // jump velocity
    std::vector<const eng::Sprite*> jumpSprites;  // shown 0.2 s each while airborne
    bool started = false;                         // jumping has begun

    void Jump();
    // The landing handler: a collider entered the trigger at the frog's feet.
    void TriggerEnter2D(eng::Collider2D& other);
    void onLanding(eng::Collider2D& other) override { TriggerEnter2D(other); }

    void onStart() override;
    void update() override;

    static constexpr float kJumpFrameSeconds = 0.2f;

private:
    void JumpAnimation();
    EnemyControllerBase* base_ = nullptr;
    eng::Rigidbody2D* rigid_ = nullptr;
    eng::SpriteRenderer* render_ = nullptr;
    size_t jumpFrame_ = 0;
};

} // namespace game
