// The menu scene as shipped: the main menu, the level select built from the
// saved progress, choosing a level, and the keyboard and pad on its buttons.
// Buttons are pressed with pointer events at their middle, as a player would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/object_paths.h"
#include "support/scripted_videos.h"
#include "support/test_support.h"

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "engine/UiEvents.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/Scenes.h"
#include "game/level/MapLoader.h"
#include "game/ads/API.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/menu/LevelButton.h"
#include "game/menu/LevelSelectWorldView.h"
#include "game/menu/MenuEffect.h"
#include "game/menu/PopupPlayer.h"
#include "game/menu/StartGame.h"
#include "game/level/MapLoader.h"
#include "game/ui/DialogGUIController.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/GetVideoRewardStart.h"
#include "game/ui/PopupGetCoinVideo.h"
#include "game/ui/ToastController.h"
#include "game/ui/MenuNavigator.h"

using namespace game;

namespace {

using Prefs = std::map<std::string, int>;
using testsupport::ScriptedVideos;

struct MenuTest : ::testing::Test {
    testsupport::TempDir dir{"leaplands-menu"};
    eng::Engine engine{eng::EngineConfig{.headless = true, .userDataDir = dir.str()}};
    StartGame* menu = nullptr;
    std::function<void(ShowResult)> video;  // the video on screen, if any

    void SetUp() override {
        GameManager::Instance().ResetForTests();
        eng::Time::setTimeScale(1);
        registerGame(engine);
        AdPlatform platform;
        platform.fallback = std::make_unique<ScriptedVideos>(&video);
        API::install(engine, std::move(platform)).Start();
    }
    void TearDown() override {
        eng::Time::setTimeScale(1);
        eng::Templates::clearCache();
    }

    // Opens the menu over these saved keys; `fromLevel` as when a level sends the player back.
    void open(const Prefs& prefs = {}, bool fromLevel = false) {
        for (auto& [k, v] : prefs) eng::Prefs::setInt(k, v);
        GameManager::Instance().firstStart = !fromLevel;
        engine.loadSceneNow(kMenuScene);
        engine.frame();
        menu = engine.scene().findComponent<StartGame>();
        ASSERT_NE(menu, nullptr);
    }
    eng::GameObject* find(const std::string& path) {
        return testsupport::objectAt(engine.scene().findIncludingInactive("MenuScene"), path);
    }
    bool shown(const std::string& path) {
        eng::GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    // A mouse click on the middle of the object; what a pointer there hits is
    // what gets it, so a covered or slid-away button does not.
    void click(eng::GameObject* o) {
        ASSERT_NE(o, nullptr);
        auto* rt = o->getComponent<eng::RectTransform>();
        ASSERT_NE(rt, nullptr);
        const eng::Rect r = rt->screenRect();
        const eng::Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        engine.dispatchEvent(eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, true, c));
        engine.dispatchEvent(eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, false, c));
    }
    void click(const std::string& path) {
        SCOPED_TRACE(path);
        click(find(path));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    void key(SDL_Scancode k) {
        engine.dispatchEvent(eng::InputEvents::key(k, true));
        engine.frame();
        engine.dispatchEvent(eng::InputEvents::key(k, false));
        engine.frame();
    }
    void pad(SDL_GameControllerButton b) {
        engine.dispatchEvent(eng::InputEvents::padButton(0, b, true));
        engine.frame();
        engine.dispatchEvent(eng::InputEvents::padButton(0, b, false));
        engine.frame();
    }
    // Ends the video on screen the way `r` says and lets the facade pass it on.
    void endVideo(ShowResult r) {
        ASSERT_TRUE(video) << "no video is showing";
        auto done = std::move(video);
        video = nullptr;
        done(r);
        frames(2);
    }
    static constexpr const char* kWheel = "MenuCanvas/GetRewardVideoGUI";
    // Lets the reward wheel stop (at most about six seconds) and returns whether its buttons came.
    bool wheelStops() {
        for (int i = 0; i < 60 * 10 && !shown(std::string(kWheel) + "/Panel/BtnNo"); ++i) engine.frame();
        return shown(std::string(kWheel) + "/Panel/BtnNo");
    }
    // A returning player's menu opens under the reward wheel: let it stop and say no.
    void declineWheel() {
        ASSERT_TRUE(shown(kWheel));
        ASSERT_TRUE(wheelStops());
        click(std::string(kWheel) + "/Panel/BtnNo");
        frames(1);
        ASSERT_FALSE(shown(kWheel));
    }
    LevelButton* level(int n) {
        eng::GameObject* o = menu->levelButton(n);
        return o ? o->getComponent<LevelButton>() : nullptr;
    }
    float stripX() {
        return find("MenuCanvas/LevelSelectGUI/ButtonsGUI")->getComponent<eng::RectTransform>()->anchoredPosition().x;
    }
    MenuNavigator& navigator() { return *engine.scene().findComponent<MenuNavigator>(); }
    // A pointer could press it now (shown, on screen, not covered).
    bool pressable(eng::GameObject* o) { return o && navigator().canPress(*o); }
    static eng::Vec2 centre(const eng::GameObject* o) {
        const eng::Rect r = o->getComponent<eng::RectTransform>()->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    static std::string pictureOf(const eng::GameObject* o) {
        auto* img = o ? o->getComponent<eng::UiImage>() : nullptr;
        return img && img->sprite() ? img->sprite()->name : "";
    }
};

// The on-screen width of one page: the strip's scale times the page spacing.
constexpr float kPage = LevelSelectWorldView::kPageWidth * 1.1f;

} // namespace

TEST_F(MenuTest, AFreshInstallOpensOnTheMainMenuWithSoundOnAndNoCoins) {
    open();
    EXPECT_TRUE(shown("MenuCanvas/MenuGUI"));
    EXPECT_FALSE(shown("MenuCanvas/LevelSelectGUI"));
    EXPECT_FALSE(GameManager::Instance().firstStart);
    EXPECT_EQ(GameManager::Instance().coins, 0);
    EXPECT_EQ(find("MenuCanvas/MenuGUI/CoinPurse/CoinsText")->getComponent<eng::UiText>()->text(), "0");
    EXPECT_EQ(engine.service<eng::Audio>().volume(), 1.f);
    EXPECT_EQ(pictureOf(find("MenuCanvas/MenuGUI/SoundButton")), "ui_buttons/btn_sound_on");
    EXPECT_EQ(GameManager::Instance().loadingGUIMenu, find("MenuCanvas/LoadingGUI"));
    EXPECT_FALSE(shown("MenuCanvas/LoadingGUI"));
    EXPECT_TRUE(engine.scene().find("MenuController")->getComponent<eng::AudioSource>()->isPlaying());
}

TEST_F(MenuTest, TheCoinPurseShowsTheSavedCoinsAndFollowsThem) {
    open({{"COINS", 57}});
    EXPECT_EQ(GameManager::Instance().coins, 57);
    eng::UiText* purse = find("MenuCanvas/MenuGUI/CoinPurse/CoinsText")->getComponent<eng::UiText>();
    EXPECT_EQ(purse->text(), "57");
    GameManager::Instance().coins = 72;  // a reward paid while the menu is open
    frames(1);
    EXPECT_EQ(purse->text(), "72");
    click("MenuCanvas/MenuGUI/PlayButton");
    frames(1);
    EXPECT_EQ(find("MenuCanvas/LevelSelectGUI/CoinPurse/CoinsText")->getComponent<eng::UiText>()->text(), "72")
        << "the level select's purse catches up when it is shown";
}

TEST_F(MenuTest, TheSoundSwitchIsSavedAndActsOnTheWholeApp) {
    open({{"SOUND_ENABLED", 1}});
    EXPECT_EQ(engine.service<eng::Audio>().volume(), 0.f) << "a player who switched the sound off starts silent";
    EXPECT_EQ(pictureOf(find("MenuCanvas/MenuGUI/SoundButton")), "ui_buttons/btn_sound_off");

    click("MenuCanvas/MenuGUI/SoundButton");
    frames(1);
    EXPECT_EQ(eng::Prefs::getInt("SOUND_ENABLED", -1), 0);
    EXPECT_EQ(engine.service<eng::Audio>().volume(), 1.f);
    EXPECT_EQ(pictureOf(find("MenuCanvas/MenuGUI/SoundButton")), "ui_buttons/btn_sound_on");

    click("MenuCanvas/MenuGUI/SoundButton");
    frames(1);
    EXPECT_EQ(eng::Prefs::getInt("SOUND_ENABLED", -1), 1);
    EXPECT_EQ(engine.service<eng::Audio>().volume(), 0.f);

    // The setting outlives the scene: the next menu opens silent with the off picture.
    open({}, true);
    EXPECT_EQ(engine.service<eng::Audio>().volume(), 0.f);
    EXPECT_EQ(pictureOf(find("MenuCanvas/MenuGUI/SoundButton")), "ui_buttons/btn_sound_off");
}

TEST_F(MenuTest, PlayOpensTheLevelSelectAndBackReturnsToTheMainMenu) {
    open();
    click("MenuCanvas/MenuGUI/PlayButton");
    frames(1);
    EXPECT_TRUE(shown("MenuCanvas/LevelSelectGUI"));
    EXPECT_FALSE(pressable(find("MenuCanvas/MenuGUI/PlayButton"))) << "the level select covers the main menu";
    click("MenuCanvas/MenuGUI/PlayButton");  // lands on the level select's backdrop
    click("MenuCanvas/LevelSelectGUI/BackButton");
    frames(1);
    EXPECT_FALSE(shown("MenuCanvas/LevelSelectGUI"));
    EXPECT_TRUE(pressable(find("MenuCanvas/MenuGUI/PlayButton")));
}

TEST_F(MenuTest, ComingBackFromALevelOpensTheLevelSelect) {
    open({}, true);
    EXPECT_TRUE(shown("MenuCanvas/LevelSelectGUI"));
    EXPECT_TRUE(pressable(menu->levelButton(1)));
}

TEST_F(MenuTest, RateAndMoreGamesOpenTheStorePages) {
    open();
    click("MenuCanvas/MenuGUI/RateButton");
    click("MenuCanvas/MenuGUI/MoreButton");
    const API& ads = *API::Ins();
    ASSERT_EQ(engine.openedURLs().size(), 2u);
    EXPECT_EQ(engine.openedURLs()[0], ads.URL_STORE_APP + ads.PackageIdentifier);
    EXPECT_EQ(engine.openedURLs()[1], ads.URL_MORE_ANDROID);
}

TEST_F(MenuTest, EachLevelShowsItsLockNumberCastleAndStarsFromTheSavedKeys) {
    struct Case {
        int level;
        int unlocked;  // UNLOCKED_LEVELS + level; -1: absent
        int stars;     // STARS + level; -1: absent
        bool locked;
        bool number;   // the number text shows
        bool castle;
        const char* starsPicture;  // "" when the stars are hidden
    };
    const Case cases[] = {
        {1, -1, -1, false, true, false, ""},                          // always open
        {6, 1, 2, false, true, false, "ui_icons/level_stars_2"},
        {2, 1, 3, false, true, false, "ui_icons/level_stars_3"},
        {3, 1, 0, false, true, false, ""},                            // open, not finished yet
        {4, 0, -1, true, false, false, ""},                           // a key of 0 is no unlock
        {5, -1, 2, true, false, false, ""},                           // stars without the unlock show nothing
        {10, 1, 1, false, false, true, "ui_icons/level_stars_1"},     // castle levels trade the number for the castle
        {20, -1, -1, true, false, false, ""},                         // a locked castle shows only the lock
        {140, 1, -1, false, false, true, ""},
        {141, 1, 3, false, true, false, "ui_icons/level_stars_3"},
        {145, 1, 1, false, true, false, "ui_icons/level_stars_1"},
    };
    Prefs prefs;
    for (const Case& c : cases) {
        if (c.unlocked >= 0) prefs[StaticStrings::levelKey("UNLOCKED_LEVELS", c.level)] = c.unlocked;
        if (c.stars >= 0) prefs[StaticStrings::levelKey("STARS", c.level)] = c.stars;
    }
    open(prefs, true);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelButton* b = level(c.level);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->level(), c.level);
        EXPECT_EQ(b->locked(), c.locked);
        EXPECT_EQ(pictureOf(&b->gameObject()), c.locked ? "ui_icons/level_button_locked" : "ui_icons/level_button");
        EXPECT_EQ(b->textObject->activeSelf(), c.number);
        EXPECT_EQ(b->textObject->getComponent<eng::UiText>()->text(), c.locked ? "1" : std::to_string(c.level))
            << "only an open level writes its number";
        EXPECT_EQ(b->castleImage->activeSelf(), c.castle);
        EXPECT_EQ(b->stars->gameObject().activeSelf(), *c.starsPicture != 0);
        if (*c.starsPicture) {
            EXPECT_EQ(pictureOf(&b->stars->gameObject()), c.starsPicture);
        }
    }
}

TEST_F(MenuTest, UnlockingEveryLevelOpensTheLockedOnes) {
    // The switch is a build setting; the rule it feeds is the same the buttons use.
    EXPECT_TRUE(LevelButton::isPlayable(1, 0, false));
    EXPECT_FALSE(LevelButton::isPlayable(2, 0, false));
    EXPECT_TRUE(LevelButton::isPlayable(2, 0, true));
    EXPECT_TRUE(LevelButton::isPlayable(145, 0, true));
    EXPECT_TRUE(LevelButton::isPlayable(77, 1, false));
    open({}, true);
    EXPECT_EQ(level(2)->locked(), !StaticStrings::UnlockAllLevels);
}

TEST_F(MenuTest, EightPagesOfTwentyWithFiveOnTheLastAndArrowsOnlyWhereThereIsAPage) {
    open({}, true);
    ASSERT_EQ(menu->pages().size(), 8u);
    for (size_t p = 0; p < menu->pages().size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        auto* view = menu->pages()[p]->getComponent<LevelSelectWorldView>();
        EXPECT_EQ(view->index(), static_cast<int>(p));
        EXPECT_EQ(menu->pages()[p]->getComponent<eng::RectTransform>()->anchoredPosition().x, 800.f * p);
        EXPECT_EQ(pictureOf(&view->BackgroundObject->gameObject()), "ui_pages/page_" + std::to_string(p));
        const size_t expected = p == 7 ? 5 : 20;
        ASSERT_EQ(view->buttons().size(), expected);
        for (size_t i = 0; i < expected; ++i) {
            auto* b = view->buttons()[i]->getComponent<LevelButton>();
            EXPECT_EQ(b->level(), static_cast<int>(20 * p + 1 + i));
            const eng::Vec2 at = view->buttons()[i]->getComponent<eng::RectTransform>()->anchoredPosition();
            EXPECT_EQ(at.x, -170.f + 85.f * static_cast<float>(i % 5));
            EXPECT_EQ(at.y, 127.5f - 85.f * static_cast<float>(i / 5));
        }
        EXPECT_EQ(view->prevButton->activeSelf(), p != 0);
        EXPECT_EQ(view->nextButton->activeSelf(), p != 7);
    }
    EXPECT_EQ(menu->levelButton(146), nullptr);
}

TEST_F(MenuTest, TheLevelSelectOpensOnThePageOfTheHighestUnlockedLevel) {
    // Past the last level (a damaged or hand-made save) it is the last page.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0},  {1, 0},   {2, 0},   {20, 0},
                                         {21, 1}, {40, 1}, {41, 2}, {145, 7}, {300, 7}};
    for (auto& [maxUnlocked, page] : cases) {
        SCOPED_TRACE("MAX_UNLOCKED_LVL " + std::to_string(maxUnlocked));
        if (maxUnlocked < 0)
            eng::Prefs::deleteKey("MAX_UNLOCKED_LVL");
        else
            eng::Prefs::setInt("MAX_UNLOCKED_LVL", maxUnlocked);
        open({}, true);
        if (maxUnlocked >= 2) declineWheel();
        EXPECT_FLOAT_EQ(stripX(), -kPage * static_cast<float>(page));
        // The page in view is the one whose buttons a player can press.
        EXPECT_TRUE(pressable(menu->levelButton(20 * page + 1)));
        if (page > 0) {
            EXPECT_FALSE(pressable(menu->levelButton(20 * page)));
        }
        if (page < 7) {
            EXPECT_FALSE(pressable(menu->levelButton(20 * page + 21)));
        }
    }
}

TEST_F(MenuTest, TheArrowsSlideOnePageAndIgnoreAPressDuringTheSlide) {
    GameManager& gm = GameManager::Instance();
    gm.canSlideWorlds = false;  // a level was chosen in the middle of a slide
    open({}, true);
    EXPECT_TRUE(gm.canSlideWorlds) << "a new menu starts with the strip free";
    eng::GameObject* next0 = menu->pages()[0]->getComponent<LevelSelectWorldView>()->nextButton;
    click(next0);
    EXPECT_FALSE(gm.canSlideWorlds);
    frames(5);
    const float midway = stripX();
    EXPECT_LT(midway, 0.f);
    EXPECT_GT(midway, -kPage);
    click(menu->pages()[1]->getComponent<LevelSelectWorldView>()->nextButton);  // wherever it is now
    click(next0);
    frames(30);  // well past 0.4 s
    EXPECT_FLOAT_EQ(stripX(), -kPage);
    EXPECT_TRUE(gm.canSlideWorlds);
    EXPECT_TRUE(pressable(menu->levelButton(21)));
    EXPECT_FALSE(pressable(menu->levelButton(1)));

    click(menu->pages()[1]->getComponent<LevelSelectWorldView>()->prevButton);
    frames(30);
    EXPECT_FLOAT_EQ(stripX(), 0.f);
    EXPECT_TRUE(pressable(menu->levelButton(1)));
}

TEST_F(MenuTest, AnOpenLevelStartsBehindItsWorldsLoadingScreen) {
    open({{"UNLOCKED_LEVELS21", 1}, {"MAX_UNLOCKED_LVL", 21}}, true);
    declineWheel();
    eng::AudioSource* music = engine.scene().find("MenuController")->getComponent<eng::AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    click(menu->levelButton(21));
    // The press is handled at once; the game scene replaces the menu at the end of the frame.
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 21);
    EXPECT_FALSE(music->isPlaying());
    ASSERT_TRUE(shown("MenuCanvas/LoadingGUI"));
    EXPECT_EQ(pictureOf(find("MenuCanvas/LoadingGUI")), "loading/loading_2/loading_2");
    EXPECT_EQ(find("MenuCanvas/LoadingGUI/Plate/Text")->getComponent<eng::UiText>()->text(), "Loading...");
    testsupport::LogCapture log;
    frames(1);
    EXPECT_EQ(engine.scene().name(), kGameScene);
}

TEST_F(MenuTest, ALockedLevelDoesNothing) {
    open({}, true);
    GameManager::Instance().CurrentLevel = 1;
    click(menu->levelButton(2));
    frames(2);
    EXPECT_EQ(engine.scene().name(), kMenuScene);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
    EXPECT_FALSE(shown("MenuCanvas/LoadingGUI"));
}

TEST_F(MenuTest, LevelOneLoadsTheGameScene) {
    open({}, true);
    click(menu->levelButton(1));
    frames(2);
    EXPECT_EQ(engine.scene().name(), kGameScene);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
    EXPECT_NE(GameManager::Instance().player, nullptr) << "the level was built";
}

TEST_F(MenuTest, ALevelWithoutAMapComesBackToTheLevelSelectOnce) {
    // Every level has its map; a maker's missing or unreadable one is played by
    // pointing the level builder at a file that is not there.
    open({{"UNLOCKED_LEVELS144", 1}}, true);
    testsupport::TempDir dir("menu-no-map");
    MapLoader::mapFileOverride = dir / "level144.tmx";
    testsupport::LogCapture log;
    click(menu->levelButton(144));
    int switches = 0;
    std::string last = engine.scene().name();
    for (int i = 0; i < 20; ++i) {
        engine.frame();
        if (engine.scene().name() != last) ++switches, last = engine.scene().name();
    }
    MapLoader::mapFileOverride.clear();
    EXPECT_EQ(switches, 2) << "menu -> game -> menu, and no more";
    EXPECT_TRUE(log.contains("level144"));
    menu = engine.scene().findComponent<StartGame>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(shown("MenuCanvas/LevelSelectGUI"));
    EXPECT_FALSE(shown("MenuCanvas/LoadingGUI"));
}

TEST_F(MenuTest, KeysAndPadMoveTheHighlightAndPressTheButtons) {
    open({{"MAX_UNLOCKED_LVL", 3}, {"UNLOCKED_LEVELS2", 1}, {"UNLOCKED_LEVELS3", 1}});
    declineWheel();
    eng::GameObject* highlight = find("MenuCanvas/Highlight");
    frames(2);
    EXPECT_EQ(navigator().focused(), nullptr);
    EXPECT_FALSE(highlight->activeSelf()) << "nothing is highlighted until a key asks";

    key(SDL_SCANCODE_DOWN);  // the first key only shows where the highlight is
    EXPECT_EQ(navigator().focused(), find("MenuCanvas/MenuGUI/PlayButton"));
    EXPECT_TRUE(highlight->activeSelf());
    // The highlight surrounds the focused button.
    const eng::Rect h = highlight->getComponent<eng::RectTransform>()->screenRect();
    const eng::Rect b = find("MenuCanvas/MenuGUI/PlayButton")->getComponent<eng::RectTransform>()->screenRect();
    EXPECT_LT(h.x, b.x);
    EXPECT_LT(h.y, b.y);
    EXPECT_GT(h.x + h.w, b.x + b.w);
    EXPECT_GT(h.y + h.h, b.y + b.h);

    struct Step {
        const char* what;
        std::function<void()> act;
        std::string focused;  // path, or "level N"
    };
    const Step steps[] = {
        {"down", [&] { key(SDL_SCANCODE_DOWN); }, "MenuCanvas/MenuGUI/RateButton"},
        {"left", [&] { key(SDL_SCANCODE_LEFT); }, "MenuCanvas/MenuGUI/SoundButton"},
        {"left", [&] { key(SDL_SCANCODE_LEFT); }, "MenuCanvas/MenuGUI/PlayerButton"},
        {"left at the edge", [&] { key(SDL_SCANCODE_LEFT); }, "MenuCanvas/MenuGUI/PlayerButton"},
        {"pad right", [&] { pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }, "MenuCanvas/MenuGUI/SoundButton"},
        {"pad right", [&] { pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }, "MenuCanvas/MenuGUI/RateButton"},
        {"up", [&] { key(SDL_SCANCODE_UP); }, "MenuCanvas/MenuGUI/PlayButton"},
        // Play opens the level select; the main menu's buttons are covered, and
        // the next key starts on the level to go on with.
        {"enter", [&] { key(SDL_SCANCODE_RETURN); }, ""},
        {"down", [&] { key(SDL_SCANCODE_DOWN); }, "level 3"},
        {"right", [&] { key(SDL_SCANCODE_RIGHT); }, "level 4"},
        {"down", [&] { key(SDL_SCANCODE_DOWN); }, "level 9"},
        {"pad left", [&] { pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT); }, "level 8"},
        {"escape", [&] { key(SDL_SCANCODE_ESCAPE); }, ""},
        {"pad down", [&] { pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }, "MenuCanvas/MenuGUI/PlayButton"},
        {"pad a", [&] { pad(SDL_CONTROLLER_BUTTON_A); }, ""},
        {"pad b", [&] { pad(SDL_CONTROLLER_BUTTON_B); }, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        eng::GameObject* want = s.focused.empty()              ? nullptr
                                : s.focused.rfind("level ", 0) == 0 ? menu->levelButton(std::stoi(s.focused.substr(6)))
                                                                    : find(s.focused);
        EXPECT_EQ(navigator().focused(), want);
    }
    EXPECT_FALSE(shown("MenuCanvas/LevelSelectGUI")) << "pad B went back to the main menu";

    // A click puts the highlight away.
    key(SDL_SCANCODE_DOWN);
    ASSERT_NE(navigator().focused(), nullptr);
    click("MenuCanvas/MenuGUI/SoundButton");
    frames(1);
    EXPECT_EQ(navigator().focused(), nullptr);
    EXPECT_FALSE(highlight->activeSelf());
}

TEST_F(MenuTest, EnterOnAFocusedLevelStartsItAndOnALockedOneDoesNothing) {
    open({{"MAX_UNLOCKED_LVL", 2}, {"UNLOCKED_LEVELS2", 1}}, true);
    declineWheel();
    key(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(navigator().focused(), menu->levelButton(2));
    key(SDL_SCANCODE_RIGHT);
    key(SDL_SCANCODE_RETURN);  // level 3 is locked
    EXPECT_EQ(engine.scene().name(), kMenuScene);
    key(SDL_SCANCODE_LEFT);
    key(SDL_SCANCODE_LEFT);
    // Alt+Enter switches the full screen and presses nothing.
    engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_LALT, true));
    key(SDL_SCANCODE_RETURN);
    engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_LALT, false));
    EXPECT_EQ(engine.scene().name(), kMenuScene);
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(engine.scene().name(), kGameScene);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
}

TEST_F(MenuTest, TheArrowKeysReachThePageArrowsAndFollowTheSlide) {
    open({}, true);
    key(SDL_SCANCODE_DOWN);  // level 1
    for (int i = 0; i < 5; ++i) key(SDL_SCANCODE_RIGHT);
    eng::GameObject* next0 = menu->pages()[0]->getComponent<LevelSelectWorldView>()->nextButton;
    ASSERT_EQ(navigator().focused(), next0);
    key(SDL_SCANCODE_RETURN);
    frames(30);
    EXPECT_FLOAT_EQ(stripX(), -kPage);
    // The pressed arrow slid away; the highlight picks up nearest to where it was.
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(navigator().focused(), menu->pages()[1]->getComponent<LevelSelectWorldView>()->nextButton);
}

TEST_F(MenuTest, TheTwinklesStartHiddenThenPlayOutOfStep) {
    open();
    std::vector<MenuEffect*> effects = engine.scene().findComponents<MenuEffect>();
    ASSERT_GE(effects.size(), 2u);
    // Right after the menu starts none has had its moment yet (each waits up to 1 s).
    int hidden = 0;
    for (MenuEffect* e : effects) hidden += e->gameObject().getComponent<eng::UiImage>()->enabled() ? 0 : 1;
    EXPECT_GT(hidden, 0);
    frames(70);
    std::vector<float> speeds;
    for (MenuEffect* e : effects) {
        EXPECT_TRUE(e->gameObject().getComponent<eng::UiImage>()->enabled());
        auto* anim = e->gameObject().getComponent<eng::SpriteAnimator>();
        EXPECT_EQ(anim->currentState(), "Menu_Effect");
        EXPECT_GE(anim->speed(), 0.1f);
        EXPECT_LE(anim->speed(), 0.3f);
        speeds.push_back(anim->speed());
        EXPECT_EQ(pictureOf(&e->gameObject()).rfind("ui_icons/twinkle_", 0), 0u) << "frames go to the image";
    }
    EXPECT_NE(speeds.front(), speeds.back());
}

// ---- the store, free coins, the character choice, the dialogs and the reward wheel ----

namespace {
const char* const kStore = "MenuCanvas/StoreGUI";
const char* const kCoinVideo = "MenuCanvas/GetCoinVideoGUI";
const char* const kPlayer = "MenuCanvas/PlayerGUI";
} // namespace

TEST_F(MenuTest, TheStoreOpensFromTheMenuSellsOnlyTheVideoAndClosesBack) {
    open({{"COINS", 1000}});
    click("MenuCanvas/MenuGUI/StoreButton");
    frames(1);
    ASSERT_TRUE(shown(kStore));
    EXPECT_EQ(find(std::string(kStore) + "/Panel/CoinsLine/Coins")->getComponent<eng::UiText>()->text(), "Coins: 1000");
    EXPECT_FALSE(pressable(find("MenuCanvas/MenuGUI/PlayButton"))) << "the store covers the main menu";
    // No level runs here: the four items take no coins and make no toast.
    for (const char* item : {"Strawberry", "Lollipop", "Shield", "ShowHiddenBlocks"}) {
        SCOPED_TRACE(item);
        const std::string path = std::string(kStore) + "/Panel/" + item;
        EXPECT_FALSE(find(path)->getComponent<eng::UiButton>()->interactable());
        click(path);
        frames(1);
        EXPECT_EQ(GameManager::Instance().coins, 1000);
        EXPECT_EQ(eng::Prefs::getInt("COINS", -1), 1000);
    }
    EXPECT_TRUE(engine.scene().findComponents<ToastController>().empty());
    // The video's coins are paid anywhere, on a video watched to the end only.
    const std::string videoCard = std::string(kStore) + "/Panel/WatchVideoCoins";
    click(videoCard);
    endVideo(ShowResult::Skipped);
    EXPECT_EQ(GameManager::Instance().coins, 1000);
    click(videoCard);
    endVideo(ShowResult::Finished);
    EXPECT_EQ(GameManager::Instance().coins, 1015);
    EXPECT_EQ(eng::Prefs::getInt("COINS", -1), 1015);

    click(std::string(kStore) + "/Panel/CloseButton");
    frames(1);
    EXPECT_FALSE(shown(kStore));
    EXPECT_TRUE(pressable(find("MenuCanvas/MenuGUI/PlayButton")));
    EXPECT_EQ(find("MenuCanvas/MenuGUI/CoinPurse/CoinsText")->getComponent<eng::UiText>()->text(), "1015");
}

TEST_F(MenuTest, FreeCoinsArePaidForAWatchedVideoOnly) {
    struct Case {
        ShowResult result;
        bool paid;
    };
    const Case cases[] = {{ShowResult::Finished, true}, {ShowResult::Skipped, false}, {ShowResult::Failed, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        open({{"COINS", 5}});
        click("MenuCanvas/MenuGUI/FreeCoinsButton");
        frames(1);
        ASSERT_TRUE(shown(kCoinVideo));
        auto* popup = find(kCoinVideo)->getComponent<PopupGetCoinVideo>();
        ASSERT_NE(popup, nullptr);
        const int reward = popup->CoinReward;
        EXPECT_GT(reward, 0);
        EXPECT_EQ(find(std::string(kCoinVideo) + "/Panel/Reward/Coins")->getComponent<eng::UiText>()->text(),
                  "+" + std::to_string(reward));
        click(std::string(kCoinVideo) + "/Panel/BtnYes");
        endVideo(c.result);
        EXPECT_EQ(GameManager::Instance().coins, c.paid ? 5 + reward : 5);
        EXPECT_EQ(eng::Prefs::getInt("COINS", -1), c.paid ? 5 + reward : 5);
        EXPECT_EQ(shown(kCoinVideo), !c.paid) << "a video cut short leaves the offer open";
        eng::Prefs::setInt("COINS", 5);
    }
    // The reward is the scene object's own; "no" closes the offer without a video.
    open({{"COINS", 5}});
    click("MenuCanvas/MenuGUI/FreeCoinsButton");
    find(kCoinVideo)->getComponent<PopupGetCoinVideo>()->CoinReward = 77;
    click(std::string(kCoinVideo) + "/Panel/BtnYes");
    endVideo(ShowResult::Finished);
    EXPECT_EQ(GameManager::Instance().coins, 82);
    click("MenuCanvas/MenuGUI/FreeCoinsButton");
    click(std::string(kCoinVideo) + "/Panel/BtnNo");
    frames(1);
    EXPECT_FALSE(shown(kCoinVideo));
    EXPECT_FALSE(video);
}

TEST_F(MenuTest, TheChosenCharacterIsMarkedSavedAndBuiltByTheNextLevel) {
    // What the popup marks for a saved choice: absent is character 2; a value
    // out of range leaves the layout's pictures alone.
    struct Case {
        int saved;  // -1: absent
        int marked;
    };
    const Case cases[] = {{-1, 2}, {1, 1}, {3, 3}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        if (c.saved < 0)
            eng::Prefs::deleteKey("IdPlayer");
        else
            eng::Prefs::setInt("IdPlayer", c.saved);
        open();
        click("MenuCanvas/MenuGUI/PlayerButton");
        frames(1);
        ASSERT_TRUE(shown(kPlayer));
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            eng::GameObject* b = find(std::string(kPlayer) + "/Panel/BtnPlayer" + std::to_string(k));
            EXPECT_EQ(pictureOf(b), k == c.marked ? "ui_buttons/button_gold" : "ui_buttons/button_blue");
            if (k == c.marked) {
                EXPECT_EQ(find(std::string(kPlayer) + "/Panel/Eff")->getComponent<eng::RectTransform>()->anchoredPosition(),
                          b->getComponent<eng::RectTransform>()->anchoredPosition());
            }
        }
    }
    eng::Prefs::deleteKey("IdPlayer");
    open();
    click("MenuCanvas/MenuGUI/PlayerButton");
    click(std::string(kPlayer) + "/Panel/BtnPlayer3");
    frames(1);
    EXPECT_EQ(eng::Prefs::getInt("IdPlayer", -1), 3);
    EXPECT_EQ(pictureOf(find(std::string(kPlayer) + "/Panel/BtnPlayer3")), "ui_buttons/button_gold");
    EXPECT_EQ(pictureOf(find(std::string(kPlayer) + "/Panel/BtnPlayer2")), "ui_buttons/button_blue");
    click(std::string(kPlayer) + "/Panel/CloseButton");
    frames(1);
    EXPECT_FALSE(shown(kPlayer));
    click("MenuCanvas/MenuGUI/PlayerButton");
    frames(1);
    EXPECT_EQ(pictureOf(find(std::string(kPlayer) + "/Panel/BtnPlayer3")), "ui_buttons/button_gold") << "reopened";
    click(std::string(kPlayer) + "/Panel/CloseButton");

    // The next level builds character 3.
    click("MenuCanvas/MenuGUI/PlayButton");
    click(menu->levelButton(1));
    frames(2);
    ASSERT_EQ(engine.scene().name(), kGameScene);
    auto* loader = engine.scene().findComponent<MapLoader>();
    ASSERT_NE(loader, nullptr);
    std::string made;
    for (auto& o : loader->created())
        if (o.layer == "player") made = o.templateName;
    EXPECT_EQ(made, "player3");
}

// The dialog layer: one for the whole run, kept across every load.
struct DialogLayerTest : MenuTest {
    eng::GameObject* layer() { return DialogGUIController::instance ? &DialogGUIController::instance->gameObject() : nullptr; }
    eng::GameObject* inLayer(const std::string& path) { return testsupport::objectAt(layer(), path); }
    size_t layers() { return engine.scene().findComponents<DialogGUIController>().size(); }
    // Objects of that name anywhere in the scene, shown or not.
    int named(const std::string& name) {
        int n = 0;
        engine.scene().forEachObject([&](eng::GameObject& o) { n += o.name() == name; });
        return n;
    }
    // Level 1 from the level select, as a player starts it.
    // The level's first moments pass under the loading overlay, as a player sees them.
    GameMenusController* playLevelOne() {
        click(menu->levelButton(1));
        frames(2);
        EXPECT_EQ(engine.scene().name(), kGameScene);
        auto* menus = engine.scene().findComponent<GameMenusController>();
        for (int i = 0; i < 60 && menus && menus->screenShown() == "loading"; ++i) frames(1);
        return menus;
    }
};

TEST_F(DialogLayerTest, TheCookieDialogIsPutAwayByEveryMenuStartAndTheRateDialogWaitsForALevel) {
    for (bool fromLevel : {false, true}) {
        SCOPED_TRACE(fromLevel);
        open({}, fromLevel);
        ASSERT_NE(layer(), nullptr);
        EXPECT_TRUE(layer()->activeInHierarchy());
        EXPECT_FALSE(inLayer("CookiesGUI")->activeInHierarchy());
        EXPECT_FALSE(inLayer("RateGUI")->activeInHierarchy());
    }
    // Its buttons still close it should a layout show it.
    inLayer("CookiesGUI")->setActive(true);
    frames(1);
    click(inLayer("CookiesGUI/Panel/ReadMoreButton"));
    EXPECT_FALSE(inLayer("CookiesGUI")->activeInHierarchy());
    EXPECT_TRUE(engine.openedURLs().empty());
}

TEST_F(DialogLayerTest, MenuToLevelToMenuKeepsOneLayerAndTheMenuActsOnIt) {
    open({}, true);
    ASSERT_NE(layer(), nullptr);
    eng::GameObject* first = layer();
    EXPECT_EQ(menu->DialogGUI, first);
    GameMenusController* menus = playLevelOne();
    ASSERT_NE(menus, nullptr);
    EXPECT_EQ(layer(), first);
    EXPECT_EQ(layers(), 1u);
    EXPECT_EQ(first->parent(), nullptr) << "the layer travels as a root of its own";
    EXPECT_FALSE(inLayer("CookiesGUI")->activeSelf());
    // Something shows the cookie dialog during the level; the next menu start puts it away again.
    inLayer("CookiesGUI")->setActive(true);

    menus->GoToMenu();
    for (int i = 0; i < 600 && engine.scene().name() != kMenuScene; ++i) engine.frame();
    ASSERT_EQ(engine.scene().name(), kMenuScene);
    frames(1);  // the menu's own copy of the layer is gone by the end of its first frame
    menu = engine.scene().findComponent<StartGame>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(layer(), first);
    EXPECT_EQ(layers(), 1u);
    EXPECT_EQ(named("DialogGUI"), 1) << "the menu's own copy of the layer destroyed itself";
    EXPECT_EQ(menu->DialogGUI, first);
    EXPECT_EQ(menu->CookiesGUI, inLayer("CookiesGUI"));
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_FALSE(inLayer("CookiesGUI")->activeSelf());
    EXPECT_FALSE(inLayer("RateGUI")->activeSelf());

    // The layer's own keys: Escape closes its dialog and leaves the level select where it is.
    ASSERT_TRUE(shown("MenuCanvas/LevelSelectGUI"));
    inLayer("CookiesGUI")->setActive(true);
    frames(1);
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(inLayer("CookiesGUI")->activeSelf());
    EXPECT_TRUE(shown("MenuCanvas/LevelSelectGUI"));
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(shown("MenuCanvas/LevelSelectGUI")) << "the next Escape is the menu's again";
}

TEST_F(DialogLayerTest, TheLevelCompleteScreenOffersTheRateDialogOfTheLayer) {
    struct Case {
        const char* button;
        int wasDone;
        bool opensStore;
    };
    const Case cases[] = {{"OkButton", 1, true}, {"LaterButton", 0, false}, {"NeverButton", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        open({{"RATE_WAS_DONE", 0}, {"RATE_DIALOG_SHOW_COUNT", 2}}, true);
        const size_t urls = engine.openedURLs().size();
        GameMenusController* menus = playLevelOne();
        ASSERT_NE(menus, nullptr);
        ASSERT_FALSE(inLayer("RateGUI")->activeSelf());
        menus->LevelFinishShow2(false);
        menus->EnableLevelFinishButtons();  // the end of the score count-up: the third level, so it comes
        EXPECT_TRUE(inLayer("RateGUI")->activeSelf());
        EXPECT_FALSE(menus->RateGUI && menus->RateGUI->activeSelf()) << "the scene's own copy stays away";
        EXPECT_EQ(menus->screenShown(), "rate");
        frames(1);
        // With LEAPLANDS_SCREENS_DIR set, the dialog over the level-complete screen as a player sees it.
        if (const char* dir = std::getenv("LEAPLANDS_SCREENS_DIR"); dir && *dir && c.opensStore) {
            EXPECT_TRUE(engine.service<eng::Graphics>().screenshot(std::string(dir) + "/rate_dialog_from_menu.png"));
        }
        click(inLayer("RateGUI/Panel/" + std::string(c.button)));
        EXPECT_FALSE(inLayer("RateGUI")->activeSelf());
        EXPECT_EQ(menus->screenShown(), "levelComplete");
        EXPECT_EQ(eng::Prefs::getInt("RATE_WAS_DONE"), c.wasDone);
        EXPECT_EQ(eng::Prefs::getInt("RATE_DIALOG_SHOW_COUNT"), 0);
        EXPECT_EQ(engine.openedURLs().size() > urls, c.opensStore);
    }
    EXPECT_EQ(layers(), 1u);
}

// A keyboard player's rate dialog over the level-complete screen opens with the
// layer's highlight on OK; Escape is its "Later", and the highlight goes on to the
// screen below, on Next.
TEST_F(DialogLayerTest, TheLayersRateDialogOpensOnItsFirstButtonForAKeyboardPlayer) {
    open({{"RATE_WAS_DONE", 0}, {"RATE_DIALOG_SHOW_COUNT", 2}}, true);
    GameMenusController* menus = playLevelOne();
    ASSERT_NE(menus, nullptr);
    key(SDL_SCANCODE_RIGHT);  // played on the keyboard since the click that started it
    auto* layerKeys = layer()->getComponent<MenuNavigator>();
    ASSERT_NE(layerKeys, nullptr);
    EXPECT_EQ(layerKeys->focused(), nullptr);
    menus->LevelFinishShow2(false);
    menus->EnableLevelFinishButtons();
    ASSERT_EQ(menus->screenShown(), "rate");
    frames(1);
    EXPECT_EQ(layerKeys->focused(), inLayer("RateGUI/Panel/OkButton"));
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(layerKeys->focused(), inLayer("RateGUI/Panel/LaterButton"));
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(inLayer("RateGUI")->activeSelf());
    EXPECT_EQ(eng::Prefs::getInt("RATE_WAS_DONE"), 0);
    EXPECT_EQ(menus->screenShown(), "levelComplete");
    eng::GameObject* next = menus->levelCompleteNextLevelButton;
    ASSERT_NE(next, nullptr);
    auto* screenKeys = menus->LevelFinishGUI->getComponent<MenuNavigator>();
    ASSERT_NE(screenKeys, nullptr);
    EXPECT_EQ(screenKeys->focused(), next);
}

TEST_F(MenuTest, TheRewardWheelGreetsAPlayerWhoFinishedALevel) {
    struct Case {
        int maxUnlocked;  // -1: absent
        bool fromLevel;
        bool wheel;
    };
    const Case cases[] = {{-1, false, false}, {1, false, false}, {1, true, false}, {2, false, true}, {27, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxUnlocked);
        if (c.maxUnlocked < 0)
            eng::Prefs::deleteKey("MAX_UNLOCKED_LVL");
        else
            eng::Prefs::setInt("MAX_UNLOCKED_LVL", c.maxUnlocked);
        open({}, c.fromLevel);
        EXPECT_EQ(shown(kWheel), c.wheel);
    }
    // It spins with its buttons away and no way out; stopped, a watched video claims the slot.
    open({{"COINS", 40}, {"MAX_UNLOCKED_LVL", 5}});
    auto* wheel = find(kWheel)->getComponent<GetVideoRewardStart>();
    EXPECT_TRUE(wheel->spinning());
    EXPECT_FALSE(shown(std::string(kWheel) + "/Panel/BtnClaim"));
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(shown(kWheel));
    EXPECT_FALSE(pressable(find("MenuCanvas/MenuGUI/PlayButton"))) << "the wheel covers the menu";
    ASSERT_TRUE(wheelStops());
    const int slot = wheel->slot();
    const float markerX = find(std::string(kWheel) + "/Panel/Marker")->getComponent<eng::RectTransform>()->anchoredPosition().x;
    EXPECT_FLOAT_EQ(markerX, find(std::string(kWheel) + "/Panel/Slot" + std::to_string(slot))
                                 ->getComponent<eng::RectTransform>()->anchoredPosition().x)
        << "the marker rests on the slot it pays";
    click(std::string(kWheel) + "/Panel/BtnClaim");
    endVideo(ShowResult::Finished);
    EXPECT_FALSE(shown(kWheel));
    const int coins[] = {140, 190, 240, 40, 40};
    EXPECT_EQ(GameManager::Instance().coins, coins[slot]);
    EXPECT_EQ(eng::Prefs::getInt("GrowEgg", 0), slot == 3 ? 1 : 0);
    EXPECT_EQ(eng::Prefs::getInt("BulletEgg", 0), slot == 4 ? 1 : 0);
}

namespace {
// Every button the arrow keys reach from where the first key puts the highlight,
// found by walking each arrow from each button reached (a click between walks
// puts the highlight away, so each walk starts over from the first key).
struct ArrowWalk {
    MenuTest& t;
    std::set<eng::GameObject*> reached;

    void restart(const std::vector<SDL_Scancode>& path) {
        t.engine.dispatchEvent(eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, true, {2, 2}));
        t.engine.dispatchEvent(eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, false, {2, 2}));
        t.frames(1);
        t.key(SDL_SCANCODE_DOWN);
        for (SDL_Scancode k : path) t.key(k);
    }
    std::set<eng::GameObject*> run() {
        const SDL_Scancode arrows[] = {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT};
        std::vector<std::vector<SDL_Scancode>> todo{{}};
        restart({});
        if (eng::GameObject* first = t.navigator().focused()) reached.insert(first);
        while (!todo.empty()) {
            const std::vector<SDL_Scancode> path = todo.back();
            todo.pop_back();
            for (SDL_Scancode k : arrows) {
                restart(path);
                t.key(k);
                eng::GameObject* at = t.navigator().focused();
                if (at && reached.insert(at).second) {
                    auto next = path;
                    next.push_back(k);
                    todo.push_back(next);
                }
            }
        }
        return reached;
    }
};
} // namespace

TEST_F(MenuTest, TheArrowsReachEveryButtonOfEachPanelAndEscapeClosesIt) {
    struct Case {
        const char* opener;  // on the main menu
        const char* panel;
        std::vector<std::string> buttons;  // below the panel
    };
    const Case cases[] = {
        {"StoreButton", kStore, {"Panel/WatchVideoCoins", "Panel/CloseButton"}},  // the dimmed cards are skipped
        {"PlayerButton", kPlayer, {"Panel/BtnPlayer1", "Panel/BtnPlayer2", "Panel/BtnPlayer3", "Panel/CloseButton"}},
        {"FreeCoinsButton", kCoinVideo, {"Panel/BtnYes", "Panel/BtnNo"}},
    };
    open();
    std::set<eng::GameObject*> menuButtons = ArrowWalk{*this}.run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        eng::GameObject* opener = find(std::string("MenuCanvas/MenuGUI/") + c.opener);
        EXPECT_TRUE(menuButtons.count(opener)) << "the main menu's arrows reach " << c.opener;
        // Walk to the opener and press Enter on it.
        ArrowWalk walk{*this};
        walk.restart({});
        for (int guard = 0; navigator().focused() != opener && guard < 8; ++guard)
            key(centre(opener).x < centre(navigator().focused()).x ? SDL_SCANCODE_LEFT
                : centre(opener).x > centre(navigator().focused()).x ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_DOWN);
        ASSERT_EQ(navigator().focused(), opener);
        key(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(shown(c.panel));
        std::set<eng::GameObject*> want;
        for (const std::string& b : c.buttons) want.insert(find(std::string(c.panel) + "/" + b));
        EXPECT_EQ(ArrowWalk{*this}.run(), want);
        key(SDL_SCANCODE_ESCAPE);
        EXPECT_FALSE(shown(c.panel)) << "Escape closes the panel on top";
        EXPECT_TRUE(shown("MenuCanvas/MenuGUI"));
    }
    // Enter on a character chooses it.
    eng::Prefs::setInt("IdPlayer", 2);
    click("MenuCanvas/MenuGUI/PlayerButton");
    frames(1);
    ArrowWalk{*this}.restart({});
    for (int guard = 0; navigator().focused() && navigator().focused()->name() != "BtnPlayer3" && guard < 4; ++guard)
        key(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(navigator().focused(), find(std::string(kPlayer) + "/Panel/BtnPlayer3"));
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(eng::Prefs::getInt("IdPlayer", -1), 3);
    EXPECT_TRUE(shown(kPlayer)) << "choosing keeps the popup open";
}
