/*
 * Takes the item from its rise to a walk driven by its rigid body. The order matters: onStart
 * switches the body and both colliders off, Activate switches them on at the top, and
 * ActivateInvoke sets the walking speed shortly after. Mushroom_Trigger hands what it meets to the
 * MushroomBonus on its parent, which turns or hops.
 */
#include "game/blocks/MushroomBonus.h"

#include "engine/EngineComponents.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "game/blocks/BlockShared.h"

namespace game {

void MushroomBonus::describe(eng::Fields<MushroomBonus>& f) {
    f.field("child", &MushroomBonus::child)
        .field("velocity", &MushroomBonus::velocity)
        .field("coll", &MushroomBonus::coll)
        .field("collider2", &MushroomBonus::collider2)
        .field("rigid", &MushroomBonus::rigid)
        .field("goRight", &MushroomBonus::goRight)
        .field("started", &MushroomBonus::started);
}

void MushroomBonus::onStart() {
    blocks::sound::mushroomAppear();
    rigid = gameObject().getComponent<eng::Rigidbody2D>();
    coll = gameObject().getComponent<eng::BoxCollider2D>();
    collider2 = child ? child->getComponent<eng::BoxCollider2D>() : nullptr;
    // Rising out of the block it neither falls nor touches anything.
    if (rigid) rigid->setSimulated(false);
    if (coll) coll->setEnabled(false);
    if (collider2) collider2->setEnabled(false);
    eng::Tween::moveY(gameObject(), transform().position().y + 1.62f, 1).ease(eng::Ease::Linear).onComplete([this] {
        Activate();
    });
}

void MushroomBonus::Activate() {
    if (auto* r = gameObject().getComponentInChildren<eng::SpriteRenderer>()) r->setSortingOrder(kActiveSortingOrder);
    if (rigid) {
        rigid->setSimulated(true);
        rigid->setVelocity({0, 0});
    }
    if (coll) coll->setEnabled(true);
    if (collider2) collider2->setEnabled(true);
    invoke("ActivateInvoke", 0.1f, [this] { ActivateInvoke(); });
}

void MushroomBonus::ActivateInvoke() {
    // The speed is set before `started`, because update removes a started item whose velocity is
    // zero, as it is between Activate and this call.
    if (rigid) rigid->setVelocity({velocity, 0});
    started = true;
}

void MushroomBonus::update() {
    // Both components must be zero, so an item that falls straight down does not count as stuck.
    if (started && rigid && rigid->velocity() == eng::Vec2{0, 0}) {
        scene().destroy(gameObject());
        return;
    }
    if (transform().position().y <= -14) scene().destroy(gameObject());
}

void MushroomBonus::TriggerEnter2D(eng::Collider2D& other) {
    if (!rigid) return;
    const std::string& tag = other.gameObject().tag();
    if (tag == "Physics") {
        goRight = !goRight;
        rigid->setVelocityX(goRight ? velocity : -velocity);
    } else if (tag == "BlockTrigger") {
        // Vertical speed means the item is already in the air, so a further block trigger cannot
        // launch it again.
        if (rigid->velocity().y != 0) return;
        // With the trigger at x 6, an item at 6.3 hops right and one at 5.7 hops left; at exactly
        // 6 it goes left.
        const bool right = transform().position().x > other.gameObject().transform().position().x;
        rigid->setVelocity({right ? velocity : -velocity, 9});
    }
}

void Mushroom_Trigger::describe(eng::Fields<Mushroom_Trigger>& f) {
    f.field("parent", &Mushroom_Trigger::parent).field("coll", &Mushroom_Trigger::coll);
}

void Mushroom_Trigger::onStart() {
    coll = gameObject().getComponent<eng::BoxCollider2D>();
    const eng::BoxCollider2D* body = parent ? parent->getComponent<eng::BoxCollider2D>() : nullptr;
    if (!coll || !body) return;
    // A body box of 1 by 1 gives a sensor of 1.24 by 0.8: 0.12 past each side, but 0.1 short of
    // the top and bottom.
    coll->setSize({body->size().x + 2 * kSideReach, body->size().y * 0.8f});
    coll->setOffset(body->offset());
}

void Mushroom_Trigger::onTriggerEnter(eng::Collider2D& other) {
    if (!parent) return;
    if (auto* m = parent->getComponent<MushroomBonus>()) m->TriggerEnter2D(other);
}

void Mushroom_Trigger::onDestroy() {
    // Losing the sensor removes the whole item. The checks skip a parent that is already destroyed
    // and a scene that is closing.
    if (parent && !parent->isDestroyed() && !scene().closing()) scene().destroy(*parent);
}

} // namespace game
