#pragma once
// The menu scene's controller: restores the coin purse and the sound setting,
// opens on the main menu or the level select, builds the level select's world
// pages, and answers the menu's buttons.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineComponents.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
class UiImage;
struct Sprite;
} // namespace eng

namespace game {

class StartGame : public eng::Component {
public:
    const char* typeName() const override { return "StartGame"; }
    static void describe(eng::Fields<StartGame>& f);

    // Panels of the menu scene; any of them may be absent from a layout.
    eng::GameObject* LoadingGUI = nullptr;        // the loading overlay a level button shows
    eng::GameObject* MenuGUI = nullptr;           // the main menu
    eng::GameObject* LevelSelectGUI = nullptr;    // the level select
    eng::GameObject* ButtonsGUI = nullptr;        // the strip of world pages inside the level select
    eng::GameObject* DialogGUI = nullptr;         // the dialog layer
    eng::GameObject* CookiesGUI = nullptr;        // the cookie-consent dialog
    eng::GameObject* GetCoinVideoGUI = nullptr;   // free coins for a video
    eng::GameObject* GetRewardVideoGUI = nullptr; // the reward wheel for a returning player
    eng::GameObject* StoreGui = nullptr;          // the coin store
    eng::GameObject* PlayerGUI = nullptr;         // the character choice
    std::string levelSelectWorldView = "level_select_page";  // template of one world page
    eng::UiImage* SoundButton = nullptr;
    std::vector<const eng::Sprite*> soundSprites;  // [0] sound on, [1] sound off

    void onCreate() override;
    // Keyboard and pad players start on the level to go on with.
    void onStart() override;

    void InitWorldsGUI();
    void BtnVideoCoin();
    void BtnShop();
    void BtnExitShop();
    void BtnPlayer();      // shows PlayerGUI
    void BtnExitPlayer();  // hides PlayerGUI
    void BtnMore();
    void MuteSounds();
    void ShowLevelSelectGUI();
    void ShowMainMenuGUI();
    void RateButton();

    // The page shown first: the one holding the highest unlocked level.
    static int startPage(int maxUnlockedLevel);
    // Pages of twenty levels the level select needs.
    static int pageCount();
    // The world pages built by InitWorldsGUI, by index.
    const std::vector<eng::GameObject*>& pages() const { return pages_; }
    // The button of a level (1..LevelsCount) once the pages are built, else nullptr.
    eng::GameObject* levelButton(int level) const;

private:
    void showSoundPicture(bool soundOn);
    std::vector<eng::GameObject*> pages_;
};

} // namespace game
