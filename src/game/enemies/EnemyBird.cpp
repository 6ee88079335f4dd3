#include "game/enemies/EnemyBird.h"

#include "game/enemies/EnemyControllerBase.h"

namespace game {

void EnemyBird::describe(eng::Fields<EnemyBird>& f) {
    f.field("changeDirectionAfterDistance", &EnemyBird::changeDirectionAfterDistance).field("initX", &EnemyBird::initX);
}

void EnemyBird::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    initX = transform().position().x;
}

void EnemyBird::fixedUpdate() {
    // Out of view (base not started) and once dead (falling off) the patrol rests.
    if (!base_ || !base_->Started() || base_->isDead()) return;
    const float x = transform().position().x;
    // Turn only when heading out of the stretch, so a step that ends a hair past
    // an end after turning cannot turn the bird back again.
    const bool right = base_->isFlipped();
    if ((x < initX - static_cast<float>(changeDirectionAfterDistance) && !right) || (x > initX && right)) base_->Flip();
}

} // namespace game
