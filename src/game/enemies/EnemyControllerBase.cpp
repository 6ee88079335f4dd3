#include "game/enemies/EnemyControllerBase.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "game/audio/GameMusicManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyTriggerController.h"
#include "game/player/BulletController.h"
#include "game/player/PlayerHud.h"

namespace game {

namespace {
GameMusicManager* music() { return GameManager::Instance().MusicManager; }
} // namespace

EnemyControllerBase::Counters& EnemyControllerBase::counters() {
    static Counters c;
    return c;
}

void EnemyControllerBase::describe(eng::Fields<EnemyControllerBase>& f) {
    using E = EnemyControllerBase;
    f.field("movementVelocity", &E::movementVelocity)
        .field("animationSpeed", &E::animationSpeed)
        .field("waitSecondsToAnimateDie", &E::waitSecondsToAnimateDie)
        .field("dieFadeOutDuration", &E::dieFadeOutDuration)
        .field("adjustYPos", &E::adjustYPos)
        .field("movemeneDelay", &E::movemeneDelay)
        .field("lifes", &E::lifes)
        .field("collidesWithOtherEnemies", &E::collidesWithOtherEnemies)
        .field("animateWhenDecreaseLife", &E::animateWhenDecreaseLife)
        .field("decreaseLifeWhenCollidedWithPlayer", &E::decreaseLifeWhenCollidedWithPlayer)
        .field("dontDestroyWhenDie", &E::dontDestroyWhenDie)
        .field("isKillable", &E::isKillable)
        .field("isKillableByStomp", &E::isKillableByStomp)
        .field("isKillableByBullet", &E::isKillableByBullet)
        .field("isKillableWhenPlayerProtectedByStar", &E::isKillableWhenPlayerProtectedByStar)
        .field("startWalkAfterCreate", &E::startWalkAfterCreate)
        .field("isBoss", &E::isBoss)
        .field("firstBulletKill", &E::firstBulletKill)
        .field("flipAfterDieByBullet", &E::flipAfterDieByBullet)
        .field("DestroyImmediatelyAfterDie", &E::DestroyImmediatelyAfterDie)
        .field("canSlide", &E::canSlide)
        .field("pauseEnemyWhenLifesCount", &E::pauseEnemyWhenLifesCount)
        .field("isKinematic", &E::isKinematic)
        .field("canShot", &E::canShot)
        .field("shotCount", &E::shotCount)
        .field("shotOnFrame", &E::shotOnFrame)
        .field("fallDownAfterDie", &E::fallDownAfterDie)
        .field("shotEveryLoopCount", &E::shotEveryLoopCount)
        .field("spawnBulletAtPosition", &E::spawnBulletAtPosition)
        .field("walkSprites", &E::walkSprites)
        .field("dieSprites", &E::dieSprites)
        .field("ShotSprites", &E::ShotSprites)
        .field("BulletPrefab", &E::BulletPrefab)
        // run-time state, so dumps show it
        .field("isWalkable", &E::isWalkable)
        .field("walkLoopsCount", &E::walkLoopsCount)
        .field("started", &E::started)
        .field("slideVelocity", &E::slideVelocity)
        .field("increaseLifeTime", &E::increaseLifeTime)
        .field("currentFrame", &E::currentFrame)
        .field("isSliding", &E::isSliding)
        .field("paused", &E::paused)
        .field("isProtected", &E::isProtected)
        .field("shotCountDone", &E::shotCountDone);
}

// --- start and activation ------------------------------------------------------------------

void EnemyControllerBase::onStart() {
    rigid_ = gameObject().getComponent<eng::Rigidbody2D>();
    render_ = gameObject().getComponentInChildren<eng::SpriteRenderer>(true);
    coll_ = gameObject().getComponent<eng::BoxCollider2D>();
    isWalkable = !walkSprites.empty();
    if (isKinematic && rigid_) rigid_->setBodyType(eng::BodyType::Kinematic);
    paused = true;
    if (canShot && shotOnFrame < 0) shotOnFrame = static_cast<int>(ShotSprites.size()) - 1;
    // Enemies meet the player, bullets and each other through their trigger
    // areas only: bodies that pushed each other would stop a falling player
    // before its stomp is seen, slow a sliding shell at every enemy it knocks
    // off, and let a bullet shove a standing enemy away.
    auto& physics = scene().system<eng::PhysicsWorld>();
    const int enemyLayer = gameObject().layer();
    physics.setLayersCollide(eng::Layers::define("Player"), enemyLayer, false);
    physics.setLayersCollide(eng::Layers::define("Bullet"), enemyLayer, false);
    physics.setLayersCollide(enemyLayer, enemyLayer, false);
}

bool EnemyControllerBase::inView() const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    return std::fabs(cam->transform().position().x - transform().position().x) <=
           0.55f * GameManager::Instance().cameraWidth;
}

void EnemyControllerBase::fixedUpdate() {
    if (!started) {
        // The one test an enemy that has not come into view pays.
        ++counters().viewTests;
        if (!inView()) {
            // Knocked off before it ever walked (it still falls out of the level).
            if (lifes < 1 && transform().position().y <= kRemoveBelowY) DisableEnemy();
            return;
        }
        if (!sensing_) {
            sensing_ = true;
            for (auto* t : gameObject().getComponentsInChildren<EnemyTriggerController>(true)) t->setSensing(true);
        }
        invoke("BeginWalk", movemeneDelay, [this] { BeginWalk(); });
        return;
    }
    ++counters().activeSteps;
    if (lifes >= 1 && !paused && isWalkable && startWalkAfterCreate && rigid_) {
        // A body blocked by a wall (or come to rest) has an x velocity of exactly 0.
        if (rigid_->velocity().x == 0) {
            Flip();
            if (isSliding && inView())
                if (GameMusicManager* m = music()) m->PlaySlidingEnemyBounceSound();
        }
    }
    if (transform().position().y <= kRemoveBelowY) DisableEnemy();
}

void EnemyControllerBase::BeginWalk() {
    started = true;
    cancelInvoke();
    StartWalk();
}

void EnemyControllerBase::StartWalk() {
    if (!isWalkable) return;
    const eng::Vec2 v = GetVelocity(false);
    if (rigid_) rigid_->setVelocity(v);
    // The walk sets off the way the object faces, so the picture faces that way too
    // (a shell that walks again after a stop may still show the facing it slid with).
    if (v.x != 0) Flip(v.x < 0);
    if (v.x != 0) paused = false;
    WalkAnimation();
}

eng::Vec2 EnemyControllerBase::GetVelocity(bool flip) const {
    const float speed = isSliding ? slideVelocity : movementVelocity;
    // An object turned about its vertical axis (mirrored by a negative x scale) faces right.
    const bool turned = transform().localScale().x < 0;
    float x = turned ? speed : -speed;
    if (flip) x = -x;
    return {x, 0};
}

// --- walking and turning ---------------------------------------------------------------------

bool EnemyControllerBase::isFlipped() const { return render_ && render_->flipX(); }

void EnemyControllerBase::Flip() {
    const float speed = isSliding ? slideVelocity : movementVelocity;
    const bool right = isFlipped();
    if (render_) render_->setFlipX(!right);
    if (rigid_) rigid_->setVelocityX(right ? -speed : speed);
}

void EnemyControllerBase::Flip(bool GoLeft) {
    if (render_) render_->setFlipX(!GoLeft);
}

// --- frames and shooting -------------------------------------------------------------------------

void EnemyControllerBase::showSprite(const eng::Sprite* s) {
    if (render_) render_->setSprite(s);
}

std::string EnemyControllerBase::shownFrame() const {
    return render_ && render_->sprite() ? render_->sprite()->name : std::string();
}

void EnemyControllerBase::WalkAnimation() {
    if (animationSpeed <= 0 || walkSprites.empty()) return;
    const int count = static_cast<int>(walkSprites.size());
    currentFrame = (currentFrame + 1) % count;
    showSprite(walkSprites[currentFrame]);
    if (canShot && shotEveryLoopCount >= 1 && currentFrame == count - 1 && !ShotSprites.empty()) {
        if (walkLoopsCount == shotEveryLoopCount) {
            cancelInvoke("WalkAnimation");
            invoke("ShotAnimation", animationSpeed, [this] { ShotAnimation(); });
        } else {
            invoke("WalkAnimation", animationSpeed, [this] { WalkAnimation(); });
        }
        walkLoopsCount = walkLoopsCount % shotEveryLoopCount + 1;
        return;
    }
    invoke("WalkAnimation", animationSpeed, [this] { WalkAnimation(); });
}

void EnemyControllerBase::ShotAnimation() {
    if (ShotSprites.empty()) return;
    const int count = static_cast<int>(ShotSprites.size());
    currentFrame = (currentFrame + 1) % count;
    showSprite(ShotSprites[currentFrame]);
    if (currentFrame == shotOnFrame) invoke("InstatiateBullet", animationSpeed, [this] { InstatiateBullet(); });
    if (currentFrame == count - 1) {
        ++shotCountDone;
        cancelInvoke("ShotAnimation");
        currentFrame = 0;
        if (shotCountDone == shotCount) {
            shotCountDone = 0;
            invoke("WalkAnimation", animationSpeed, [this] { WalkAnimation(); });
        } else {
            invoke("ShotAnimation", animationSpeed, [this] { ShotAnimation(); });
        }
        return;
    }
    invoke("ShotAnimation", animationSpeed, [this] { ShotAnimation(); });
}

void EnemyControllerBase::InstatiateBullet() {
    if (BulletPrefab.empty()) return;
    const eng::Vec3 p = transform().position();
    eng::Templates::instantiate(scene(), BulletPrefab,
                                eng::Vec3{p.x + spawnBulletAtPosition.x, p.y + spawnBulletAtPosition.y, 0});
}

// --- lives -----------------------------------------------------------------------------------------

void EnemyControllerBase::DecreaseLife() {
    --lifes;
    if (lifes <= 0) {
        Die();
    } else if (lifes == pauseEnemyWhenLifesCount) {
        StopMovement();
        if (dieSprites.size() == 1) showSprite(dieSprites[0]);
        invoke("ResumeMovement", increaseLifeTime, [this] { ResumeMovement(); });
    } else if (animateWhenDecreaseLife) {
        isProtected = true;
        BlinkStep(0);
    }
}

void EnemyControllerBase::BlinkStep(int i) {
    if (i >= 8) {
        isProtected = false;
        return;
    }
    if (!render_) {
        // Nothing to blink: the protection still lasts its 0.8 s.
        eng::Tween::value(gameObject(), 0, 1, 0.1f, [](float) {}).onComplete([this, i] { BlinkStep(i + 1); });
        return;
    }
    eng::SpriteRenderer* r = render_;
    eng::Tween::alpha(
        gameObject(), [r] { return r->color(); }, [r](eng::Color c) { r->setColor(c); }, i % 2 == 0 ? 0.4f : 1.0f,
        0.1f)
        .onComplete([this, i] { BlinkStep(i + 1); });
}

void EnemyControllerBase::DecreaseLifeToZero() {
    lifes = 0;
    Die();
}

void EnemyControllerBase::setBodyDynamic() {
    if (rigid_) {
        rigid_->setBodyType(eng::BodyType::Dynamic);
        rigid_->setGravityScale(1);
    }
    if (coll_) coll_->setTrigger(false);
}

void EnemyControllerBase::ResumeMovement() {
    paused = false;
    ++lifes;
    setBodyDynamic();
    StartWalk();
}

void EnemyControllerBase::ResumeMovementInvoke() {
    invoke("ResumeMovement", increaseLifeTime, [this] { ResumeMovement(); });
}

// --- freezing and sliding ---------------------------------------------------------------------------

void EnemyControllerBase::StopMovement() {
    eng::Tween::stopAll(gameObject());
    isSliding = false;
    paused = true;
    if (rigid_) {
        rigid_->setGravityScale(0);
        rigid_->setVelocity({0, 0});
        rigid_->setBodyType(eng::BodyType::Kinematic);
    }
    cancelInvoke();
}

void EnemyControllerBase::Slide(bool left) {
    paused = false;
    cancelInvoke();
    setBodyDynamic();
    isSliding = true;
    Flip(left);
    if (rigid_) rigid_->setVelocity({left ? -slideVelocity : slideVelocity, 0});
}

// --- dying -----------------------------------------------------------------------------------------------

void EnemyControllerBase::addPoints(int points) { playerHud::updateScore(points, false); }

void EnemyControllerBase::Die() {
    if (canSlide) {
        // A shell sinks straight down through everything and pays nothing.
        cancelInvoke();
        StopMovement();
        if (coll_) coll_->setTrigger(true);
        if (!dieSprites.empty()) showSprite(dieSprites[0]);
        if (rigid_) rigid_->setVelocity({0, -15});
    } else if (fallDownAfterDie) {
        StopMovement();
        DieAnimation(false);
        if (coll_) coll_->setTrigger(true);
        if (rigid_) {
            rigid_->setBodyType(eng::BodyType::Dynamic);
            rigid_->setGravityScale(1);
        }
    } else {
        StopMovement();
        if (coll_) coll_->setTrigger(true);
        DieAnimation(true);
    }
}

void EnemyControllerBase::DieAnimation(bool fade) {
    addPoints(isBoss ? kBossPoints : kPoints);
    if (dieSprites.size() >= 2) {
        startRoutine(DieFramesRoutine());
        return;
    }
    if (dieSprites.size() == 1) showSprite(dieSprites[0]);
    if (fade && gameObject().activeInHierarchy()) startRoutine(FadeRoutine());
}

eng::Routine EnemyControllerBase::DieFramesRoutine() {
    for (const eng::Sprite* s : dieSprites) {
        showSprite(s);
        co_await eng::WaitForSeconds{animationSpeed};
    }
    if (!dontDestroyWhenDie) {
        DisableEnemy();
        co_return;
    }
    // One that stays (a boss, whose object the level's finish still waits on)
    // lets its last frame, the puff it goes up in, thin away instead of
    // hanging in the air until the level ends.
    if (render_) fadeOutPicture();
}

eng::TweenHandle EnemyControllerBase::fadeOutPicture() {
    eng::SpriteRenderer* r = render_;
    return eng::Tween::alpha(
        gameObject(), [r] { return r->color(); }, [r](eng::Color c) { r->setColor(c); }, 0, dieFadeOutDuration);
}

eng::Routine EnemyControllerBase::FadeRoutine() {
    co_await eng::WaitForSeconds{waitSecondsToAnimateDie};
    if (!render_) {
        DisableEnemy();
        co_return;
    }
    fadeOutPicture().onComplete([this] { DisableEnemy(); });
}

void EnemyControllerBase::DieFlipVertical() {
    if (inView())
        if (GameMusicManager* m = music()) m->PlayEnemyDeadSound();
    if (flipAfterDieByBullet) {
        eng::Tween::stopAll(gameObject());
        lifes = 0;
        cancelInvoke();
        if (rigid_) {
            rigid_->setGravityScale(1);
            rigid_->setBodyType(eng::BodyType::Dynamic);
        }
        if (coll_) coll_->setTrigger(true);
        if (render_) render_->setFlipY(true);
        if (rigid_) rigid_->setVelocity({0, 0});
        if (canSlide && !dieSprites.empty()) showSprite(dieSprites[0]);
        // It hops up against its walking direction and falls out of the level.
        if (rigid_) rigid_->addForce({isFlipped() ? -4.f : 4.f, 10}, eng::ForceMode::Impulse);
    } else if (DestroyImmediatelyAfterDie) {
        DisableEnemy();
    } else {
        lifes = 0;
        Die();
    }
    addPoints(isBoss ? kBossPoints : kPoints);
}

void EnemyControllerBase::DisableEnemy() {
    gameObject().setActive(false);
    scene().destroy(gameObject());
}

// --- contacts -------------------------------------------------------------------------------------------------

namespace {
EnemyControllerBase* enemyOf(eng::Collider2D& other) {
    return other.gameObject().getComponentInParent<EnemyControllerBase>();
}
} // namespace

void EnemyControllerBase::TriggerEnter2D(eng::Collider2D& other) {
    ++counters().contacts;
    if (isDead() || paused) return;
    const eng::GameObject& o = other.gameObject();
    const bool kinematic = rigid_ && rigid_->bodyType() == eng::BodyType::Kinematic;
    if (isSliding) {
        if (o.compareTag("Trap")) DieFlipVertical();
    } else if (o.compareTag("Enemy") && collidesWithOtherEnemies) {
        EnemyControllerBase* e = enemyOf(other);
        if (e && e != this && !e->isDead() && e->collidesWithOtherEnemies && !e->GetSliding() && !kinematic) Flip();
    } else if (o.compareTag("EnemyObstacle") && rigid_ && rigid_->velocity().y == 0) {
        if (rigid_->bodyType() == eng::BodyType::Dynamic || isBoss) Flip();
    } else if (o.compareTag("BlockTrigger") && !kinematic) {
        DieFlipVertical();
    }
}

void EnemyControllerBase::TriggerStay2D(eng::Collider2D& other) {
    ++counters().contacts;
    if (isDead()) return;
    const eng::GameObject& o = other.gameObject();
    if (isSliding && o.compareTag("Enemy") && collidesWithOtherEnemies) {
        EnemyControllerBase* e = enemyOf(other);
        if (e && e != this && !e->isDead() && e->collidesWithOtherEnemies) {
            if (e->GetSliding()) {
                e->DieFlipVertical();
                DieFlipVertical();
            } else if (e->isKillable) {
                e->DieFlipVertical();
            } else {
                DieFlipVertical();
            }
        }
    }
    if (!o.compareTag("Bullet")) return;
    auto* bullet = o.getComponent<BulletController>();
    if (!bullet || !bullet->isActive) return;
    if (!isDead() && !isProtected && isKillable && isKillableByBullet) {
        if (DestroyImmediatelyAfterDie) {
            DisableEnemy();
        } else if (firstBulletKill) {
            if (flipAfterDieByBullet) {
                DieFlipVertical();
            } else {
                lifes = 0;
                Die();
            }
        } else {
            DecreaseLife();
        }
    }
    bullet->Disable();
}

} // namespace game
