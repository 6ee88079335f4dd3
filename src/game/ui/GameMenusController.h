#pragma once
// The in-level interface of the game scene: the head-up display during play
// (time, coins and score counters, the pause button, the on-screen controls),
// the hurry-up banner and the way into the level's menus.
//
// The counters are written as label, line break, value ("Time:\n400"). Points
// enter the score only through UpdateScoreText and coins the purse only through
// UpdateCoinsText: both keep GameManager's score and coins and the HUD in step.
//
// Every panel is a field set per scene object; a panel that the scene does not
// have is simply left alone. The screens' buttons call the operations below by
// name from the scene's data (UiButtonCall "GameMenusController.RestartLevel").
//
// Leaving a screen goes through the ad facade: an interstitial may show first,
// and the way on runs when it closes (a frame later when none shows). The
// revive and the extra coins are paid for with a rewarded video.
//
// Other code reaches the controller through GameManager::Instance().gameMenusController,
// which it sets when it is created and clears when it goes away.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
class UiButton;
class UiImage;
class UiText;
struct Sprite;
} // namespace eng

namespace game {

class PopupRevive;

class GameMenusController : public eng::Component {
public:
    // Coins a shot costs when the player is not in the shooting state.
    static constexpr int ShotCoinsPrice = 30;
    // The player's power level in which shots are free.
    static constexpr int ShootingPowerLevel = 3;

    ~GameMenusController() override;
    const char* typeName() const override { return "GameMenusController"; }
    static void describe(eng::Fields<GameMenusController>& f);

    // --- panels, set per scene object --------------------------------------
    eng::GameObject* GUIS = nullptr;         // root of every in-level panel
    eng::GameObject* MainGUI = nullptr;      // the HUD during play
    eng::GameObject* ControlsGUI = nullptr;  // the on-screen controls inside MainGUI
    eng::GameObject* HurryUpGUI = nullptr;   // the hurry-up banner
    eng::GameObject* GetReadyGUI = nullptr;  // the get-ready intro; without one the HUD is up at once
    eng::GameObject* PauseGUI = nullptr;     // the pause menu (without one, pause requests are only recorded)
    eng::GameObject* PauseKeysHint = nullptr;  // the pause menu's controls line, put away while the store is over it
    eng::GameObject* LoadingGUI = nullptr;   // the loading overlay, shown before every scene load
    eng::GameObject* TimeoutGUI = nullptr;   // the end-of-life screen of a time-out and of a death
    eng::GameObject* StoreGUI = nullptr;     // the coin store over the frozen level
    eng::GameObject* RateGUI = nullptr;      // the rate-the-game dialog (when there is no dialog layer)
    eng::GameObject* BonusCoinGUI = nullptr; // the bonus-coin wheel before the level-complete screen
    game::PopupRevive* PopupRevive = nullptr;  // the revive offer

    // --- texts and objects, set per scene object -----------------------------
    eng::GameObject* TimeText = nullptr;     // objects of the three counters (each holds a UiText)
    eng::GameObject* CoinsText = nullptr;
    eng::GameObject* ScoreText = nullptr;
    eng::UiText* HurryUpText = nullptr;      // the banner's line
    eng::UiText* PauseText = nullptr;        // the pause menu's title
    eng::UiText* TxtLevel = nullptr;         // the level number on the pause menu
    eng::UiText* TimeoutText = nullptr;      // the end-of-life screen's title
    eng::UiText* TxtCoinComplete = nullptr;  // the coin total on the level-complete screen
    eng::GameObject* BtnGetCoin = nullptr;   // the level-complete screen's video-for-coins button
    eng::GameObject* TxtCoinShoot = nullptr; // hint that a shot can be bought with coins
    eng::UiButton* PauseButton = nullptr;    // the HUD's pause button, wired to PauseGame

    // --- the level-complete screen, set per scene object ------------------------
    eng::GameObject* LevelFinishGUI = nullptr;          // its first child holds the four buttons
    std::vector<eng::UiImage*> LevelFinishStars;        // star images, indexed from 0
    const eng::Sprite* StarEnabledSprite = nullptr;     // the picture of an earned star
    eng::UiText* LevelCompleteText = nullptr;           // the screen's title
    eng::UiText* ScoreLevelFinishText = nullptr;        // the counted-up score line
    eng::UiText* HighscoreText = nullptr;               // the best-score line, hidden until the count ends
    eng::GameObject* levelCompleteRestartButton = nullptr;  // moved aside when the whole game is finished
    eng::GameObject* levelCompleteNextLevelButton = nullptr;
    eng::GameObject* levelCompleteMenuButton = nullptr;

    // Whether the on-screen controls show during play (desktop builds may hide them).
    bool EnableOnScreenControls = true;

    // --- hooks the player sets when it starts ----------------------------------
    // The player's power level (1 small, 2 big, 3 shooting). Unset: 1.
    std::function<int()> playerPowerLevel;
    // True once the player has reached the end of the level. Unset: false.
    std::function<bool()> playerLevelFinished;

    // --- operations --------------------------------------------------------------
    // Fills the fixed texts of the screens the scene has.
    void InitTexts();
    void HideMainGUI();
    // Shows the HUD; hides the on-screen controls when they are turned off.
    void ShowControlsGUI();
    void HideGUIS();
    void ShowGUIS();
    // Time counter := "Time:\n" + time.
    void UpdateTimeText(int time);
    // GameManager.coins := (reset ? coins : coins + GameManager.coins); refreshes the
    // counter and the shot hint.
    void UpdateCoinsText(int coins, bool reset);
    // GameManager.score := (reset ? score : score + GameManager.score); refreshes the counter.
    void UpdateScoreText(int score, bool reset);
    // Shows the hurry-up banner and hides it again after 5 s of game time.
    void ShowHurryUpText();
    void HideHurryUp();
    // The pause button. Nothing once the level is finished; otherwise the level
    // pauses a frame later (the time an advert would take to close). Without a
    // pause menu in the scene the request is only recorded (pauseRequests()).
    void PauseGame();
    // Leaves the pause menu or the store: time runs again and the HUD comes back.
    // Over the end screen it only closes the store.
    void ResumeGame();
    // The store over the frozen level (the pause menu's controls line goes while it is up).
    void ShowStoreGUI();
    // Starts play without the intro: time runs, the HUD comes up, the level timer starts.
    void StartGame();
    // Shows or hides the shot hint from the coin purse and the player's power level.
    void RefreshCoinShootHint();

    // --- the end of a life (called by the player's dying) -------------------------
    // The revive offer when one is due, otherwise the end screen.
    void TimeoutShow();
    void GameOverShow();
    // The end screen itself, titled "TIMEOUT" or "YOU DIED !".
    void TimeoutShow2();
    void GameOverShow2();
    // The revive offer's accept button: a rewarded video, then the level again from its checkpoint.
    void Revive();
    void VideoReviveCallBack(bool complete);

    // --- ways out of the level --------------------------------------------------------
    // The level again from its beginning.
    void RestartLevel();
    void RestartLevel1();
    void LoadNextLevel();
    void GoToMenu();
    // The level-complete screen's video-for-coins button.
    void WatchVideoGetCoin();
    void CallbackVideoGetCoin(bool complete);
    // Coins a rewarded video pays on the end screens of a level: 30, 60 or 90 by
    // level band, nothing past level 144.
    static int levelBandCoins(int level);
    // The scene load this controller asked for ("" when none).
    const std::string& leavingTo() const { return leavingTo_; }

    // --- the level-complete screen (called by the level finish) -------------------
    // The level is over: the level-complete screen (gameComplete: the last boss fell).
    void LevelFinishShow(bool gameComplete);
    void LevelFinishShow2(bool gameComplete);
    // Score line := "Score:" + score (no space).
    void UpdateLevelFinishScoreText(int score);
    // The star image at `star` shows StarEnabledSprite.
    void UpdateLevelFinishStars(int star);
    void ShowLevelFinishHighScoreText();
    void UpdateLevelFinishHighScoreText(const std::string& text);
    // The count-up has ended: the screen's buttons can be pressed.
    void EnableLevelFinishButtons();
    bool levelFinishShown() const { return levelFinishShown_; }
    bool levelFinishButtonsEnabled() const { return levelFinishButtonsEnabled_; }

    // --- state for tests and the state dump ---------------------------------------
    eng::UiText* TimeTextText() const { return timeTextText_; }
    eng::UiText* CoinsTextText() const { return coinsTextText_; }
    eng::UiText* ScoreTextText() const { return scoreTextText_; }
    // Pause continuations that ran while the scene had no pause menu.
    int pauseRequests() const { return pauseRequests_; }
    bool isPaused() const { return paused_; }
    // The rate dialog the level-complete screen offers: the dialog layer's
    // (it came along from the menu) when there is one, else RateGUI.
    eng::GameObject* rateDialog() const;
    // The in-level screen in front: "loading", "store", "rate", "levelComplete", "bonusWheel",
    // "endScreen", "revive", "pause" or "play".
    std::string screenShown() const;

    // The counters' texts.
    static std::string timeLine(int time);
    static std::string coinsLine(int coins);
    static std::string scoreLine(int score);

    void onCreate() override;
    void onStart() override;
    // Escape, P or a pad's Start pauses play and resumes it again (unless a
    // screen's keyboard navigation already used the press). Play also
    // pauses by itself, with no advert, when the window loses focus or the app
    // goes to the background: a phone call must not cost the player a life.
    void update() override;
    void onDestroy() override;

private:
    void PauseGameContinue();
    void endOfLife(bool gameOver);
    void endScreen(std::string_view title);
    // Shows the loading overlay and loads the scene at the end of the frame.
    void leaveTo(const char* scene);
    void rateDialogCadence();
    std::string leavingTo_;
    bool awayDuringIntro_ = false;  // the window lost focus while the get-ready intro ran
    eng::UiText* timeTextText_ = nullptr;
    eng::UiText* coinsTextText_ = nullptr;
    eng::UiText* scoreTextText_ = nullptr;
    int pauseClickId_ = 0;
    uint64_t pauseButtonObject_ = 0;
    bool pausePending_ = false;
    bool paused_ = false;
    int pauseRequests_ = 0;
    bool levelFinishShown_ = false;
    bool rateDialogWaiting_ = false;  // its turn came while the bonus wheel was up
    bool levelFinishButtonsEnabled_ = false;
};

} // namespace game
