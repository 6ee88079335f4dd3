/*
 * Bobs an enemy with two vertical tweens that start each other on completion, so the motion has no
 * end of its own. The update waits for the enemy base to start, launches the first rise, and stops
 * the current tween once on death.
 */
#include "game/enemies/EnemyBee.h"

#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyKindSupport.h"

namespace game {

void EnemyBee::describe(eng::Fields<EnemyBee>& f) {
    f.field("delay", &EnemyBee::delay)
        .field("moveDistance", &EnemyBee::moveDistance)
        .field("moveTo", &EnemyBee::moveTo)
        .field("initY", &EnemyBee::initY)
        .field("started", &EnemyBee::started);
}

void EnemyBee::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    initY = transform().position().y;
    // From a start height of 2, the default distance gives a bob between 2 and 3.
    moveTo = initY + moveDistance;
}

void EnemyBee::update() {
    if (!base_) return;
    if (!started) {
        if (!base_->Started()) return;
        started = true;
        moveUp();
    }
    // A dead bee stops bobbing; its base's death takes over the motion.
    if (base_->isDead() && !stopped_) {
        stopped_ = true;
        tween_.stop();
    }
}

void EnemyBee::moveUp() {
    // Each half replaces the handle, so update stops the tween now running.
    tween_ = enemyKinds::moveY(gameObject(), moveTo, delay, 0, [this] { moveDown(); });
}

void EnemyBee::moveDown() {
    tween_ = enemyKinds::moveY(gameObject(), initY, delay, 0, [this] { moveUp(); });
}

} // namespace game
