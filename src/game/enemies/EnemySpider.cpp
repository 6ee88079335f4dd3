/*
 * The spider climbs and sinks by two tweens that start each other, until its base is down to its
 * last life or none; then it drops its web and falls by physics. The web is an object of its own:
 * an active bullet destroys it, and its onDestroy() takes a life from the spider's base. The
 * spider's update() sees the result through `lifes`, so the two classes share no direct call for
 * letting go.
 */
#include "game/enemies/EnemySpider.h"

#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyKindSupport.h"
#include "game/player/BulletController.h"

namespace game {

void EnemySpider::describe(eng::Fields<EnemySpider>& f) {
    f.field("delay", &EnemySpider::delay)
        .field("spiderWeb", &EnemySpider::spiderWeb)
        .field("time", &EnemySpider::time)
        .field("initY", &EnemySpider::initY)
        .field("moveTo", &EnemySpider::moveTo)
        .field("delayInit", &EnemySpider::delayInit)
        .field("started", &EnemySpider::started)
        .field("disabledWeb", &EnemySpider::disabledWeb);
}

void EnemySpider::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    moveTo = 0.75f * enemyKinds::cameraHalfHeight();
    initY = transform().position().y;
    // Each way takes 2 to 3 s, drawn once per spider.
    time = eng::Random::range(1.f, 2.f) + 1;
}

void EnemySpider::update() {
    if (!base_) return;
    if (!started && base_->Started() && base_->lifes >= 2) {
        started = true;
        moveUp();
    }
    // Letting go does not wait for the base to start.
    if (!disabledWeb && (base_->lifes == 1 || base_->lifes == 0)) {
        disabledWeb = true;
        if (spiderWeb) spiderWeb->setActive(false);
        // The tween must end before physics takes over, or both would set the height, and its
        // completion step would start another climb.
        tween_.stop();
        if (auto* body = gameObject().getComponent<eng::Rigidbody2D>()) {
            body->setBodyType(eng::BodyType::Dynamic);
            body->setGravityScale(1);
        }
    }
}

void EnemySpider::moveUp() {
    tween_ = enemyKinds::moveY(gameObject(), moveTo, time, delayInit, [this] { moveDown(); });
    // `delayInit` holds back the first climb only; later ones wait `delay`.
    delayInit = delay;
}

void EnemySpider::moveDown() {
    tween_ = enemyKinds::moveY(gameObject(), initY, time, 0, [this] { moveUp(); });
}

void EnemySpiderWeb::describe(eng::Fields<EnemySpiderWeb>& f) { f.field("mainSpider", &EnemySpiderWeb::mainSpider); }

void EnemySpiderWeb::onTriggerEnter(eng::Collider2D& other) {
    if (!other.gameObject().compareTag("Bullet")) return;
    auto* bullet = other.gameObject().getComponent<BulletController>();
    // A bullet that is already spent tears no web.
    if (!bullet || !bullet->isActive) return;
    bullet->Disable();
    gameObject().destroy();
}

// Runs however the web is destroyed, not just by a bullet. The spider's pointer is cleared before
// the life is taken, since update() would otherwise switch off an object that is gone.
void EnemySpiderWeb::onDestroy() {
    // Going away with the spider or the scene is not a torn web.
    if (!mainSpider || scene().closing() || mainSpider->isDestroyed()) return;
    // The spider lets go of a web that is no more.
    if (auto* spider = mainSpider->getComponent<EnemySpider>(); spider && spider->spiderWeb == &gameObject())
        spider->spiderWeb = nullptr;
    if (auto* base = mainSpider->getComponent<EnemyControllerBase>(); base && !base->isBeingDestroyed())
        base->DecreaseLife();
}

} // namespace game
