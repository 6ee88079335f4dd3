/*
 * Drives an enemy's vertical speed on every physics step until something else takes over its body.
 * The starting height is noted once in onStart, and each step compares the current height with it
 * to pick the direction.
 */
#include "game/enemies/EnemyVerticalPatrol.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "game/enemies/EnemyControllerBase.h"

namespace game {

void EnemyVerticalPatrol::describe(eng::Fields<EnemyVerticalPatrol>& f) {
    f.field("distance", &EnemyVerticalPatrol::distance)
        .field("speed", &EnemyVerticalPatrol::speed)
        .field("initY", &EnemyVerticalPatrol::initY)
        .field("goingUp", &EnemyVerticalPatrol::goingUp)
        .field("stopped", &EnemyVerticalPatrol::stopped);
}

void EnemyVerticalPatrol::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    rigid_ = gameObject().getComponent<eng::Rigidbody2D>();
    initY = transform().position().y;
}

void EnemyVerticalPatrol::fixedUpdate() {
    if (stopped || !base_ || !rigid_ || !base_->Started()) return;
    // Dead, stopped or knocked into a fall: the common component has the body now.
    if (base_->isDead() || rigid_->bodyType() != eng::BodyType::Kinematic || (base_->isPaused() && base_->GetSliding())) {
        // Latched, so later steps leave at the first test and this code never writes the velocity
        // again.
        stopped = true;
        return;
    }
    const float y = transform().position().y;
    // With initY 2 and distance 3 it turns down at 5 or above and up at 2 or below.
    if (goingUp && y >= initY + distance) goingUp = false;
    if (!goingUp && y <= initY) goingUp = true;
    rigid_->setVelocity({rigid_->velocity().x, goingUp ? speed : -speed});
}

} // namespace game
