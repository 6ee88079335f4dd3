#pragma once
// An air bubble the swimming player gives off: it rises at 10 units per
// second to height 15 and vanishes there.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace game {

class SwimBubble : public eng::Component {
public:
    const char* typeName() const override { return "SwimBubble"; }

    static constexpr float kTopY = 15;
    static constexpr float kSecondsPerUnit = 0.1f;

    // Removes the bubble (called by name, "Destroy", when it reaches the top).
    void Destroy();

    void onStart() override;
};

} // namespace game
