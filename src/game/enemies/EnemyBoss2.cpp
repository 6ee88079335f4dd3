/*
 * Drives a boss's jumps with timed calls laid over the walking of its enemy base. The first update
 * after the base has started sets up a repeating crouch; the crouch pauses the base and schedules
 * the take-off, which unpauses it and sets the jump velocity. The landing handler then restarts
 * the walk frames. Crouch, take-off and landing all share the base component and the boss's
 * looping state, so their order matters.
 */
#include "game/enemies/EnemyBoss2.h"

#include "engine/AudioFields.h"
#include "engine/AudioSource.h"
#include "engine/EngineComponents.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/enemies/EnemyKindSupport.h"

namespace game {

namespace {
// A clip that was not set is skipped, so each of the three sounds is optional.
void play(const eng::AudioClipPtr& clip) {
    if (clip) enemyKinds::withMusic([&clip](GameMusicManager& m) { m.PlayClip(clip); });
}
} // namespace

void EnemyBoss2::describe(eng::Fields<EnemyBoss2>& f) {
    f.field("xVel", &EnemyBoss2::xVel)
        .field("yVel", &EnemyBoss2::yVel)
        .field("jumpSprites", &EnemyBoss2::jumpSprites)
        .field("jumpClip", &EnemyBoss2::jumpClip)
        .field("fightClip", &EnemyBoss2::fightClip)
        .field("groundClip", &EnemyBoss2::groundClip)
        .field("started", &EnemyBoss2::started);
}

void EnemyBoss2::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    rigid_ = gameObject().getComponent<eng::Rigidbody2D>();
    render_ = enemyKinds::spriteOf(gameObject());
    audioSource_ = gameObject().getComponent<eng::AudioSource>();
}

void EnemyBoss2::update() {
    if (!base_ || eng::Time::timeScale() == 0 || !base_->Started()) return;
    if (base_->isDead()) {
        cancelInvoke();  // no more jumps
        return;
    }
    if (!started) {
        started = true;
        // Counted from this frame, crouches come at 1.5, 6 and 10.5 seconds, and the take-offs at
        // 2, 6.5 and 11.
        invokeRepeating("Jump", kFirstJump, kJumpEvery, [this] { Jump(); });
    }
}

void EnemyBoss2::Jump() {
    if (!base_) return;
    if (audioSource_) audioSource_->stop();
    play(fightClip);
    // Cancelled before the sprite is set below, or the next walk frame would replace the crouch
    // picture.
    base_->cancelInvoke();  // its frame animation stops
    if (rigid_) rigid_->setVelocity({0, 0});
    base_->setPaused(true);
    if (render_ && !jumpSprites.empty()) render_->setSprite(jumpSprites[0]);
    invoke("AddVelocity", kCrouch, [this] { AddVelocity(); });
}

void EnemyBoss2::AddVelocity() {
    if (!base_) return;
    play(jumpClip);
    base_->setPaused(false);
    // Flipped means facing right: the defaults give a velocity of (10, 10) when flipped and (-10,
    // 10) when not.
    if (rigid_) rigid_->setVelocity({base_->isFlipped() ? xVel : -xVel, yVel});
    // A wall met in flight or after landing turns it at this speed.
    base_->movementVelocity = xVel;
}

void EnemyBoss2::TriggerEnter2D(eng::Collider2D& other) {
    // Contacts before the jumping has begun are ignored, so the ground under a boss that is only
    // walking does not play the landing sound.
    if (!base_ || !started || base_->isDead()) return;
    if (!other.gameObject().compareTag("Physics")) return;
    play(groundClip);
    // The crouch stopped this source, so the boss's own sound is silent from the crouch until the
    // landing.
    if (audioSource_) audioSource_->play();
    // The walk frames (and any shooting turns) start again; the boss keeps the
    // jump's speed until the next crouch.
    base_->cancelInvoke();
    base_->WalkAnimation();
}

} // namespace game
