#pragma once
// The balloon a block releases: it comes down from height 14 to 6 units above
// the block in 2 s, and only then can the player grab it for the ride to the
// clouds.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class BoxCollider2D;
}

namespace game {

class Baloon_Bonus_Block : public eng::Component {
public:
    const char* typeName() const override { return "Baloon_Bonus_Block"; }
    static void describe(eng::Fields<Baloon_Bonus_Block>& f);
    eng::BoxCollider2D* collider = nullptr;

    // Called by the block right after creating the balloon, with the block's height.
    void start(float blockY);
    // The end of the descent: the balloon can be touched.
    void activateBaloon();

    void onCreate() override;
};

} // namespace game
