/*
 * Fills one level button from the saved progress and starts its level when pressed. InitButton
 * reads the unlock and star keys and keeps the verdict in locked_, which LoadLevel checks, so
 * InitButton has to run before a press is accepted. LoadLevel passes the number on through
 * GameManager::CurrentLevel and then asks the engine for the game scene.
 */
#include "game/menu/LevelButton.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/UiCanvas.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"

namespace game {

void LevelButton::describe(eng::Fields<LevelButton>& f) {
    f.field("textObject", &LevelButton::textObject)
        .field("castleImage", &LevelButton::castleImage)
        .field("stars", &LevelButton::stars)
        .field("lockedSprite", &LevelButton::lockedSprite)
        .field("starsSprites", &LevelButton::starsSprites)
        .action("LoadLevel", &LevelButton::LoadLevel);
}

void LevelButton::InitButton(int lvl, eng::Vec2 position) {
    lvl_ = lvl;
    text_ = textObject ? textObject->getComponent<eng::UiText>() : nullptr;
    if (auto* rt = gameObject().getComponent<eng::RectTransform>())
        rt->setAnchoredPosition(position);
    else
        transform().setLocalPosition({position.x, position.y, 0});

    // Both keys fall back to 0, so on a fresh save level 1 is open without stars and the others
    // stay locked, unless UnlockAllLevels is set.
    const int unlocked = eng::Prefs::getInt(StaticStrings::levelKey(StaticStrings::PrefsUnlockedLevels, lvl), 0);
    const int earned = eng::Prefs::getInt(StaticStrings::levelKey(StaticStrings::PrefsStars, lvl), 0);
    const bool playable = isPlayable(lvl, unlocked, StaticStrings::UnlockAllLevels);
    if (playable) {
        if (lvl % 10 == 0) {
            if (textObject) textObject->setActive(false);
            if (castleImage) castleImage->setActive(true);
        }
        if (text_) text_->setText(std::to_string(lvl));
        locked_ = false;
        // The sprite list starts at one star, so 2 earned stars pick index 1. A count of 0, or one
        // past the end of the list, hides the picture instead of indexing outside it.
        const bool known = earned >= 1 && static_cast<size_t>(earned) <= starsSprites.size();
        if (stars) {
            stars->gameObject().setActive(known);
            if (known) stars->setSprite(starsSprites[static_cast<size_t>(earned - 1)]);
        }
    } else {
        if (textObject) textObject->setActive(false);
        if (auto* picture = gameObject().getComponent<eng::UiImage>(); picture && lockedSprite)
            picture->setSprite(lockedSprite);
        locked_ = true;
        if (stars) stars->gameObject().setActive(false);
    }
}

void LevelButton::LoadLevel() {
    // Only the first press counts: after it the game scene is on its way.
    if (locked_ || leaving_) return;
    leaving_ = true;
    GameManager& gm = GameManager::Instance();
    if (eng::GameObject* music = scene().find("MenuController"))
        if (auto* source = music->getComponent<eng::AudioSource>()) source->stop();
    // The level is chosen before its loading screen shows, so the screen
    // dresses itself in that level's world.
    gm.CurrentLevel = lvl_;
    // StartGame::onCreate stores this panel in the GameManager, so the button needs no pointer of
    // its own to it.
    if (gm.loadingGUIMenu) gm.loadingGUIMenu->setActive(true);
    eng::Engine::instance().loadScene(kGameScene);
}

} // namespace game
