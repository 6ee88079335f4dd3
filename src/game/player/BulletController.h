#pragma once
// The player's bullet: flies the way the player faces, bounces along the
// ground, bursts when something slows it or an enemy uses it up, and goes
// away once the burst is over or it leaves the view.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class Rigidbody2D;
class SpriteRenderer;
class ParticleBurst;
} // namespace eng

namespace game {

class BulletController : public eng::Component {
public:
    const char* typeName() const override { return "BulletController"; }
    static void describe(eng::Fields<BulletController>& f);

    bool isActive = false;
    eng::Rigidbody2D* rigid = nullptr;
    float initVelocity = 25;
    float speed = 25;           // launch speed; its sign comes from the player's facing
    eng::ParticleBurst* explodeParticle = nullptr;
    int burstCount = 12;        // particles of the burst
    bool particleStarted = false;
    eng::SpriteRenderer* render = nullptr;

    void Disable();
    void DestroyObject();

    void onStart() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision2D& c) override;
};

} // namespace game
