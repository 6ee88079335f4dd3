/*
 * Pays out and animates a coin as soon as it starts; two timed moves carry it, and the end of the
 * second removes it.
 */
#include "game/blocks/Coin_Bonus_Block.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/blocks/BlockShared.h"

namespace game {

void Coin_Bonus_Block::onStart() {
    blocks::sound::coin();
    eng::Vec3 p = transform().position();
    p.y += 2;
    transform().setPosition(p);
    eng::Tween::moveY(gameObject(), p.y + 2.8f, 0.3f).ease(eng::Ease::OutCubic);
    // The delay matches the rise's 0.3 s, so the moves run in turn: from 2 above the spawn point
    // up to 4.8, then back to 2.
    eng::Tween::moveY(gameObject(), p.y, 0.3f).ease(eng::Ease::Linear).delay(0.3f).onComplete([this] { Destroy(); });
    blocks::addPoints(50);
    blocks::addCoins(1);
}

void Coin_Bonus_Block::Destroy() { scene().destroy(gameObject()); }

} // namespace game
