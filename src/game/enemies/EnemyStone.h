#pragma once
#include "engine/Component.h"
#include "engine/Templates.h"

namespace game {

// A stone: falls at 15 units a second, with a sound when it is dropped in view.
class EnemyStone : public eng::Component {
public:
    const char* typeName() const override { return "EnemyStone"; }

    static constexpr float kSpeed = 15;

    void onStart() override;
};

// Removes a falling projectile once it has passed the bottom of the level.
class RemoveBelowLevel : public eng::Component {
public:
    const char* typeName() const override { return "RemoveBelowLevel"; }
    static void describe(eng::Fields<RemoveBelowLevel>& f);

    float bottomY = -14;

    void fixedUpdate() override;
};

} // namespace game
