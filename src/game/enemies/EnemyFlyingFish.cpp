/*
 * Runs a leap as a chain: update() sees the player near and calls moveUp(), whose tween ends in
 * moveDown(), whose tween ends in reset(), which sets a timer for enableAttack(). Two flags guard
 * the chain, and a new leap needs `started` cleared and `canAttack` set again.
 */
#include "game/enemies/EnemyFlyingFish.h"

#include <cmath>

#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyKindSupport.h"

namespace game {

void EnemyFlyingFish::describe(eng::Fields<EnemyFlyingFish>& f) {
    f.field("delayGoDown", &EnemyFlyingFish::delayGoDown)
        .field("moveSpeedUp", &EnemyFlyingFish::moveSpeedUp)
        .field("moveSpeedDown", &EnemyFlyingFish::moveSpeedDown)
        .field("initY", &EnemyFlyingFish::initY)
        .field("moveTo", &EnemyFlyingFish::moveTo)
        .field("canAttack", &EnemyFlyingFish::canAttack)
        .field("started", &EnemyFlyingFish::started);
}

void EnemyFlyingFish::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    moveTo = 0.75f * enemyKinds::cameraHalfHeight();
    initY = transform().position().y;
}

void EnemyFlyingFish::update() {
    if (!base_ || !base_->Started() || base_->isDead()) return;
    if (started || !canAttack) return;
    const eng::GameObject* p = enemyKinds::player();
    if (!p || std::fabs(transform().position().x - p->transform().position().x) > kAttackDistance) return;
    started = true;
    // `started` is cleared on landing, so this flag alone holds the fish back during the rest.
    canAttack = false;
    moveUp();
}

void EnemyFlyingFish::moveUp() {
    enemyKinds::withMusic([](GameMusicManager& m) { m.PlayFlyingFishSound(); });
    // The speed is seconds per unit, so a larger value is slower: from -5 to 6.75 at 2 takes 23.5
    // s.
    tween_ = enemyKinds::moveY(gameObject(), moveTo, std::fabs(moveTo - initY) * moveSpeedUp, 0, [this] { moveDown(); });
}

void EnemyFlyingFish::moveDown() {
    tween_ = enemyKinds::moveY(gameObject(), initY, std::fabs(moveTo - initY) * moveSpeedDown, delayGoDown,
                               [this] { reset(); });
}

void EnemyFlyingFish::reset() {
    started = false;
    invoke("enableAttack", kRestSeconds, [this] { enableAttack(); });
}

void EnemyFlyingFish::enableAttack() { canAttack = true; }

} // namespace game
