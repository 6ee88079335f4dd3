#pragma once
// The enemy's contact sensor: a trigger area on a child of the enemy, as large
// as the enemy's own box, that passes what enters and stays in it to the
// enemy's EnemyControllerBase. Until the enemy first comes into view the area
// is switched off, so an enemy far away costs no contact work.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
class GameObject;
} // namespace eng

namespace game {

class EnemyControllerBase;

class EnemyTriggerController : public eng::Component {
public:
    const char* typeName() const override { return "EnemyTriggerController"; }
    static void describe(eng::Fields<EnemyTriggerController>& f);

    eng::GameObject* enemy = nullptr;  // the object whose EnemyControllerBase hears the contacts

    // Called by the enemy when it comes into view.
    void setSensing(bool on);
    EnemyControllerBase* target() const { return target_; }

    void onStart() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onTriggerStay(eng::Collider2D& other) override;

private:
    EnemyControllerBase* target_ = nullptr;
    eng::BoxCollider2D* coll_ = nullptr;
    bool sensing_ = false;
};

} // namespace game
