#pragma once
// A trigger area at the feet of a jumping enemy: every collider that enters it
// is passed to the landing handler of `mainEnemy` (a component of that object
// implementing LandingHandler). It does nothing else.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class Collider2D;
class GameObject;
} // namespace eng

namespace game {

class LandingHandler;

class EnemyBossTrigger : public eng::Component {
public:
    const char* typeName() const override { return "EnemyBossTrigger"; }
    static void describe(eng::Fields<EnemyBossTrigger>& f);

    eng::GameObject* mainEnemy = nullptr;  // the jumping enemy; its parent when unset

    void onTriggerEnter(eng::Collider2D& other) override;
};

} // namespace game
