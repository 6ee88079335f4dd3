#include "game/enemies/EnemyChain.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "game/enemies/EnemyControllerBase.h"

namespace game {

void EnemyChain::describe(eng::Fields<EnemyChain>& f) {
    f.field("rotateAngle", &EnemyChain::rotateAngle)
        .field("StaticSpeed", &EnemyChain::StaticSpeed)
        .field("direction", &EnemyChain::direction);
}

void EnemyChain::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    if (StaticSpeed) return;
    direction = eng::Random::range(0, 2) == 0 ? 1 : -1;
    rotateAngle = 50.f + static_cast<float>(eng::Random::range(0, 30));
}

void EnemyChain::update() {
    if (!base_ || !base_->Started()) return;
    transform().setRotation(transform().rotation() - eng::Time::deltaTime() * rotateAngle * static_cast<float>(direction));
}

} // namespace game
