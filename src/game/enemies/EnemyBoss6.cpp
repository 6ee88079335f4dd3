/*
 * Moves a boss back and forth along a fixed dip by chaining path tweens. The path is built from
 * the start position, and its reverse serves for the way back. Once the base has started, each
 * finished swoop sets up the opposite one, until death stops the object's tweens and with them the
 * chain.
 */
#include "game/enemies/EnemyBoss6.h"

#include <algorithm>

#include "engine/AudioFields.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyKindSupport.h"

namespace game {

void EnemyBoss6::describe(eng::Fields<EnemyBoss6>& f) {
    f.field("clip", &EnemyBoss6::clip)
        .field("path1", &EnemyBoss6::path1)
        .field("path2", &EnemyBoss6::path2)
        .field("started", &EnemyBoss6::started);
}

const std::vector<eng::Vec2>& EnemyBoss6::swoopOffsets() {
    static const std::vector<eng::Vec2> offsets = {
        {0, 0},           {-1.5625f, -3.125f}, {-3.125f, -6.25f},   {-6.25f, -9.375f}, {-10.9375f, -10.9375f},
        {-15.625f, -9.375f}, {-18.75f, -6.25f}, {-20.3125f, -3.125f}, {-21.875f, 0},
    };
    return offsets;
}

void EnemyBoss6::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    const eng::Vec3 p = transform().position();
    // Cleared first, because path1 is also a described field and points already in it would come
    // before the new ones.
    path1.clear();
    // From a start at (10, 5) the lowest point is (-0.9375, -5.9375) and the end is (-11.875, 5).
    for (const eng::Vec2& o : swoopOffsets()) path1.push_back(eng::Vec3{p.x + o.x, p.y + o.y, 0});
    // Reversing the finished list makes the way back begin exactly where the first swoop ends and
    // finish at the start position.
    path2.assign(path1.rbegin(), path1.rend());
}

void EnemyBoss6::update() {
    if (!base_ || eng::Time::timeScale() == 0) return;
    if (!started && base_->Started()) {
        started = true;
        // Turned here and again as the first swoop is set up: it faces left.
        base_->Flip();
        moveLeft();
    }
    if (base_->isDead()) eng::Tween::stopAll(gameObject());
}

// The member function passed as next runs when the path is done; with the wait and the swoop, one
// leg takes 6 seconds and a full round 12.
void EnemyBoss6::swoop(const std::vector<eng::Vec3>& path, void (EnemyBoss6::*next)()) {
    if (base_) base_->Flip();
    eng::Tween::movePath(gameObject(), path, kSwoop)
        .delay(kWait)
        .ease(eng::Ease::Linear)
        .onStart([this] { PlaySound(); })
        .onComplete([this, next] { (this->*next)(); });
}

void EnemyBoss6::moveLeft() { swoop(path1, &EnemyBoss6::moveRight); }
void EnemyBoss6::moveRight() { swoop(path2, &EnemyBoss6::moveLeft); }

void EnemyBoss6::PlaySound() {
    if (clip) enemyKinds::withMusic([this](GameMusicManager& m) { m.PlayClip(clip); });
}

} // namespace game
