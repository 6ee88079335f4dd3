/*
 * Runs the in-level interface by switching panels on and off, while GameManager holds the state
 * that must outlast a scene. Gameplay code calls in to change counters, end a life or finish the
 * level; scene buttons call the actions registered in describe(). The pause, store, end and
 * level-complete screens freeze the clock, and ResumeGame, StartGame or the next scene's onCreate
 * starts it again. Ways out of the level meet in leaveTo(), which accepts one scene load per
 * controller. Two flags let the score count-up and the bonus wheel end in either order.
 */
#include "game/ui/GameMenusController.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "engine/Prefs.h"
#include "game/Scenes.h"
#include "game/ads/API.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/audio/GameMusicManager.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/player/PlayerController.h"
#include "game/ui/BonusLevelComplete.h"
#include "game/ui/DialogGUIController.h"
#include "game/ui/MenuNavigator.h"
#include "game/ui/PopupRevive.h"

namespace game {

namespace {
// Together with setText and textOf, this lets callers pass fields the scene left unset: a null
// object or text is skipped, so the methods below need no checks of their own for optional panels.
void show(eng::GameObject* o, bool visible) {
    if (o) o->setActive(visible);
}
void setText(eng::UiText* t, std::string_view s) {
    if (t) t->setText(std::string(s));
}
eng::UiText* textOf(eng::GameObject* o) { return o ? o->getComponent<eng::UiText>() : nullptr; }

std::string counter(std::string_view label, int value) {
    std::string s(label);
    s += '\n';
    s += std::to_string(value);
    return s;
}
} // namespace

void GameMenusController::describe(eng::Fields<GameMenusController>& f) {
    // The quoted names are what scene data uses to reach a member, so renaming one here means
    // changing the data as well. The two player hooks are absent because code sets them, not the
    // scene.
    f.field("GUIS", &GameMenusController::GUIS)
        .field("MainGUI", &GameMenusController::MainGUI)
        .field("ControlsGUI", &GameMenusController::ControlsGUI)
        .field("HurryUpGUI", &GameMenusController::HurryUpGUI)
        .field("GetReadyGUI", &GameMenusController::GetReadyGUI)
        .field("PauseGUI", &GameMenusController::PauseGUI)
        .field("PauseKeysHint", &GameMenusController::PauseKeysHint)
        .field("TimeText", &GameMenusController::TimeText)
        .field("CoinsText", &GameMenusController::CoinsText)
        .field("ScoreText", &GameMenusController::ScoreText)
        .field("HurryUpText", &GameMenusController::HurryUpText)
        .field("PauseText", &GameMenusController::PauseText)
        .field("TxtLevel", &GameMenusController::TxtLevel)
        .field("TxtCoinShoot", &GameMenusController::TxtCoinShoot)
        .field("PauseButton", &GameMenusController::PauseButton)
        .field("LoadingGUI", &GameMenusController::LoadingGUI)
        .field("TimeoutGUI", &GameMenusController::TimeoutGUI)
        .field("StoreGUI", &GameMenusController::StoreGUI)
        .field("RateGUI", &GameMenusController::RateGUI)
        .field("BonusCoinGUI", &GameMenusController::BonusCoinGUI)
        .field("PopupRevive", &GameMenusController::PopupRevive)
        .field("TimeoutText", &GameMenusController::TimeoutText)
        .field("TxtCoinComplete", &GameMenusController::TxtCoinComplete)
        .field("BtnGetCoin", &GameMenusController::BtnGetCoin)
        .field("LevelFinishGUI", &GameMenusController::LevelFinishGUI)
        .field("LevelFinishStars", &GameMenusController::LevelFinishStars)
        .field("StarEnabledSprite", &GameMenusController::StarEnabledSprite)
        .field("LevelCompleteText", &GameMenusController::LevelCompleteText)
        .field("ScoreLevelFinishText", &GameMenusController::ScoreLevelFinishText)
        .field("HighscoreText", &GameMenusController::HighscoreText)
        .field("levelCompleteRestartButton", &GameMenusController::levelCompleteRestartButton)
        .field("levelCompleteNextLevelButton", &GameMenusController::levelCompleteNextLevelButton)
        .field("levelCompleteMenuButton", &GameMenusController::levelCompleteMenuButton)
        .field("EnableOnScreenControls", &GameMenusController::EnableOnScreenControls)
        .action("PauseGame", &GameMenusController::PauseGame)
        .action("ResumeGame", &GameMenusController::ResumeGame)
        .action("ShowStoreGUI", &GameMenusController::ShowStoreGUI)
        .action("Revive", &GameMenusController::Revive)
        .action("RestartLevel", &GameMenusController::RestartLevel)
        .action("LoadNextLevel", &GameMenusController::LoadNextLevel)
        .action("GoToMenu", &GameMenusController::GoToMenu)
        .action("WatchVideoGetCoin", &GameMenusController::WatchVideoGetCoin)
        .action("StartGame", &GameMenusController::StartGame)
        .action("HideGUIS", &GameMenusController::HideGUIS)
        .action("ShowGUIS", &GameMenusController::ShowGUIS);
}

std::string GameMenusController::timeLine(int time) { return counter(StaticStrings::timeText, time); }
std::string GameMenusController::coinsLine(int coins) { return counter(StaticStrings::coinsText, coins); }
std::string GameMenusController::scoreLine(int score) { return counter(StaticStrings::scoreText, score); }

GameMenusController::~GameMenusController() {
    GameManager& gm = GameManager::Instance();
    // Compares with this before clearing, so a controller that has registered itself in the
    // meantime keeps its place. onDestroy makes the same test for the same reason.
    if (gm.gameMenusController == this) gm.gameMenusController = nullptr;
}

void GameMenusController::onCreate() {
    setRunsWhilePaused(true);  // the pause key must be heard on the frozen clock
    GameManager& gm = GameManager::Instance();
    if (eng::Engine::exists()) eng::Engine::instance().setScreenSleepDisabled(true);
    gm.gameMenusController = this;
    // The pause, end and level-complete screens leave the time scale at 0 and leaveTo() does not
    // restore it, so a level entered from one of them would start frozen without this.
    eng::Time::setTimeScale(1);

    // The get-ready intro hands over to the HUD when it ends; a scene without
    // one starts with the HUD up.
    gm.GameGUICanvas = MainGUI;
    if (GetReadyGUI) {
        HideMainGUI();
        show(GetReadyGUI, true);
    } else {
        ShowControlsGUI();
    }
    // The loading overlay stays over the level's first moments, until the
    // intro freezes it under the banner.
    show(LoadingGUI, GetReadyGUI != nullptr);
    show(StoreGUI, false);
    show(RateGUI, false);
    // The dialog layer survives scene loads, so its rate panel may still be open from an earlier
    // scene. Hiding RateGUI alone would not reach it.
    show(rateDialog(), false);
    show(HurryUpGUI, false);
    show(PauseGUI, false);
    show(TimeoutGUI, false);
    show(BonusCoinGUI, false);
    show(LevelFinishGUI, false);
    if (PopupRevive) PopupRevive->gameObject().setActive(false);

    // The text elements are looked up once and kept, because every later counter update writes
    // through these pointers. This has to come before the first setText calls below; a counter
    // without a text element stays null and its updates are skipped.
    timeTextText_ = textOf(TimeText);
    coinsTextText_ = textOf(CoinsText);
    scoreTextText_ = textOf(ScoreText);
    gm.gameCoinsObject = CoinsText;
    if (!timeTextText_ || !coinsTextText_ || !scoreTextText_)
        eng::logWarning("hud: a counter of the HUD has no text element (time, coins or score)");

    setText(timeTextText_, timeLine(StaticStrings::TimeForLevel));
    setText(coinsTextText_, coinsLine(gm.coins));
    setText(scoreTextText_, scoreLine(gm.score));
    // The player may not have set playerPowerLevel yet, in which case the hint is worked out for
    // power level 1.
    RefreshCoinShootHint();
    InitTexts();
    // No banner during play.
    if (API* ads = API::Ins()) ads->HideBanner();
}

void GameMenusController::onStart() {
    // An id of 0 means no listener is attached, so a repeated start cannot add a second one and
    // make a single click call PauseGame twice.
    if (PauseButton && pauseClickId_ == 0) {
        pauseClickId_ = PauseButton->onClick().add([this] { PauseGame(); });
        // The object's id is kept beside the pointer so that onDestroy can ask the scene whether
        // the button still exists before it touches PauseButton.
        pauseButtonObject_ = PauseButton->gameObject().id();
    }
}

void GameMenusController::onDestroy() {
    GameManager& gm = GameManager::Instance();
    if (gm.gameMenusController == this) gm.gameMenusController = nullptr;
    // The shared pointers are released only while they still refer to this scene's objects; a
    // controller created for the next scene may have replaced them already.
    if (MainGUI && gm.GameGUICanvas == MainGUI) gm.GameGUICanvas = nullptr;
    if (CoinsText && gm.gameCoinsObject == CoinsText) gm.gameCoinsObject = nullptr;
    // The button's object may have gone before this one: reach it through the scene.
    if (pauseClickId_ && scene().findById(pauseButtonObject_) && !PauseButton->isBeingDestroyed())
        PauseButton->onClick().remove(pauseClickId_);
    pauseClickId_ = 0;
}

// Handles two triggers: a key press, which toggles the pause, and loss of focus, which can only
// start one. The focus case is tested first and goes straight to PauseGameContinue, so a press in
// the same frame is not handled as well.
void GameMenusController::update() {
    const eng::Input& in = eng::Engine::instance().service<eng::Input>();
    // Away during the get-ready intro: the pause waits for play to begin.
    if (in.focusLost() && GetReadyGUI && GetReadyGUI->activeInHierarchy()) awayDuringIntro_ = true;
    const bool pressed = in.getKeyDown(SDL_SCANCODE_ESCAPE) || in.getKeyDown(SDL_SCANCODE_P) || in.getButtonDown(SDL_CONTROLLER_BUTTON_START);
    const bool away = in.focusLost() || awayDuringIntro_;
    if (!pressed && !away) return;
    // A reward clip over the screen has stopped time itself and takes the keys.
    if (RewardClip::covering(scene())) return;
    // screenShown() also answers "play" during the get-ready intro, since it does not look at that
    // panel. The test on MainGUI tells the two apart, because the HUD is hidden until the intro
    // ends.
    const bool playing = screenShown() == "play" && MainGUI && MainGUI->activeInHierarchy();
    if (away && playing && !paused_ && !pausePending_ && leavingTo_.empty() &&
        !(playerLevelFinished && playerLevelFinished())) {
        // Cleared only once the pause is really made. Until then the flag keeps away true on each
        // frame, so focus lost during the intro still pauses the level on the first frame of play.
        awayDuringIntro_ = false;
        PauseGameContinue();
        return;
    }
    if (!pressed) return;
    // Escape on a screen may have been its way back already (the store's close).
    if (MenuNavigator::keyTaken(scene())) return;
    // paused_ is tested before playing because the pause menu hides the HUD, which makes playing
    // false for as long as the menu is up.
    if (paused_) {
        ResumeGame();
        MenuNavigator::takeKey(scene());
    } else if (playing) {
        PauseGame();
        MenuNavigator::takeKey(scene());
    }
}

void GameMenusController::InitTexts() {
    setText(PauseText, StaticStrings::pauseText);
    setText(TimeoutText, StaticStrings::timeoutText);
    setText(LevelCompleteText, StaticStrings::levelCompleteText);
    setText(ScoreLevelFinishText, StaticStrings::scoreLevelCompleteText);
    if (HighscoreText) {
        HighscoreText->gameObject().setActive(false);
        setText(HighscoreText, StaticStrings::highscoreText);
    }
    setText(HurryUpText, StaticStrings::hurryUpText);
}

eng::GameObject* GameMenusController::rateDialog() const {
    if (eng::GameObject* live = DialogGUIController::liveRateGUI()) return live;
    return RateGUI;
}

// The order of the tests is the order of precedence, as several panels can be active together:
// with the store open over the pause menu the answer is "store", not "pause". A panel under a
// hidden parent does not count, because activeInHierarchy looks at the parents too.
std::string GameMenusController::screenShown() const {
    auto up = [](const eng::GameObject* o) { return o && o->activeInHierarchy(); };
    if (up(LoadingGUI)) return "loading";
    // The store and the rate dialog sit over the screens that open them.
    if (up(StoreGUI)) return "store";
    if (up(rateDialog())) return "rate";
    if (up(LevelFinishGUI)) return "levelComplete";
    if (up(BonusCoinGUI)) return "bonusWheel";
    if (up(TimeoutGUI)) return "endScreen";
    if (PopupRevive && up(&PopupRevive->gameObject())) return "revive";
    if (up(PauseGUI)) return "pause";
    return "play";
}

void GameMenusController::HideMainGUI() { show(MainGUI, false); }

void GameMenusController::ShowControlsGUI() {
    show(MainGUI, true);
    // ControlsGUI is only ever switched off here. With the option on, it keeps the state it
    // already had inside MainGUI.
    if (!EnableOnScreenControls) show(ControlsGUI, false);
}

void GameMenusController::HideGUIS() { show(GUIS, false); }
void GameMenusController::ShowGUIS() { show(GUIS, true); }

void GameMenusController::UpdateTimeText(int time) { setText(timeTextText_, timeLine(time)); }

void GameMenusController::UpdateCoinsText(int coins, bool reset) {
    GameManager& gm = GameManager::Instance();
    // With 50 coins in the purse, (5, false) gives 55 and (5, true) gives 5. The sum is not
    // clamped, so a caller that passes a negative amount to spend coins must check the purse
    // first.
    gm.coins = reset ? coins : gm.coins + coins;
    setText(coinsTextText_, coinsLine(gm.coins));
    // A change of coins can cross the price of a shot in either direction, so the hint is worked
    // out again each time.
    RefreshCoinShootHint();
}

void GameMenusController::UpdateScoreText(int score, bool reset) {
    GameManager& gm = GameManager::Instance();
    gm.score = reset ? score : gm.score + score;
    setText(scoreTextText_, scoreLine(gm.score));
}

void GameMenusController::RefreshCoinShootHint() {
    if (!TxtCoinShoot) return;
    const int power = playerPowerLevel ? playerPowerLevel() : 1;
    // At 29 coins the hint is hidden and at 30 it shows, except at power level 3, where it stays
    // hidden whatever the purse holds. Nothing here watches the power level, so this method has to
    // be called again when that changes.
    show(TxtCoinShoot, GameManager::Instance().coins >= ShotCoinsPrice && power != ShootingPowerLevel);
}

void GameMenusController::ShowHurryUpText() {
    show(HurryUpGUI, true);
    invoke("HideHurryUp", 5.f, [this] { HideHurryUp(); });
}

void GameMenusController::HideHurryUp() { show(HurryUpGUI, false); }

void GameMenusController::PauseGame() {
    if (playerLevelFinished && playerLevelFinished()) return;
    // Turns away a second press while the first waits for its advert, a press while already
    // paused, and a press once a scene load has been asked for.
    if (pausePending_ || paused_ || !leavingTo_.empty()) return;
    // Set before the advert is requested, because PauseGameContinue clears it. Set afterwards, a
    // callback that ran at once would leave it true and block every later pause.
    pausePending_ = true;
    // The level runs on until the advert closes (a frame later when none shows).
    if (API* ads = API::Ins()) {
        ads->ShowInterstitial([this] { PauseGameContinue(); });
    } else {
        // The controller is passed as a parameter, not captured: a coroutine copies its parameters
        // into its own frame, while captures live in the lambda object, which is gone by the time
        // the routine resumes.
        startRoutine([](GameMenusController* self) -> eng::Routine {
            co_await eng::NextFrame{};
            self->PauseGameContinue();
        }(this));
    }
}

void GameMenusController::PauseGameContinue() {
    // Cleared ahead of the early return below, so that a scene without a pause menu can take
    // further requests.
    pausePending_ = false;
    if (!PauseGUI) {
        ++pauseRequests_;
        eng::logInfo("hud: pause requested; this scene has no pause menu, the level goes on");
        return;
    }
    GameManager& gm = GameManager::Instance();
    if (gm.MusicManager) gm.MusicManager->MuteMusic(true);
    eng::Time::setTimeScale(0);
    HideMainGUI();
    show(PauseKeysHint, true);
    show(PauseGUI, true);
    setText(TxtLevel, "LEVEL " + std::to_string(gm.CurrentLevel));
    paused_ = true;
}

void GameMenusController::ResumeGame() {
    // The store opened from the end screen closes back to it: the life is over.
    if (TimeoutGUI && TimeoutGUI->activeInHierarchy()) {
        show(StoreGUI, false);
        return;
    }
    GameManager& gm = GameManager::Instance();
    if (gm.MusicManager) gm.MusicManager->MuteMusic(false);
    eng::Time::setTimeScale(1);
    ShowControlsGUI();
    // Both panels are closed whichever one was open, since the store can lie over the pause menu
    // and one call has to lead back to play.
    show(PauseGUI, false);
    show(StoreGUI, false);
    // Undoes the hiding done by ShowStoreGUI. The line is a separate object, so it has to be
    // switched back on itself.
    show(PauseKeysHint, true);
    paused_ = false;
}

// Leaves paused_ as it was. Opened straight from play it stays false, so update() does not resume
// the level on Escape while the store is up; opened from the pause menu it stays true, and
// ResumeGame clears it.
void GameMenusController::ShowStoreGUI() {
    if (!StoreGUI) return;
    GameManager& gm = GameManager::Instance();
    if (gm.MusicManager) gm.MusicManager->MuteMusic(true);
    HideMainGUI();
    eng::Time::setTimeScale(0);
    // The controls line lies outside the pause panel and would show under the store's.
    show(PauseKeysHint, false);
    show(StoreGUI, true);
}

void GameMenusController::StartGame() {
    eng::Time::setTimeScale(1);
    ShowControlsGUI();
    // The timer belongs to the player; with no player registered, only the clock and the HUD
    // start.
    if (PlayerController* pc = GameManager::Instance().playerController) pc->startTimer();
}

// --- the end of a life --------------------------------------------------------------------

int GameMenusController::levelBandCoins(int level) {
    // The upper bounds are inclusive: level 44 pays 30, 45 pays 60, 89 still pays 60, 90 pays 90,
    // and 145 pays nothing. There is no lower bound, so 0 or a negative level also pays 30.
    if (level <= 44) return 30;
    if (level <= 89) return 60;
    if (level <= 144) return 90;
    return 0;
}

void GameMenusController::TimeoutShow() { endOfLife(false); }
void GameMenusController::GameOverShow() { endOfLife(true); }

// One revive offer per checkpoint: after an offer the next end of life goes
// straight to the end screen and clears the flag.
void GameMenusController::endOfLife(bool gameOver) {
    GameManager& gm = GameManager::Instance();
    // Worked out before IsRevived is overwritten on the next line. After a checkpoint, the first
    // end of life finds the flag false, makes the offer and sets it; the second finds it true,
    // makes none and clears it. The flag lives in GameManager because a revive reloads the scene
    // and with it this controller.
    const bool offer = API::Ins() && PopupRevive && gm.checkpointReached && !gm.IsRevived;
    gm.IsRevived = offer;
    if (offer) {
        // Stored before the popup is activated, so that it already knows which kind of end it
        // stands in for when it comes up.
        PopupRevive->IsGameOver = gameOver;
        PopupRevive->gameObject().setActive(true);
    } else if (gameOver) {
        GameOverShow2();
    } else {
        TimeoutShow2();
    }
}

void GameMenusController::TimeoutShow2() { endScreen(StaticStrings::timeoutText); }
void GameMenusController::GameOverShow2() { endScreen(StaticStrings::gameOverText); }

// Shared by both kinds of end, which differ only in the title. paused_ is not set, so the pause
// keys do not resume from here; ResumeGame recognises this screen by TimeoutGUI being active.
void GameMenusController::endScreen(std::string_view title) {
    GameManager& gm = GameManager::Instance();
    if (gm.MusicManager) gm.MusicManager->MuteMusic(true);
    eng::Time::setTimeScale(0);
    setText(TimeoutText, title);
    HideMainGUI();
    show(TimeoutGUI, true);
}

void GameMenusController::Revive() {
    if (API* ads = API::Ins()) ads->ShowRewardedVideo([this](bool complete) { VideoReviveCallBack(complete); });
}

void GameMenusController::VideoReviveCallBack(bool complete) {
    // A clip that was not watched to the end starts no load and leaves the revive state unchanged.
    if (!complete) return;
    // The checkpoint state stays: the level starts again at the checkpoint.
    leaveTo(kGameScene);
}

// --- ways out of the level ---------------------------------------------------------------

void GameMenusController::leaveTo(const char* sceneName) {
    // The first request wins. leavingTo_ is never cleared, as the controller goes away with its
    // scene, so a later button press or advert callback cannot start a second load.
    if (!leavingTo_.empty()) return;
    leavingTo_ = sceneName;
    show(LoadingGUI, true);
    eng::Engine::instance().loadScene(sceneName);
}

void GameMenusController::RestartLevel() {
    // Tested here as well as in leaveTo(), so that no advert opens once the scene is already on
    // its way out.
    if (!leavingTo_.empty()) return;
    if (API* ads = API::Ins()) {
        ads->ShowInterstitial([this] { RestartLevel1(); });
    } else {
        RestartLevel1();
    }
}

void GameMenusController::RestartLevel1() {
    // GameManager outlives the scene, so the flag must be cleared before the load for the level to
    // begin at its start. This is what separates a restart from a revive, which keeps the flag.
    GameManager::Instance().checkpointReached = false;
    leaveTo(kGameScene);
}

void GameMenusController::LoadNextLevel() {
    if (!leavingTo_.empty()) return;
    // The work is put in a callback so that the level number and the run's state change only when
    // the advert has closed. Both are changed before leaveTo(), because the new scene reads them
    // from GameManager: from level 7 the number is 8 by the time the load is requested. The
    // callback holds a plain this, so the controller must outlive the advert.
    auto next = [this] {
        GameManager& gm = GameManager::Instance();
        gm.CurrentLevel += 1;
        gm.Reset();
        leaveTo(kGameScene);
    };
    if (API* ads = API::Ins()) {
        ads->ShowInterstitial(next);
    } else {
        next();
    }
}

void GameMenusController::GoToMenu() {
    if (!leavingTo_.empty()) return;
    // Reset() waits for the advert to close too, so the state of the level behind it stays as it
    // was until the player really leaves.
    auto menu = [this] {
        GameManager::Instance().Reset();
        leaveTo(kMenuScene);
    };
    if (API* ads = API::Ins()) {
        ads->ShowInterstitial(menu);
    } else {
        menu();
    }
}

void GameMenusController::WatchVideoGetCoin() {
    if (API* ads = API::Ins()) ads->ShowRewardedVideo([this](bool complete) { CallbackVideoGetCoin(complete); });
}

void GameMenusController::CallbackVideoGetCoin(bool complete) {
    if (!complete) return;
    show(BtnGetCoin, false);  // one reward per screen
    GameManager& gm = GameManager::Instance();
    // Adds to the purse directly and does not rewrite the HUD counter; the new total appears in
    // TxtCoinComplete. On level 50 with 120 coins the reward is 60, so 180 is stored and the text
    // reads "Coin: 180".
    gm.coins += levelBandCoins(gm.CurrentLevel);
    eng::Prefs::setInt(StaticStrings::PrefsCoins, gm.coins);
    setText(TxtCoinComplete, "Coin: " + std::to_string(eng::Prefs::getInt(StaticStrings::PrefsCoins)));
}

// --- the level-complete screen ---------------------------------------------------------

namespace {
// The four buttons of the level-complete screen sit under its first child.
void setLevelFinishButtonsInteractable(eng::GameObject* screen, bool interactable) {
    // The check for children is needed because front() on an empty list is undefined. The buttons'
    // parent is found by position alone, so putting another child first in the scene would leave
    // the buttons out of reach.
    if (!screen || screen->children().empty()) return;
    for (eng::GameObject* b : screen->children().front()->children())
        if (auto* button = b->getComponent<eng::UiButton>()) button->setInteractable(interactable);
}
// Moves an object sideways only: the current y is read back and passed on unchanged.
void setAnchoredX(eng::GameObject* o, float x) {
    if (!o) return;
    if (auto* rt = o->getComponent<eng::RectTransform>()) rt->setAnchoredPosition({x, rt->anchoredPosition().y});
}
} // namespace

void GameMenusController::LevelFinishShow(bool gameComplete) {
    API* ads = API::Ins();
    if (ads && BonusCoinGUI && ads->IsRewardVideoAvailable()) {
        // The flag is left with the wheel because this call returns before LevelFinishShow2 has
        // run, and that method needs the value later to choose the final layout.
        if (auto* wheel = BonusCoinGUI->getComponent<BonusLevelComplete>()) wheel->GameComplete = gameComplete;
        show(BonusCoinGUI, true);
        return;
    }
    LevelFinishShow2(gameComplete);
}

void GameMenusController::LevelFinishShow2(bool gameComplete) {
    show(HurryUpGUI, false);
    GameManager& gm = GameManager::Instance();
    if (gm.MusicManager) gm.MusicManager->MuteMusic(true);
    eng::Time::setTimeScale(0);
    show(LevelFinishGUI, true);
    levelFinishShown_ = true;
    // The buttons wait for the score count-up.
    if (!levelFinishButtonsEnabled_) setLevelFinishButtonsInteractable(LevelFinishGUI, false);
    if (rateDialogWaiting_) {
        // Cleared before showing, so a postponed dialog comes up once even if this screen is shown
        // again.
        rateDialogWaiting_ = false;
        show(rateDialog(), true);
    }
    if (gameComplete) {
        setText(LevelCompleteText, StaticStrings::gameFinishedText);
        // After the last level there is no next one. The two remaining buttons move to -130 and
        // 130, which spaces them evenly about the middle.
        show(levelCompleteNextLevelButton, false);
        setAnchoredX(levelCompleteRestartButton, -130);
        setAnchoredX(levelCompleteMenuButton, 130);
    }
}

void GameMenusController::UpdateLevelFinishScoreText(int score) {
    setText(ScoreLevelFinishText, std::string(StaticStrings::scoreLevelCompleteText) + std::to_string(score));
}

void GameMenusController::UpdateLevelFinishStars(int star) {
    // Valid indices run from 0 to the size less one, so with three images an index of 3 is
    // ignored. Each call lights a single star; for two stars the caller passes 0 and then 1.
    if (star < 0 || star >= static_cast<int>(LevelFinishStars.size()) || !LevelFinishStars[star]) return;
    LevelFinishStars[star]->setSprite(StarEnabledSprite);
}

void GameMenusController::ShowLevelFinishHighScoreText() {
    if (HighscoreText) HighscoreText->gameObject().setActive(true);
}

void GameMenusController::UpdateLevelFinishHighScoreText(const std::string& text) { setText(HighscoreText, text); }

void GameMenusController::EnableLevelFinishButtons() {
    // Remembered as well as applied, because LevelFinishShow2 may come later and would otherwise
    // lock the buttons. Each call also advances the rate dialog's count, so it should be made once
    // per completed level.
    levelFinishButtonsEnabled_ = true;
    setLevelFinishButtonsInteractable(LevelFinishGUI, true);
    rateDialogCadence();
}

// The rate dialog on every ShowRateDialogEvery-th completed level, until the player has rated.
// The count-up ends under the bonus wheel when the player takes a while to claim: the dialog
// then waits for the level-complete screen instead of covering the wheel.
void GameMenusController::rateDialogCadence() {
    if (eng::Prefs::getInt(StaticStrings::PrefsRateWasDone) != 0 || !StaticStrings::EnableRateDialog) return;
    const int every = StaticStrings::ShowRateDialogEvery;
    const int n = eng::Prefs::getInt(StaticStrings::PrefsRateDialog);
    // The stored number runs from 0 to every - 1. With every at 3, the first level turns 0 into 1,
    // the second 1 into 2, and the third finds 2, brings up the dialog and wraps to 0.
    if (n == every - 1) {
        if (BonusCoinGUI && BonusCoinGUI->activeInHierarchy())
            rateDialogWaiting_ = true;
        else
            show(rateDialog(), true);
    }
    // Written whether or not the dialog was due, and also when it was postponed, so a dialog
    // waiting for the wheel has already used its turn. The remainder requires every to be
    // non-zero.
    eng::Prefs::setInt(StaticStrings::PrefsRateDialog, (n + 1) % every);
}

} // namespace game
