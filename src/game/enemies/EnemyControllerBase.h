#pragma once
// What every enemy has in common: lives and what may kill it, walking and the
// turn at walls, enemy obstacles and other enemies, the walk / shot / die frame
// animations and shooting turns, the three deaths and their points, sliding
// shells, and the removal of the object. A kind's own movement lives in a
// second component on the same object that reads or drives this one.
//
// Direction is the sprite renderer's mirror flag: not mirrored walks left
// (negative x), mirrored walks right.
#include <string>
#include <vector>

#include <cstdint>

#include "engine/Component.h"
#include "engine/EngineComponents.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Templates.h"

namespace eng {
class Rigidbody2D;
class BoxCollider2D;
class Collider2D;
class SpriteRenderer;
class TweenHandle;
struct Sprite;
} // namespace eng

namespace game {

// What a jumping enemy implements to hear its feet trigger (EnemyFrogTrigger,
// EnemyBossTrigger): every collider that enters the trigger at its feet.
class LandingHandler {
public:
    virtual ~LandingHandler() = default;
    virtual void onLanding(eng::Collider2D& other) = 0;
};

class EnemyControllerBase : public eng::Component {
public:
    const char* typeName() const override { return "EnemyControllerBase"; }
    static void describe(eng::Fields<EnemyControllerBase>& f);

    // --- configuration (per template) -------------------------------------------
    float movementVelocity = 3.5f;
    float animationSpeed = 0.05f;
    float waitSecondsToAnimateDie = 1.0f;
    float dieFadeOutDuration = 1.0f;
    float adjustYPos = 0;
    float movemeneDelay = 0;
    int lifes = 1;
    bool collidesWithOtherEnemies = true;
    bool animateWhenDecreaseLife = false;
    bool decreaseLifeWhenCollidedWithPlayer = false;
    bool dontDestroyWhenDie = false;
    bool isKillable = true;
    bool isKillableByStomp = true;
    bool isKillableByBullet = true;
    bool isKillableWhenPlayerProtectedByStar = true;
    bool startWalkAfterCreate = true;
    bool isBoss = false;
    bool firstBulletKill = true;
    bool flipAfterDieByBullet = true;
    bool DestroyImmediatelyAfterDie = false;
    bool canSlide = false;
    int pauseEnemyWhenLifesCount = 0;
    bool isKinematic = false;
    bool canShot = false;
    int shotCount = 1;
    int shotOnFrame = -1;
    bool fallDownAfterDie = false;
    int shotEveryLoopCount = -1;
    eng::Vec2 spawnBulletAtPosition{0, 0};
    eng::SharedList<const eng::Sprite*> walkSprites;
    eng::SharedList<const eng::Sprite*> dieSprites;
    eng::SharedList<const eng::Sprite*> ShotSprites;
    std::string BulletPrefab;  // template name of the projectile; none when empty

    // --- queries other components use -------------------------------------------
    bool isDead() const { return lifes < 1; }
    bool Started() const { return started; }
    bool isPaused() const { return paused; }
    void setPaused(bool p) { paused = p; }
    bool GetProtected() const { return isProtected; }
    bool GetSliding() const { return isSliding; }
    bool isFlipped() const;  // moving right

    // --- operations ---------------------------------------------------------------
    void Flip();               // turn around, keeping the vertical velocity
    void Flip(bool GoLeft);    // set the facing only
    void DecreaseLife();
    void DecreaseLifeToZero();
    void IncreaseLife() { ++lifes; }
    void Die();
    void DieFlipVertical();
    void DisableEnemy();
    void StopMovement();
    void ResumeMovementInvoke();
    void ResumeMovement();
    void Slide(bool left);
    void WalkAnimation();
    void ShotAnimation();
    void InstatiateBullet();
    void BeginWalk();
    void StartWalk();
    eng::Vec2 GetVelocity(bool flip) const;
    // The view-range test: |camera x - enemy x| <= 0.55 x the camera width.
    bool inView() const;

    // Contacts forwarded by the enemy's EnemyTriggerController.
    void TriggerEnter2D(eng::Collider2D& other);
    void TriggerStay2D(eng::Collider2D& other);

    eng::Rigidbody2D* body() const { return rigid_; }
    eng::SpriteRenderer* renderer() const { return render_; }
    eng::BoxCollider2D* box() const { return coll_; }

    // --- run-time state -------------------------------------------------------------
    bool isWalkable = false;
    int walkLoopsCount = 0;
    bool started = false;
    float slideVelocity = 19.0f;
    float increaseLifeTime = 5.0f;
    int currentFrame = 0;
    bool isSliding = false;
    bool paused = false;
    bool isProtected = false;
    int shotCountDone = 0;

    // Points an ordinary enemy and a boss are worth.
    static constexpr int kPoints = 100;
    static constexpr int kBossPoints = 7000;
    // Below this y an enemy is removed.
    static constexpr float kRemoveBelowY = -24;

    // One step of the blink after a lost life (tween completions call it with i + 1).
    void BlinkStep(int i);
    // The die animation: awards the points, then the multi-frame routine or the fade.
    void DieAnimation(bool fade);
    eng::Routine DieFramesRoutine();
    eng::Routine FadeRoutine();
    // The picture fades out over dieFadeOutDuration (its renderer must be there).
    eng::TweenHandle fadeOutPicture();
    // Sprite shown now (for dumps and tests): "sheet/frame" or "".
    std::string shownFrame() const;

    // What enemies cost per physics step, summed over every enemy of the run
    // (the benchmark reads them; nothing in the game does).
    struct Counters {
        uint64_t viewTests = 0;     // distance tests of enemies that have not started
        uint64_t activeSteps = 0;   // physics steps of started enemies
        uint64_t contacts = 0;      // TriggerEnter2D / TriggerStay2D calls
    };
    static Counters& counters();

    void onStart() override;
    void fixedUpdate() override;

private:
    void addPoints(int points);
    void setBodyDynamic();
    void showSprite(const eng::Sprite* s);
    bool sensing_ = false;  // the trigger child forwards contacts (on once it came into view)

    eng::Rigidbody2D* rigid_ = nullptr;
    eng::SpriteRenderer* render_ = nullptr;
    eng::BoxCollider2D* coll_ = nullptr;
};

} // namespace game
