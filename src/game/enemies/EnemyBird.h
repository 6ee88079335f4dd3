#pragma once
// The bird: patrols between where it was created and
// `changeDirectionAfterDistance` units to the left of it, at its enemy base's
// walking speed, turning through the base at either end.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace game {

class EnemyControllerBase;

class EnemyBird : public eng::Component {
public:
    const char* typeName() const override { return "EnemyBird"; }
    static void describe(eng::Fields<EnemyBird>& f);

    int changeDirectionAfterDistance = 5;  // length of the patrol, world units
    float initX = 0;                       // right end of the patrol

    void onStart() override;
    void fixedUpdate() override;

private:
    EnemyControllerBase* base_ = nullptr;
};

} // namespace game
