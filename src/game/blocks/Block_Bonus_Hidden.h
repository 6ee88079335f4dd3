#pragma once
// The hidden bonus block: invisible and without edges until the player's head
// hits it from below while rising (or until "Show hidden blocks" is bought).
// A hit before the reveal shows the spent face at once, without a bump; a hit
// after it bumps like an ordinary bonus block. Either way the block gets its
// edges and its two near detectors, and releases its content.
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
class Scene;
class SpriteAnimator;
class SpriteRenderer;
struct Sprite;
} // namespace eng

namespace game {

class Block_Bonus_Hidden : public eng::Component {
public:
    const char* typeName() const override { return "Block_Bonus_Hidden"; }
    static void describe(eng::Fields<Block_Bonus_Hidden>& f);

    std::vector<eng::Vec3> path;  // the bump, as on the ordinary bonus block
    bool active = true;
    eng::SpriteRenderer* render = nullptr;
    eng::SpriteAnimator* anim = nullptr;
    eng::GameObject* child = nullptr;          // "Bonus_Block_Object": the picture, renderer off while hidden
    eng::GameObject* edges = nullptr;          // "Edges": the solid box, inactive while hidden
    eng::GameObject* nearDetectors = nullptr;  // "NearDetectors", inactive while hidden
    Enums::BonusType type = Enums::BonusType::Coin;
    const eng::Sprite* emptySprite = nullptr;
    std::string coin, diamond, star, mushroom, flower, baloon;

    // Whether the block shows (its picture's renderer is on): after a hit or the store's reveal.
    bool revealed() const;

    void TriggerEnter2D(eng::Collider2D& other);
    void Collision();
    void instBonus();

    void onStart() override;

private:
    BlockContentTemplates contents() const { return {coin, diamond, star, mushroom, flower, baloon}; }
};

class BonusBlockHiddenTrigger : public eng::Component {
public:
    const char* typeName() const override { return "BonusBlockHiddenTrigger"; }
    static void describe(eng::Fields<BonusBlockHiddenTrigger>& f);
    eng::GameObject* parent = nullptr;

    void onTriggerEnter(eng::Collider2D& other) override;
};

// One at each side of a revealed hidden block. It remembers the solid thing
// (ground or another block) that last came to touch it, and never forgets it
// while that thing exists; its enemy obstacle stands
// exactly while this side is free and the other side is not, so walking enemies
// turn at the free edge instead of walking off.
class BlockNearDetector : public eng::Component {
public:
    const char* typeName() const override { return "BlockNearDetector"; }
    static void describe(eng::Fields<BlockNearDetector>& f);

    eng::GameObject* enemyObstacle = nullptr;
    eng::GameObject* otherTrigger = nullptr;
    // The collider that entered last; none again once its object is gone.
    eng::Collider2D* other() const;
    std::string otherName() const;  // for the dump: the object's name, "" for none

    void onTriggerEnter(eng::Collider2D& other) override;
    void update() override;

private:
    eng::Collider2D* other_ = nullptr;
    uint64_t otherObject_ = 0;
};

// The coin store's "Show hidden blocks": every hidden block in the scene gets its
// edges and near detectors and shows its face; it keeps its content.
void showHiddenBlocks(eng::Scene& scene);

} // namespace game
