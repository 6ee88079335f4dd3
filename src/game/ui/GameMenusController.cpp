#include "game/ui/GameMenusController.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/audio/GameMusicManager.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {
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
    f.field("GUIS", &GameMenusController::GUIS)
        .field("MainGUI", &GameMenusController::MainGUI)
        .field("ControlsGUI", &GameMenusController::ControlsGUI)
        .field("HurryUpGUI", &GameMenusController::HurryUpGUI)
        .field("GetReadyGUI", &GameMenusController::GetReadyGUI)
        .field("PauseGUI", &GameMenusController::PauseGUI)
        .field("TimeText", &GameMenusController::TimeText)
        .field("CoinsText", &GameMenusController::CoinsText)
        .field("ScoreText", &GameMenusController::ScoreText)
        .field("HurryUpText", &GameMenusController::HurryUpText)
        .field("PauseText", &GameMenusController::PauseText)
        .field("TxtLevel", &GameMenusController::TxtLevel)
        .field("TxtCoinShoot", &GameMenusController::TxtCoinShoot)
        .field("PauseButton", &GameMenusController::PauseButton)
        .field("LevelFinishGUI", &GameMenusController::LevelFinishGUI)
        .field("LevelFinishStars", &GameMenusController::LevelFinishStars)
        .field("StarEnabledSprite", &GameMenusController::StarEnabledSprite)
        .field("LevelCompleteText", &GameMenusController::LevelCompleteText)
        .field("ScoreLevelFinishText", &GameMenusController::ScoreLevelFinishText)
        .field("HighscoreText", &GameMenusController::HighscoreText)
        .field("levelCompleteRestartButton", &GameMenusController::levelCompleteRestartButton)
        .field("levelCompleteNextLevelButton", &GameMenusController::levelCompleteNextLevelButton)
        .field("levelCompleteMenuButton", &GameMenusController::levelCompleteMenuButton)
        .field("EnableOnScreenControls", &GameMenusController::EnableOnScreenControls);
}

std::string GameMenusController::timeLine(int time) { return counter(StaticStrings::timeText, time); }
std::string GameMenusController::coinsLine(int coins) { return counter(StaticStrings::coinsText, coins); }
std::string GameMenusController::scoreLine(int score) { return counter(StaticStrings::scoreText, score); }

GameMenusController::~GameMenusController() {
    GameManager& gm = GameManager::Instance();
    if (gm.gameMenusController == this) gm.gameMenusController = nullptr;
}

void GameMenusController::onCreate() {
    GameManager& gm = GameManager::Instance();
    if (eng::Engine::exists()) eng::Engine::instance().setScreenSleepDisabled(true);
    gm.gameMenusController = this;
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
    show(HurryUpGUI, false);
    show(PauseGUI, false);
    show(LevelFinishGUI, false);

    timeTextText_ = textOf(TimeText);
    coinsTextText_ = textOf(CoinsText);
    scoreTextText_ = textOf(ScoreText);
    gm.gameCoinsObject = CoinsText;
    if (!timeTextText_ || !coinsTextText_ || !scoreTextText_)
        eng::logWarning("hud: a counter of the HUD has no text element (time, coins or score)");

    setText(timeTextText_, timeLine(StaticStrings::TimeForLevel));
    setText(coinsTextText_, coinsLine(gm.coins));
    setText(scoreTextText_, scoreLine(gm.score));
    RefreshCoinShootHint();
    InitTexts();
}

void GameMenusController::onStart() {
    if (PauseButton && pauseClickId_ == 0) {
        pauseClickId_ = PauseButton->onClick().add([this] { PauseGame(); });
        pauseButtonObject_ = PauseButton->gameObject().id();
    }
}

void GameMenusController::onDestroy() {
    GameManager& gm = GameManager::Instance();
    if (gm.gameMenusController == this) gm.gameMenusController = nullptr;
    if (MainGUI && gm.GameGUICanvas == MainGUI) gm.GameGUICanvas = nullptr;
    if (CoinsText && gm.gameCoinsObject == CoinsText) gm.gameCoinsObject = nullptr;
    // The button's object may have gone before this one: reach it through the scene.
    if (pauseClickId_ && scene().findById(pauseButtonObject_) && !PauseButton->isBeingDestroyed())
        PauseButton->onClick().remove(pauseClickId_);
    pauseClickId_ = 0;
}

void GameMenusController::InitTexts() {
    setText(PauseText, StaticStrings::pauseText);
    setText(LevelCompleteText, StaticStrings::levelCompleteText);
    setText(ScoreLevelFinishText, StaticStrings::scoreLevelCompleteText);
    if (HighscoreText) {
        HighscoreText->gameObject().setActive(false);
        setText(HighscoreText, StaticStrings::highscoreText);
    }
    setText(HurryUpText, StaticStrings::hurryUpText);
}

void GameMenusController::HideMainGUI() { show(MainGUI, false); }

void GameMenusController::ShowControlsGUI() {
    show(MainGUI, true);
    if (!EnableOnScreenControls) show(ControlsGUI, false);
}

void GameMenusController::HideGUIS() { show(GUIS, false); }
void GameMenusController::ShowGUIS() { show(GUIS, true); }

void GameMenusController::UpdateTimeText(int time) { setText(timeTextText_, timeLine(time)); }

void GameMenusController::UpdateCoinsText(int coins, bool reset) {
    GameManager& gm = GameManager::Instance();
    gm.coins = reset ? coins : gm.coins + coins;
    setText(coinsTextText_, coinsLine(gm.coins));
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
    show(TxtCoinShoot, GameManager::Instance().coins >= ShotCoinsPrice && power != ShootingPowerLevel);
}

void GameMenusController::ShowHurryUpText() {
    show(HurryUpGUI, true);
    invoke("HideHurryUp", 5.f, [this] { HideHurryUp(); });
}

void GameMenusController::HideHurryUp() { show(HurryUpGUI, false); }

void GameMenusController::PauseGame() {
    if (playerLevelFinished && playerLevelFinished()) return;
    if (pausePending_ || paused_) return;
    pausePending_ = true;
    // With no advert to show, the continuation runs a frame later.
    startRoutine([](GameMenusController* self) -> eng::Routine {
        co_await eng::NextFrame{};
        self->PauseGameContinue();
    }(this));
}

void GameMenusController::PauseGameContinue() {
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
    show(PauseGUI, true);
    setText(TxtLevel, "LEVEL " + std::to_string(gm.CurrentLevel));
    paused_ = true;
}

void GameMenusController::ResumeGame() {
    GameManager& gm = GameManager::Instance();
    if (gm.MusicManager) gm.MusicManager->MuteMusic(false);
    eng::Time::setTimeScale(1);
    ShowControlsGUI();
    show(PauseGUI, false);
    paused_ = false;
}

void GameMenusController::StartGame() {
    eng::Time::setTimeScale(1);
    ShowControlsGUI();
    if (PlayerController* pc = GameManager::Instance().playerController) pc->startTimer();
}

// --- the level-complete screen ---------------------------------------------------------

namespace {
// The four buttons of the level-complete screen sit under its first child.
void setLevelFinishButtonsInteractable(eng::GameObject* screen, bool interactable) {
    if (!screen || screen->children().empty()) return;
    for (eng::GameObject* b : screen->children().front()->children())
        if (auto* button = b->getComponent<eng::UiButton>()) button->setInteractable(interactable);
}
void setAnchoredX(eng::GameObject* o, float x) {
    if (!o) return;
    if (auto* rt = o->getComponent<eng::RectTransform>()) rt->setAnchoredPosition({x, rt->anchoredPosition().y});
}
} // namespace

void GameMenusController::LevelFinishShow(bool gameComplete) { LevelFinishShow2(gameComplete); }

void GameMenusController::LevelFinishShow2(bool gameComplete) {
    show(HurryUpGUI, false);
    GameManager& gm = GameManager::Instance();
    if (gm.MusicManager) gm.MusicManager->MuteMusic(true);
    eng::Time::setTimeScale(0);
    show(LevelFinishGUI, true);
    levelFinishShown_ = true;
    // The buttons wait for the score count-up.
    if (!levelFinishButtonsEnabled_) setLevelFinishButtonsInteractable(LevelFinishGUI, false);
    if (gameComplete) {
        setText(LevelCompleteText, StaticStrings::gameFinishedText);
        show(levelCompleteNextLevelButton, false);
        setAnchoredX(levelCompleteRestartButton, -130);
        setAnchoredX(levelCompleteMenuButton, 130);
    }
}

void GameMenusController::UpdateLevelFinishScoreText(int score) {
    setText(ScoreLevelFinishText, std::string(StaticStrings::scoreLevelCompleteText) + std::to_string(score));
}

void GameMenusController::UpdateLevelFinishStars(int star) {
    if (star < 0 || star >= static_cast<int>(LevelFinishStars.size()) || !LevelFinishStars[star]) return;
    LevelFinishStars[star]->setSprite(StarEnabledSprite);
}

void GameMenusController::ShowLevelFinishHighScoreText() {
    if (HighscoreText) HighscoreText->gameObject().setActive(true);
}

void GameMenusController::UpdateLevelFinishHighScoreText(const std::string& text) { setText(HighscoreText, text); }

void GameMenusController::EnableLevelFinishButtons() {
    levelFinishButtonsEnabled_ = true;
    setLevelFinishButtonsInteractable(LevelFinishGUI, true);
}

} // namespace game
