#include <gtest/gtest.h>

#include "engine/Prefs.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/AnimateStartGame.h"
#include "game/ui/KeysHint.h"
#include "support/game_world.h"
#include "support/object_paths.h"
#include "game/level/MapLoader.h"
#include "game/audio/GameMusicManager.h"
#include "engine/AudioSource.h"
#include "game/player/PlayerController.h"

using namespace game;

namespace {

std::string tempDir() {
    return (std::filesystem::temp_directory_path() / ("leaplands_hud_" + std::to_string(::getpid()))).string();
}

// Frames of 1/20 s keep the timed cases short; the physics still steps at 50 Hz.
eng::EngineConfig config(int w = 1280, int h = 720) {
    eng::EngineConfig c;
    c.virtualFrameSeconds = 0.05;
    c.headless = true;
    c.width = w;
    c.height = h;
    c.userDataDir = tempDir();
    return c;
}

// An object of the game scene by its path below the scene's root, shown or hidden.
eng::GameObject* below(eng::Engine& engine, const std::string& path) {
    return testsupport::objectAt(engine.scene().find("GameScene"), path);
}

// The game scene of level 1, as a player starts it.
struct HudTest : ::testing::Test {
    eng::Engine engine{config()};
    GameMenusController* hud = nullptr;

    void SetUp() override {
        GameManager::Instance().ResetForTests();
        eng::Time::setTimeScale(1);
        registerGame(engine);
        testsupport::startGameScene(engine);  // these cases are about the HUD during play
        engine.frame();
        hud = GameManager::Instance().gameMenusController;
        ASSERT_NE(hud, nullptr);
    }
    void TearDown() override {
        eng::Time::setTimeScale(1);
        std::filesystem::remove_all(tempDir());
    }
    eng::GameObject* find(const std::string& path) { return below(engine, path); }
    void runFor(double seconds) {
        const double until = eng::Time::time() + seconds - 1e-9;
        for (int guard = 0; eng::Time::time() < until && guard < 100000; ++guard) engine.frame();
    }
    std::string shown(eng::UiText* t) { return t ? t->text() : "<no text>"; }
};

} // namespace

TEST_F(HudTest, AtTheStartTheCountersReadLabelOverValue) {
    EXPECT_EQ(shown(hud->TimeTextText()), "Time:\n400");
    EXPECT_EQ(shown(hud->ScoreTextText()), "Score:\n0");
    EXPECT_EQ(shown(hud->CoinsTextText()), "Coins:\n0");
    // The texts are the very ones the scene draws.
    EXPECT_EQ(hud->TimeTextText(), find("GUIS/HUD/TimePlate/TimeText")->getComponent<eng::UiText>());
    EXPECT_TRUE(find("GUIS/HUD")->activeInHierarchy());
    EXPECT_TRUE(find("GUIS/HUD/ControlsPanel")->activeInHierarchy());
    EXPECT_FALSE(find("GUIS/HurryUpGUI")->activeInHierarchy());
}

TEST_F(HudTest, TheCoinCounterStartsFromThePurse) {
    // The player loads the purse from the saved coins when it starts.
    eng::Prefs::setInt("COINS", 47);
    engine.loadSceneNow(kMenuScene);
    engine.loadSceneNow(kGameScene);
    engine.frame();
    ASSERT_NE(GameManager::Instance().gameMenusController, nullptr);
    EXPECT_EQ(shown(GameManager::Instance().gameMenusController->CoinsTextText()), "Coins:\n47");
}

TEST_F(HudTest, CountersFollowEveryChange) {
    struct Step {
        const char* what;
        int value;
        bool reset;
        std::string text;  // what the counter reads afterwards
        int state;         // GameManager's score or coins afterwards (-1: not kept there)
    };
    const Step steps[] = {
        {"time", 399, false, "Time:\n399", -1},
        {"time", 50, false, "Time:\n50", -1},
        {"time", 0, false, "Time:\n0", -1},
        {"score", 50, false, "Score:\n50", 50},
        {"score", 100, false, "Score:\n150", 150},
        {"score", 1000, true, "Score:\n1000", 1000},
        {"score", 0, true, "Score:\n0", 0},
        {"score", 123456, false, "Score:\n123456", 123456},
        {"coins", 1, false, "Coins:\n1", 1},
        {"coins", 29, false, "Coins:\n30", 30},
        {"coins", -30, false, "Coins:\n0", 0},
        {"coins", 250, true, "Coins:\n250", 250},
        {"coins", 3, true, "Coins:\n3", 3},
    };
    GameManager& gm = GameManager::Instance();
    for (const Step& s : steps) {
        const std::string what = s.what;
        if (what == "time") {
            hud->UpdateTimeText(s.value);
            EXPECT_EQ(shown(hud->TimeTextText()), s.text);
        } else if (what == "score") {
            hud->UpdateScoreText(s.value, s.reset);
            EXPECT_EQ(shown(hud->ScoreTextText()), s.text);
            EXPECT_EQ(gm.score, s.state) << what << " " << s.value;
        } else {
            hud->UpdateCoinsText(s.value, s.reset);
            EXPECT_EQ(shown(hud->CoinsTextText()), s.text);
            EXPECT_EQ(gm.coins, s.state) << what << " " << s.value;
        }
    }
    // A time change touches neither the purse nor the score.
    hud->UpdateTimeText(321);
    EXPECT_EQ(gm.coins, 3);
    EXPECT_EQ(gm.score, 123456);
}

TEST_F(HudTest, TheShotHintShowsWhenCoinsCanBuyAShot) {
    struct Case {
        int coins;
        int power;  // 0: the player has not said
        bool shown;
    };
    const Case cases[] = {
        {0, 1, false}, {29, 1, false}, {30, 1, true}, {31, 2, true},  {30, 3, false},
        {500, 3, false}, {29, 2, false}, {30, 0, true}, {1000, 1, true},
    };
    eng::GameObject* hint = find("GUIS/HUD/TxtCoinShoot");
    ASSERT_EQ(hud->TxtCoinShoot, hint);
    for (const Case& c : cases) {
        if (c.power)
            hud->playerPowerLevel = [p = c.power] { return p; };
        else
            hud->playerPowerLevel = nullptr;
        hud->UpdateCoinsText(c.coins, true);
        EXPECT_EQ(hint->activeInHierarchy(), c.shown) << c.coins << " coins, power " << c.power;
    }
    // A paid shot with exactly 30 coins leaves none and takes the hint away.
    hud->playerPowerLevel = [] { return 1; };
    hud->UpdateCoinsText(30, true);
    ASSERT_TRUE(hint->activeInHierarchy());
    hud->UpdateCoinsText(-GameMenusController::ShotCoinsPrice, false);
    EXPECT_FALSE(hint->activeInHierarchy());
    EXPECT_EQ(shown(hud->CoinsTextText()), "Coins:\n0");
}

TEST_F(HudTest, TheHurryUpBannerShowsForFiveSecondsOfGameTime) {
    eng::GameObject* banner = find("GUIS/HurryUpGUI");
    EXPECT_EQ(shown(hud->HurryUpText), std::string(StaticStrings::hurryUpText));
    hud->ShowHurryUpText();
    EXPECT_TRUE(banner->activeInHierarchy());
    runFor(4.9);
    EXPECT_TRUE(banner->activeInHierarchy());
    // Frozen time holds the banner up.
    eng::Time::setTimeScale(0);
    for (int i = 0; i < 30; ++i) engine.frame();
    EXPECT_TRUE(banner->activeInHierarchy());
    eng::Time::setTimeScale(1);
    runFor(0.15);
    EXPECT_FALSE(banner->activeInHierarchy());

    // It can come again, and HideHurryUp takes it down at once.
    hud->ShowHurryUpText();
    EXPECT_TRUE(banner->activeInHierarchy());
    hud->HideHurryUp();
    EXPECT_FALSE(banner->activeInHierarchy());
}

TEST_F(HudTest, TheGameWideStateKnowsTheHudWhileTheSceneLasts) {
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(gm.gameMenusController, hud);
    EXPECT_EQ(gm.GameGUICanvas, find("GUIS/HUD"));
    EXPECT_EQ(gm.gameCoinsObject, find("GUIS/HUD/CoinsPlate/CoinsText"));
    engine.loadSceneNow(kMenuScene);
    EXPECT_EQ(gm.gameMenusController, nullptr);
    EXPECT_EQ(gm.GameGUICanvas, nullptr);
    EXPECT_EQ(gm.gameCoinsObject, nullptr);
}

TEST_F(HudTest, ThePauseButtonFreezesTheLevelAFrameLaterUntilResumed) {
    eng::UiButton* button = find("GUIS/HUD/PauseButton")->getComponent<eng::UiButton>();
    ASSERT_EQ(hud->PauseButton, button);
    eng::GameObject* menu = find("GUIS/PauseGUI");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->activeInHierarchy());
    GameManager::Instance().CurrentLevel = 7;

    button->click();
    button->click();  // a second press while the first is on its way changes nothing
    EXPECT_FALSE(hud->isPaused());  // the advert's turn comes first
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    engine.frame();
    EXPECT_TRUE(hud->isPaused());
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_TRUE(menu->activeInHierarchy());
    EXPECT_FALSE(find("GUIS/HUD")->activeInHierarchy());
    EXPECT_EQ(shown(hud->TxtLevel), "LEVEL 7");
    EXPECT_EQ(shown(hud->PauseText), "PAUSED");

    find("GUIS/PauseGUI/Panel/ResumeButton")->getComponent<eng::UiButton>()->click();
    EXPECT_FALSE(hud->isPaused());
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_FALSE(menu->activeInHierarchy());
    EXPECT_TRUE(find("GUIS/HUD")->activeInHierarchy());
    EXPECT_TRUE(find("GUIS/HUD/ControlsPanel")->activeInHierarchy());

    // After the finish flag the button does nothing.
    hud->playerLevelFinished = [] { return true; };
    button->click();
    engine.frame();
    engine.frame();
    EXPECT_FALSE(hud->isPaused());
    EXPECT_FALSE(menu->activeInHierarchy());
}

TEST_F(HudTest, EscapePOrAPadsStartPauseAndResume) {
    auto tap = [&](SDL_Scancode k) {
        engine.dispatchEvent(eng::InputEvents::key(k, true));
        engine.frame();
        engine.dispatchEvent(eng::InputEvents::key(k, false));
        engine.frame();
    };
    for (SDL_Scancode k : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P}) {
        SCOPED_TRACE(k);
        tap(k);
        EXPECT_TRUE(hud->isPaused());
        EXPECT_TRUE(find("GUIS/PauseGUI")->activeInHierarchy());
        tap(k);  // heard on the frozen clock
        EXPECT_FALSE(hud->isPaused());
        EXPECT_EQ(eng::Time::timeScale(), 1.f);
    }
    // On the end screen the key does not open the pause menu over it.
    hud->GameOverShow2();
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(hud->isPaused());
    EXPECT_EQ(hud->screenShown(), "endScreen");
}

TEST_F(HudTest, LosingFocusOrGoingToTheBackgroundPausesAtOnceWithoutAnAdvert) {
    const eng::Input& in = engine.service<eng::Input>();
    for (const SDL_Event& away : {eng::InputEvents::focusLost(), eng::InputEvents::appBackground()}) {
        SCOPED_TRACE(away.type);
        engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_RIGHT, true));
        engine.frame();
        ASSERT_TRUE(in.getKey(SDL_SCANCODE_RIGHT));
        engine.dispatchEvent(away);
        engine.frame();
        EXPECT_TRUE(hud->isPaused());  // in the same frame: no advert comes first
        EXPECT_EQ(eng::Time::timeScale(), 0.f);
        EXPECT_TRUE(find("GUIS/PauseGUI")->activeInHierarchy());
        EXPECT_FALSE(in.getKey(SDL_SCANCODE_RIGHT));  // its release never reached us
        engine.dispatchEvent(away);  // away again while paused: still paused
        engine.frame();
        EXPECT_TRUE(hud->isPaused());
        find("GUIS/PauseGUI/Panel/ResumeButton")->getComponent<eng::UiButton>()->click();
        ASSERT_FALSE(hud->isPaused());
    }
    // Over the end screen there is nothing to pause.
    hud->GameOverShow2();
    engine.dispatchEvent(eng::InputEvents::focusLost());
    engine.frame();
    EXPECT_FALSE(hud->isPaused());
    EXPECT_EQ(hud->screenShown(), "endScreen");
}

TEST_F(HudTest, WithoutAPauseMenuAPauseIsOnlyRecorded) {
    hud->PauseGUI = nullptr;
    hud->PauseGame();
    engine.frame();
    EXPECT_EQ(hud->pauseRequests(), 1);
    EXPECT_FALSE(hud->isPaused());
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_TRUE(find("GUIS/HUD")->activeInHierarchy());
}

TEST_F(HudTest, TurnedOffOnScreenControlsStayHidden) {
    hud->EnableOnScreenControls = false;
    hud->HideMainGUI();
    EXPECT_FALSE(find("GUIS/HUD")->activeInHierarchy());
    hud->ShowControlsGUI();
    EXPECT_TRUE(find("GUIS/HUD")->activeInHierarchy());
    EXPECT_FALSE(find("GUIS/HUD/ControlsPanel")->activeInHierarchy());
    EXPECT_TRUE(find("GUIS/HUD/TimePlate")->activeInHierarchy());
}

TEST_F(HudTest, TheControlsAreHalfSeeThrough) {
    for (const char* name : {"DPad", "A_Button", "B_Button"}) {
        eng::GameObject* o = find(std::string("GUIS/HUD/ControlsPanel/") + name);
        ASSERT_NE(o, nullptr) << name;
        auto* image = o->getComponent<eng::UiImage>();
        ASSERT_NE(image, nullptr) << name;
        EXPECT_FLOAT_EQ(image->color().a, StaticStrings::UI_Alpha) << name;
        ASSERT_NE(image->sprite(), nullptr) << name;
        EXPECT_FALSE(image->sprite()->missing) << name;
    }
}

// A phone held sideways, from narrow to very wide, and a tablet: every HUD
// element stays on screen, nothing overlaps, the controls sit in the bottom
// corners and the counters' widest values fit their plates.
TEST(HudLayout, FitsEverySidewaysScreen) {
    const std::pair<int, int> screens[] = {{1280, 720}, {2340, 1080}, {2960, 1440}, {800, 480}, {1024, 768}};
    for (auto [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        GameManager::Instance().ResetForTests();
        eng::Engine engine(config(w, h));
        registerGame(engine);
        engine.loadSceneNow(kGameScene);
        engine.frame();
        auto rect = [&](const char* path) {
            eng::GameObject* o = below(engine, std::string("GUIS/HUD/") + path);
            EXPECT_NE(o, nullptr) << path;
            return o ? o->getComponent<eng::RectTransform>()->screenRect() : eng::Rect{};
        };
        const char* names[] = {"ScorePlate", "CoinsPlate", "TimePlate", "PauseButton", "TxtCoinShoot",
                               "ControlsPanel/DPad", "ControlsPanel/A_Button", "ControlsPanel/B_Button"};
        std::vector<eng::Rect> rects;
        for (const char* n : names) {
            const eng::Rect r = rect(n);
            EXPECT_GT(r.w, 0) << n;
            EXPECT_GE(r.x, 0) << n;
            EXPECT_GE(r.y, 0) << n;
            EXPECT_LE(r.x + r.w, w) << n;
            EXPECT_LE(r.y + r.h, h) << n;
            rects.push_back(r);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].overlaps(rects[j])) << names[i] << " and " << names[j];
        // Counters along the top, controls in the bottom corners (y grows downward).
        for (int i = 0; i < 4; ++i) EXPECT_LT(rects[i].y + rects[i].h, h * 0.2f) << names[i];
        EXPECT_LT(rects[5].x + rects[5].w, w * 0.35f);
        EXPECT_GT(rects[5].y, h * 0.5f);
        for (int i : {6, 7}) {
            EXPECT_GT(rects[i].x, w * 0.65f) << names[i];
            EXPECT_GT(rects[i].y, h * 0.5f) << names[i];
        }
        // The widest counter values still fit inside their plates.
        auto* menus = GameManager::Instance().gameMenusController;
        ASSERT_NE(menus, nullptr);
        menus->UpdateScoreText(9999999, true);
        menus->UpdateCoinsText(99999, true);
        menus->UpdateTimeText(400);
        for (eng::UiText* t : {menus->ScoreTextText(), menus->CoinsTextText(), menus->TimeTextText()}) {
            const eng::Vec2 need = t->preferredSize();
            const eng::Rect area = t->rectTransform()->canvasRect();
            EXPECT_GT(need.y, 20.f) << t->text();  // two lines really were measured
            EXPECT_LE(need.x, area.w) << t->text();
            EXPECT_LE(need.y, area.h) << t->text();
        }
        GameManager::Instance().ResetForTests();
    }
    std::filesystem::remove_all(tempDir());
}

// Every level opens with the get-ready intro: the level runs 0.4 s, freezes under
// the banner, and when the banner has gone the HUD comes up, the timer starts and
// the level's music plays (castle music on every tenth level, the checkpoint's
// piece after a checkpoint).
TEST(GetReadyIntro, FreezesTheLevelThenStartsPlay) {
    struct Case {
        int level;
        bool checkpoint;
        const char* music;
    } cases[] = {
        {1, false, "audio/music/main.ogg"},
        {10, false, "audio/music/castle.ogg"},
        {3, true, "audio/music/underground.ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameManager& gm = GameManager::Instance();
        gm.ResetForTests();
        eng::Engine engine(config());
        registerGame(engine);
        gm.CurrentLevel = c.level;
        // Level 1's map stands in for every level number.
        MapLoader::mapFileOverride = std::string(LEAPLANDS_SOURCE_DIR) + "/assets/maps/level001.tmx";
        engine.loadSceneNow(kGameScene);
        engine.frame();
        MapLoader::mapFileOverride.clear();
        ASSERT_EQ(engine.scene().name(), kGameScene);
        if (c.checkpoint) {
            gm.checkpointReached = true;
            gm.audioClipCheckpoint = engine.service<eng::Audio>().clip(c.music).get();
        }
        auto* intro = engine.scene().findComponent<AnimateStartGame>();
        ASSERT_NE(intro, nullptr);
        ASSERT_NE(intro->text, nullptr);
        EXPECT_EQ(intro->text->text(), "Get Ready!\nLevel " + std::to_string(c.level));
        auto shown = [&](const char* path) { return below(engine, path)->activeInHierarchy(); };

        for (int i = 0; i < 5; ++i) engine.frame();  // 0.3 s: the level still runs under the banner
        EXPECT_EQ(eng::Time::timeScale(), 1);
        EXPECT_FALSE(shown("GUIS/HUD"));
        EXPECT_TRUE(shown("GUIS/GetReadyGUI"));
        EXPECT_TRUE(shown("GUIS/LoadingGUI")) << "and under the loading overlay";
        for (int i = 0; i < 3; ++i) engine.frame();  // past 0.4 s: frozen
        EXPECT_EQ(eng::Time::timeScale(), 0);
        EXPECT_FALSE(shown("GUIS/LoadingGUI"));
        EXPECT_TRUE(intro->started);
        EXPECT_FALSE(gm.gameStarted);

        for (int i = 0; i < 60 && eng::Time::timeScale() == 0; ++i) engine.frame();
        EXPECT_EQ(eng::Time::timeScale(), 1);
        EXPECT_TRUE(gm.gameStarted);
        EXPECT_FALSE(shown("GUIS/GetReadyGUI"));
        EXPECT_TRUE(shown("GUIS/HUD"));
        EXPECT_TRUE(shown("GUIS/HUD/ControlsPanel"));
        ASSERT_NE(gm.MusicManager, nullptr);
        eng::AudioSource* channel = gm.MusicManager->musicChannel();
        ASSERT_TRUE(channel && channel->clip());
        EXPECT_EQ(channel->clip()->path(), c.music);
        EXPECT_TRUE(channel->isPlaying());
        ASSERT_NE(gm.playerController, nullptr);
        const int before = gm.playerController->time;
        for (int i = 0; i < 21; ++i) engine.frame();  // 1.05 s of play: two ticks of the timer
        EXPECT_EQ(gm.playerController->time, before - 2);
    }
}

// A player called away while the banner shows comes back to the pause menu, not
// to a level that started without them.
TEST(GetReadyIntro, AwayDuringTheIntroPausesWhenPlayBegins) {
    GameManager& gm = GameManager::Instance();
    gm.ResetForTests();
    eng::Engine engine(config());
    registerGame(engine);
    gm.CurrentLevel = 1;
    MapLoader::mapFileOverride = std::string(LEAPLANDS_SOURCE_DIR) + "/assets/maps/level001.tmx";
    engine.loadSceneNow(kGameScene);
    engine.frame();
    MapLoader::mapFileOverride.clear();
    auto shown = [&](const char* path) { return below(engine, path)->activeInHierarchy(); };
    for (int i = 0; i < 10; ++i) engine.frame();
    ASSERT_TRUE(shown("GUIS/GetReadyGUI"));
    engine.dispatchEvent(eng::InputEvents::focusLost());
    engine.frame();
    EXPECT_FALSE(gm.gameMenusController->isPaused());  // the banner plays on

    for (int i = 0; i < 90 && !gm.gameStarted; ++i) engine.frame();
    ASSERT_TRUE(gm.gameStarted);
    engine.frame();
    EXPECT_TRUE(gm.gameMenusController->isPaused());
    EXPECT_TRUE(shown("GUIS/PauseGUI"));
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
}

TEST_F(HudTest, ThePauseMenuTellsTheKeysOrThePadsButtonsAndNothingOnATouchScreen) {
    hud->PauseGame();
    engine.frame();
    ASSERT_TRUE(hud->isPaused());
    eng::GameObject* hint = find("GUIS/PauseGUI/KeysHint");
    ASSERT_NE(hint, nullptr);
    auto* text = hint->getComponent<eng::UiText>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text().find("Space jumps"), std::string::npos) << text->text();
    // A line meant for one level only (the first level's get-ready hint) says nothing elsewhere.
    auto* keysHint = hint->getComponent<KeysHint>();
    ASSERT_NE(keysHint, nullptr);
    keysHint->level = 2;
    engine.frame();
    EXPECT_EQ(text->text(), "");
    keysHint->level = 1;  // this is level 1
    engine.frame();
    EXPECT_NE(text->text().find("Space jumps"), std::string::npos) << text->text();
    // A gamepad in use: its buttons.
    engine.dispatchEvent(eng::InputEvents::padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0));
    engine.frame();
    EXPECT_NE(text->text().find("A jumps"), std::string::npos) << text->text();
    // A finger on the screen: the on-screen controls say it all.
    engine.dispatchEvent(eng::InputEvents::finger(SDL_FINGERDOWN, 1, {0.5f, 0.05f}));
    engine.dispatchEvent(eng::InputEvents::finger(SDL_FINGERUP, 1, {0.5f, 0.05f}));
    engine.frame();
    EXPECT_EQ(text->text(), "");
    EXPECT_TRUE(hud->isPaused());
}
