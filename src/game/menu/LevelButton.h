#pragma once
// One level of the level select: its number (a castle on every tenth level),
// the stars earned on it, or a lock. Pressing an open level starts it.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/EngineComponents.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
class UiImage;
class UiText;
struct Sprite;
} // namespace eng

namespace game {

class LevelButton : public eng::Component {
public:
    const char* typeName() const override { return "LevelButton"; }
    static void describe(eng::Fields<LevelButton>& f);

    eng::GameObject* textObject = nullptr;   // carries the number's UiText
    eng::GameObject* castleImage = nullptr;  // shown instead of the number on castle levels
    eng::UiImage* stars = nullptr;
    const eng::Sprite* lockedSprite = nullptr;
    std::vector<const eng::Sprite*> starsSprites;  // one, two and three stars

    // Level 1 is always open; any other needs its unlock key set, unless every level is open.
    static bool isPlayable(int lvl, int unlockedKey, bool unlockAll) { return lvl < 2 || unlockedKey != 0 || unlockAll; }

    void InitButton(int lvl, eng::Vec2 position);
    void LoadLevel();

    int level() const { return lvl_; }
    bool locked() const { return locked_; }
    bool leaving() const { return leaving_; }

private:
    eng::UiText* text_ = nullptr;
    bool locked_ = false;
    bool leaving_ = false;
    int lvl_ = 0;
};

} // namespace game
