#pragma once
// The growth item a grown player gets: it rises 2 units out of its block and
// waits there to be taken.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace game {

class Flower_Bonus_Block : public eng::Component {
public:
    const char* typeName() const override { return "Flower_Bonus_Block"; }
    void onStart() override;
};

} // namespace game
