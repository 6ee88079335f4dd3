// The in-level screens driven by keys and a gamepad alone, as the menus are: the
// highlight starts on each screen's first sensible button, the arrows, the d-pad
// and the stick move it, Enter, Space and the pad's south button press it, and
// Escape, Backspace and the pad's east button take the screen's way back where it
// has one. A tiny level with a player, in the shipped game scene, with a scripted
// video network behind the ad facade (the house clip in the case about it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "game/Dump.h"
#include "game/Scenes.h"
#include "game/ads/API.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/player/PlayerController.h"
#include "game/ui/BonusLevelComplete.h"
#include "game/ui/GameMenusController.h"
#include "game/player/player_world.h"
#include "support/scripted_videos.h"
#include "support/game_world.h"

using namespace game;

namespace {
using testsupport::ScriptedVideos;

struct Start {
    int width = 1280, height = 720;
    bool houseVideos = false;  // the game's own reward clip instead of the scripted videos
    int savedCoins = 0;
};

enum class Device { Keys, Pad, Stick };
const char* name(Device d) { return d == Device::Keys ? "keys" : d == Device::Pad ? "pad" : "stick"; }

class ScreenKeysTest : public ::testing::Test {
protected:
    bool videoReady = true;
    std::function<void(ShowResult)> video;

    void TearDown() override {
        engine_.reset();
        assets_.reset();
        eng::Templates::clearCache();
        eng::Time::setTimeScale(1);
    }

    // A fresh level in play: the player on the ground of a flat strip, no input yet.
    void start(const Start& s = {}) {
        engine_.reset();
        // Level 3, and a level 4 for the way on.
        const std::string tmx = player_test::tmxFor({});
        assets_ = std::make_unique<testsupport::GameAssetDir>("screen_keys_test", tmx, 3);
        std::ofstream(assets_->path() + "/maps/level004.tmx") << tmx;
        engine_ = std::make_unique<eng::Engine>(eng::EngineConfig{.headless = true,
                                                                  .width = s.width,
                                                                  .height = s.height,
                                                                  .seed = 7,
                                                                  .assetDir = assets_->path(),
                                                                  .userDataDir = assets_->user()});
        eng::Templates::clearCache();
        GameManager::Instance().ResetForTests();
        GameManager::Instance().CurrentLevel = 3;
        eng::Time::setTimeScale(1);
        registerGame(*engine_);
        eng::Prefs::setInt(StaticStrings::PrefsCoins, s.savedCoins);
        if (s.houseVideos) {
            API::install(*engine_).Start();
        } else {
            AdPlatform platform;
            platform.fallback = std::make_unique<ScriptedVideos>(&video, &videoReady);
            API::install(*engine_, std::move(platform)).Start();
        }
        testsupport::startGameScene(*engine_);
        frames(30);  // the player lands
        ASSERT_NE(menus(), nullptr);
        ASSERT_NE(GameManager::Instance().playerController, nullptr);
        ASSERT_EQ(screen(), "play");
    }

    eng::Engine& engine() { return *engine_; }
    GameMenusController* menus() { return GameManager::Instance().gameMenusController; }
    PlayerController& player() { return *GameManager::Instance().playerController; }
    std::string screen() { return menus() ? menus()->screenShown() : "<no level>"; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame();
    }
    void runRealSeconds(double s) {
        const double until = eng::Time::unscaledTime() + s;
        for (int guard = 0; eng::Time::unscaledTime() < until && guard < 10000; ++guard) engine_->frame();
    }
    eng::GameObject* find(const std::string& path) {
        eng::GameObject* o = engine_->scene().find("GameScene");
        return o ? o->findChild(path) : nullptr;
    }
    bool shown(const std::string& path) {
        eng::GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }

    // A press in one frame, its release in the next.
    void key(SDL_Scancode k) {
        engine_->dispatchEvent(eng::InputEvents::key(k, true));
        engine_->frame();
        engine_->dispatchEvent(eng::InputEvents::key(k, false));
        engine_->frame();
    }
    void pad(SDL_GameControllerButton b) {
        engine_->dispatchEvent(eng::InputEvents::padButton(0, b, true));
        engine_->frame();
        engine_->dispatchEvent(eng::InputEvents::padButton(0, b, false));
        engine_->frame();
    }
    // The left stick pushed (x right, y down, -1..1) and held for `held` frames, then let go.
    void stick(float x, float y, int held = 6) {
        auto axis = [](float v) { return static_cast<int16_t>(std::lround(v * 32767.f)); };
        engine_->dispatchEvent(eng::InputEvents::padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, axis(x)));
        engine_->dispatchEvent(eng::InputEvents::padAxis(0, SDL_CONTROLLER_AXIS_LEFTY, axis(y)));
        frames(held);
        engine_->dispatchEvent(eng::InputEvents::padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0));
        engine_->dispatchEvent(eng::InputEvents::padAxis(0, SDL_CONTROLLER_AXIS_LEFTY, 0));
        frames(1);
    }
    // One step of the highlight ('L', 'R', 'U' or 'D') by the arrow keys, the d-pad or the stick.
    void move(Device d, char dir) {
        const bool h = dir == 'L' || dir == 'R';
        const float sign = dir == 'L' || dir == 'U' ? -1.f : 1.f;
        switch (d) {
        case Device::Keys:
            key(dir == 'L' ? SDL_SCANCODE_LEFT : dir == 'R' ? SDL_SCANCODE_RIGHT : dir == 'U' ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN);
            break;
        case Device::Pad:
            pad(dir == 'L'   ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                : dir == 'R' ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                : dir == 'U' ? SDL_CONTROLLER_BUTTON_DPAD_UP
                             : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            break;
        case Device::Stick: stick(h ? sign : 0, h ? 0 : sign); break;
        }
    }
    void press(Device d) {
        if (d == Device::Keys)
            key(SDL_SCANCODE_RETURN);
        else
            pad(SDL_CONTROLLER_BUTTON_A);
    }

    // A left click in the middle of the element.
    void click(const std::string& path) {
        eng::GameObject* o = find(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not on the screen";
        const eng::Rect r = o->getComponent<eng::RectTransform>()->screenRect();
        const eng::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        engine_->dispatchEvent(eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, true, at));
        engine_->frame();
        engine_->dispatchEvent(eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, false, at));
        engine_->frame();
    }
    // Where the highlight is, as the state dump tells it: the path below GUIS, "" for none.
    std::string focus() {
        const nlohmann::json f = dumpState(*engine_)["hud"]["focus"];
        if (f.is_null()) return "";
        const std::string s = f.get<std::string>();
        const std::string root = "GameScene/GUIS/";
        return s.rfind(root, 0) == 0 ? s.substr(root.size()) : s;
    }
    // Whether the highlight's ring is drawn around the focused button.
    bool ringAround(const std::string& path) {
        eng::GameObject* button = find("GUIS/" + path);
        eng::GameObject* ring = button ? button->parent()->parent()->findChild("Highlight") : nullptr;
        if (!ring || !ring->activeInHierarchy()) return false;
        const eng::Rect b = button->getComponent<eng::RectTransform>()->screenRect();
        const eng::Rect h = ring->getComponent<eng::RectTransform>()->screenRect();
        return h.x < b.x && h.y < b.y && h.x + h.w > b.x + b.w && h.y + h.h > b.y + b.h;
    }

    // The end of the life: the player dies and its end screen opens (no checkpoint: no revive offer).
    void loseTheLife() {
        player().DecreaseLife();
        ASSERT_TRUE(player().GetDead());
        for (int i = 0; i < 600 && screen() != "endScreen"; ++i) engine_->frame();
        ASSERT_EQ(screen(), "endScreen");
        frames(1);
    }
    // The level-complete screen straight away (no bonus wheel), with the count-up over unless told.
    void finishLevel(bool gameComplete, bool countDone = true) {
        menus()->HideMainGUI();  // as the player's finish does
        menus()->UpdateLevelFinishScoreText(1200);
        videoReady = false;
        menus()->LevelFinishShow(gameComplete);
        videoReady = true;
        frames(1);
        if (countDone) menus()->EnableLevelFinishButtons();
        frames(1);
        ASSERT_TRUE(menus()->levelFinishShown());
    }
    void openPauseByKey() {
        key(SDL_SCANCODE_ESCAPE);
        frames(1);  // the advert's turn
        ASSERT_EQ(screen(), "pause");
    }

    // Marks the scene that plays now, to tell later whether another replaced it.
    void mark() { engine_->scene().createObject("ThisAttempt"); }
    bool replaced() { return engine_->scene().find("ThisAttempt") == nullptr; }

    // With LEAPLANDS_SCREENS_DIR set, the screen as NAME.png there (scripts/screens_screenshots.sh).
    void snap(const std::string& name) {
        const char* dir = std::getenv("LEAPLANDS_SCREENS_DIR");
        if (!dir || !*dir) return;
        EXPECT_TRUE(engine_->service<eng::Graphics>().screenshot(std::string(dir) + "/" + name + ".png"));
    }

private:
    std::unique_ptr<testsupport::GameAssetDir> assets_;
    std::unique_ptr<eng::Engine> engine_;
};

const std::pair<int, int> kSizes[] = {{1280, 720}, {2340, 1080}};
std::string sized(const char* name, std::pair<int, int> size) {
    return std::string(name) + "_" + std::to_string(size.first) + "x" + std::to_string(size.second);
}

} // namespace

// Escape pauses; the highlight is on Resume, and Right, Enter opens the store on its
// first card with the pause menu's controls line put away (it showed under the
// store's panel on a wide screen). Escape closes the store back to play, as its close
// button does, and the next pause has its line again.
TEST_F(ScreenKeysTest, ThePauseMenuAndTheStoreOverItByKeys) {
    for (auto size : kSizes) {
        SCOPED_TRACE(sized("size", size));
        start({.width = size.first, .height = size.second});
        openPauseByKey();
        EXPECT_EQ(focus(), "PauseGUI/Panel/ResumeButton");
        EXPECT_TRUE(ringAround("PauseGUI/Panel/ResumeButton"));
        EXPECT_TRUE(shown("GUIS/PauseGUI/KeysHint"));
        snap(sized("keys_pause", size));
        key(SDL_SCANCODE_RIGHT);
        EXPECT_EQ(focus(), "PauseGUI/Panel/StoreButton");
        EXPECT_TRUE(ringAround("PauseGUI/Panel/StoreButton"));
        key(SDL_SCANCODE_RETURN);
        ASSERT_EQ(screen(), "store");
        EXPECT_EQ(focus(), "StoreGUI/Panel/Strawberry");
        EXPECT_TRUE(ringAround("StoreGUI/Panel/Strawberry"));
        EXPECT_FALSE(shown("GUIS/PauseGUI/KeysHint"));
        EXPECT_FALSE(find("GUIS/PauseGUI/Highlight")->activeSelf()) << "one ring: the covered menu's goes";
        snap(sized("keys_store_over_pause", size));
        // Along the cards and up to the close button.
        for (const char* card : {"Lollipop", "Shield", "ShowHiddenBlocks", "WatchVideoCoins"}) {
            key(SDL_SCANCODE_RIGHT);
            EXPECT_EQ(focus(), std::string("StoreGUI/Panel/") + card);
        }
        key(SDL_SCANCODE_UP);
        EXPECT_EQ(focus(), "StoreGUI/Panel/CloseButton");
        key(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(screen(), "play");
        EXPECT_EQ(eng::Time::timeScale(), 1.f);
        frames(5);
        EXPECT_EQ(screen(), "play") << "the one Escape closed the store and did not pause again";
        openPauseByKey();
        EXPECT_TRUE(shown("GUIS/PauseGUI/KeysHint"));
        EXPECT_EQ(focus(), "PauseGUI/Panel/ResumeButton") << "every opening starts on the first button";
    }
}

// Escape, Backspace and the pad's east button each take the pause menu and the store
// over it back to play, once: the press that resumes is not also a new pause.
TEST_F(ScreenKeysTest, EveryBackPressResumesFromThePauseMenuAndTheStoreOverItOnce) {
    struct Back {
        const char* what;
        std::function<void()> press;
    };
    const Back backs[] = {
        {"escape", [this] { key(SDL_SCANCODE_ESCAPE); }},
        {"backspace", [this] { key(SDL_SCANCODE_BACKSPACE); }},
        {"pad east", [this] { pad(SDL_CONTROLLER_BUTTON_B); }},
    };
    for (const Back& b : backs) {
        for (bool store : {false, true}) {
            SCOPED_TRACE(std::string(b.what) + (store ? " over the store" : " on the pause menu"));
            start();
            openPauseByKey();
            if (store) {
                click("GUIS/PauseGUI/Panel/StoreButton");
                ASSERT_EQ(screen(), "store");
            }
            b.press();
            EXPECT_EQ(screen(), "play");
            frames(5);
            EXPECT_EQ(screen(), "play");
            EXPECT_FALSE(menus()->isPaused());
            EXPECT_EQ(eng::Time::timeScale(), 1.f);
            EXPECT_TRUE(shown("GUIS/HUD"));
        }
    }
    // P and the pad's Start keep toggling the pause over the menu's navigation.
    start();
    key(SDL_SCANCODE_P);
    frames(1);
    ASSERT_EQ(screen(), "pause");
    pad(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(screen(), "play");
}

// The end screen opens on Restart; its store on the one card still sold there and
// back to the end screen by Escape, with the highlight on the shop button again. The
// revive offer opens on its video button and Escape declines it. Neither the end
// screen nor the store's Escape brings play back.
TEST_F(ScreenKeysTest, TheEndOfALifeByKeys) {
    for (auto size : kSizes) {
        SCOPED_TRACE(sized("size", size));
        start({.width = size.first, .height = size.second});
        loseTheLife();
        EXPECT_EQ(focus(), "TimeoutGUI/Panel/RestartButton");
        EXPECT_TRUE(ringAround("TimeoutGUI/Panel/RestartButton"));
        snap(sized("keys_end_screen", size));
        key(SDL_SCANCODE_UP);
        EXPECT_EQ(focus(), "TimeoutGUI/Panel/VideoButton");
        key(SDL_SCANCODE_UP);
        EXPECT_EQ(focus(), "TimeoutGUI/Panel/VideoButton") << "at the edge the highlight stays";
        // No button means "back" here: Escape and the pad's east button leave it as it is.
        key(SDL_SCANCODE_ESCAPE);
        pad(SDL_CONTROLLER_BUTTON_B);
        EXPECT_EQ(screen(), "endScreen");
        EXPECT_EQ(focus(), "TimeoutGUI/Panel/VideoButton");
        EXPECT_EQ(menus()->leavingTo(), "");

        key(SDL_SCANCODE_RIGHT);  // the nearest button that way, down in the row
        EXPECT_EQ(focus(), "TimeoutGUI/Panel/MenuButton");
        key(SDL_SCANCODE_LEFT);
        ASSERT_EQ(focus(), "TimeoutGUI/Panel/ShopButton");
        key(SDL_SCANCODE_SPACE);
        ASSERT_EQ(screen(), "store");
        EXPECT_EQ(focus(), "StoreGUI/Panel/WatchVideoCoins") << "the four items are not sold over the end of a life";
        key(SDL_SCANCODE_LEFT);
        EXPECT_EQ(focus(), "StoreGUI/Panel/WatchVideoCoins") << "dimmed cards are passed by";
        EXPECT_TRUE(ringAround("StoreGUI/Panel/WatchVideoCoins"));
        snap(sized("keys_store_over_end_screen", size));
        key(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(screen(), "endScreen");
        EXPECT_EQ(eng::Time::timeScale(), 0.f);
        EXPECT_EQ(focus(), "TimeoutGUI/Panel/ShopButton") << "the keys in the store kept its place";

        // After a checkpoint: the revive offer first.
        start({.width = size.first, .height = size.second});
        GameManager::Instance().checkpointReached = true;
        player().DecreaseLife();
        for (int i = 0; i < 600 && screen() != "revive"; ++i) engine().frame();
        ASSERT_EQ(screen(), "revive");
        frames(1);
        EXPECT_EQ(focus(), "PopupRevive/Panel/ReviveButton");
        EXPECT_TRUE(ringAround("PopupRevive/Panel/ReviveButton"));
        snap(sized("keys_revive_offer", size));
        pad(SDL_CONTROLLER_BUTTON_B);  // no, thanks
        EXPECT_EQ(screen(), "endScreen");
        EXPECT_EQ(focus(), "TimeoutGUI/Panel/RestartButton");
    }
}

// The bonus wheel and the level-complete screen take no press until their buttons
// come (the wheel's stop, the score's count-up); then the highlight is on Claim, on
// Next, or on Home when the game is finished. The in-level rate dialog opens on OK
// and Escape is its "Later".
TEST_F(ScreenKeysTest, TheEndOfALevelByKeys) {
    for (auto size : kSizes) {
        SCOPED_TRACE(sized("size", size));
        start({.width = size.first, .height = size.second});
        menus()->HideMainGUI();
        menus()->LevelFinishShow(false);  // a video is ready: the wheel first
        ASSERT_EQ(screen(), "bonusWheel");
        frames(2);
        EXPECT_EQ(focus(), "");
        key(SDL_SCANCODE_RETURN);
        EXPECT_EQ(screen(), "bonusWheel");
        auto* wheel = menus()->BonusCoinGUI->getComponent<BonusLevelComplete>();
        for (int i = 0; i < 60 * 8 && wheel->spinning(); ++i) engine().frame();
        frames(2);
        ASSERT_FALSE(wheel->spinning());
        EXPECT_EQ(focus(), "BonusCoinGUI/Panel/BtnClaim");
        EXPECT_TRUE(ringAround("BonusCoinGUI/Panel/BtnClaim"));
        snap(sized("keys_bonus_wheel", size));
        key(SDL_SCANCODE_ESCAPE);  // no way back: the wheel waits for a claim
        EXPECT_EQ(screen(), "bonusWheel");
        key(SDL_SCANCODE_RIGHT);
        EXPECT_EQ(focus(), "BonusCoinGUI/Panel/BtnClaimX2");
        key(SDL_SCANCODE_LEFT);
        key(SDL_SCANCODE_RETURN);
        ASSERT_EQ(screen(), "levelComplete");
        frames(1);
        EXPECT_EQ(focus(), "") << "the buttons wait for the count-up";
        key(SDL_SCANCODE_RETURN);
        EXPECT_EQ(menus()->leavingTo(), "");
        menus()->EnableLevelFinishButtons();
        menus()->UpdateLevelFinishScoreText(1200);
        frames(1);
        EXPECT_EQ(focus(), "LevelFinishGUI/Panel/NextLevelButton");
        EXPECT_TRUE(ringAround("LevelFinishGUI/Panel/NextLevelButton"));
        snap(sized("keys_level_complete", size));
        key(SDL_SCANCODE_UP);
        EXPECT_EQ(focus(), "LevelFinishGUI/Panel/VideoGetCoinButton");
        key(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(screen(), "levelComplete");

        start({.width = size.first, .height = size.second});
        finishLevel(true);
        EXPECT_EQ(focus(), "LevelFinishGUI/Panel/MenuButton");
        EXPECT_TRUE(ringAround("LevelFinishGUI/Panel/MenuButton"));
        snap(sized("keys_game_finished", size));

        // The rate dialog's turn comes with this level's count-up.
        start({.width = size.first, .height = size.second});
        eng::Prefs::setInt(StaticStrings::PrefsRateDialog, StaticStrings::ShowRateDialogEvery - 1);
        finishLevel(false);
        ASSERT_EQ(screen(), "rate");  // over the level-complete screen
        frames(1);
        EXPECT_EQ(focus(), "RateGUI/Panel/OkButton");
        EXPECT_TRUE(ringAround("RateGUI/Panel/OkButton"));
        snap(sized("keys_rate_dialog", size));
        key(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(screen(), "levelComplete");
        EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsRateWasDone), 0) << "later, not never";
        EXPECT_EQ(focus(), "LevelFinishGUI/Panel/NextLevelButton");
    }
}

// Restart, Home and Next on the end screen, the level-complete screen and the game's
// finish, reached and pressed by the keys, the d-pad and the stick.
TEST_F(ScreenKeysTest, RestartHomeAndNextAreReachedAndPressedByKeysAndByPad) {
    enum class Screen { End, Complete, Finished };
    enum class Way { Restart, Home, Next };
    struct Case {
        Screen screen;
        Device device;
        const char* moves;                      // 'L', 'R', 'U', 'D'
        std::vector<const char*> focusAfter;    // the focus after each move, the first one before any
        Way way;
    };
    const Case cases[] = {
        {Screen::End, Device::Keys, "", {"RestartButton"}, Way::Restart},
        {Screen::End, Device::Keys, "RRRR", {"RestartButton", "RateButton", "ShopButton", "MenuButton", "MenuButton"}, Way::Home},
        {Screen::End, Device::Pad, "RRRLLL",
         {"RestartButton", "RateButton", "ShopButton", "MenuButton", "ShopButton", "RateButton", "RestartButton"}, Way::Restart},
        {Screen::End, Device::Stick, "RRR", {"RestartButton", "RateButton", "ShopButton", "MenuButton"}, Way::Home},
        {Screen::Complete, Device::Keys, "", {"NextLevelButton"}, Way::Next},
        {Screen::Complete, Device::Keys, "LL", {"NextLevelButton", "MenuButton", "RestartButton"}, Way::Restart},
        {Screen::Complete, Device::Pad, "L", {"NextLevelButton", "MenuButton"}, Way::Home},
        {Screen::Complete, Device::Pad, "LLRR", {"NextLevelButton", "MenuButton", "RestartButton", "MenuButton", "NextLevelButton"}, Way::Next},
        {Screen::Complete, Device::Stick, "LL", {"NextLevelButton", "MenuButton", "RestartButton"}, Way::Restart},
        {Screen::Finished, Device::Keys, "", {"MenuButton"}, Way::Home},
        {Screen::Finished, Device::Pad, "L", {"MenuButton", "RestartButton"}, Way::Restart},
    };
    for (const Case& c : cases) {
        const char* screenName = c.screen == Screen::End ? "TimeoutGUI" : "LevelFinishGUI";
        SCOPED_TRACE(std::string(screenName) + (c.screen == Screen::Finished ? " (game finished)" : "") + " by " +
                     name(c.device) + " moves \"" + c.moves + "\"");
        start();
        if (c.screen == Screen::End)
            loseTheLife();
        else
            finishLevel(c.screen == Screen::Finished);
        ASSERT_EQ(c.focusAfter.size(), std::string(c.moves).size() + 1);
        const std::string panel = std::string(screenName) + "/Panel/";
        EXPECT_EQ(focus(), panel + c.focusAfter[0]);
        for (size_t i = 0; c.moves[i]; ++i) {
            move(c.device, c.moves[i]);
            EXPECT_EQ(focus(), panel + c.focusAfter[i + 1]) << "after move " << i + 1;
        }
        mark();
        press(c.device);
        frames(2);  // the advert's turn, then the load
        ASSERT_TRUE(replaced());
        const bool menu = c.way == Way::Home;
        EXPECT_NE(engine().scene().find(menu ? "MenuScene" : "GameScene"), nullptr);
        EXPECT_EQ(GameManager::Instance().CurrentLevel, c.way == Way::Next ? 4 : 3);
    }
}

// While the level is played no screen takes a key or a pad button: the arrows, Space
// and Z (the d-pad, south and west) move the player, and Space or the south button
// do not press the HUD's pause button. A Space that resumes from the pause menu is
// not also a jump.
TEST_F(ScreenKeysTest, ThePlayKeysAreLeftToThePlayerWhileTheLevelIsPlayed) {
    start();
    const float y0 = player().transform().position().y;
    engine().dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_RIGHT, true));
    engine().dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_Z, true));
    engine().dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_SPACE, true));
    frames(10);
    EXPECT_TRUE(player().walkActivated);
    EXPECT_TRUE(player().walkRight);
    EXPECT_GT(player().moveVelocity, 0.f);
    EXPECT_GT(player().transform().position().y, y0 + 0.5f) << "Space jumped";
    for (SDL_Scancode k : {SDL_SCANCODE_RIGHT, SDL_SCANCODE_Z, SDL_SCANCODE_SPACE})
        engine().dispatchEvent(eng::InputEvents::key(k, false));
    key(SDL_SCANCODE_UP);
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_RETURN);
    frames(60);  // landed
    pad(SDL_CONTROLLER_BUTTON_A);
    const float padJump = player().transform().position().y;
    frames(3);
    EXPECT_GT(player().transform().position().y, padJump) << "the south button jumped";
    pad(SDL_CONTROLLER_BUTTON_B);
    pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    frames(3);
    EXPECT_EQ(screen(), "play");
    EXPECT_FALSE(menus()->isPaused());
    EXPECT_EQ(focus(), "");
    EXPECT_EQ(eng::Time::timeScale(), 1.f);

    frames(60);  // landed
    ASSERT_TRUE(player().feetContact);
    openPauseByKey();
    const float before = player().transform().position().y;
    key(SDL_SCANCODE_SPACE);  // presses Resume
    ASSERT_EQ(screen(), "play");
    frames(10);
    EXPECT_NEAR(player().transform().position().y, before, 0.05f) << "the press that resumed did not jump";
}

// A player on a touch screen or a mouse sees no highlight: the screen opens without
// one, the first key shows it where it starts, and a touch puts it away again.
TEST_F(ScreenKeysTest, APointerPlayerSeesNoHighlightUntilAKeyAsksForIt) {
    start();
    click("GUIS/HUD/PauseButton");
    frames(1);
    ASSERT_EQ(screen(), "pause");
    EXPECT_EQ(focus(), "");
    EXPECT_FALSE(find("GUIS/PauseGUI/Highlight")->activeSelf());
    key(SDL_SCANCODE_DOWN);  // only shows where the highlight is
    EXPECT_EQ(focus(), "PauseGUI/Panel/ResumeButton");
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(focus(), "PauseGUI/Panel/StoreButton");
    engine().dispatchEvent(eng::InputEvents::finger(SDL_FINGERDOWN, 1, {0.05f, 0.05f}));
    engine().dispatchEvent(eng::InputEvents::finger(SDL_FINGERUP, 1, {0.05f, 0.05f}));
    frames(2);
    EXPECT_EQ(focus(), "");
    EXPECT_FALSE(find("GUIS/PauseGUI/Highlight")->activeSelf());
    EXPECT_EQ(screen(), "pause");

    // Play on by touch; the end of the life opens without the highlight.
    click("GUIS/PauseGUI/Panel/ResumeButton");
    ASSERT_EQ(screen(), "play");
    loseTheLife();
    EXPECT_EQ(focus(), "");
    mark();
    key(SDL_SCANCODE_RETURN);  // nothing is highlighted: Enter presses the first button
    frames(2);
    EXPECT_TRUE(replaced());
    EXPECT_NE(engine().scene().find("GameScene"), nullptr) << "Restart started the level again";
}

// The game's own reward clip covers every screen: while it plays the store below it
// shows no highlight and hears no key, its Escape skips the clip alone (the store
// stays), and the highlight is back where it was afterwards.
TEST_F(ScreenKeysTest, TheRewardClipOverAScreenTakesTheKeys) {
    start({.houseVideos = true});
    loseTheLife();
    click("GUIS/TimeoutGUI/Panel/ShopButton");
    key(SDL_SCANCODE_DOWN);
    ASSERT_EQ(focus(), "StoreGUI/Panel/WatchVideoCoins");
    key(SDL_SCANCODE_RETURN);
    ASSERT_NE(engine().scene().find(RewardClip::kObjectName), nullptr);
    EXPECT_EQ(focus(), "");
    EXPECT_FALSE(find("GUIS/StoreGUI/Highlight")->activeSelf());
    key(SDL_SCANCODE_UP);
    key(SDL_SCANCODE_RETURN);
    pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(screen(), "store");
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(engine().scene().find(RewardClip::kObjectName), nullptr);
    frames(2);
    EXPECT_EQ(screen(), "store") << "the Escape was the clip's";
    EXPECT_EQ(focus(), "StoreGUI/Panel/WatchVideoCoins") << "the keys under the clip moved nothing";
    EXPECT_EQ(GameManager::Instance().coins, 0) << "a skipped clip pays nothing";
    key(SDL_SCANCODE_UP);
    EXPECT_EQ(focus(), "StoreGUI/Panel/CloseButton");
}
