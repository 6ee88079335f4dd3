#pragma once
// What the blocks and the items they release share: the hit test of a block
// hit from below, the bump, the release of a block's content, the sounds and
// counters they reach through the scene's music manager and HUD, and the list
// of items alive (they are made after the level was built, so the level
// builder's list does not know them).
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "game/core/Enums.h"

namespace eng {
class Collider2D;
class GameObject;
} // namespace eng

namespace game {

// The templates a block releases, by content.
struct BlockContentTemplates {
    const std::string& coin;
    const std::string& diamond;
    const std::string& star;
    const std::string& mushroom;
    const std::string& flower;
    const std::string& baloon;
};

namespace blocks {

// A player's head arriving from below: `other` is the head sensor ("PlayerHead"),
// the player is alive and its body moves up (or, unless `mustRise`, stands still).
bool headHitCounts(eng::Collider2D& other, bool mustRise);
// The player's power state (1 small, 2 grown, 3 grown and shooting); 1 without a player.
int playerLifes();

// The moving part goes from where it is up through path[0] and back to path[1], 0.3 s.
void bump(eng::GameObject& child, const std::vector<eng::Vec3>& path);

// Creates the content at `at` (the block's centre): the balloon at (x, 14, 0), sinking
// towards the block. Returns the item, or null when its template is missing.
eng::GameObject* release(eng::Scene& scene, Enums::BonusType type, const BlockContentTemplates& t, eng::Vec3 at);
// Creates an item from its template and lists it among the items alive.
eng::GameObject* spawnItem(eng::Scene& scene, const std::string& templateName, eng::Vec3 at);

// Points and coins through the HUD (or the game state without one).
void addPoints(int points);
void addCoins(int coins);

// Sounds through the scene's music manager; silent without one.
namespace sound {
void hitBlock();
void blockDestroy();
void iceBlock();
void coin();
void mushroomAppear();
void baloon();
} // namespace sound

} // namespace blocks

// The items blocks created that are still in the scene, with the template each came from.
class BlockItems : public eng::SceneSystem {
public:
    struct Item {
        uint64_t objectId;
        std::string templateName;
    };
    void add(eng::GameObject& o, const std::string& templateName);
    // Live items in creation order.
    std::vector<std::pair<eng::GameObject*, const Item*>> alive() const;
    void objectDestroyed(eng::GameObject& o) override;

private:
    std::vector<Item> items_;
};

} // namespace game
