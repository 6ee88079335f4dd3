#pragma once
// The diamond: it rises 3.2 units out of its block, then bobs in place and is
// gone 10 s after its rise ended, taken or not.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Templates.h"

namespace game {

class Diamond_Bonus_Block : public eng::Component {
public:
    const char* typeName() const override { return "Diamond_Bonus_Block"; }
    void onStart() override;
    // The end of the rise: bob and start the countdown.
    void Animate();
    eng::Routine Disable();
};

} // namespace game
