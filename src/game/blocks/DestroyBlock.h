#pragma once
// The brick. Hit from below by a small player it bumps; by a grown one it
// breaks into four flying pieces. A brick with content gives it to any player
// instead and never breaks; a coin brick keeps giving coins for 3 s after its
// first hit and gives one last coin on the first hit after that. The map picks
// the brick's look by number (`spriteType`) from three sprite lists.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "game/blocks/BlockShared.h"
#include "game/core/Enums.h"

namespace eng {
class Collider2D;
class GameObject;
class SpriteRenderer;
struct Sprite;
} // namespace eng

namespace game {

class DestroyBlock : public eng::Component {
public:
    const char* typeName() const override { return "DestroyBlock"; }
    static void describe(eng::Fields<DestroyBlock>& f);

    eng::SharedList<const eng::Sprite*> normalSprites;     // the face, by style
    eng::SharedList<const eng::Sprite*> bonusSprites;      // the spent face of a brick with content, by style
    eng::SharedList<const eng::Sprite*> destroyedSprites;  // the flying pieces, by style
    int spriteType = 0;
    std::string destroyTile;  // template of a flying piece
    std::vector<eng::Vec3> path;
    bool active = true;
    eng::SpriteRenderer* render = nullptr;
    eng::GameObject* child = nullptr;  // the visible part, which moves in the bump
    const eng::Sprite* emptySprite = nullptr;
    bool canCoin = true;
    bool startedTimer = false;
    bool hasBonus = false;
    Enums::BonusType type = Enums::BonusType::Coin;
    std::string coin, diamond, star, mushroom, flower, baloon;

    void TriggerEnter2D(eng::Collider2D& other);
    void Collision();
    void instBonus();
    eng::Routine DestroyWithDelay();
    eng::Routine disableCoin();

    void onStart() override;
    // The styles all three sprite lists draw: 0 to styles() - 1.
    int styles() const;
    // Set by whoever already said what is wrong with spriteType (the level builder names
    // the map and object), so the block does not say it again.
    bool styleReported = false;

private:
    BlockContentTemplates contents() const { return {coin, diamond, star, mushroom, flower, baloon}; }
    const eng::Sprite* styleOf(const eng::SharedList<const eng::Sprite*>& list) const;
};

class DestroyBlockTrigger : public eng::Component {
public:
    const char* typeName() const override { return "DestroyBlockTrigger"; }
    static void describe(eng::Fields<DestroyBlockTrigger>& f);
    eng::GameObject* parent = nullptr;

    void onTriggerEnter(eng::Collider2D& other) override;
};

// A piece of a broken brick: launched once, it flies until it falls out of the level.
class DestroyBlockTile : public eng::Component {
public:
    const char* typeName() const override { return "DestroyBlockTile"; }
    void begin(eng::Vec2 velocity, float angularVelocity, const eng::Sprite* sprite);
    void update() override;
};

} // namespace game
