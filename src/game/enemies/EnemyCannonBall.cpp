#include "game/enemies/EnemyCannonBall.h"

#include "engine/AudioFields.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"
#include "game/enemies/EnemyKindSupport.h"

namespace game {

void EnemyCannonBall::describe(eng::Fields<EnemyCannonBall>& f) {
    f.field("audioClip", &EnemyCannonBall::audioClip).field("started", &EnemyCannonBall::started);
}

void EnemyCannonBall::onStart() {
    render_ = enemyKinds::spriteOf(gameObject());
    if (enemyKinds::inViewStrict(transform().position().x)) {
        const eng::AudioClipPtr clip = audioClip;
        enemyKinds::withMusic([&clip](GameMusicManager& m) { m.PlayClip(clip); });
    }
    if (auto* body = gameObject().getComponent<eng::Rigidbody2D>()) body->setVelocity({-kSpeed, 0});
}

void EnemyCannonBall::update() {
    if (!started) {
        started = true;
        return;
    }
    if (!render_ || !render_->isVisible()) gameObject().destroy();
}

} // namespace game
