#include "game/enemies/EnemyFallingBlock.h"

#include <cmath>

#include "engine/EngineComponents.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyKindSupport.h"

namespace game {

void EnemyFallingBlock::describe(eng::Fields<EnemyFallingBlock>& f) {
    f.field("activateOnDistance", &EnemyFallingBlock::activateOnDistance)
        .field("trigger", &EnemyFallingBlock::trigger)
        .field("fallDownSprite", &EnemyFallingBlock::fallDownSprite)
        .field("feltDownSprite", &EnemyFallingBlock::feltDownSprite)
        .field("started", &EnemyFallingBlock::started)
        .field("landed", &EnemyFallingBlock::landed);
}

void EnemyFallingBlock::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    rigid_ = gameObject().getComponent<eng::Rigidbody2D>();
    render_ = enemyKinds::spriteOf(gameObject());
    if (render_) {
        feltDownSprite = render_->sprite();
        if (fallDownSprite) render_->setSprite(fallDownSprite);
    }
}

void EnemyFallingBlock::update() {
    if (started || !base_ || !base_->Started() || !rigid_) return;
    const eng::GameObject* p = enemyKinds::player();
    if (!p || std::fabs(p->transform().position().x - transform().position().x) > activateOnDistance) return;
    started = true;
    rigid_->setBodyType(eng::BodyType::Dynamic);
    rigid_->addForce({0, -kDropImpulse}, eng::ForceMode::Impulse);
    base_->animationSpeed = 0.1f;
}

void EnemyFallingBlock::onCollisionEnter(const eng::Collision2D& c) {
    if (landed || !started || !c.gameObject || !c.gameObject->compareTag("Physics")) return;
    landed = true;
    enemyKinds::withMusic([](GameMusicManager& m) { m.PlayFallingBlockSound(); });
    if (render_ && feltDownSprite) render_->setSprite(feltDownSprite);
    if (base_) base_->StopMovement();
    if (rigid_) rigid_->setBodyType(eng::BodyType::Static);
    if (trigger) trigger->destroy();
    trigger = nullptr;
    // From now on it is ground: the player stands on it, enemies walk on it.
    gameObject().setTag("Physics");
    gameObject().setLayer(0);
    if (base_) base_->lifes = 0;
}

} // namespace game
