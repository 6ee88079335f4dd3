/*
 * Two tweens that start each other from their completion steps keep the object leaping; update()
 * only begins the first. onStart() places it below the view itself, so the y it was set at is
 * lost.
 */
#include "game/enemies/EnemyFireball.h"

#include "engine/Random.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyKindSupport.h"

namespace game {

void EnemyFireball::describe(eng::Fields<EnemyFireball>& f) {
    f.field("delay", &EnemyFireball::delay)
        .field("initY", &EnemyFireball::initY)
        .field("moveTo", &EnemyFireball::moveTo)
        .field("delayInit", &EnemyFireball::delayInit)
        .field("started", &EnemyFireball::started);
}

void EnemyFireball::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    render_ = enemyKinds::spriteOf(gameObject());
    const float half = enemyKinds::cameraHalfHeight();
    moveTo = 0.75f * half;
    eng::Vec3 p = transform().position();
    // Both ends are world heights, not offsets from the camera's y: a half height of 9 gives
    // -11.25 and 6.75.
    p.y = -1.25f * half;  // below the visible area
    transform().setPosition(p);
    initY = p.y;
    delayInit = eng::Random::range(0.f, 1.f);
}

void EnemyFireball::update() {
    if (started || !base_ || !base_->Started()) return;
    started = true;
    moveUp();
}

void EnemyFireball::moveUp() {
    if (render_) render_->setFlipY(false);
    tween_ = enemyKinds::moveY(gameObject(), moveTo, kLeapSeconds, delayInit, [this] { moveDown(); });
    // The random wait serves the first leap alone; from here on `delay` is used.
    delayInit = delay;
}

void EnemyFireball::moveDown() {
    if (render_) render_->setFlipY(true);
    tween_ = enemyKinds::moveY(gameObject(), initY, kLeapSeconds, 0, [this] { moveUp(); });
}

} // namespace game
