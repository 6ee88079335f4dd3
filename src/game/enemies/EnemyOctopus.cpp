/*
 * Works as a small state machine whose state is partly the picture: the jumping frame means a hop
 * whose fall has not begun. Once update() has made the body dynamic, each frame first handles
 * sinking and then decides on a hop toward the player. A hop clears `canJump`, and sinking far
 * enough sets it again.
 */
#include "game/enemies/EnemyOctopus.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineComponents.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyKindSupport.h"
#include "game/player/PlayerController.h"

namespace game {

void EnemyOctopus::describe(eng::Fields<EnemyOctopus>& f) {
    f.field("spr1", &EnemyOctopus::spr1)
        .field("spr2", &EnemyOctopus::spr2)
        .field("canJump", &EnemyOctopus::canJump)
        .field("posFall", &EnemyOctopus::posFall)
        .field("started", &EnemyOctopus::started);
}

void EnemyOctopus::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    rigid_ = gameObject().getComponent<eng::Rigidbody2D>();
    render_ = enemyKinds::spriteOf(gameObject());
    posFall = getY();
}

float EnemyOctopus::getY() const { return transform().position().y; }

// The test on `spr2` keeps an unset sprite from matching an empty renderer and counting as the
// jumping frame.
int EnemyOctopus::getCurrentTileIndex() const { return render_ && render_->sprite() == spr2 && spr2 ? 1 : 0; }

void EnemyOctopus::setCurrentTileIndex(int index) {
    if (render_) render_->setSprite(index == 0 ? spr1 : spr2);
}

bool EnemyOctopus::isFlippedHorizontal() const {
    const PlayerController* pc = GameManager::Instance().playerController;
    return pc && pc->isFlipped();
}

void EnemyOctopus::update() {
    if (!base_ || !rigid_ || base_->isDead() || !base_->Started()) return;
    if (!player) player = GameManager::Instance().player;
    if (!started) {
        started = true;
        rigid_->setBodyType(eng::BodyType::Dynamic);
        return;
    }
    const float y = getY();
    const eng::Vec2 v = rigid_->velocity();
    if (v.y < 0) {
        // True only on the first falling frame after a hop, so `posFall` records about the top of
        // the hop.
        if (getCurrentTileIndex() == 1) {
            posFall = y;
            setCurrentTileIndex(0);
        }
        // Straight down, each frame a little slower.
        rigid_->setVelocity({isFlippedHorizontal() ? 0.000001f : -0.000001f, 0.9f * v.y});
        // After a top at y 5 the next hop is allowed below 3.4375.
        if (y < posFall - kSinkBeforeJump) canJump = true;
    }
    if (!player) return;
    const PlayerController* pc = GameManager::Instance().playerController;
    if (pc && pc->exitedBonus) return;
    const eng::Vec3 p = player->transform().position();
    const float top = 0.75f * enemyKinds::cameraHalfHeight();
    // With a half height of 9, `top` is 6.75. Below -6.75 the octopus hops even if it is above the
    // player or `canJump` is still false.
    if ((y < p.y && y < top && canJump) || y < -top) {
        // The sideways speed grows with the distance up to a cap: 3 units away gives about 4.2,
        // and 7.8125 or more gives 11.
        const float d = std::min(std::fabs(p.x - transform().position().x), kMaxReach);
        const float vx = d * kJumpXAtMaxReach / kMaxReach;
        rigid_->setVelocity({transform().position().x < p.x ? vx : -vx, kJumpY});
        setCurrentTileIndex(1);
        canJump = false;
    }
}

} // namespace game
