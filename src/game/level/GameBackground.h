#pragma once
// Chooses the two background pictures the level shows: a pair per world look,
// one for castle levels, and one per kind of hidden bonus area while the
// player is inside it.
#include <vector>

#include "engine/Component.h"
#include "engine/EngineComponents.h"
#include "engine/Templates.h"
#include "game/core/Enums.h"

namespace eng {
struct Sprite;
class SpriteRenderer;
} // namespace eng

namespace game {

class BackgroundSpriteMove;

class GameBackground : public eng::Component {
public:
    const char* typeName() const override { return "GameBackground"; }

    std::vector<const eng::Sprite*> world1, world2, world3, world4;  // pairs: entry 0 far, entry 1 near
    std::vector<const eng::Sprite*> castle;
    std::vector<const eng::Sprite*> bonus1, bonus2, bonus3;          // underground, clouds, water
    const eng::Sprite* back1 = nullptr;
    const eng::Sprite* back2 = nullptr;

    void onStart() override;
    void setBonusBackground(Enums::BonusLevelType type);
    void resetBackground();
    std::vector<const eng::Sprite*> GetSprites() const { return {back1, back2}; }
    void SetSprites(const std::vector<const eng::Sprite*>& sprites);

    // The pair a level shows (nullptr: keep back1/back2 as set).
    const std::vector<const eng::Sprite*>* pairForLevel(int level) const;

    static void describe(eng::Fields<GameBackground>& f);

    // The copies that show this object's pictures; told at once of a change,
    // so the frame that moves the player into a bonus area (or out) already
    // shows its pictures.
    void addCopy(BackgroundSpriteMove* copy);
    void removeCopy(BackgroundSpriteMove* copy);

private:
    void apply(const std::vector<const eng::Sprite*>& pair);
    void changed();
    std::vector<BackgroundSpriteMove*> copies_;
    const eng::Sprite* normalBack1 = nullptr;
    const eng::Sprite* normalBack2 = nullptr;
};

// One copy of a background layer: shows its layer's current picture and
// leapfrogs the other copy so the layer never ends.
class BackgroundSpriteMove : public eng::Component {
public:
    const char* typeName() const override { return "BackgroundSpriteMove"; }

    eng::GameObject* secondBack = nullptr;
    eng::GameObject* BackgroundObject = nullptr;
    bool isForeground = false;

    void onCreate() override;
    void onStart() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    // Shows the layer's current picture (not while the game is paused).
    void showCurrent();
    // After the camera jumps (into a bonus area and back): both copies of the
    // layer leapfrog until they are beside the camera again, in this frame.
    void catchUp();
    float width() const { return sizeX; }
    static void describe(eng::Fields<BackgroundSpriteMove>& f);

private:
    static float widthOf(eng::GameObject* o);
    // One leapfrog past the other copy when the camera is more than a width away; true when it moved.
    bool leapfrog();
    eng::SpriteRenderer* render = nullptr;
    GameBackground* gameBack = nullptr;
    float sizeX = 0;
    float sizeXSecond = 0;
};

} // namespace game
