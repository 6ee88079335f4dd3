#pragma once
// The coin that pops out of a block: it pays 50 points and a coin at once,
// jumps up out of the block, falls back a little and is gone after 0.6 s.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace game {

class Coin_Bonus_Block : public eng::Component {
public:
    const char* typeName() const override { return "Coin_Bonus_Block"; }
    void onStart() override;
    // Removes the coin (the end of its fall calls it).
    void Destroy();
};

} // namespace game
