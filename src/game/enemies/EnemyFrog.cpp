/*
 * A repeating timer started once by update() calls Jump(), which unpauses the enemy base and
 * throws the body. TriggerEnter2D() ends the flight by stopping the body, pausing the base and
 * handing the picture back to its walk animation. Base and frog draw on the same object, so each
 * side's frame timer is cancelled before the other takes over.
 */
#include "game/enemies/EnemyFrog.h"

#include "engine/EngineComponents.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyKindSupport.h"

namespace game {

void EnemyFrog::describe(eng::Fields<EnemyFrog>& f) {
    f.field("xVel", &EnemyFrog::xVel)
        .field("yVel", &EnemyFrog::yVel)
        .field("jumpSprites", &EnemyFrog::jumpSprites)
        .field("started", &EnemyFrog::started);
}

void EnemyFrog::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    rigid_ = gameObject().getComponent<eng::Rigidbody2D>();
    render_ = enemyKinds::spriteOf(gameObject());
}

void EnemyFrog::update() {
    if (!base_ || !base_->Started()) return;
    if (base_->isDead()) {
        cancelInvoke();  // no more jumps
        return;
    }
    if (!started) {
        started = true;
        invokeRepeating("Jump", 3, 3, [this] { Jump(); });
    }
}

void EnemyFrog::Jump() {
    if (!base_ || !rigid_) return;
    base_->setPaused(false);
    rigid_->setVelocity({base_->isFlipped() ? xVel : -xVel, yVel});
    // A wall met in flight turns the frog at jump speed.
    base_->movementVelocity = xVel;
    base_->cancelInvoke();  // the walk frames stop
    jumpFrame_ = 0;
    // A frame timer left from the last jump would advance the same `jumpFrame_` and hurry the
    // pictures.
    cancelInvoke("JumpAnimation");
    JumpAnimation();
}

void EnemyFrog::JumpAnimation() {
    // With three sprites they show at 0, 0.2 and 0.4 s, and the last stays until landing.
    if (!render_ || jumpFrame_ >= jumpSprites.size()) return;
    render_->setSprite(jumpSprites[jumpFrame_++]);
    if (jumpFrame_ < jumpSprites.size()) invoke("JumpAnimation", kJumpFrameSeconds, [this] { JumpAnimation(); });
}

void EnemyFrog::TriggerEnter2D(eng::Collider2D& other) {
    // Contacts before the jump timer runs are ignored, so they do not pause the base.
    if (!base_ || !rigid_ || !started || base_->isDead()) return;
    if (!other.gameObject().compareTag("Physics")) return;
    base_->movementVelocity = 0;
    rigid_->setVelocity({0, 0});
    base_->setPaused(true);
    base_->cancelInvoke();
    cancelInvoke("JumpAnimation");
    base_->WalkAnimation();
}

} // namespace game
