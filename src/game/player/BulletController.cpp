/*
 * Launches the bullet at a fixed speed and watches its horizontal velocity in each physics step. A
 * drop below the launch speed calls Disable, which hides and stops the bullet and emits the burst.
 * The object stays alive until the particles are gone, or until it is too far from the camera, and
 * is then destroyed.
 */
#include "game/player/BulletController.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ParticleBurst.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"

namespace game {

void BulletController::describe(eng::Fields<BulletController>& f) {
    f.field("speed", &BulletController::speed).field("burstCount", &BulletController::burstCount);
}

void BulletController::onStart() {
    render = gameObject().getComponent<eng::SpriteRenderer>();
    rigid = gameObject().getComponent<eng::Rigidbody2D>();
    explodeParticle = gameObject().getComponent<eng::ParticleBurst>();
    // Bullets leave from the player's body and never touch it.
    scene().system<eng::PhysicsWorld>().setLayersCollide(eng::Layers::define("Player"), gameObject().layer(), false);
    const PlayerController* pc = GameManager::Instance().playerController;
    initVelocity = pc && pc->isFlipped() ? -speed : speed;
    if (rigid) rigid->setVelocity({initVelocity, 0});
    isActive = true;
}

void BulletController::onCollisionEnter(const eng::Collision2D& c) {
    if (!rigid || (c.collider && c.collider->isTrigger())) return;
    // Only the vertical speed is replaced, so a loss of horizontal speed in the hit still shows in
    // fixedUpdate.
    rigid->setVelocity({rigid->velocity().x, 8});
}

void BulletController::fixedUpdate() {
    if (!rigid) return;
    eng::Vec2 v = rigid->velocity();
    if (v.y < 0) {
        // Applied in every step while falling and not while rising, so the way down is steeper.
        v.y -= 1.5f;
        rigid->setVelocity(v);
    }
    // Without a particle component there is nothing to wait for, and the bullet goes in the first
    // step after Disable.
    if (particleStarted && (!explodeParticle || explodeParticle->aliveCount() == 0)) {
        DestroyObject();
        return;
    }
    // The limit is half the view: with a camera width of 30 the bullet goes once it is more than
    // 15 away.
    if (eng::GameObject* cam = scene().findWithTag("MainCamera");
        cam && std::fabs(cam->transform().position().x - transform().position().x) >
                   GameManager::Instance().cameraWidth / 2) {
        DestroyObject();
        return;
    }
    // A disabled bullet has speed 0, which would pass the test below and emit another burst in
    // every step.
    if (!isActive) return;
    // Each direction has its own test: launched at 25, a speed of 20 bursts it; launched at -25, a
    // speed of -20 does.
    if ((initVelocity > 0 && v.x < initVelocity) || (initVelocity < 0 && v.x > initVelocity)) Disable();
}

void BulletController::Disable() {
    if (render) render->setColor(eng::Color{1, 1, 1, 0});
    isActive = false;
    if (rigid) {
        rigid->setBodyType(eng::BodyType::Kinematic);
        rigid->setVelocity({0, 0});
    }
    if (explodeParticle) explodeParticle->emit(burstCount);
    particleStarted = true;
}

void BulletController::DestroyObject() { scene().destroy(gameObject()); }

} // namespace game
