/*
 * Moves through three stages held in two flags: asleep, drifting down (`started`) and attacking
 * (`startedAttack`). update() drives the first two and then leaves the object to the attack()
 * routine, whose sweep ends in DisableEnemy().
 */
#include "game/enemies/EnemyGhost.h"

#include "engine/Physics.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyKindSupport.h"
#include "game/player/PlayerController.h"

namespace game {

void EnemyGhost::describe(eng::Fields<EnemyGhost>& f) {
    f.field("startWhenDistance", &EnemyGhost::startWhenDistance)
        .field("started", &EnemyGhost::started)
        .field("startedAttack", &EnemyGhost::startedAttack);
}

void EnemyGhost::onStart() { base_ = gameObject().getComponent<EnemyControllerBase>(); }

void EnemyGhost::update() {
    if (!base_) return;
    if (!started) {
        // The difference is signed, so a ghost to the left of the camera wakes as well.
        if (!base_->isDead() && transform().position().x - enemyKinds::cameraX() < startWhenDistance) started = true;
        return;
    }
    if (startedAttack) return;
    // Frame-based on purpose: the drift does not follow the frame time.
    eng::Vec3 pos = transform().position();
    pos.y -= kDescentPerFrame;
    transform().setPosition(pos);
    const PlayerController* pc = GameManager::Instance().playerController;
    const eng::GameObject* p = enemyKinds::player();
    if (!p) return;
    const float playerVy = pc && pc->body() ? pc->body()->velocity().y : 0.f;
    // With the player at y 2 the drift ends below 3.5. While the player falls it goes on, so the
    // ghost may sink lower than that.
    if (pos.y < p->transform().position().y + kAboveFeet && playerVy >= 0) {
        startedAttack = true;
        if (!base_->isDead()) startRoutine(attack());
    }
}

eng::Routine EnemyGhost::attack() {
    co_await eng::WaitForSeconds{0.5f};
    // The ghost may have been killed during the wait.
    if (!base_ || base_->isDead()) co_return;
    if (enemyKinds::inViewStrict(transform().position().x))
        enemyKinds::withMusic([](GameMusicManager& m) { m.PlayClip(m.ghostClip); });
    // The target is fixed here: a ghost at x 100 sweeps to 38.
    enemyKinds::moveX(gameObject(), transform().position().x - kSweep, kSweepSeconds, [this] { DisableEnemy(); });
}

void EnemyGhost::DisableEnemy() {
    if (base_) base_->DisableEnemy();
    else gameObject().destroy();
}

} // namespace game
