#pragma once
// The walking growth item: it rises out of its block, waits a moment, then
// walks at 5 units/s, turning at walls. Standing on a block that is bumped
// from below, it hops away from the bump. It is removed when it is stuck (its
// velocity reads exactly zero) or falls out of the level. The side sensor,
// Mushroom_Trigger, reaches its sides but not the floor or ceiling.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
} // namespace eng

namespace game {

class MushroomBonus : public eng::Component {
public:
    const char* typeName() const override { return "MushroomBonus"; }
    static void describe(eng::Fields<MushroomBonus>& f);

    eng::GameObject* child = nullptr;  // the side sensor
    float velocity = 5.0f;
    eng::BoxCollider2D* coll = nullptr;
    eng::BoxCollider2D* collider2 = nullptr;
    eng::Rigidbody2D* rigid = nullptr;
    bool goRight = true;
    bool started = false;

    // Order the item is drawn at once it stands on its block (in front of blocks).
    static constexpr int kActiveSortingOrder = 20;

    // What entered the side sensor.
    void TriggerEnter2D(eng::Collider2D& other);
    void Activate();
    void ActivateInvoke();

    void onStart() override;
    void update() override;
};

class Mushroom_Trigger : public eng::Component {
public:
    const char* typeName() const override { return "Mushroom_Trigger"; }
    static void describe(eng::Fields<Mushroom_Trigger>& f);
    eng::GameObject* parent = nullptr;
    eng::BoxCollider2D* coll = nullptr;
    // How far the sensor reaches past each side of the mushroom's box: more than one
    // physics step of walking (0.1) and the skin a body keeps from a wall, because a
    // trigger notices an overlap only in the step after it began, and by then the
    // body would already stand against the wall and read as stuck.
    static constexpr float kSideReach = 0.12f;

    void onStart() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onDestroy() override;
};

} // namespace game
