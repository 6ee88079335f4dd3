// The in-level screens: the end of a life (revive offer, end screen), the bonus
// wheel and the level-complete screen, and the ways out of a level, in the
// shipped game scene with a scripted video network behind the ad facade.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/Scenes.h"
#include "game/ads/API.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/ui/BonusLevelComplete.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/PopupRevive.h"
#include "support/object_paths.h"
#include "support/scripted_videos.h"
#include "support/game_world.h"

using namespace game;

namespace {

// Each test starts a level through ScreensTest, opens a screen by calling GameMenusController
// directly, and then checks the object tree, the GameManager values and the saved Prefs. Adverts
// run by hand: a click leaves a callback in the fixture's video member, and endVideo calls it with
// the result the test chooses. GameManager, Prefs and the time scale are static state that
// outlasts a scene, so several tests start the level again to show what carries over. A test must
// take menus afresh from startLevel after each scene start and must set videoReady before it opens
// a screen that looks for a video.
std::string tempDir() {
    // The process id keeps test programs that run at the same time apart. Within one process the
    // path stays the same, so TearDown deletes the very directory the engine was given.
    return (std::filesystem::temp_directory_path() / ("leaplands_screens_" + std::to_string(::getpid()))).string();
}
using testsupport::ScriptedVideos;

// GoogleTest builds a new fixture for each test, so the engine and the two video members start
// fresh, while GameManager and eng::Time have to be reset by hand in SetUp.
struct ScreensTest : ::testing::Test {
    eng::Engine engine{eng::EngineConfig{.headless = true, .userDataDir = tempDir()}};
    bool videoReady = true;
    std::function<void(ShowResult)> video;
    GameMenusController* menus = nullptr;

    void SetUp() override {
        GameManager::Instance().ResetForTests();
        // The time scale is static, and most screens here freeze it to 0; a test that stopped on
        // one would otherwise hand a frozen clock to the next.
        eng::Time::setTimeScale(1);
        registerGame(engine);
        AdPlatform platform;
        // The fake network gets pointers to the two members, not copies, so a test can change
        // videoReady in the middle of a level and the next check for a video sees it.
        platform.fallback = std::make_unique<ScriptedVideos>(&video, &videoReady);
        API::install(engine, std::move(platform)).Start();
        startLevel(1);
    }
    void TearDown() override {
        eng::Time::setTimeScale(1);
        std::filesystem::remove_all(tempDir());
    }
    // Can be called many times in one test. It replaces the scene but does not reset GameManager,
    // so coins and IsRevived carry over into the new level.
    void startLevel(int level) {
        GameManager::Instance().CurrentLevel = level;
        testsupport::startGameScene(engine);
        engine.frame();
        // A quiet level: nothing ends the player's life while a screen is open.
        if (eng::GameObject* player = GameManager::Instance().player) player->setActive(false);
        // The controller belongs to the scene just started. A menus pointer kept from the scene
        // before must not be used after this call.
        menus = GameManager::Instance().gameMenusController;
        // A fatal assertion in a helper returns from the helper only; the test that called it goes
        // on to its next line.
        ASSERT_NE(menus, nullptr);
    }
    eng::GameObject* find(const std::string& path) {
        return testsupport::objectAt(engine.scene().find("GameScene"), path);
    }
    // Calls the button's handler directly instead of sending a mouse event, so a click here does
    // not show whether something else lies on top of the button.
    void click(const std::string& path) {
        eng::GameObject* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        o->getComponent<eng::UiButton>()->click();
    }
    std::string text(const std::string& path) {
        eng::GameObject* o = find(path);
        auto* t = o ? o->getComponent<eng::UiText>() : nullptr;
        // A missing object or text gives a message with its path instead of a null pointer, so the
        // failed comparison itself names what was not found.
        return t ? t->text() : "<no text at " + path + ">";
    }
    bool shown(const std::string& path) {
        eng::GameObject* o = find(path);
        // A path with no object counts as not shown, so an EXPECT_FALSE on this holds both for a
        // hidden part and for one that does not exist.
        return o && o->activeInHierarchy();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    // Counts game time, which stands still at time scale 0. On a frozen screen the loop therefore
    // ends only by the guard of 100000 frames; use frames() there instead.
    void runFor(double seconds) {
        // The tiny allowance keeps rounding in the summed frame times from costing one frame more
        // than asked for.
        const double until = eng::Time::time() + seconds - 1e-9;
        for (int guard = 0; eng::Time::time() < until && guard < 100000; ++guard) engine.frame();
    }
    // The video ends; its callback reaches the game in the next frame (a scene it
    // loads replaces this one at the end of that frame).
    void endVideo(ShowResult r) {
        ASSERT_TRUE(video) << "no video is showing";
        // The callback is taken out and the member cleared before the call, so a video that the
        // callback itself starts would be kept. The explicit nullptr is needed because a
        // moved-from std::function has an unspecified value.
        auto done = std::move(video);
        video = nullptr;
        done(r);
        frames(1);
    }
    // Marks the scene that plays now, to tell later whether another replaced it.
    void mark() { engine.scene().createObject("ThisAttempt"); }
    bool replaced() { return engine.scene().find("ThisAttempt") == nullptr; }
    // Sets only the flag that the menus read; the player is not moved to a checkpoint.
    void reachCheckpoint() { GameManager::Instance().checkpointReached = true; }
    // With LEAPLANDS_SCREENS_DIR set, the screen as a player sees it, as NAME.png there
    // (scripts/screens_screenshots.sh).
    void snap(const char* name) {
        const char* dir = std::getenv("LEAPLANDS_SCREENS_DIR");
        // An unset or empty variable means no picture, so an ordinary run passes through snap
        // without touching the graphics service.
        if (!dir || !*dir) return;
        EXPECT_TRUE(engine.service<eng::Graphics>().screenshot(std::string(dir) + "/" + name + ".png"));
    }
};

} // namespace

TEST_F(ScreensTest, EveryPartOfTheScreensIsInTheScene) {
    EXPECT_TRUE(menus->PauseGUI && menus->LoadingGUI && menus->TimeoutGUI && menus->BonusCoinGUI &&
                menus->LevelFinishGUI && menus->PopupRevive);
    EXPECT_TRUE(menus->TimeoutText && menus->TxtCoinComplete && menus->BtnGetCoin && menus->LevelCompleteText &&
                menus->ScoreLevelFinishText && menus->HighscoreText && menus->StarEnabledSprite);
    EXPECT_TRUE(menus->levelCompleteRestartButton && menus->levelCompleteNextLevelButton &&
                menus->levelCompleteMenuButton);
    // Fatal, unlike the checks above, because the loop and the other tests index into this list.
    ASSERT_EQ(menus->LevelFinishStars.size(), 3u);
    for (auto* star : menus->LevelFinishStars) EXPECT_NE(star, nullptr);
    EXPECT_EQ(menus->screenShown(), "play");
}

TEST_F(ScreensTest, ATimeOutAndADeathShowTheSameEndScreenUnderTheirTitles) {
    menus->TimeoutShow();
    EXPECT_EQ(menus->screenShown(), "endScreen");
    EXPECT_EQ(text("GUIS/TimeoutGUI/Panel/TimeoutText"), "TIMEOUT");
    // The end screen freezes the level, while the revive offer in the next test leaves it running
    // at 1.
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_FALSE(shown("GUIS/HUD"));
    startLevel(1);
    menus->GameOverShow();
    EXPECT_EQ(text("GUIS/TimeoutGUI/Panel/TimeoutText"), "YOU DIED !");
    // A video is ready: the screen offers coins for it (level 1 pays 30).
    EXPECT_TRUE(shown("GUIS/TimeoutGUI/Panel/VideoButton"));
    EXPECT_EQ(text("GUIS/TimeoutGUI/Panel/VideoButton/TxtCoin"), "30");
    snap("end_screen_died");
}

// IsRevived is kept in GameManager, so it outlasts the new scene from startLevel. With a
// checkpoint reached, an offer sets it and the next end of a life clears it: the first life gets
// an offer, the second none, the third one again.
TEST_F(ScreensTest, OneReviveOfferPerCheckpoint) {
    GameManager& gm = GameManager::Instance();
    // Before any checkpoint: never an offer.
    menus->GameOverShow();
    EXPECT_EQ(menus->screenShown(), "endScreen");
    EXPECT_FALSE(gm.IsRevived);

    startLevel(1);
    reachCheckpoint();
    menus->GameOverShow();
    EXPECT_EQ(menus->screenShown(), "revive");
    // The flag is set when the offer opens, not when it is accepted, so refusing it below uses it
    // up all the same.
    EXPECT_TRUE(gm.IsRevived);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);  // the level goes on under the offer
    snap("revive_offer");
    click("GUIS/PopupRevive/Panel/NoButton");
    EXPECT_EQ(menus->screenShown(), "endScreen");
    EXPECT_EQ(text("GUIS/TimeoutGUI/Panel/TimeoutText"), "YOU DIED !");

    // Dying again after the same checkpoint: the end screen at once, and the flag clears,
    startLevel(1);
    reachCheckpoint();
    // The first life ended by a death and this one by a time-out: both ways share the one flag.
    menus->TimeoutShow();
    EXPECT_EQ(menus->screenShown(), "endScreen");
    EXPECT_EQ(text("GUIS/TimeoutGUI/Panel/TimeoutText"), "TIMEOUT");
    EXPECT_FALSE(gm.IsRevived);
    // so the end of the life after that is offered a revive again.
    startLevel(1);
    reachCheckpoint();
    menus->TimeoutShow();
    EXPECT_EQ(menus->screenShown(), "revive");
}

TEST_F(ScreensTest, TheReviveCountdownRunsFromFiveAndThenGivesWayToTheEndScreen) {
    reachCheckpoint();
    menus->TimeoutShow();
    EXPECT_EQ(text("GUIS/PopupRevive/Panel/Countdown"), "5");
    std::string seen = "5";
    // Five passes add 4, 3, 2, 1 and 0; the sixth second closes the offer and adds nothing. The 0
    // thus stays up for a full second, and the limit of 6 stops the loop if the offer never
    // closes.
    for (int s = 0; s < 6 && menus->screenShown() == "revive"; ++s) {
        runFor(1);
        if (menus->screenShown() == "revive") seen += text("GUIS/PopupRevive/Panel/Countdown");
    }
    EXPECT_EQ(seen, "543210");
    EXPECT_EQ(menus->screenShown(), "endScreen");
    // The title of the way the life ended is kept through the offer.
    EXPECT_EQ(text("GUIS/TimeoutGUI/Panel/TimeoutText"), "TIMEOUT");
}

TEST_F(ScreensTest, AWatchedVideoRevivesAtTheCheckpointAndASkippedOneLeavesTheOfferRunning) {
    reachCheckpoint();
    menus->GameOverShow();
    runFor(2);
    click("GUIS/PopupRevive/Panel/ReviveButton");
    endVideo(ShowResult::Skipped);
    EXPECT_EQ(menus->screenShown(), "revive");
    EXPECT_EQ(menus->leavingTo(), "");
    runFor(1);
    // Two seconds took the count from 5 to 3 and this one takes it to 2. A skipped video that
    // restarted the countdown would leave 4 here.
    EXPECT_EQ(text("GUIS/PopupRevive/Panel/Countdown"), "2");

    mark();
    click("GUIS/PopupRevive/Panel/ReviveButton");
    endVideo(ShowResult::Finished);
    EXPECT_TRUE(replaced());
    EXPECT_NE(engine.scene().find("GameScene"), nullptr);
    EXPECT_TRUE(GameManager::Instance().checkpointReached);  // the level starts again at the checkpoint
}

TEST_F(ScreensTest, TheEndScreenVideoPaysByLevelBandEveryTimeItIsWatched) {
    // The levels on both sides of each band's edge: 44 and 45, 89 and 90, 144 and 145.
    const std::pair<int, int> bands[] = {{1, 30}, {44, 30}, {45, 60}, {89, 60}, {90, 90}, {144, 90}, {145, 0}};
    for (auto [level, coins] : bands) {
        SCOPED_TRACE(level);
        EXPECT_EQ(GameMenusController::levelBandCoins(level), coins);
    }
    // Set after the scene has started, so the pay follows level 45 while the level 1 scene is
    // still the one playing.
    GameManager::Instance().CurrentLevel = 45;
    GameManager::Instance().coins = 5;
    menus->GameOverShow();
    EXPECT_EQ(text("GUIS/TimeoutGUI/Panel/VideoButton/TxtCoin"), "60");
    click("GUIS/TimeoutGUI/Panel/VideoButton");
    endVideo(ShowResult::Finished);
    // The screen has no purse: a toast tells what the video paid.
    EXPECT_EQ(text("GUIS/TimeoutGUI/Toast/Text"), "+60 coins");
    for (int i = 0; i < 18; ++i) engine.frame();  // its fade in (real time: the level is frozen)
    EXPECT_NE(find("GUIS/TimeoutGUI/Toast"), nullptr);
    snap("end_screen_video_paid");
    click("GUIS/TimeoutGUI/Panel/VideoButton");
    endVideo(ShowResult::Finished);
    click("GUIS/TimeoutGUI/Panel/VideoButton");
    endVideo(ShowResult::Skipped);  // pays nothing
    // 5 + 60 + 60 = 125: two finished videos on the same screen both pay, and the skipped third
    // adds nothing.
    EXPECT_EQ(GameManager::Instance().coins, 125);
    EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsCoins), 125);

    // No video ready: no button.
    startLevel(1);
    GameManager::Instance().CurrentLevel = 45;
    videoReady = false;
    menus->GameOverShow();
    EXPECT_FALSE(shown("GUIS/TimeoutGUI/Panel/VideoButton"));

    // Level 145 pays nothing, so neither end screen offers the video, ready or not.
    startLevel(1);
    GameManager::Instance().CurrentLevel = 145;
    videoReady = true;
    menus->GameOverShow();
    EXPECT_FALSE(shown("GUIS/TimeoutGUI/Panel/VideoButton"));
    startLevel(1);
    GameManager::Instance().CurrentLevel = 145;
    // LevelFinishShow2 opens the level-complete screen directly. LevelFinishShow would bring the
    // bonus wheel first here, since a video is ready.
    menus->LevelFinishShow2(true);
    EXPECT_EQ(menus->screenShown(), "levelComplete");
    EXPECT_FALSE(shown("GUIS/LevelFinishGUI/Panel/VideoGetCoinButton"));
    startLevel(1);
    GameManager::Instance().CurrentLevel = 144;
    menus->LevelFinishShow2(false);
    EXPECT_TRUE(shown("GUIS/LevelFinishGUI/Panel/VideoGetCoinButton"));
    EXPECT_EQ(text("GUIS/LevelFinishGUI/Panel/VideoGetCoinButton/TxtCoin"), "90");
}

TEST_F(ScreensTest, TheWheelStopsOnStepsModThreeAndADoubledClaimIsSavedBeforeTheScreenOpens) {
    auto* wheel = menus->BonusCoinGUI->getComponent<BonusLevelComplete>();
    ASSERT_NE(wheel, nullptr);
    menus->BonusCoinGUI->setActive(true);
    // The remainders are 0, 1, 2, 0 and 1, so each of the three slots is reached at least once.
    for (int steps : {45, 46, 47, 48, 49}) {
        SCOPED_TRACE(steps);
        // Ends any routine still running on the wheel, so that only the spin started below decides
        // the slot.
        wheel->stopAllRoutines();
        wheel->startRoutine(wheel->WishMachine(steps));
        runFor(6);
        EXPECT_FALSE(wheel->spinning());
        EXPECT_EQ(wheel->slot(), steps % 3);
    }

    menus->BonusCoinGUI->setActive(false);
    GameManager::Instance().coins = 7;
    menus->LevelFinishShow(false);  // a video is ready: the wheel comes first
    EXPECT_EQ(menus->screenShown(), "bonusWheel");
    EXPECT_FALSE(shown("GUIS/BonusCoinGUI/Panel/BtnClaim"));
    runFor(6);
    ASSERT_TRUE(shown("GUIS/BonusCoinGUI/Panel/BtnClaimX2")) << wheel->spinning() << " " << wheel->slot();
    snap("bonus_wheel");
    // Sets the prize by hand, so the sum does not depend on where the wheel stopped: 7 + 2 * 20 =
    // 47.
    wheel->CoinSelect = 20;
    click("GUIS/BonusCoinGUI/Panel/BtnClaimX2");
    endVideo(ShowResult::Skipped);
    EXPECT_EQ(menus->screenShown(), "bonusWheel");  // nothing changes, both buttons stay
    EXPECT_TRUE(shown("GUIS/BonusCoinGUI/Panel/BtnClaim"));
    click("GUIS/BonusCoinGUI/Panel/BtnClaimX2");
    endVideo(ShowResult::Finished);
    EXPECT_EQ(GameManager::Instance().coins, 47);
    EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsCoins), 47);
    EXPECT_EQ(menus->screenShown(), "levelComplete");
    EXPECT_EQ(text("GUIS/LevelFinishGUI/Panel/CoinLine/TxtCoinComplete"), "Coin: 47");
    // These calls stand in for the score count-up and fill the screen for the picture; nothing
    // after them is checked but the screenshot.
    menus->UpdateLevelFinishScoreText(5400);
    menus->UpdateLevelFinishStars(1);
    menus->ShowLevelFinishHighScoreText();
    menus->UpdateLevelFinishHighScoreText("NEW HIGHSCORE!!!");
    menus->EnableLevelFinishButtons();
    snap("level_complete");

    // Without a video the wheel is skipped.
    startLevel(1);
    videoReady = false;
    menus->LevelFinishShow(false);
    EXPECT_EQ(menus->screenShown(), "levelComplete");
}

TEST_F(ScreensTest, TheLevelCompleteScreenWaitsForTheCountAndLaysOutTheGameFinish) {
    videoReady = false;
    menus->LevelFinishShow(false);
    EXPECT_EQ(text("GUIS/LevelFinishGUI/Panel/LevelCompleteText"), "LEVEL COMPLETE");
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    auto* next = find("GUIS/LevelFinishGUI/Panel/NextLevelButton")->getComponent<eng::UiButton>();
    EXPECT_FALSE(next->interactable());
    menus->UpdateLevelFinishScoreText(1234);
    EXPECT_EQ(text("GUIS/LevelFinishGUI/Panel/ScoreLevelFinishText"), "Score:1234");
    menus->UpdateLevelFinishStars(2);
    // The argument is a zero-based index and lights that one star: 2 lights the third, and the
    // second stays as it was.
    EXPECT_EQ(menus->LevelFinishStars[2]->sprite(), menus->StarEnabledSprite);
    EXPECT_NE(menus->LevelFinishStars[1]->sprite(), menus->StarEnabledSprite);
    EXPECT_FALSE(shown("GUIS/LevelFinishGUI/Panel/HighscoreText"));
    menus->EnableLevelFinishButtons();
    EXPECT_TRUE(next->interactable());

    startLevel(1);
    videoReady = false;
    menus->LevelFinishShow(true);
    EXPECT_EQ(text("GUIS/LevelFinishGUI/Panel/LevelCompleteText"), "GAME FINISHED");
    EXPECT_FALSE(shown("GUIS/LevelFinishGUI/Panel/NextLevelButton"));
    // Returns the whole anchored position, not just x, so the two buttons can be compared in
    // height as well.
    auto x = [&](const char* name) {
        return find(std::string("GUIS/LevelFinishGUI/Panel/") + name)->getComponent<eng::RectTransform>()->anchoredPosition();
    };
    const eng::Vec2 restart = x("RestartButton"), menu = x("MenuButton");
    // With no next level, the two buttons left stand evenly on both sides of the middle.
    EXPECT_FLOAT_EQ(restart.x, -130);
    EXPECT_FLOAT_EQ(menu.x, 130);
    EXPECT_FLOAT_EQ(restart.y, menu.y);
    snap("game_finished");
}

TEST_F(ScreensTest, TheLevelCompleteVideoPaysOncePerScreen) {
    // No video while the screen opens, so that the wheel is skipped; it is made ready again before
    // the press below.
    videoReady = false;
    GameManager::Instance().coins = 10;
    menus->LevelFinishShow(false);
    // The level's coins are saved as the screen opens.
    EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsCoins), 10);
    EXPECT_EQ(text("GUIS/LevelFinishGUI/Panel/CoinLine/TxtCoinComplete"), "Coin: 10");
    // Offered whenever there is a facade; without a video a press does nothing.
    ASSERT_TRUE(shown("GUIS/LevelFinishGUI/Panel/VideoGetCoinButton"));
    menus->EnableLevelFinishButtons();
    videoReady = true;
    click("GUIS/LevelFinishGUI/Panel/VideoGetCoinButton");
    endVideo(ShowResult::Finished);
    // Level 1 pays 30, so 10 becomes 40. The button then goes, while the one on the end screen
    // stays for another video.
    EXPECT_EQ(GameManager::Instance().coins, 40);
    EXPECT_EQ(text("GUIS/LevelFinishGUI/Panel/CoinLine/TxtCoinComplete"), "Coin: 40");
    EXPECT_FALSE(shown("GUIS/LevelFinishGUI/Panel/VideoGetCoinButton"));
}

TEST_F(ScreensTest, TheRateDialogComesOnEveryThirdCompletedLevelUntilThePlayerHasRated) {
    std::string seen;
    for (int i = 0; i < 6; ++i) {
        startLevel(1);
        // A plain object takes the dialog's place, so the test sees only whether the controller
        // switches it on. It has to be made again for each new scene.
        menus->RateGUI = &engine.scene().createObject("RateGUI");
        menus->RateGUI->setActive(false);
        menus->EnableLevelFinishButtons();
        seen += menus->RateGUI->activeSelf() ? 'R' : '.';
    }
    EXPECT_EQ(seen, "..R..R");
    eng::Prefs::setInt(StaticStrings::PrefsRateWasDone, 1);
    const int count = eng::Prefs::getInt(StaticStrings::PrefsRateDialog);
    // Three calls would be enough for a whole turn, yet the saved count does not move once the
    // player has rated.
    for (int i = 0; i < 3; ++i) menus->EnableLevelFinishButtons();
    EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsRateDialog), count);
}

// The count-up can end while the bonus wheel is still up: the dialog's turn is
// counted then, and it comes with the level-complete screen after the claim.
TEST_F(ScreensTest, TheRateDialogWaitsForTheBonusWheelToBeClaimed) {
    // One short of the turn, so the next EnableLevelFinishButtons call is the one that brings the
    // dialog.
    eng::Prefs::setInt(StaticStrings::PrefsRateDialog, StaticStrings::ShowRateDialogEvery - 1);
    menus->LevelFinishShow(false);
    ASSERT_EQ(menus->screenShown(), "bonusWheel");
    menus->EnableLevelFinishButtons();
    EXPECT_FALSE(menus->rateDialog()->activeInHierarchy());
    // The count has gone back to 0 although the dialog is not visible yet, so the turn is
    // remembered apart from the count.
    EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsRateDialog), 0);
    runFor(6);  // the wheel stops
    click("GUIS/BonusCoinGUI/Panel/BtnClaim");
    EXPECT_TRUE(menus->levelFinishShown());
    EXPECT_FALSE(menus->BonusCoinGUI->activeInHierarchy());
    // screenShown names the topmost screen, so it says "rate" while levelFinishShown is true as
    // well.
    EXPECT_EQ(menus->screenShown(), "rate");  // over the level-complete screen
}

TEST_F(ScreensTest, TheWaysOutLoadTheirSceneAfterTheAdvertsTurn) {
    GameManager& gm = GameManager::Instance();
    struct Case {
        const char* screen;
        const char* button;
        const char* scene;
        // The value of CurrentLevel expected after the way out. Each case starts from 3, and only
        // the next-level button moves it to 4.
        int level;
    };
    const Case cases[] = {
        {"PauseGUI", "RestartButton", kGameScene, 3},
        {"PauseGUI", "MenuButton", kMenuScene, 3},
        {"TimeoutGUI", "RestartButton", kGameScene, 3},
        {"TimeoutGUI", "MenuButton", kMenuScene, 3},
        {"LevelFinishGUI", "RestartButton", kGameScene, 3},
        {"LevelFinishGUI", "NextLevelButton", kGameScene, 4},
        {"LevelFinishGUI", "MenuButton", kMenuScene, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + "/" + c.button);
        startLevel(1);
        gm.CurrentLevel = 3;
        gm.score = 900;
        reachCheckpoint();
        if (std::string(c.screen) == "PauseGUI") {
            menus->PauseGame();
            // The pause menu comes up a frame after the call, so its buttons cannot be clicked
            // before this.
            frames(1);
        } else if (std::string(c.screen) == "TimeoutGUI") {
            // Opens the end screen directly. With the checkpoint reached above, TimeoutShow would
            // bring the revive offer instead.
            menus->TimeoutShow2();
        } else {
            videoReady = false;
            menus->LevelFinishShow(false);
            menus->EnableLevelFinishButtons();
            videoReady = true;
        }
        mark();
        click(std::string("GUIS/") + c.screen + "/Panel/" + c.button);
        EXPECT_EQ(menus->leavingTo(), "");  // the advert's turn first
        EXPECT_TRUE(gm.checkpointReached);
        engine.frame();  // the way on runs, and the scene is loaded at the end of the frame
        EXPECT_TRUE(replaced());
        EXPECT_NE(engine.scene().find(std::string(c.scene) == kGameScene ? "GameScene" : "MenuScene"), nullptr);
        EXPECT_FALSE(gm.checkpointReached);  // every way out starts the level afresh
        EXPECT_EQ(gm.CurrentLevel, c.level);
        // The score of 900 is dropped on the way to the menu or to the next level. For a restart
        // of the same level this test makes no claim about the score.
        if (std::string(c.scene) == kMenuScene || c.level == 4) {
            EXPECT_EQ(gm.score, 0);
        }
    }
}

TEST_F(ScreensTest, ASceneLoadShowsTheLoadingOverlayAndTakesNoSecondWayOut) {
    mark();
    // Called directly rather than through a button, so there is no advert's turn to wait for: the
    // target is set and the overlay is up before another frame runs.
    menus->RestartLevel1();
    EXPECT_TRUE(shown("GUIS/LoadingGUI"));
    EXPECT_EQ(menus->leavingTo(), kGameScene);
    menus->GoToMenu();  // a second press before the load changes nothing
    EXPECT_EQ(menus->leavingTo(), kGameScene);
    engine.frame();
    EXPECT_TRUE(replaced());
    EXPECT_NE(engine.scene().find("GameScene"), nullptr);
}
