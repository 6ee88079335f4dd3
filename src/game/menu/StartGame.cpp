/*
 * Sets up the menu scene and answers its buttons. onCreate restores the saved coins and sound,
 * picks the panels to show and calls InitWorldsGUI, which builds the level pages into pages_.
 * onStart looks up a button in those pages, so it depends on onCreate having built them. The
 * GameManager carries state across scenes: firstStart decides which panel opens, and
 * loadingGUIMenu lends the loading panel to the level buttons. The button actions switch panels,
 * toggle the sound or call the ads API when there is one.
 */
#include "game/menu/StartGame.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/UiCanvas.h"
#include "engine/UiImage.h"
#include "game/ads/API.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/menu/LevelSelectWorldView.h"
#include "game/ui/CookiesGUIController.h"
#include "game/ui/DialogGUIController.h"
#include "game/ui/MenuNavigator.h"

namespace game {

namespace {

// An unset panel is skipped, so a menu scene may leave out panels it does not have.
void show(eng::GameObject* panel, bool visible) {
    if (panel) panel->setActive(visible);
}

// The sound setting's key holds 1 when the sound is off.
bool soundIsOff() { return eng::Prefs::getInt(StaticStrings::PrefsPlayerSoundEnabled, 0) != 0; }

void setVolume(float v) {
    if (auto* audio = eng::Engine::instance().findService<eng::Audio>()) audio->setVolume(v);
}

} // namespace

void StartGame::describe(eng::Fields<StartGame>& f) {
    f.field("LoadingGUI", &StartGame::LoadingGUI)
        .field("MenuGUI", &StartGame::MenuGUI)
        .field("LevelSelectGUI", &StartGame::LevelSelectGUI)
        .field("ButtonsGUI", &StartGame::ButtonsGUI)
        .field("DialogGUI", &StartGame::DialogGUI)
        .field("CookiesGUI", &StartGame::CookiesGUI)
        .field("GetCoinVideoGUI", &StartGame::GetCoinVideoGUI)
        .field("GetRewardVideoGUI", &StartGame::GetRewardVideoGUI)
        .field("StoreGui", &StartGame::StoreGui)
        .field("PlayerGUI", &StartGame::PlayerGUI)
        .field("levelSelectWorldView", &StartGame::levelSelectWorldView)
        .field("SoundButton", &StartGame::SoundButton)
        .field("soundSprites", &StartGame::soundSprites)
        .action("InitWorldsGUI", &StartGame::InitWorldsGUI)
        .action("BtnVideoCoin", &StartGame::BtnVideoCoin)
        .action("BtnShop", &StartGame::BtnShop)
        .action("BtnExitShop", &StartGame::BtnExitShop)
        .action("BtnPlayer", &StartGame::BtnPlayer)
        .action("BtnExitPlayer", &StartGame::BtnExitPlayer)
        .action("BtnMore", &StartGame::BtnMore)
        .action("MuteSounds", &StartGame::MuteSounds)
        .action("ShowLevelSelectGUI", &StartGame::ShowLevelSelectGUI)
        .action("ShowMainMenuGUI", &StartGame::ShowMainMenuGUI)
        .action("RateButton", &StartGame::RateButton);
}

void StartGame::onCreate() {
    GameManager& gm = GameManager::Instance();
    // The time scale belongs to the engine, not to a scene, so a value left by a level would
    // otherwise carry over into the menu.
    eng::Time::setTimeScale(1);
    gm.coins = eng::Prefs::getInt(StaticStrings::PrefsCoins, 0);
    // The dialog layer outlives the scenes: coming back from a level, the menu's
    // own copy gives way to the live one, and that is the one shown and put away.
    if (DialogGUIController* layer = DialogGUIController::instance; layer && !layer->isBeingDestroyed()) {
        // The pointers are swapped before the show calls below, so those act on the surviving
        // layer. A cookies dialog without a gui panel is switched through its own object.
        DialogGUI = &layer->gameObject();
        if (CookiesGUIController* cookies = layer->cookiesDialog())
            CookiesGUI = cookies->gui ? cookies->gui : &cookies->gameObject();
    }
    show(DialogGUI, true);
    // Only a muted setting needs work here; with the sound on, volume and picture stay as they
    // are.
    if (eng::Prefs::getInt(StaticStrings::PrefsPlayerSoundEnabled, 0) >= 1) {
        showSoundPicture(false);
        setVolume(0);
    }
    eng::Engine::instance().setTargetFrameRate(StaticStrings::TargetFrameRate);
    // The first arrival after launch opens on the main menu; coming back from a
    // level goes straight to the level select.
    bool levelSelect = true;
    if (gm.firstStart) {
        gm.firstStart = false;
        levelSelect = false;
    }
    // A level chosen in the middle of a slide left the guard down; no slide
    // outlives its scene, so a new menu always starts with the strip free.
    gm.canSlideWorlds = true;
    // The saved maximum defaults to 0, so a new player does not see this panel until level 2 has
    // been unlocked.
    show(GetRewardVideoGUI, eng::Prefs::getInt(StaticStrings::PrefsMaxUnlockedLvl, 0) >= 2);
    show(MenuGUI, true);
    show(LevelSelectGUI, levelSelect);
    gm.loadingGUIMenu = LoadingGUI;
    show(CookiesGUI, false);
    InitWorldsGUI();
    if (API* ads = API::Ins()) ads->ShowBanner();
}

int StartGame::pageCount() {
    // Divides rounding up, so a partly filled last page still counts: with 20 to a page, 80 levels
    // need 4 pages and 81 need 5.
    return (StaticStrings::LevelsCount + LevelSelectWorldView::kLevelsPerPage - 1) / LevelSelectWorldView::kLevelsPerPage;
}

// Pages count from 0: level 20 gives 19 / 20 = 0 and level 21 gives 20 / 20 = 1. The early return
// covers a save with no progress, where the value is 0.
int StartGame::startPage(int maxUnlockedLevel) {
    if (maxUnlockedLevel <= 1) return 0;
    // A value past the last level (a damaged save) opens the last page, not an empty one.
    return std::min((maxUnlockedLevel - 1) / LevelSelectWorldView::kLevelsPerPage, pageCount() - 1);
}

void StartGame::InitWorldsGUI() {
    if (!ButtonsGUI) {
        eng::logWarning("menu: the level select has no strip for its world pages");
        return;
    }
    auto* strip = ButtonsGUI->getComponent<eng::RectTransform>();
    const float s = ButtonsGUI->transform().localScale().x;
    const int page = startPage(eng::Prefs::getInt(StaticStrings::PrefsMaxUnlockedLvl, 0));
    if (strip) {
        eng::Vec2 p = strip->anchoredPosition();
        // Page n sits n page widths to the right, so the strip starts that far to the left: page 2
        // at scale 0.5 moves it by 800 * 0.5 * 2 = 800. The shift is relative, so it counts on the
        // strip still being where the scene placed it.
        p.x -= LevelSelectWorldView::kPageWidth * s * static_cast<float>(page);
        strip->setAnchoredPosition(p);
    }
    pages_.clear();
    for (int index = 0; index < pageCount(); ++index) {
        eng::GameObject* o = eng::Templates::instantiate(scene(), levelSelectWorldView, std::nullopt, ButtonsGUI);
        if (!o) return;  // the template's own error was logged
        auto* view = o->getComponent<LevelSelectWorldView>();
        if (!view) {
            eng::logError("menu: templates/" + levelSelectWorldView + ".json has no LevelSelectWorldView on its root");
            scene().destroy(*o);
            return;
        }
        view->Init(index);
        // The position in pages_ equals the page index, which levelButton relies on. That is why a
        // failed page ends the loop above instead of being skipped.
        pages_.push_back(o);
    }
}

// Finds a button by arithmetic: level 34 is on page 33 / 20 = 1 at slot 33 % 20 = 13. The result
// is null when the level is out of range or its page or button was not built.
eng::GameObject* StartGame::levelButton(int level) const {
    if (level < 1 || level > StaticStrings::LevelsCount) return nullptr;
    const int page = (level - 1) / LevelSelectWorldView::kLevelsPerPage;
    if (page >= static_cast<int>(pages_.size())) return nullptr;
    const auto* view = pages_[static_cast<size_t>(page)]->getComponent<LevelSelectWorldView>();
    const size_t i = static_cast<size_t>((level - 1) % LevelSelectWorldView::kLevelsPerPage);
    return view && i < view->buttons().size() ? view->buttons()[i] : nullptr;
}

void StartGame::onStart() {
    // The clamp turns the default 0 into level 1 and a value past the end into the last level, so
    // the lookup gets a level that exists.
    const int highest = std::clamp(eng::Prefs::getInt(StaticStrings::PrefsMaxUnlockedLvl, 0), 1, StaticStrings::LevelsCount);
    // The menu's own navigator (the dialog layer has one too).
    auto* nav = MenuGUI ? MenuGUI->getComponentInParent<MenuNavigator>() : scene().findComponent<MenuNavigator>();
    if (nav) nav->prefer(levelButton(highest));
}

void StartGame::BtnVideoCoin() { show(GetCoinVideoGUI, true); }
void StartGame::BtnShop() { show(StoreGui, true); }
void StartGame::BtnExitShop() { show(StoreGui, false); }
void StartGame::BtnPlayer() { show(PlayerGUI, true); }
void StartGame::BtnExitPlayer() { show(PlayerGUI, false); }

void StartGame::BtnMore() {
    if (API* ads = API::Ins()) ads->MoreGame();
}

void StartGame::RateButton() {
    if (API* ads = API::Ins()) ads->RateApp();
}

// soundSprites holds the sound-on picture first and the sound-off one second. A missing entry
// leaves the button's present picture alone.
void StartGame::showSoundPicture(bool soundOn) {
    const size_t i = soundOn ? 0 : 1;
    if (SoundButton && i < soundSprites.size() && soundSprites[i]) SoundButton->setSprite(soundSprites[i]);
}

// The saved key is the only record of the state, so volume, picture and key change together;
// onCreate reads the same key to restore a muted menu.
void StartGame::MuteSounds() {
    if (soundIsOff()) {
        setVolume(1);
        showSoundPicture(true);
        eng::Prefs::setInt(StaticStrings::PrefsPlayerSoundEnabled, 0);
    } else {
        setVolume(0);
        showSoundPicture(false);
        eng::Prefs::setInt(StaticStrings::PrefsPlayerSoundEnabled, 1);
    }
}

// MenuGUI stays active underneath; only the level select panel is switched. The banner is hidden
// here and comes back in ShowMainMenuGUI.
void StartGame::ShowLevelSelectGUI() {
    show(LevelSelectGUI, true);
    if (API* ads = API::Ins()) ads->HideBanner();
}

void StartGame::ShowMainMenuGUI() {
    show(LevelSelectGUI, false);
    if (API* ads = API::Ins()) ads->ShowBanner();
}

} // namespace game
