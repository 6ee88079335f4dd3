#pragma once
// A block that hangs in the air with an angry face and drops when the player
// comes within `activateOnDistance` sideways. Once it lands it shows its calm
// face, stays put and counts as ground.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;
} // namespace eng

namespace game {

class EnemyControllerBase;

class EnemyFallingBlock : public eng::Component {
public:
    const char* typeName() const override { return "EnemyFallingBlock"; }
    static void describe(eng::Fields<EnemyFallingBlock>& f);

    float activateOnDistance = 4;            // horizontal distance to the player that releases it
    eng::GameObject* trigger = nullptr;       // the contact trigger, removed when the block lands
    const eng::Sprite* fallDownSprite = nullptr;
    const eng::Sprite* feltDownSprite = nullptr;  // the template's own sprite, shown once landed
    bool started = false;                     // released
    bool landed = false;

    static constexpr float kDropImpulse = 20;

    void onStart() override;
    void update() override;
    void onCollisionEnter(const eng::Collision2D& c) override;

private:
    EnemyControllerBase* base_ = nullptr;
    eng::Rigidbody2D* rigid_ = nullptr;
    eng::SpriteRenderer* render_ = nullptr;
};

} // namespace game
