/*
 * Carries a block from hit to reward. A block asks headHitCounts() first, then calls bump() and
 * release(); release() picks a template and hands it to spawnItem(), which creates the object and
 * enters it in the scene's BlockItems list. Sounds and the player's state are looked up through
 * GameManager at each call, so a missing manager or player is handled here and not in the blocks.
 */
#include "game/blocks/BlockShared.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "game/audio/GameMusicManager.h"
#include "game/blocks/Baloon_Bonus_Block.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHud.h"

namespace game {

namespace blocks {

// The sensor only identifies the head; the speed is read from the player's own body. At vy 0 the
// hit counts only with mustRise false, and at vy -1 it never counts.
bool headHitCounts(eng::Collider2D& other, bool mustRise) {
    if (other.gameObject().tag() != "PlayerHead") return false;
    GameManager& gm = GameManager::Instance();
    if (!gm.playerController || gm.playerController->GetDead() || !gm.player) return false;
    const eng::Rigidbody2D* body = gm.player->getComponent<eng::Rigidbody2D>();
    if (!body) return false;
    const float vy = body->velocity().y;
    return mustRise ? vy > 0 : vy >= 0;
}

int playerLifes() {
    const PlayerController* pc = GameManager::Instance().playerController;
    return pc ? pc->GetLifesCount() : 1;
}

void bump(eng::GameObject& child, const std::vector<eng::Vec3>& path) {
    // Needs exactly the top and the rest point; a path never filled, as in a block without a
    // child, is ignored.
    if (path.size() != 2) return;
    // A bump during a bump starts again from where the part is.
    eng::Tween::stopAll(child);
    eng::Tween::movePath(child, path, 0.3f).ease(eng::Ease::Linear);
}

eng::GameObject* spawnItem(eng::Scene& scene, const std::string& templateName, eng::Vec3 at) {
    // An empty name means this content is not configured. Callers get null here as well as when
    // nothing could be created, so they must check before using the item.
    if (templateName.empty()) return nullptr;
    eng::GameObject* o = eng::Templates::instantiate(scene, templateName, at);
    if (!o) return nullptr;
    o->transform().setRotation(0);
    // Listed only once the object exists; objectDestroyed() takes the entry out again.
    scene.system<BlockItems>().add(*o, templateName);
    return o;
}

eng::GameObject* release(eng::Scene& scene, Enums::BonusType type, const BlockContentTemplates& t, eng::Vec3 at) {
    using BT = Enums::BonusType;
    switch (type) {
        case BT::Coin: return spawnItem(scene, t.coin, at);
        case BT::Diamond: return spawnItem(scene, t.diamond, at);
        case BT::Star: return spawnItem(scene, t.star, at);
        // Decided at the moment of the hit, not when the level is built: state 1 gives the
        // mushroom, 2 or 3 the flower. Without a player playerLifes() returns 1, hence the
        // mushroom.
        case BT::Mushroom: return spawnItem(scene, playerLifes() == 1 ? t.mushroom : t.flower, at);
        case BT::Baloon: {
            // Only x is taken from the block; its height goes to start() instead. A block at (12,
            // 3, 0) creates the balloon at (12, 14, 0), which then stops at height 9.
            eng::GameObject* b = spawnItem(scene, t.baloon, eng::Vec3{at.x, 14, 0});
            if (b) {
                if (auto* balloon = b->getComponent<Baloon_Bonus_Block>())
                    balloon->start(at.y);
                else
                    eng::logWarning("blocks: the balloon template \"" + t.baloon + "\" has no Baloon_Bonus_Block");
            }
            return b;
        }
    }
    return nullptr;
}

void addPoints(int points) { playerHud::updateScore(points, false); }
void addCoins(int coins) { playerHud::updateCoins(coins, false); }

namespace sound {
namespace {
// Runs the call only when a manager exists, and fetches it anew each time because the manager
// clears its pointer when it goes away.
template <class F>
void with(F&& f) {
    if (GameMusicManager* m = GameManager::Instance().MusicManager) f(*m);
}
} // namespace
void hitBlock() { with([](GameMusicManager& m) { m.PlayHitBlockSound(); }); }
void blockDestroy() { with([](GameMusicManager& m) { m.PlayBlockDestroySound(); }); }
void iceBlock() { with([](GameMusicManager& m) { m.PlayIceBlockSound(); }); }
void coin() { with([](GameMusicManager& m) { m.PlayCoinSound(); }); }
void mushroomAppear() { with([](GameMusicManager& m) { m.PlayMushroomAppearSound(); }); }
void baloon() { with([](GameMusicManager& m) { m.PlayBaloonSound(); }); }
} // namespace sound

} // namespace blocks

// Keeps the id and not the pointer, so an entry can be checked against the scene before the object
// is used.
void BlockItems::add(eng::GameObject& o, const std::string& templateName) { items_.push_back({o.id(), templateName}); }

// The Item pointers lead into items_, so use the result before anything is added or destroyed;
// either can move the entries.
std::vector<std::pair<eng::GameObject*, const BlockItems::Item*>> BlockItems::alive() const {
    std::vector<std::pair<eng::GameObject*, const Item*>> out;
    for (const Item& i : items_)
        if (eng::GameObject* o = scene_->findById(i.objectId)) out.emplace_back(o, &i);
    return out;
}

// Objects that are not block items match nothing and leave the list as it is; the order of the
// rest is kept.
void BlockItems::objectDestroyed(eng::GameObject& o) {
    std::erase_if(items_, [&](const Item& i) { return i.objectId == o.id(); });
}

} // namespace game
