#include "game/enemies/EnemyCactus.h"

#include <cmath>
#include <limits>

#include "engine/Random.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyKindSupport.h"

namespace game {

void EnemyCactus::describe(eng::Fields<EnemyCactus>& f) {
    f.field("moveYDistance", &EnemyCactus::moveYDistance)
        .field("moveTime", &EnemyCactus::moveTime)
        .field("moveDelay", &EnemyCactus::moveDelay)
        .field("initY", &EnemyCactus::initY)
        .field("moveToY", &EnemyCactus::moveToY)
        .field("firstStart", &EnemyCactus::firstStart);
}

void EnemyCactus::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    initY = transform().position().y;
    moveToY = initY + moveYDistance;
}

void EnemyCactus::update() {
    if (firstStart || !base_ || !base_->Started()) return;
    firstStart = true;
    // Cacti that come into view together come up at slightly different moments.
    const float r = eng::Random::value();
    invoke("startMovement", (r + 0.01f) * 0.5f, [this] { startMovement(); });
}

void EnemyCactus::startMovement() { startRoutine(rise()); }

eng::Routine EnemyCactus::rise() {
    for (;;) {
        co_await eng::WaitForSeconds{moveDelay};
        if (!base_ || base_->isDead()) co_return;
        // Sideways distance only: from the cactus to the point (player x, cactus y).
        const eng::GameObject* p = enemyKinds::player();
        const float away = p ? std::fabs(p->transform().position().x - transform().position().x)
                             : std::numeric_limits<float>::infinity();
        if (away > kPlayerClearance) {
            cactusMove_ = enemyKinds::moveY(gameObject(), moveToY, moveTime, 0, [this] { moveBack(); });
            co_return;
        }
    }
}

void EnemyCactus::moveBack() {
    if (!base_ || base_->isDead()) return;
    cactusMove_ = enemyKinds::moveY(gameObject(), initY, moveTime, moveDelay, [this] { startMovement(); });
}

} // namespace game
