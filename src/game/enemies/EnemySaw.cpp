/*
 * Adds a fixed angle at each update once the enemy base has started; a saw without a base turns
 * from the beginning.
 */
#include "game/enemies/EnemySaw.h"

#include "game/enemies/EnemyControllerBase.h"

namespace game {

void EnemySaw::describe(eng::Fields<EnemySaw>& f) { f.field("rotateAngle", &EnemySaw::rotateAngle); }

void EnemySaw::onStart() { base_ = gameObject().getComponent<EnemyControllerBase>(); }

void EnemySaw::update() {
    if (base_ && !base_->Started()) return;
    transform().setRotation(transform().rotation() + rotateAngle);
}

} // namespace game
