/*
 * Two tweens call each other on completion and so bob the bomb between its placed height and
 * `moveTo`. update() starts the first one and then only watches the base for death.
 */
#include "game/enemies/EnemySeaBomb.h"

#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyKindSupport.h"

namespace game {

void EnemySeaBomb::describe(eng::Fields<EnemySeaBomb>& f) {
    f.field("moveDistance", &EnemySeaBomb::moveDistance)
        .field("initY", &EnemySeaBomb::initY)
        .field("moveTo", &EnemySeaBomb::moveTo)
        .field("started", &EnemySeaBomb::started)
        .field("stoped", &EnemySeaBomb::stoped);
}

void EnemySeaBomb::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    initY = transform().position().y;
    moveTo = initY + moveDistance;
}

void EnemySeaBomb::update() {
    if (!base_ || !base_->Started()) return;
    if (!started) {
        started = true;
        moveUp();
    } else if (!stoped && base_->isDead()) {
        // The base stays dead in later frames, so this flag keeps the sound to one play.
        stoped = true;
        // Without the stop, the completion step would start the next bob on a dead bomb.
        tween_.stop();
        enemyKinds::withMusic([](GameMusicManager& m) { m.PlayClip(m.explosionClip); });
    }
}

void EnemySeaBomb::moveUp() {
    tween_ = enemyKinds::moveY(gameObject(), moveTo, kBobSeconds, 0, [this] { moveDown(); });
}

void EnemySeaBomb::moveDown() {
    tween_ = enemyKinds::moveY(gameObject(), initY, kBobSeconds, 0, [this] { moveUp(); });
}

} // namespace game
