/*
 * Sets a stone falling when it starts, with a sound if it is in view at that moment, and destroys
 * a falling object once its height reaches the lower limit.
 */
#include "game/enemies/EnemyStone.h"

#include "engine/Physics.h"
#include "game/enemies/EnemyKindSupport.h"

namespace game {

void EnemyStone::onStart() {
    if (enemyKinds::inViewStrict(transform().position().x))
        enemyKinds::withMusic([](GameMusicManager& m) { m.PlayClip(m.enemyStoneClip); });
    // The speed is given once and not renewed here.
    if (auto* body = gameObject().getComponent<eng::Rigidbody2D>()) body->setVelocity({0, -kSpeed});
}

void RemoveBelowLevel::describe(eng::Fields<RemoveBelowLevel>& f) { f.field("bottomY", &RemoveBelowLevel::bottomY); }

void RemoveBelowLevel::fixedUpdate() {
    if (transform().position().y <= bottomY && !gameObject().isDestroyed()) gameObject().destroy();
}

} // namespace game
