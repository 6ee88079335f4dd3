#pragma once
// The player character: walking, running, jumping with the held-jump boost,
// squatting, swimming, facing, frame animation, ground contacts through the
// feet sensor, the left scroll limit, the pit, the level timer and dying.
// Keyboard and gamepad input is read from the frame update.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineComponents.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace eng {
class GameObject;
class Rigidbody2D;
class BoxCollider2D;
class Collider2D;
class SpriteRenderer;
struct Sprite;
} // namespace eng

namespace game {

class GameBackground;
class EnemyControllerBase;

class PlayerController : public eng::Component {
public:
    // One animation in one colour variant: its frames in order.
    struct ArraySprite2D {
        std::vector<const eng::Sprite*> array;
    };
    // An animation of one character: row 0 normal colours, row 1 the shooting colours.
    using FrameSet = std::vector<ArraySprite2D>;

    const char* typeName() const override { return "PlayerController"; }
    static void describe(eng::Fields<PlayerController>& f);

    // The sprite's draw order while it slides down a pipe and rises out of one: behind the
    // pipe (body -5, rim 50) and every tile layer (0 up), in front of the two background
    // layers (-100, -90), so the player is seen going into the pipe and coming out of it.
    static constexpr int kInPipeSortingOrder = -50;

    // --- frame sets, per character (1, 2, 3) ----------------------------------
    FrameSet idleFrames, jumpFrames, squatFrames, shotFrames, dieFrames, walkFrames, swimFrames;
    FrameSet idleFrames2, jumpFrames2, squatFrames2, shotFrames2, dieFrames2, walkFrames2, swimFrames2;
    FrameSet idleFrames3, jumpFrames3, squatFrames3, shotFrames3, dieFrames3, walkFrames3, swimFrames3;

    // --- tunables ---------------------------------------------------------------
    float animationSpeedSlow = 0.15f;
    float animationSpeedFast = 0.05f;
    float moveVelocitySlow = 11;
    float moveVelocityFast = 18;
    float moveVelocitySwimSlow = 5;
    float moveVelocitySwimFast = 8;
    std::string cameraColliderPrefab = "camera_collider";
    std::string bubble;  // template of the swim-stroke bubble; none when empty
    eng::GameObject* spriteObject = nullptr;
    eng::Vec3 smallScale{0.7f, 0.5f, 1};
    eng::Vec3 bigScale{0.75f, 0.75f, 1};
    eng::Vec3 smallSpriteScale{0.8f, 1, 1};
    eng::Vec3 bigSpriteScale{0.85f, 0.9f, 1};
    float jumpDistance = 20;
    float jumpDistanceSwim = 17;
    std::string timeText = "Time:";
    float growAnimationDelay = 0.06f;
    std::string BulletPrefab = "bullet";
    // The star lasts as long as its music; until the music manager plays it, the
    // player times the star by this clip's length itself.
    std::string starMusic = "audio/music/star.ogg";

    // --- state --------------------------------------------------------------------
    float animationSpeed = 0.15f;
    float moveVelocity = 11;
    int playerColor = 0;
    bool isDead = false;
    int lifes = 1;
    bool canIncreaseJump = false;
    int currentFrame = 0;
    int currentFrameIdle = 0;
    const FrameSet* currentFrameArray = nullptr;
    int currentFrameIndex = 0;
    float jumpStart = 0;
    int feetContact = 0;
    bool walkActivated = false;
    bool walkRight = false;
    bool growingUp = false;
    bool isEnteringBonus = false;
    bool levelFinished = false;
    bool isSwimming = false;
    bool swimAnimationinished = true;
    bool collidesWithTrap = false;
    bool collidesWithBonusEnter = false;
    bool collidesWithBonusExit = false;
    float bonusEnterXPos = 0;
    eng::GameObject* cameraCollider = nullptr;
    eng::GameObject* backgroundObject = nullptr;
    bool exitedBonus = false;
    int time = 0;
    bool canShot = false;
    bool canShotNow = true;
    bool isProtected = false;
    bool isProtectedByStar = false;

    // What the level's interface was asked to show, for screens that come later
    // and for the headless dump: the timer line, the hurry-up banner, the end screen.
    std::string timeDisplay;
    int hurryUpShown = 0;
    std::string endScreenRequest;  // "", "GameOver" or "TimeOut"

    // --- the level finish ---------------------------------------------------------
    eng::GameObject* flagObject = nullptr;  // "WavingFlag" of the finish, found at the pole
    eng::GameObject* ScoreText = nullptr;   // "FinishScoreText", the pole bonus label
    int poleBonus = 0;                      // points the pole grab gave (0 before it)
    // The level-complete count-up as far as it went: the score line's number, the
    // stars shown (the first is always there), the best-score line, whether it ended.
    int finishCounter = 0;
    int finishStarsShown = 0;
    std::string finishHighscoreLine;
    bool finishCountDone = false;
    bool finishNewHighScore = false;
    bool gameCompleted = false;  // the level finish was the end of the whole game (the final boss)

    // --- movement -----------------------------------------------------------------
    void StartWalk(bool GoLeft);
    void CancelWalk();
    void RunFast();
    void CancelRunFast();
    void ChangeVelocity();
    void Jump();
    void IncreaseJump();
    void cancelCanIncreaseJump();
    void JumpEnemy();
    void Squat();

    // --- ground contacts ------------------------------------------------------------
    void TriggerEnter2DPlayerFeet(eng::Collider2D& other);
    void TriggerStay2DPlayerFeet(eng::Collider2D& other);
    void TriggerExit2DPlayerFeet(eng::Collider2D& other);
    void DecreaseFeetContact();

    // --- timer ------------------------------------------------------------------------
    void startTimer();
    void StopTimer();
    void CountDown();

    // --- facing and frames --------------------------------------------------------------
    void Flip(bool GoLeft);
    bool isFlipped() const { return facingLeft_; }
    void setRendererSprite(const FrameSet& set, int index);
    void WalkAnimation();
    void SetIdleFrame();
    void ResumeWalkAnimation();
    void SetJumpFrame();
    void SetSquatFrame();
    eng::Routine SwimAnimation();

    // --- contacts of the body trigger --------------------------------------------------
    void TriggerEnter2D(eng::Collider2D& other);
    void TriggerExit2D(eng::Collider2D& other);
    std::string DiamondClip;  // clip played once when a diamond is taken; none when empty

    // --- power state -------------------------------------------------------------------
    void IncreaseLife();
    void IncreaseLifeTo(int life);
    void DecreaseLife();
    eng::Routine GrowAnimation(bool growUp, bool shotState);
    void StartProtectedAnimation(int i);
    void StartProtectedByStar(int i);
    void DisableProtectedByStar();
    void Shot();
    void resumeAfterShot();
    int bulletsFired = 0;

    // --- bonus areas ---------------------------------------------------------------------
    void MoveToBonus();
    void MoveToClouds();
    void ExitBonus();
    void ExitBonusBase(float x, float y);
    void ExitBonusFinish();
    void StartBaloonRide(eng::GameObject& baloon);

    // --- the level finish -----------------------------------------------------------
    // Points for grabbing the pole at height h (player y - pole y + 7).
    static int PoleBonus(float h);
    // Stars (1..3) for `score` against the level's best possible `maxScore`.
    static int StarsFor(int score, int maxScore);
    void LevelFinish(float x);
    void MoveToCastle(float x);
    void FinishCastle();
    // Shows the level-complete screen and saves the result (also called by bosses).
    void LevelFinished(bool gameComplete);
    void UpdateScoreTextAlpha(float val);
    eng::Routine CountDownCoins(bool newHighScore, int highScore);
    // Waits until the real time since the application started has advanced by `seconds`.
    eng::Routine WaitForRealSeconds(float seconds);

    // --- dying --------------------------------------------------------------------------
    eng::Routine Die(bool addForce);

    // --- queries ----------------------------------------------------------------------
    bool isFalling() const;
    bool isOverOtherObject(eng::GameObject& other) const;
    float GetYVelocity() const;
    bool GetDead() const { return isDead; }
    int GetLifesCount() const { return lifes; }
    bool isLevelFinished() const { return levelFinished; }
    eng::Rigidbody2D* body() const { return rigid_; }

    // The frame sets of the chosen character ("IdPlayer"); null for an unknown one.
    const FrameSet* idleSet() const { return set(0); }
    const FrameSet* jumpSet() const { return set(1); }
    const FrameSet* squatSet() const { return set(2); }
    const FrameSet* shotSet() const { return set(3); }
    const FrameSet* dieSet() const { return set(4); }
    const FrameSet* walkSet() const { return set(5); }
    const FrameSet* swimSet() const { return set(6); }

    void onStart() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionStay(const eng::Collision2D& c) override;

private:
    const FrameSet* set(int animation) const;
    void applyScales(bool big);
    void applyScales(bool bigRoot, bool bigSprite);
    void reshowFrame();
    void afterLifeChange();
    void setColor(eng::Color c);
    void addPoints(int points);
    void addCoins(int coins);
    void reachCheckpoint(eng::GameObject& checkpoint);
    void enemyContact(EnemyControllerBase& e);
    // What touching `e` does to it when it hurts the player.
    void hurtBy(EnemyControllerBase& e);
    void touchFinishPole(eng::GameObject& pole);
    float stepStartVelocityY_ = 0;
    eng::Vec2 stepStartFeet_;  // the player's position as the physics step began
    uint64_t shellTouchedId_ = 0;
    double shellTouchedAt_ = -1;
    static constexpr double kShellTouchGrace = 0.15;
    static eng::Vec2 boxCentre(const eng::GameObject& o);
    GameBackground* background() const;
    void readKeyboard();
    void readGamepad();
    void setVelocityX(float x);

    eng::Rigidbody2D* rigid_ = nullptr;
    eng::BoxCollider2D* coll_ = nullptr;
    eng::BoxCollider2D* feet_ = nullptr;  // the feet sensor's area
    eng::TweenHandle protectTween_;       // the star's shimmer or the blink after a hit, whichever runs
    eng::SpriteRenderer* render_ = nullptr;
    bool facingLeft_ = false;
    int spriteSortingOrder_ = 0;  // the sprite's draw order from the template, put back after a pipe
    // Gamepad directions held in the previous frame (the stick has no edges of its own).
    bool padLeft_ = false, padRight_ = false, padDown_ = false;
};

// On the body trigger: as large as the player's box, forwards what enters and leaves it.
class PlayerTriggerController : public eng::Component {
public:
    const char* typeName() const override { return "PlayerTriggerController"; }
    static void describe(eng::Fields<PlayerTriggerController>& f);
    eng::GameObject* player = nullptr;
    PlayerController* playerController = nullptr;
    eng::BoxCollider2D* coll = nullptr;

    void onStart() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onTriggerExit(eng::Collider2D& other) override;
};

// On the feet sensor: forwards its trigger contacts to the player.
class PlayerFeetController : public eng::Component {
public:
    const char* typeName() const override { return "PlayerFeetController"; }
    static void describe(eng::Fields<PlayerFeetController>& f);
    eng::GameObject* player = nullptr;

    void onStart() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onTriggerStay(eng::Collider2D& other) override;
    void onTriggerExit(eng::Collider2D& other) override;

private:
    PlayerController* controller_ = nullptr;
};

} // namespace game

namespace eng {
template <>
struct FieldCodec<game::PlayerController::ArraySprite2D> {
    static bool read(const nlohmann::json& j, game::PlayerController::ArraySprite2D& out, std::string& err,
                     TemplateContext& ctx) {
        return FieldCodec<std::vector<const Sprite*>>::read(j, out.array, err, ctx);
    }
    static nlohmann::json write(const game::PlayerController::ArraySprite2D& v) {
        return FieldCodec<std::vector<const Sprite*>>::write(v.array);
    }
};
} // namespace eng
