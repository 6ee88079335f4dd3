#pragma once
// Trigger areas at the feet of a jumping enemy (the frog, the jumping boss):
// every collider that enters one is passed to the landing handler of
// `mainEnemy` (a component of that object implementing LandingHandler). They do
// nothing else; the two kinds differ only in the name a template uses.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class Collider2D;
class GameObject;
} // namespace eng

namespace game {

class LandingTrigger : public eng::Component {
public:
    eng::GameObject* mainEnemy = nullptr;  // the jumping enemy; its parent when unset

    void onTriggerEnter(eng::Collider2D& other) override;

protected:
    template <class T>
    static void describeLanding(eng::Fields<T>& f) {
        f.field("mainEnemy", static_cast<eng::GameObject* T::*>(&T::mainEnemy));
    }
};

class EnemyFrogTrigger : public LandingTrigger {
public:
    const char* typeName() const override { return "EnemyFrogTrigger"; }
    static void describe(eng::Fields<EnemyFrogTrigger>& f) { describeLanding(f); }
};

class EnemyBossTrigger : public LandingTrigger {
public:
    const char* typeName() const override { return "EnemyBossTrigger"; }
    static void describe(eng::Fields<EnemyBossTrigger>& f) { describeLanding(f); }
};

} // namespace game
