#pragma once
// The bonus block: hit from below by the player's head it plays the hit
// sound, shows its spent face, bumps the block's face 0.3 up and back and
// releases its content (a popping coin, a diamond, a star, a mushroom for a
// small player or a flower for a grown one, or a balloon). Then it is a plain
// block. BonusBlockTrigger sits on the block's underside and forwards what
// enters it.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Templates.h"
#include "game/blocks/BlockShared.h"
#include "game/core/Enums.h"

namespace eng {
class Collider2D;
class GameObject;
class SpriteAnimator;
class SpriteRenderer;
struct Sprite;
} // namespace eng

namespace game {

class Block_Bonus : public eng::Component {
public:
    const char* typeName() const override { return "Block_Bonus"; }
    static void describe(eng::Fields<Block_Bonus>& f);

    // The bump: [rest + (0, 0.3, 0), rest], rest being where the visible part sits
    // (the block's centre). Filled when the block starts.
    std::vector<eng::Vec3> path;
    bool active = true;
    eng::SpriteRenderer* render = nullptr;
    eng::SpriteAnimator* anim = nullptr;
    eng::GameObject* child = nullptr;  // the visible part, which moves in the bump
    const eng::Sprite* emptySprite = nullptr;
    Enums::BonusType type = Enums::BonusType::Coin;
    std::string coin, diamond, star, mushroom, flower, baloon;

    // The hit test (the trigger on the block's underside calls it).
    void TriggerEnter2D(eng::Collider2D& other);
    void Collision();
    void instBonus();

    void onStart() override;

private:
    BlockContentTemplates contents() const { return {coin, diamond, star, mushroom, flower, baloon}; }
};

class BonusBlockTrigger : public eng::Component {
public:
    const char* typeName() const override { return "BonusBlockTrigger"; }
    static void describe(eng::Fields<BonusBlockTrigger>& f);
    eng::GameObject* parent = nullptr;

    void onTriggerEnter(eng::Collider2D& other) override;
};

// The item fields every block with content declares, in the same order.
template <class T>
void describeBlockContents(eng::Fields<T>& f) {
    f.field("coin", &T::coin)
        .field("diamond", &T::diamond)
        .field("star", &T::star)
        .field("mushroom", &T::mushroom)
        .field("flower", &T::flower)
        .field("baloon", &T::baloon);
}

} // namespace game
