#pragma once
// What makes a boss the level's ending. When the boss comes into view the
// level timer stops and the boss music starts; when its lives run out its die
// frames slow down, the music goes quiet, the level-clear sound plays and,
// after a pause, the level is finished: the next world is unlocked and the
// level-complete screen comes up, or for the final boss the game-complete one.
//
// It sits beside the boss's EnemyControllerBase, which does the walking,
// shooting, hits and dying.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class AudioSource;
}

namespace game {

class EnemyControllerBase;

class EnemyBossBase : public eng::Component {
public:
    const char* typeName() const override { return "EnemyBossBase"; }
    static void describe(eng::Fields<EnemyBossBase>& f);

    // --- configuration (per template) -------------------------------------------
    float dieAnimationSpeed = 0.15f;        // seconds per die frame once the boss is dead
    float showFinishSceneWithDelay = 3;     // seconds from the death to the level finish
    bool isFinalBoss = false;               // the boss of the last world: its death completes the game

    // --- run-time state -------------------------------------------------------------
    bool started = false;           // the death has been handled
    bool TimerStop = false;         // the fight has begun (timer stopped, boss music on)
    bool levelClearShowed = false;  // the level finish has been triggered
    eng::AudioSource* audioSource = nullptr;  // the boss's own sound, if it has one

    // The level-clear step, at most once.
    void BossKilled();
    // The first level of the world after the one `level` belongs to (worlds of 20 levels).
    static int NextWorldFirstLevel(int level);

    void onStart() override;
    void update() override;
    void onDestroy() override;

private:
    // The level-clear step itself; it needs nothing of the boss object.
    static void clearLevel(bool finalBoss);
    EnemyControllerBase* base_ = nullptr;
    double diedAt_ = 0;  // game time the death was noticed
};

} // namespace game
