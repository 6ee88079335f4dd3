/*
 * Turns one valid head hit into a spent block. The underside trigger forwards the collider to
 * TriggerEnter2D(), which tests it and calls Collision(); that closes the block, changes its face,
 * bumps it and releases the content. The path filled in onStart() serves both the bump and the
 * release point.
 */
#include "game/blocks/Block_Bonus.h"
#include "game/core/PadRumble.h"

#include "engine/Animator.h"
#include "engine/EngineComponents.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"

namespace game {

void Block_Bonus::describe(eng::Fields<Block_Bonus>& f) {
    f.field("path", &Block_Bonus::path)
        .field("active", &Block_Bonus::active)
        .field("render", &Block_Bonus::render)
        .field("anim", &Block_Bonus::anim)
        .field("child", &Block_Bonus::child)
        .field("emptySprite", &Block_Bonus::emptySprite)
        .field("type", &Block_Bonus::type);
    describeBlockContents(f);
}

void Block_Bonus::onStart() {
    if (!child) return;
    render = child->getComponent<eng::SpriteRenderer>();
    anim = child->getComponent<eng::SpriteAnimator>();
    const eng::Vec3 p = child->transform().position();
    // A part resting at y 4 gives heights {4.3, 4}. Taken once at the start, so the rest point
    // stays right while the part is moving.
    path = {eng::Vec3{p.x, p.y + 0.3f, p.z}, p};
}

void Block_Bonus::TriggerEnter2D(eng::Collider2D& other) {
    // Passing false lets a player whose vertical speed is exactly 0 trigger the block too.
    if (!active || !blocks::headHitCounts(other, false)) return;
    Collision();
}

void Block_Bonus::Collision() {
    blocks::sound::hitBlock();
    padRumble::feel(padRumble::Moment::BlockBump);
    // From here on TriggerEnter2D() turns every further hit away, so the content comes out once.
    active = false;
    // Stopped before the sprite is set, since a running animation could replace the spent face.
    if (anim) anim->setEnabled(false);
    if (render) render->setSprite(emptySprite);
    if (child) blocks::bump(*child, path);
    instBonus();
}

void Block_Bonus::instBonus() {
    if (path.size() != 2) return;
    // Uses the rest point and not the part's present position, which the bump is changing.
    blocks::release(scene(), type, contents(), path[1]);
}

void BonusBlockTrigger::describe(eng::Fields<BonusBlockTrigger>& f) { f.field("parent", &BonusBlockTrigger::parent); }

void BonusBlockTrigger::onTriggerEnter(eng::Collider2D& other) {
    if (!parent) return;
    if (auto* block = parent->getComponent<Block_Bonus>()) block->TriggerEnter2D(other);
}

} // namespace game
