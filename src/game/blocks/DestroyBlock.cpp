/*
 * Takes a brick from a hit to its spent or broken state. DestroyBlockTrigger passes each collider
 * it meets to the brick on its parent, and a head hit that counts leads to Collision, which gives
 * content, bumps or breaks. The flag `active` stops further hits once the brick is spent or
 * breaking. onStart fills `path` with the bump's top and the rest position, and both pieces and
 * content are placed from that rest position.
 */
#include "game/blocks/DestroyBlock.h"

#include <algorithm>

#include "engine/EngineComponents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "game/blocks/Block_Bonus.h"
#include "game/core/PadRumble.h"

namespace game {

void DestroyBlock::describe(eng::Fields<DestroyBlock>& f) {
    f.field("normalSprites", &DestroyBlock::normalSprites)
        .field("bonusSprites", &DestroyBlock::bonusSprites)
        .field("destroyedSprites", &DestroyBlock::destroyedSprites)
        .field("spriteType", &DestroyBlock::spriteType)
        .field("destroyTile", &DestroyBlock::destroyTile)
        .field("path", &DestroyBlock::path)
        .field("active", &DestroyBlock::active)
        .field("render", &DestroyBlock::render)
        .field("child", &DestroyBlock::child)
        .field("emptySprite", &DestroyBlock::emptySprite)
        .field("canCoin", &DestroyBlock::canCoin)
        .field("startedTimer", &DestroyBlock::startedTimer)
        .field("hasBonus", &DestroyBlock::hasBonus)
        .field("type", &DestroyBlock::type);
    describeBlockContents(f);
}

// A style outside the list falls back to its first sprite, and an empty list gives null. With
// three sprites, style 2 picks the third, while 3 or -1 picks the first.
const eng::Sprite* DestroyBlock::styleOf(const eng::SharedList<const eng::Sprite*>& list) const {
    if (spriteType >= 0 && static_cast<size_t>(spriteType) < list.size()) return list[static_cast<size_t>(spriteType)];
    return list.empty() ? nullptr : list.front();
}

int DestroyBlock::styles() const {
    // The shortest list sets the count, so a style below it has a sprite in all three: sizes 4, 3
    // and 5 allow styles 0 to 2.
    return static_cast<int>(std::min({normalSprites.size(), bonusSprites.size(), destroyedSprites.size()}));
}

void DestroyBlock::onStart() {
    if ((spriteType < 0 || spriteType >= styles()) && !styleReported)
        eng::logWarning("blocks: \"" + gameObject().name() + "\": brick style " + std::to_string(spriteType) +
                        " is not in its sprite lists; style 0 is used");
    emptySprite = styleOf(bonusSprites);
    if (!child) return;
    render = child->getComponent<eng::SpriteRenderer>();
    if (render) render->setSprite(styleOf(normalSprites));
    // Entry 0 is the top of the bump and entry 1 the rest position: a child at y 4 gives 4.3, then
    // 4. Collision and instBonus check for exactly two entries before they read entry 1.
    const eng::Vec3 p = child->transform().position();
    path = {eng::Vec3{p.x, p.y + 0.3f, p.z}, p};
}

void DestroyBlock::TriggerEnter2D(eng::Collider2D& other) {
    if (!active || !blocks::headHitCounts(other, false)) return;
    Collision();
}

void DestroyBlock::Collision() {
    if (render) render->setSortingOrder(0);
    if (hasBonus) {
        blocks::sound::hitBlock();
        padRumble::feel(padRumble::Moment::BlockBump);
        if (child) blocks::bump(*child, path);
        instBonus();
        return;
    }
    // With a count of 1 the brick bumps and stays active for the next hit; from 2 up the code goes
    // on to break it.
    if (blocks::playerLifes() < 2) {
        blocks::sound::hitBlock();
        padRumble::feel(padRumble::Moment::BlockBump);
        if (child) blocks::bump(*child, path);
        return;
    }
    blocks::sound::blockDestroy();
    padRumble::feel(padRumble::Moment::BrickBreak);
    if (child) blocks::bump(*child, path);
    if (path.size() == 2) {
        struct Piece {
            eng::Vec2 offset, velocity;
            float spin;
        };
        // One piece per corner, offset from the rest position. Left pieces fly left and right ones
        // right with opposite spin, and the upper pair starts faster (17 against 14), so the four
        // spread apart.
        static constexpr Piece kPieces[] = {
            {{-0.5f, 0.5f}, {-2, 17}, 70},
            {{0.5f, 0.5f}, {2, 17}, -70},
            {{-0.5f, -0.5f}, {-2, 14}, 70},
            {{0.5f, -0.5f}, {2, 14}, -70},
        };
        // The rest position is used, not the child's current one, because the bump has already
        // been started on the child.
        const eng::Vec3 at = path[1];
        for (const Piece& piece : kPieces) {
            eng::GameObject* o =
                blocks::spawnItem(scene(), destroyTile, eng::Vec3{at.x + piece.offset.x, at.y + piece.offset.y, at.z});
            if (!o) break;
            if (auto* tile = o->getComponent<DestroyBlockTile>())
                tile->begin(piece.velocity, piece.spin, styleOf(destroyedSprites));
        }
    }
    // The object lives on for 0.2 s while its routine waits, so `active` must go false here, or
    // another hit in that time could break the brick again.
    startRoutine(DestroyWithDelay());
    active = false;
}

eng::Routine DestroyBlock::DestroyWithDelay() {
    if (render) render->setEnabled(false);
    co_await eng::WaitForSeconds{0.2f};
    scene().destroy(gameObject());
}

// Time running out changes nothing on screen: the brick stays active, and the next hit finds the
// flag cleared in instBonus.
eng::Routine DestroyBlock::disableCoin() {
    co_await eng::WaitForSeconds{3};
    canCoin = false;
}

void DestroyBlock::instBonus() {
    if (path.size() != 2) return;
    const eng::Vec3 at = path[1];
    if (type == Enums::BonusType::Coin) {
        // The countdown starts once, on the first coin hit. Hits at 0, 1 and 2 s each pay and
        // leave the brick active; one at 5 s still pays, since the coin is spawned before canCoin
        // is tested, and then the brick is spent.
        if (!startedTimer) {
            startRoutine(disableCoin());
            startedTimer = true;
        }
        blocks::spawnItem(scene(), coin, at);
        if (!canCoin) {
            if (render) render->setSprite(emptySprite);
            active = false;
        }
        return;
    }
    // Content other than coins is given once, so the brick is marked spent on this first hit.
    if (render) render->setSprite(emptySprite);
    active = false;
    blocks::release(scene(), type, contents(), at);
}

void DestroyBlockTrigger::describe(eng::Fields<DestroyBlockTrigger>& f) { f.field("parent", &DestroyBlockTrigger::parent); }

void DestroyBlockTrigger::onTriggerEnter(eng::Collider2D& other) {
    if (!parent) return;
    if (auto* block = parent->getComponent<DestroyBlock>()) block->TriggerEnter2D(other);
}

// A piece without a sprite renderer or a body skips that part of the setup, so one without a body
// gets no launch.
void DestroyBlockTile::begin(eng::Vec2 velocity, float angularVelocity, const eng::Sprite* sprite) {
    if (auto* r = gameObject().getComponentInChildren<eng::SpriteRenderer>()) r->setSprite(sprite);
    if (auto* rb = gameObject().getComponent<eng::Rigidbody2D>()) {
        rb->setVelocity(velocity);
        rb->setAngularVelocity(angularVelocity);
    }
}

void DestroyBlockTile::update() {
    // No timer ends a piece; its height is the only test here, met at y -14 or lower.
    if (transform().position().y <= -14) scene().destroy(gameObject());
}

} // namespace game
