/*
 * Runs a block whose visible part can stay switched off until it is hit, and the detectors that
 * watch its sides. A hit passes from the trigger through TriggerEnter2D() to Collision(), which
 * reveals or bumps the block, turns on its edges and detectors and releases the content. Each
 * detector remembers what it touched, and a pair of them decides from both memories which obstacle
 * stands. showHiddenBlocks() reveals blocks without spending them.
 */
#include "game/blocks/Block_Bonus_Hidden.h"

#include "engine/Animator.h"
#include "engine/EngineComponents.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "game/blocks/Block_Bonus.h"
#include "game/core/PadRumble.h"

namespace game {

void Block_Bonus_Hidden::describe(eng::Fields<Block_Bonus_Hidden>& f) {
    f.field("path", &Block_Bonus_Hidden::path)
        .field("active", &Block_Bonus_Hidden::active)
        .field("render", &Block_Bonus_Hidden::render)
        .field("anim", &Block_Bonus_Hidden::anim)
        .field("child", &Block_Bonus_Hidden::child)
        .field("edges", &Block_Bonus_Hidden::edges)
        .field("nearDetectors", &Block_Bonus_Hidden::nearDetectors)
        .field("type", &Block_Bonus_Hidden::type)
        .field("emptySprite", &Block_Bonus_Hidden::emptySprite);
    describeBlockContents(f);
    // Shown in dumps; a template that sets it true starts the block revealed.
    f.property<bool>(
        "revealed", [](const Block_Bonus_Hidden& b) { return b.revealed(); },
        [](Block_Bonus_Hidden& b, bool on) {
            // Goes through child because render is filled only in onStart(). Setting false does
            // nothing, so a template cannot hide a block this way.
            if (on && b.child)
                if (auto* r = b.child->getComponent<eng::SpriteRenderer>()) r->setEnabled(true);
        });
}

bool Block_Bonus_Hidden::revealed() const {
    // Falls back to the child's renderer so that the answer is also right before onStart(); with
    // neither, the block counts as hidden.
    const eng::SpriteRenderer* r = render ? render : child ? child->getComponent<eng::SpriteRenderer>() : nullptr;
    return r && r->enabled();
}

void Block_Bonus_Hidden::onStart() {
    if (!child) return;
    render = child->getComponent<eng::SpriteRenderer>();
    anim = child->getComponent<eng::SpriteAnimator>();
    const eng::Vec3 p = child->transform().position();
    path = {eng::Vec3{p.x, p.y + 0.3f, p.z}, p};
}

void Block_Bonus_Hidden::TriggerEnter2D(eng::Collider2D& other) {
    // Passing true demands upward movement: a head that enters while the player falls or stands
    // still does not reveal the block.
    if (!active || !blocks::headHitCounts(other, true)) return;
    Collision();
}

void Block_Bonus_Hidden::Collision() {
    // Read before anything changes, because the hidden branch below enables the renderer.
    const bool wasShown = render && render->enabled();
    if (anim) anim->setEnabled(false);
    // Only a block already in view is bumped; one hit while hidden appears in place.
    if (wasShown) {
        render->setSprite(emptySprite);
        if (child) blocks::bump(*child, path);
    } else if (render) {
        // The sprite is set before the renderer goes on, so the block first appears with its spent
        // face.
        render->setSprite(emptySprite);
        render->setEnabled(true);
    }
    blocks::sound::hitBlock();
    padRumble::feel(padRumble::Moment::BlockBump);
    if (edges) edges->setActive(true);
    if (nearDetectors) nearDetectors->setActive(true);
    // Ends the block's part in later hits; being visible does not, so a block shown early can
    // still pay out.
    active = false;
    instBonus();
}

void Block_Bonus_Hidden::instBonus() {
    if (path.size() != 2) return;
    blocks::release(scene(), type, contents(), path[1]);
}

void BonusBlockHiddenTrigger::describe(eng::Fields<BonusBlockHiddenTrigger>& f) {
    f.field("parent", &BonusBlockHiddenTrigger::parent);
}

void BonusBlockHiddenTrigger::onTriggerEnter(eng::Collider2D& other) {
    if (!parent) return;
    if (auto* block = parent->getComponent<Block_Bonus_Hidden>()) block->TriggerEnter2D(other);
}

// --- near detectors ----------------------------------------------------------------------

void BlockNearDetector::describe(eng::Fields<BlockNearDetector>& f) {
    f.field("enemyObstacle", &BlockNearDetector::enemyObstacle)
        .field("otherTrigger", &BlockNearDetector::otherTrigger)
        .property<std::string>(
            "other", [](const BlockNearDetector& d) { return d.otherName(); },
            [](BlockNearDetector&, const std::string&) { /* run-time state: shown, never set */ });
}

eng::Collider2D* BlockNearDetector::other() const {
    // The stored pointer may outlive its collider, so it is handed out only while the object with
    // the remembered id is still in the scene. Read it through here, not directly.
    if (!other_) return nullptr;
    return scene().findById(otherObject_) ? other_ : nullptr;
}

std::string BlockNearDetector::otherName() const {
    eng::Collider2D* c = other();
    return c ? c->gameObject().name() : std::string();
}

void BlockNearDetector::onTriggerEnter(eng::Collider2D& c) {
    // A detector senses what a block can lean against: solid ground and blocks
    // (colliders on static bodies), never the player, items or enemies passing by,
    // and never its own block.
    if (c.isTrigger()) return;
    // A collider with no body at all passes as ground; one on a moving body is dropped.
    if (eng::Rigidbody2D* rb = c.attachedRigidbody(); rb && rb->bodyType() != eng::BodyType::Static) return;
    // Climbs to the topmost object and rejects everything beneath it. Blocks grouped under one
    // common parent would therefore not sense each other.
    const eng::GameObject* mine = &gameObject();
    while (mine->parent()) mine = mine->parent();
    for (const eng::GameObject* o = &c.gameObject(); o; o = o->parent())
        if (o == mine) return;
    // A later contact replaces the earlier one; the id is stored with it for the check in other().
    other_ = &c;
    otherObject_ = c.gameObject().id();
    // Takes the obstacle away at once instead of waiting for the next update().
    if (enemyObstacle) enemyObstacle->setActive(false);
}

void BlockNearDetector::update() {
    if (!enemyObstacle) return;
    const BlockNearDetector* pair = otherTrigger ? otherTrigger->getComponent<BlockNearDetector>() : nullptr;
    // The obstacle stands on the free side of a block that has a neighbour on the other. With a
    // neighbour on the left only, the left detector's obstacle is off and the right one's on; with
    // neighbours on both sides or on neither, both are off. A missing pair also means off.
    const bool stand = other() == nullptr && pair && pair->other() != nullptr;
    // Switches only on a change, not at every update.
    if (enemyObstacle->activeSelf() != stand) enemyObstacle->setActive(stand);
}

// Leaves active and the sprite alone, so a block shown here still holds its content, and its first
// hit takes the bump branch of Collision(). Parts are found by child name, and a block lacking one
// just skips that step.
void showHiddenBlocks(eng::Scene& scene) {
    for (eng::GameObject* block : scene.findAllWithTag("Bonus_Block_Hidden")) {
        if (eng::GameObject* e = block->findChild("Edges")) e->setActive(true);
        if (eng::GameObject* n = block->findChild("NearDetectors")) n->setActive(true);
        if (eng::GameObject* o = block->findChild("Bonus_Block_Object"))
            if (auto* r = o->getComponent<eng::SpriteRenderer>()) r->setEnabled(true);
    }
}

} // namespace game
