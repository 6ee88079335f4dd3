/*
 * Lowers a released balloon and opens it to touch at the end: start() plays the sound and begins
 * the tween, whose completion calls activateBaloon().
 */
#include "game/blocks/Baloon_Bonus_Block.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Tween.h"
#include "game/blocks/BlockShared.h"

namespace game {

void Baloon_Bonus_Block::describe(eng::Fields<Baloon_Bonus_Block>& f) {
    f.property<bool>(
        "touchable", [](const Baloon_Bonus_Block& b) { return b.collider && b.collider->enabled(); },
        [](Baloon_Bonus_Block&, bool) { /* run-time state: shown, never set */ });
}

void Baloon_Bonus_Block::onCreate() { collider = gameObject().getComponent<eng::BoxCollider2D>(); }

void Baloon_Bonus_Block::start(float blockY) {
    blocks::sound::baloon();
    // The time is fixed, so the speed follows the block's height: released at 14 for a block at 2,
    // it covers 6 units to reach 8, 3 per second.
    eng::Tween::moveY(gameObject(), blockY + 6, 2).ease(eng::Ease::Linear).onComplete([this] { activateBaloon(); });
}

void Baloon_Bonus_Block::activateBaloon() {
    // Covers a collider that onCreate() did not find.
    if (!collider) collider = gameObject().getComponent<eng::BoxCollider2D>();
    if (collider) collider->setEnabled(true);
}

} // namespace game
