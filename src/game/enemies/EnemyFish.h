#pragma once
// The sea fish swims as its enemy base is configured; one that comes within
// 4 units to the right of the hidden bonus area's start leaves the level
// without points.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace game {

class EnemyControllerBase;

class EnemyFish : public eng::Component {
public:
    const char* typeName() const override { return "EnemyFish"; }

    EnemyControllerBase* baseScript = nullptr;  // found when the object starts

    static constexpr float kBonusMargin = 4;

    void onStart() override;
    void update() override;
};

} // namespace game
