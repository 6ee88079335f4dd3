#include "game/enemies/EnemyFish.h"

#include "game/core/GameManager.h"
#include "game/enemies/EnemyControllerBase.h"

namespace game {

void EnemyFish::onStart() { baseScript = gameObject().getComponent<EnemyControllerBase>(); }

void EnemyFish::update() {
    // Also while the base is paused or stopped.
    if (!baseScript || !baseScript->Started() || gameObject().isDestroyed()) return;
    if (transform().position().x <= GameManager::Instance().bonusMapPosition + kBonusMargin) gameObject().destroy();
}

} // namespace game
