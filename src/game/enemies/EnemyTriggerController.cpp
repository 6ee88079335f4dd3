#include "game/enemies/EnemyTriggerController.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "game/enemies/EnemyControllerBase.h"

namespace game {

void EnemyTriggerController::describe(eng::Fields<EnemyTriggerController>& f) {
    f.field("enemy", &EnemyTriggerController::enemy);
}

void EnemyTriggerController::onStart() {
    eng::GameObject* owner = enemy ? enemy : gameObject().parent();
    target_ = owner ? owner->getComponent<EnemyControllerBase>() : nullptr;
    coll_ = gameObject().getComponent<eng::BoxCollider2D>();
    if (auto* body = owner ? owner->getComponent<eng::BoxCollider2D>() : nullptr; body && coll_) {
        coll_->setSize(body->size());
        coll_->setOffset(body->offset());
    }
    // The enemy may have come into view in the same frame, before this start.
    const bool on = sensing_ || (target_ && target_->Started());
    sensing_ = !on;  // force the collider to match
    setSensing(on);
}

void EnemyTriggerController::setSensing(bool on) {
    if (on == sensing_) return;
    sensing_ = on;
    if (coll_) coll_->setEnabled(on);
}

void EnemyTriggerController::onTriggerEnter(eng::Collider2D& other) {
    if (!target_) return;
    target_->TriggerEnter2D(other);
    // The enemy may have been removed by the first call.
    if (!target_->isBeingDestroyed()) target_->TriggerStay2D(other);
}

void EnemyTriggerController::onTriggerStay(eng::Collider2D& other) {
    if (target_) target_->TriggerStay2D(other);
}

} // namespace game
