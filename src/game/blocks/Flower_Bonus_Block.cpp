/*
 * Plays the appearing sound and lifts the flower at a steady rate for one second from its spawn
 * height.
 */
#include "game/blocks/Flower_Bonus_Block.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/blocks/BlockShared.h"

namespace game {

void Flower_Bonus_Block::onStart() {
    blocks::sound::mushroomAppear();
    eng::Tween::moveY(gameObject(), transform().position().y + 2, 1).ease(eng::Ease::Linear);
}

} // namespace game
