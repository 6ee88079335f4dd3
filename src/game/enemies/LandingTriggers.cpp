/*
 * Hands a collider that enters the trigger to one component of the enemy: the first LandingHandler
 * in its list that is not being destroyed.
 */
#include "game/enemies/LandingTriggers.h"

#include "engine/GameObject.h"
#include "game/enemies/EnemyControllerBase.h"

namespace game {

void LandingTrigger::onTriggerEnter(eng::Collider2D& other) {
    eng::GameObject* target = mainEnemy ? mainEnemy : gameObject().parent();
    if (!target) return;
    for (auto& c : target->components())
        if (auto* handler = dynamic_cast<LandingHandler*>(c.get()); handler && !c->isBeingDestroyed()) {
            handler->onLanding(other);
            return;
        }
}

} // namespace game
