#include "game/enemies/EnemyBossBase.h"

#include <algorithm>
#include <string>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyKindSupport.h"
#include "game/player/PlayerController.h"
#include "game/ui/GameMenusController.h"
#include "game/core/PadRumble.h"

namespace game {

void EnemyBossBase::describe(eng::Fields<EnemyBossBase>& f) {
    f.field("dieAnimationSpeed", &EnemyBossBase::dieAnimationSpeed)
        .field("showFinishSceneWithDelay", &EnemyBossBase::showFinishSceneWithDelay)
        .field("isFinalBoss", &EnemyBossBase::isFinalBoss)
        .field("started", &EnemyBossBase::started)
        .field("TimerStop", &EnemyBossBase::TimerStop)
        .field("levelClearShowed", &EnemyBossBase::levelClearShowed);
}

int EnemyBossBase::NextWorldFirstLevel(int level) { return 20 * ((level - 1) / 20) + 21; }

void EnemyBossBase::onStart() {
    base_ = gameObject().getComponent<EnemyControllerBase>();
    if (!audioSource) audioSource = gameObject().getComponent<eng::AudioSource>();
}

void EnemyBossBase::update() {
    if (!base_ || eng::Time::timeScale() == 0) return;
    GameManager& gm = GameManager::Instance();
    if (!started && base_->lifes <= 0) {
        started = true;
        if (audioSource) audioSource->stop();
        base_->animationSpeed = dieAnimationSpeed;
        enemyKinds::withMusic([](GameMusicManager& m) {
            m.MuteMusic(true);
            m.PlayLevelClearSound();
        });
        padRumble::feel(padRumble::Moment::BossDown);
        diedAt_ = eng::Time::time();
        invoke("BossKilled", showFinishSceneWithDelay, [this] { BossKilled(); });
    }
    // A boss in view from the first frame waits for play to begin: the end of
    // the get-ready intro starts the timer and the level's music.
    if (!TimerStop && base_->Started() && gm.gameStarted) {
        TimerStop = true;
        if (audioSource) audioSource->play();
        if (gm.playerController) gm.playerController->StopTimer();
        enemyKinds::withMusic([](GameMusicManager& m) { m.PlayBossMusic(); });
    }
}

void EnemyBossBase::BossKilled() {
    if (levelClearShowed) return;
    levelClearShowed = true;
    clearLevel(isFinalBoss);
}

void EnemyBossBase::clearLevel(bool finalBoss) {
    GameManager& gm = GameManager::Instance();
    // A player who died in the wait after the boss's death (into lava, say) has
    // lost the level: its end screen stands, and nothing is saved as won.
    if (gm.playerController && gm.playerController->GetDead()) {
        eng::logInfo("Boss killed, but the player died before the level was clear");
        return;
    }
    if (finalBoss) {
        eng::logInfo("Final boss killed");
        if (gm.gameMenusController) gm.gameMenusController->HideMainGUI();
        if (gm.playerController) gm.playerController->LevelFinished(true);
        return;
    }
    eng::Prefs::setInt(std::string(StaticStrings::PrefsUnlockedLevels) + std::to_string(NextWorldFirstLevel(gm.CurrentLevel)),
                       1);
    if (gm.gameMenusController) gm.gameMenusController->HideMainGUI();
    if (gm.playerController) gm.playerController->LevelFinished(false);
    eng::logInfo("Boss killed, show game finish");
}

// A dead boss that leaves the level before its finish ran (knocked out of it
// from below, say) still ends the level when the wait is over.
void EnemyBossBase::onDestroy() {
    if (!started || levelClearShowed || scene().closing()) return;
    levelClearShowed = true;
    const bool finalBoss = isFinalBoss;
    const float left = std::max(0.f, showFinishSceneWithDelay - static_cast<float>(eng::Time::time() - diedAt_));
    eng::Tween::value(scene(), 0, 1, left, [](float) {}).onComplete([finalBoss] { clearLevel(finalBoss); });
}

} // namespace game
