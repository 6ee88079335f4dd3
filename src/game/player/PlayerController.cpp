/*
 * Runs the player character from input to end screen. Each frame turns key and pad edges into
 * walk, run, squat, jump and shot calls; each physics step applies walk speed, fall pull, scroll
 * limit, pit and traps. Two small components at the end hand over the contacts of the body and the
 * feet, and feetContact, counted from the feet, decides whether a jump is possible and which
 * pictures play. Pipes, balloon, pole slide and death move the player by tweens and routines,
 * while isEnteringBonus, growingUp, levelFinished and isDead hold back input and contacts.
 */
#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/WorldText.h"
#include "game/audio/GameMusicManager.h"
#include "game/core/GameManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/StaticStrings.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/level/GameBackground.h"
#include "game/player/CameraFollowPlayer.h"
#include "game/player/PlayerAudio.h"
#include "game/player/PlayerHud.h"
#include "game/ui/GameMenusController.h"
#include "game/core/PadRumble.h"

namespace game {

namespace {
// Feet height at or below which fixedUpdate starts the death without the throw. A trip through a
// pipe is exempt through isEnteringBonus.
constexpr float kPitY = -14;
constexpr float kFallPull = 1.5f;     // extra downward speed per physics step while falling
// Upward speed given on running off an edge, see DecreaseFeetContact.
constexpr float kLedgeHop = 3.8f;
constexpr float kMaxEase = 0.1f;  // the furthest a body held up by a corner is eased onto it
// Rise above the take-off height up to which a held jump key keeps renewing the jump speed.
constexpr float kBoostHeight = 5.1f;
constexpr float kAtRest = 1e-4f;

// Null both when no object has the tag and when the tagged camera lacks the component. onStart
// tells the two cases apart; Die only skips its step.
CameraFollowPlayer* mainCameraFollow(const eng::Scene& scene) {
    eng::GameObject* cam = scene.findWithTag("MainCamera");
    return cam ? cam->getComponent<CameraFollowPlayer>() : nullptr;
}
} // namespace

void PlayerController::describe(eng::Fields<PlayerController>& f) {
    f.field("idleFrames", &PlayerController::idleFrames)
        .field("jumpFrames", &PlayerController::jumpFrames)
        .field("squatFrames", &PlayerController::squatFrames)
        .field("shotFrames", &PlayerController::shotFrames)
        .field("dieFrames", &PlayerController::dieFrames)
        .field("walkFrames", &PlayerController::walkFrames)
        .field("swimFrames", &PlayerController::swimFrames)
        .field("idleFrames2", &PlayerController::idleFrames2)
        .field("jumpFrames2", &PlayerController::jumpFrames2)
        .field("squatFrames2", &PlayerController::squatFrames2)
        .field("shotFrames2", &PlayerController::shotFrames2)
        .field("dieFrames2", &PlayerController::dieFrames2)
        .field("walkFrames2", &PlayerController::walkFrames2)
        .field("swimFrames2", &PlayerController::swimFrames2)
        .field("idleFrames3", &PlayerController::idleFrames3)
        .field("jumpFrames3", &PlayerController::jumpFrames3)
        .field("squatFrames3", &PlayerController::squatFrames3)
        .field("shotFrames3", &PlayerController::shotFrames3)
        .field("dieFrames3", &PlayerController::dieFrames3)
        .field("walkFrames3", &PlayerController::walkFrames3)
        .field("swimFrames3", &PlayerController::swimFrames3)
        .field("animationSpeedSlow", &PlayerController::animationSpeedSlow)
        .field("animationSpeedFast", &PlayerController::animationSpeedFast)
        .field("moveVelocitySlow", &PlayerController::moveVelocitySlow)
        .field("moveVelocityFast", &PlayerController::moveVelocityFast)
        .field("moveVelocitySwimSlow", &PlayerController::moveVelocitySwimSlow)
        .field("moveVelocitySwimFast", &PlayerController::moveVelocitySwimFast)
        .field("cameraColliderPrefab", &PlayerController::cameraColliderPrefab)
        .field("bubble", &PlayerController::bubble)
        .field("spriteObject", &PlayerController::spriteObject)
        .field("smallScale", &PlayerController::smallScale)
        .field("bigScale", &PlayerController::bigScale)
        .field("smallSpriteScale", &PlayerController::smallSpriteScale)
        .field("bigSpriteScale", &PlayerController::bigSpriteScale)
        .field("jumpDistance", &PlayerController::jumpDistance)
        .field("jumpDistanceSwim", &PlayerController::jumpDistanceSwim)
        .field("timeText", &PlayerController::timeText)
        .field("growAnimationDelay", &PlayerController::growAnimationDelay)
        .field("BulletPrefab", &PlayerController::BulletPrefab)
        .field("starMusic", &PlayerController::starMusic)
        .field("DiamondClip", &PlayerController::DiamondClip);
}

// The saved character id, 1 to 3, picks the row and animation the column, in the order idle, jump,
// squat, shot, die, walk, swim: id 2 with animation 5 gives walkFrames2. Any other id gives null.
// animation is not checked and must be 0 to 6. The result points at a member, so it outlives the
// local table.
const PlayerController::FrameSet* PlayerController::set(int animation) const {
    const FrameSet* sets[3][7] = {
        {&idleFrames, &jumpFrames, &squatFrames, &shotFrames, &dieFrames, &walkFrames, &swimFrames},
        {&idleFrames2, &jumpFrames2, &squatFrames2, &shotFrames2, &dieFrames2, &walkFrames2, &swimFrames2},
        {&idleFrames3, &jumpFrames3, &squatFrames3, &shotFrames3, &dieFrames3, &walkFrames3, &swimFrames3}};
    const int id = savedInt(StaticStrings::PrefsIdPlayer);
    if (id < 1 || id > 3) return nullptr;
    return sets[id - 1][animation];
}

void PlayerController::applyScales(bool big) { applyScales(big, big); }

// Sets absolute scales, never factors, so repeated calls do not add up. GrowAnimation relies on
// this when it switches back and forth between the sizes.
void PlayerController::applyScales(bool bigRoot, bool bigSprite) {
    transform().setLocalScale(bigRoot ? bigScale : smallScale);
    if (spriteObject) spriteObject->transform().setLocalScale(bigSprite ? bigSpriteScale : smallSpriteScale);
}

// Needed after a change of playerColor, because the colour row is looked up only at the moment a
// sprite is set.
void PlayerController::reshowFrame() {
    if (currentFrameArray) setRendererSprite(*currentFrameArray, currentFrameIndex);
}

void PlayerController::setColor(eng::Color c) {
    if (render_) render_->setColor(c);
}

// --- start-up ------------------------------------------------------------------------

void PlayerController::onStart() {
    GameManager& gm = GameManager::Instance();
    if (CameraFollowPlayer* follow = mainCameraFollow(scene())) {
        follow->followedObject = &gameObject();
        backgroundObject = &follow->gameObject();
    } else if (eng::GameObject* cam = scene().findWithTag("MainCamera")) {
        // A camera without the follow component still serves as the background's owner, so
        // background changes work although nothing tracks the player.
        backgroundObject = cam;
    }
    // Has to be set before the saved state is restored below, which redraws this set in the
    // shooting colour.
    currentFrameArray = idleSet();
    time = StaticStrings::TimeForLevel;
    gm.player = &gameObject();
    gm.playerController = this;
    playerAudio::bind(*this);
    playerHud::bind(*this);
    render_ = spriteObject ? spriteObject->getComponent<eng::SpriteRenderer>() : nullptr;
    // Remembered so that MoveToBonus and ExitBonusFinish can put it back after Squat has moved the
    // sprite behind the pipe.
    if (render_) spriteSortingOrder_ = render_->sortingOrder();
    playerHud::updateCoins(savedInt(StaticStrings::PrefsCoins), true);
    applyScales(false);

    // From a checkpoint, position, map bounds, swimming, background and score come back as
    // reachCheckpoint stored them. The saved power state is read only in the other branch.
    if (gm.checkpointReached) {
        transform().setPosition(gm.checkpointPosition);
        gm.mapBoundsMin = gm.checkpointMinMapBounds;
        gm.mapBoundsMax = gm.checkpointMaxMapBounds;
        isSwimming = gm.checkpointIsSwimming;
        exitedBonus = gm.checkpointExitedBonus;
        if (backgroundObject)
            if (auto* bg = backgroundObject->getComponent<GameBackground>(); bg && !gm.checkpointBackgroundSprites.empty())
                bg->SetSprites(gm.checkpointBackgroundSprites);
        playerHud::updateScore(gm.scoreCheckpoint, true);
    } else {
        gm.Reset();
        // The power state LevelFinished saved counts up to the level after the one it was saved
        // on: saved on level 4 it is used up to level 5, while level 6 starts without it.
        if (auto state = parsePlayerState(savedString(StaticStrings::PrefsPlayerState));
            state && gm.CurrentLevel <= state->level + 1) {
            lifes = state->lifes;
            // Applied directly and not through IncreaseLifeTo, so a carried-over state shows at
            // once without the grow animation.
            if (lifes == 3) {
                applyScales(true);
                playerColor = 1;
                canShot = true;
                if (currentFrameArray) setRendererSprite(*currentFrameArray, currentFrameIndex);
                playerHud::showCoinShootHint(false);
            } else if (lifes == 2) {
                applyScales(true);
                // In this state a shot costs 30 coins, so the hint appears only when one can be
                // paid for.
                if (gm.coins >= 30) playerHud::showCoinShootHint(true);
            }
        }
        playerHud::updateScore(0, true);
    }

    rigid_ = gameObject().getComponent<eng::Rigidbody2D>();
    coll_ = gameObject().getComponent<eng::BoxCollider2D>();
    // The feet box sits on a tagged child; with several such children the last one counts. Without
    // it onCollisionStay does no easing.
    for (eng::GameObject* child : gameObject().children())
        if (child->tag() == "PlayerFeet") feet_ = child->getComponent<eng::BoxCollider2D>();
    animationSpeed = animationSpeedSlow;
    moveVelocity = moveVelocitySlow;

    if (!cameraColliderPrefab.empty()) {
        const eng::Vec3 p = transform().position();
        cameraCollider = eng::Templates::instantiate(scene(), cameraColliderPrefab, eng::Vec3{gm.mapBoundsMin, p.y, p.z});
        // The left scroll limit holds back the player alone: enemies, items and
        // shots behind the view are not swept along by it.
        if (cameraCollider) {
            const int wall = cameraCollider->layer();
            auto& physics = scene().system<eng::PhysicsWorld>();
            // Goes through all 32 layers and leaves only the player's own colliding with the wall.
            // The setting is per layer, so it holds for everything else on the wall's layer too.
            for (int layer = 0; layer < 32; ++layer)
                if (layer != gameObject().layer()) physics.setLayersCollide(wall, layer, false);
        }
    }

    // Each of these flags is good for one start, as it is cleared once used. The second is read
    // later, so with both set lifes ends at 3.
    if (savedInt(StaticStrings::PrefsGrowEgg) == 1) {
        IncreaseLifeTo(2);
        eng::Prefs::setInt(StaticStrings::PrefsGrowEgg, 0);
    }
    if (savedInt(StaticStrings::PrefsBulletEgg) == 1) {
        IncreaseLifeTo(3);
        eng::Prefs::setInt(StaticStrings::PrefsBulletEgg, 0);
    }

    // Comes after all the steps above, so that play begins without a running tween, without
    // protection and in the plain tint, whatever those steps have set.
    eng::Tween::stopAll(gameObject());
    isProtected = false;
    isProtectedByStar = false;
    if (render_) render_->setColor(eng::Color{1, 1, 1, 1});
    if (currentFrameArray) setRendererSprite(*currentFrameArray, 0);
}

// --- every frame: input ------------------------------------------------------------------

void PlayerController::update() {
    if (eng::Time::timeScale() == 0 || isDead) return;
    readKeyboard();
    readGamepad();
}

void PlayerController::readKeyboard() {
    eng::Input& in = eng::Engine::instance().service<eng::Input>();
    // A key pressed and let go within one frame is a press followed by its release:
    // a quick tap must not leave the player walking or give the highest jump.
    const bool acting = !growingUp;
    // While the player grows nothing counts as tapped: releases are then handled by the first pass
    // and presses are dropped.
    const auto tapped = [&](SDL_Scancode k) { return acting && in.getKeyDown(k) && !in.getKey(k); };
    const auto releases = [&](auto&& went) {
        if (went(SDL_SCANCODE_LEFT)) CancelWalk();
        if (went(SDL_SCANCODE_RIGHT)) CancelWalk();
        if (went(SDL_SCANCODE_DOWN)) CancelWalk();
        if (went(SDL_SCANCODE_Z)) {
            CancelRunFast();
            // Shot clears this flag, and letting the key go sets it again, so a held key fires
            // once.
            canShotNow = true;
        }
        if (went(SDL_SCANCODE_SPACE)) cancelCanIncreaseJump();
    };
    // Order within a frame: plain releases, then presses, then the releases of tapped keys.
    // Changing from left to right in one frame thus ends the old walk before the new one starts;
    // with these releases last, the new walk would be cancelled at once.
    releases([&](SDL_Scancode k) { return in.getKeyUp(k) && !tapped(k); });
    if (!acting) return;
    if (in.getKeyDown(SDL_SCANCODE_LEFT)) StartWalk(true);
    if (in.getKeyDown(SDL_SCANCODE_RIGHT)) StartWalk(false);
    if (in.getKeyDown(SDL_SCANCODE_DOWN)) Squat();
    if (in.getKeyDown(SDL_SCANCODE_Z)) {
        Shot();
        RunFast();
    }
    if (in.getKeyDown(SDL_SCANCODE_SPACE)) Jump();
    releases(tapped);
}

// A gamepad plays like the keyboard: d-pad or left stick walk and squat, the south
// button jumps, the west button runs (and shoots).
void PlayerController::readGamepad() {
    eng::Input& in = eng::Engine::instance().service<eng::Input>();
    const float sx = in.axis(SDL_CONTROLLER_AXIS_LEFTX);
    const float sy = in.axis(SDL_CONTROLLER_AXIS_LEFTY);
    // At most one direction holds at a time: left beats right, and both beat down. The stick
    // counts beyond 0.5, so the d-pad held left with the stick at 0.8 to the right still means
    // left.
    const bool left = in.getButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || sx < -0.5f;
    const bool right = !left && (in.getButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || sx > 0.5f);
    const bool down = !left && !right && (in.getButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || sy > 0.5f);
    // The stick has no press or release events, so edges come from comparing with the last frame's
    // state. Cancelling before the new directions start lets a roll from left to right within one
    // frame end up walking right.
    if ((padLeft_ && !left) || (padRight_ && !right) || (padDown_ && !down)) CancelWalk();
    // As with keys, a button pressed and let go within one frame is released after its press.
    const auto tapped = [&](SDL_GameControllerButton b) {
        return !growingUp && in.getButtonDown(b) && !in.getButton(b);
    };
    const auto releases = [&](auto&& went) {
        if (went(SDL_CONTROLLER_BUTTON_X)) {
            CancelRunFast();
            canShotNow = true;
        }
        if (went(SDL_CONTROLLER_BUTTON_A)) cancelCanIncreaseJump();
    };
    releases([&](SDL_GameControllerButton b) { return in.getButtonUp(b) && !tapped(b); });
    if (!growingUp) {
        if (left && !padLeft_) StartWalk(true);
        if (right && !padRight_) StartWalk(false);
        if (down && !padDown_) Squat();
        if (in.getButtonDown(SDL_CONTROLLER_BUTTON_X)) {
            Shot();
            RunFast();
        }
        if (in.getButtonDown(SDL_CONTROLLER_BUTTON_A)) Jump();
        releases(tapped);
    }
    // Kept up to date while growing as well, so a direction pressed during the growth is not taken
    // for a new press when it ends.
    padLeft_ = left;
    padRight_ = right;
    padDown_ = down;
}

// --- every physics step ---------------------------------------------------------------------

void PlayerController::setVelocityX(float x) {
    if (rigid_) rigid_->setVelocityX(x);
}

void PlayerController::fixedUpdate() {
    if (!rigid_) return;
    // A fast fall can reach an enemy and the ground in the same step; the stomp
    // then counts by the speed the player came into the step with.
    stepStartVelocityY_ = rigid_->velocity().y;
    stepStartFeet_ = {transform().position().x, transform().position().y};
    GameManager& gm = GameManager::Instance();
    if (!isDead) {
        const eng::Vec3 p = transform().position();
        const float w = gm.cameraWidth;
        // The left limit only moves forward, to half a view behind the player, and rests once the
        // right bound is less than half a view ahead. With w = 30 and bounds 0 to 200, a player at
        // 40 moves it to 25; walking back to 30 leaves it there, as 15 is not beyond 25; from 185
        // on it stays. The wall moves with it.
        if (p.x > w / 2 && gm.mapBoundsMin < p.x - w / 2 && p.x < gm.mapBoundsMax - w / 2) {
            gm.mapBoundsMin = p.x - w / 2;
            if (cameraCollider) cameraCollider->transform().setX(gm.mapBoundsMin);
        }
        if (!isEnteringBonus && p.y <= kPitY) startRoutine(Die(false));
        if (!growingUp && !isDead) {
            // The trap flag stays set while the player is inside, so the harm comes again as soon
            // as the protection after a hit has ended.
            if (collidesWithTrap && !isProtected) DecreaseLife();
            // The cast cuts the speed to a whole number, so 0.8 counts as standing and 1.2 does
            // not. isDead is asked again because the trap may just have killed the player.
            if (!isDead && walkActivated && static_cast<int>(std::fabs(rigid_->velocity().x)) == 0)
                setVelocityX(facingLeft_ ? -moveVelocity : moveVelocity);
        }
    }
    eng::Vec2 v = rigid_->velocity();
    // Rising is slowed by drag, while falling has no drag and gains extra pull, so the way down is
    // quicker than the way up: a fall at -4 becomes -5.5 in this step before gravity. A living
    // swimmer is spared the pull.
    if (v.y >= 0) {
        if (!growingUp && !levelFinished) rigid_->setDrag(3);
    } else {
        // The first falling step ends the held jump for good, so the key cannot lift the player
        // again on the way down.
        canIncreaseJump = false;
        if (rigid_->bodyType() == eng::BodyType::Dynamic) rigid_->setDrag(0);
        if (!isSwimming || isDead) {
            v.y -= kFallPull;
            rigid_->setVelocity(v);
        }
        // In the air the jump picture replaces the walk cycle, whose next step may still be
        // booked.
        if (feetContact == 0 && !isSwimming) {
            cancelInvoke("WalkAnimation");
            SetJumpFrame();
        }
    }
    // Comes after the fall handling, which writes back the x speed read earlier. Setting it in
    // every step keeps the walk at full speed whatever slowed the body; a kinematic body, as
    // during growth or the balloon ride, is left alone.
    if (!isDead && walkActivated && rigid_->bodyType() == eng::BodyType::Dynamic)
        setVelocityX(walkRight ? moveVelocity : -moveVelocity);
}

// --- walking ---------------------------------------------------------------------------------

void PlayerController::StartWalk(bool GoLeft) {
    if (isEnteringBonus || isDead || growingUp) return;
    // During a walk only a direction against the present motion gets through. A second press the
    // same way, or one at zero speed, changes nothing and does not restart the pictures.
    if (walkActivated) {
        const float vx = rigid_ ? rigid_->velocity().x : 0;
        const bool reversal = (GoLeft && vx > 0) || (!GoLeft && vx < 0);
        if (!reversal) return;
    }
    walkActivated = true;
    cancelInvoke("WalkAnimation");
    walkRight = !GoLeft;
    Flip(GoLeft);
    // In the air only direction and facing are set; landing starts the walk pictures through
    // TriggerEnter2DPlayerFeet.
    if (feetContact > 0) WalkAnimation();
}

void PlayerController::CancelWalk() {
    // A key let go during the finish must not stop the walk pictures of the scripted way to the
    // castle.
    if (levelFinished) return;
    walkActivated = false;
    cancelInvoke("WalkAnimation");
    if (!isDead) {
        setVelocityX(0);
        if (feetContact > 0 && !growingUp && !isEnteringBonus) SetIdleFrame();
    }
}

void PlayerController::RunFast() {
    // In water the feet contacts choose the speed, so the run key has no say there.
    if (isSwimming || growingUp) return;
    animationSpeed = animationSpeedFast;
    moveVelocity = moveVelocityFast;
    if (rigid_) {
        // A moving player changes speed at once and keeps its direction; a standing one stays at
        // rest and uses the new speed with the next walk.
        const float vx = rigid_->velocity().x;
        if (vx != 0) setVelocityX(vx > 0 ? moveVelocityFast : -moveVelocityFast);
    }
}

void PlayerController::CancelRunFast() {
    if (growingUp) return;
    animationSpeed = animationSpeedSlow;
    moveVelocity = moveVelocitySlow;
    if (!isDead && rigid_) {
        const float vx = rigid_->velocity().x;
        if (vx != 0) setVelocityX(vx > 0 ? moveVelocitySlow : -moveVelocitySlow);
    }
}

// Brings the present motion to a moveVelocity that has just been changed, keeping its direction. A
// standing player stays at rest.
void PlayerController::ChangeVelocity() {
    if (!rigid_) return;
    const float vx = rigid_->velocity().x;
    if (vx != 0) setVelocityX(vx > 0 ? moveVelocity : -moveVelocity);
}

// --- jumping ---------------------------------------------------------------------------------

void PlayerController::Jump() {
    if (isEnteringBonus || isDead || growingUp || !rigid_) return;
    const eng::Vec3 p = transform().position();
    // Each press in water is one stroke, with no ground needed and no boost from holding the key.
    // The bubble appears one unit ahead on the facing side.
    if (isSwimming) {
        playerAudio::jumpWater();
        rigid_->setVelocityY(jumpDistanceSwim);
        if (!bubble.empty()) {
            const float dx = facingLeft_ ? -1.f : 1.f;
            eng::Templates::instantiate(scene(), bubble, eng::Vec3{p.x + dx, p.y + 1.4f, 0});
        }
        return;
    }
    if (feetContact < 1) return;
    playerAudio::jumpNormal();
    canIncreaseJump = true;
    cancelInvoke("WalkAnimation");
    if (const FrameSet* s = jumpSet()) setRendererSprite(*s, 0);
    jumpStart = p.y;
    rigid_->setVelocityY(jumpDistance);
    // The first push alone gives a low jump. This beat renews the speed every 0.01 s while the key
    // is held, so a longer press jumps higher; cancelCanIncreaseJump ends it on release.
    invokeRepeating("IncreaseJump", 0.01f, 0.01f, [this] { IncreaseJump(); });
}

void PlayerController::IncreaseJump() {
    if (!canIncreaseJump || isSwimming || !rigid_) return;
    // The speed is renewed until the player is 5.1 above the take-off or has slowed to 3 or less,
    // as after hitting a ceiling. Taking off at y = -7, the boost ends at -1.9 and the rest of the
    // rise is left to gravity and drag.
    if (transform().position().y - jumpStart < kBoostHeight && rigid_->velocity().y > 3)
        rigid_->setVelocityY(jumpDistance);
}

void PlayerController::cancelCanIncreaseJump() {
    cancelInvoke("IncreaseJump");
    canIncreaseJump = false;
}

// The bounce after a stomp. It needs no ground contact, as the feet are on the enemy, and it
// clears canIncreaseJump so that a key still held from the jump adds nothing to it.
void PlayerController::JumpEnemy() {
    if (growingUp || !rigid_) return;
    playerAudio::enemyStomp();
    padRumble::feel(padRumble::Moment::Stomp);
    canIncreaseJump = false;
    cancelInvoke("WalkAnimation");
    if (const FrameSet* s = jumpSet()) setRendererSprite(*s, 0);
    jumpStart = transform().position().y;
    rigid_->setVelocityY(jumpDistance);
}

void PlayerController::Squat() {
    if (isEnteringBonus || isDead || growingUp || !rigid_) return;
    // Standing still: a body at rest keeps a residue of the contact solver (about 1e-14)
    // for a few steps after landing, which must not count as motion.
    const eng::Vec2 v = rigid_->velocity();
    if (std::fabs(v.x) > kAtRest || std::fabs(v.y) > kAtRest) return;
    if (const FrameSet* s = squatSet()) setRendererSprite(*s, 0);
    // Elsewhere a squat is only a picture. Over a pipe it begins the trip to the bonus area or
    // back.
    if (!collidesWithBonusEnter && !collidesWithBonusExit) return;
    // Down the pipe, drawn behind it (and so behind the ground it goes into), in front of the
    // backgrounds; it stays so until it is out of the pipe again at the far end.
    transform().setX(bonusEnterXPos);
    isEnteringBonus = true;
    // Without its collider the body can sink through pipe and ground. isEnteringBonus keeps input
    // and the pit check away until MoveToBonus or ExitBonusFinish undoes both settings.
    if (coll_) coll_->setEnabled(false);
    if (render_) render_->setSortingOrder(kInPipeSortingOrder);
    isProtected = true;
    // Copied now, because sinking may take the body out of the trigger and clear the flag before
    // the tween ends.
    const bool enter = collidesWithBonusEnter;
    eng::Tween::moveY(gameObject(), transform().position().y - 4, 1.5f)
        .ease(eng::Ease::Linear)
        .onComplete([this, enter] {
            if (isDead) return;  // out of time in the pipe: the end screen follows where it is
            if (enter)
                MoveToBonus();
            else
                ExitBonus();
        });
    playerAudio::enterPipe();
}

// --- ground contacts ---------------------------------------------------------------------------

void PlayerController::TriggerEnter2DPlayerFeet(eng::Collider2D& other) {
    if (other.gameObject().tag() != "Physics" || levelFinished || isDead) return;
    // Counts the ground colliders under the feet, as two neighbours can touch them at a seam. Only
    // the first one stops the glide or starts the walk pictures, so crossing a seam does not
    // restart the animation.
    feetContact += 1;
    if (feetContact == 1) {
        if (!walkActivated) {
            setVelocityX(0);
            SetIdleFrame();
        } else {
            WalkAnimation();
        }
    }
    if (isSwimming) {
        // Feet on the ground under water mean the slow speed; TriggerExit2DPlayerFeet goes back to
        // the fast one. ChangeVelocity applies it to the motion under way.
        moveVelocity = moveVelocitySwimSlow;
        ChangeVelocity();
    }
}

void PlayerController::TriggerStay2DPlayerFeet(eng::Collider2D& other) {
    if (other.gameObject().tag() != "Physics" || isDead || isEnteringBonus) return;
    // Repairs a count of 0 while ground is still touched. Without it the player would stand there
    // unable to jump, since no new enter need follow.
    if (feetContact == 0) feetContact = 1;
}

void PlayerController::TriggerExit2DPlayerFeet(eng::Collider2D& other) {
    // Contacts lost during a pipe trip or a balloon ride are not counted; the moves at their end
    // set feetContact themselves.
    if (other.gameObject().tag() != "Physics" || isDead || isEnteringBonus) return;
    DecreaseFeetContact();
    if (isSwimming) {
        moveVelocity = moveVelocitySwimFast;
        ChangeVelocity();
    }
}

// Every shape keeps a thin skin, so the body can come to rest on a ledge's very
// corner with its box beside the ledge's, where the feet (a hair narrower) touch
// nothing: held up, yet unable to jump or stand. A body at rest on ground that
// is all beyond one side of the feet is eased across, by no more than the skin
// and that hair, until the feet are on it.
void PlayerController::onCollisionStay(const eng::Collision2D& c) {
    constexpr float kReach = 0.01f;  // how far the feet then reach over the ground
    if (feetContact > 0 || isDead || isEnteringBonus || growingUp || levelFinished || isSwimming || !feet_) return;
    // Only ground below counts: a normal with y of 0.7 or more is a surface tilted by no more than
    // about 45 degrees.
    if (c.normal.y < 0.7f || c.contactCount == 0 || !c.gameObject || c.gameObject->tag() != "Physics") return;
    if (std::fabs(c.relativeVelocity.x) > 0.01f || std::fabs(c.relativeVelocity.y) > 0.01f) return;
    const eng::Rect feet = feet_->bounds();
    float lo = c.points[0].x, hi = c.points[0].x;
    for (int i = 1; i < c.contactCount; ++i) {
        lo = std::min(lo, c.points[i].x);
        hi = std::max(hi, c.points[i].x);
    }
    float shift = 0;
    // Feet from 10 to 10.8 over ground whose contacts end at 9.97 give a shift of 9.97 - 0.01 - 10
    // = -0.04, which puts the left edge of the feet at 9.96, just over the ground. With contacts
    // on both sides or under the feet shift stays 0.
    if (hi < feet.x) shift = hi - kReach - feet.x;
    else if (lo > feet.x + feet.w) shift = lo + kReach - (feet.x + feet.w);
    if (shift == 0 || std::fabs(shift) > kMaxEase) return;
    transform().setX(transform().position().x + shift);
}

void PlayerController::DecreaseFeetContact() {
    // The count never goes below 0, so an exit without a counted enter cannot spoil later
    // landings.
    if (feetContact > 0) feetContact -= 1;
    if (feetContact != 0) return;
    cancelInvoke("WalkAnimation");
    cancelInvoke("SetIdleFrame");
    SetJumpFrame();
    // Running off an edge at the fast speed gives a small hop. A real jump also ends the contact,
    // but its speed is already upward, so the test for y keeps it from being cut down to 3.8.
    if (rigid_ && moveVelocity == moveVelocityFast && rigid_->velocity().y <= 0) rigid_->setVelocityY(kLedgeHop);
}

// --- timer ---------------------------------------------------------------------------------------

void PlayerController::startTimer() {
    // Starting it again restarts the half-second beat rather than adding a second one.
    cancelInvoke("CountDown");
    invokeRepeating("CountDown", 0.5f, 0.5f, [this] { CountDown(); });
}

void PlayerController::StopTimer() { cancelInvoke("CountDown"); }

void PlayerController::CountDown() {
    // One unit of time goes by every half second, so 100 units last 50 seconds. The warning is
    // tested before the count drops, so it comes on the beat that finds exactly that value.
    if (time > 0) {
        if (time == StaticStrings::PlayHurryUpSoundWhenTime) {
            ++hurryUpShown;
            playerHud::showHurryUp();
            playerAudio::runningTime();
        }
        time -= 1;
        timeDisplay = timeText + "\n" + std::to_string(time);
        playerHud::updateTime(time);
    } else if (time == 0) {
        // Half a second after the display reached 0.
        cancelInvoke("CountDown");
        startRoutine(Die(true));
    }
}

// --- facing and frames -------------------------------------------------------------------------------

void PlayerController::Flip(bool GoLeft) {
    facingLeft_ = GoLeft;
    // A half turn about the vertical axis mirrors the picture; the colliders are symmetric.
    if (render_) render_->setFlipX(GoLeft);
}

// Keeps the address of the set, so it must be one of the members and not a temporary. Set and
// index are remembered even if nothing can be drawn, for reshowFrame; a colour or index out of
// range leaves the old picture.
void PlayerController::setRendererSprite(const FrameSet& s, int index) {
    currentFrameArray = &s;
    currentFrameIndex = index;
    if (!render_ || playerColor < 0 || playerColor >= static_cast<int>(s.size())) return;
    const auto& row = s[static_cast<size_t>(playerColor)].array;
    if (index >= 0 && index < static_cast<int>(row.size())) render_->setSprite(row[static_cast<size_t>(index)]);
}

namespace {
// One less than the number of pictures in the first colour's row, so the modulo in the walk and
// idle cycles leaves out the last picture: a row of 5 plays 0 to 3. A single picture gives 0 and
// the callers then keep what is shown.
int cycleLength(const PlayerController::FrameSet* s) {
    if (!s || s->empty()) return 0;
    return static_cast<int>((*s)[0].array.size()) - 1;
}
} // namespace

// Shows one step and books the next after animationSpeed, so running quickens the legs from the
// next step on. The loop ends by itself once the walk or the ground contact is gone; levelFinished
// keeps it going on the way to the castle, where walkActivated is false. A pending idle step is
// cancelled, or the two loops would fight over the sprite.
void PlayerController::WalkAnimation() {
    cancelInvoke("SetIdleFrame");
    if (!(levelFinished || (!isDead && walkActivated && feetContact >= 1))) return;
    const FrameSet* s = walkSet();
    const int n = cycleLength(s);
    if (n > 0) {
        currentFrame = (currentFrame + 1) % n;
        setRendererSprite(*s, currentFrame);
    }
    invoke("WalkAnimation", animationSpeed, [this] { WalkAnimation(); });
}

void PlayerController::SetIdleFrame() {
    // Many places call this; dropping the pending step first keeps it to one idle loop.
    cancelInvoke("SetIdleFrame");
    if (isDead) return;
    const FrameSet* s = idleSet();
    const int n = cycleLength(s);
    if (n > 0) {
        currentFrameIdle = (currentFrameIdle + 1) % n;
        setRendererSprite(*s, currentFrameIdle);
    }
    invoke("SetIdleFrame", 0.04f, [this] { SetIdleFrame(); });
}

void PlayerController::ResumeWalkAnimation() {
    if (!walkActivated) {
        // Stops the glide that would remain from the speed GrowAnimation gives back when the walk
        // key was let go meanwhile.
        setVelocityX(0);
        return;
    }
    cancelInvoke("SetIdleFrame");
    WalkAnimation();
}

// Out of water this is a single picture, in water a routine of its own. swimAnimationinished lets
// only one such routine run, although this is called again and again.
void PlayerController::SetJumpFrame() {
    if (isDead) return;
    if (!isSwimming) {
        if (const FrameSet* s = jumpSet()) setRendererSprite(*s, 0);
    } else if (swimAnimationinished) {
        startRoutine(SwimAnimation());
    }
}

void PlayerController::SetSquatFrame() {
    if (isDead) return;
    if (const FrameSet* s = squatSet()) setRendererSprite(*s, 0);
}

eng::Routine PlayerController::SwimAnimation() {
    while (!isDead) {
        swimAnimationinished = false;
        const FrameSet* s = swimSet();
        const int n = s && !s->empty() ? static_cast<int>((*s)[0].array.size()) : 0;
        for (int i = 0; i < n; ++i) {
            // Touching ground in mid-round leaves the sprite to the walk or idle loop, while the
            // round itself runs on to its end without drawing.
            if (feetContact == 0 && !isDead) setRendererSprite(*s, i);
            co_await eng::WaitForSeconds{animationSpeedSlow};
        }
        swimAnimationinished = true;
        // Leaving on n == 0 is essential: without pictures the loop would never reach a wait and
        // never give control back.
        if (!(feetContact == 0 && !isDead) || n == 0) break;
    }
}

// --- contacts of the body trigger ----------------------------------------------------------------------

// Points and coins earned in play; the HUD shows them from these totals.
void PlayerController::addPoints(int points) { playerHud::updateScore(points, false); }
void PlayerController::addCoins(int coins) { playerHud::updateCoins(coins, false); }

void PlayerController::TriggerEnter2D(eng::Collider2D& other) {
    if (isDead) return;
    eng::GameObject& o = other.gameObject();
    const std::string& tag = o.tag();
    if (tag == "Enemy") {
        if (auto* e = o.getComponent<EnemyControllerBase>()) enemyContact(*e);
    } else if (tag == "Diamond") {
        addPoints(350);
        if (!DiamondClip.empty())
            if (auto clip = eng::Engine::instance().service<eng::Audio>().clip(DiamondClip))
                eng::Engine::instance().service<eng::Audio>().playOneShot(clip);
        scene().destroy(o);
    } else if (tag == "Mushroom") {
        addPoints(100);
        scene().destroy(o);
        IncreaseLife();
    } else if (tag == "Shield") {
        addPoints(250);
        scene().destroy(o);
        StartProtectedByStar(0);
    } else if (tag == "Coin") {
        playerAudio::coin();
        addCoins(1);
        addPoints(50);
        scene().destroy(o);
    } else if (tag == "Trap") {
        collidesWithTrap = true;
    } else if (tag == "Checkpoint") {
        reachCheckpoint(o);
    } else if (tag == "BonusEnter") {
        collidesWithBonusEnter = true;
        // Used for both ends of the pipe: Squat puts the player on this x before it sinks.
        bonusEnterXPos = o.transform().position().x;
    } else if (tag == "BonusExit") {
        collidesWithBonusExit = true;
        bonusEnterXPos = o.transform().position().x;
    } else if (tag == "BonusCloudsExit") {
        // Leaving the clouds is a plain move to the spawn point. The collider was never switched
        // off, so ExitBonusFinish is not needed.
        const eng::Vec2 spawn = GameManager::Instance().bonusCloudsSpawn;
        ExitBonusBase(spawn.x, spawn.y);
    } else if (tag == "BonusBaloon") {
        StartBaloonRide(o);
    } else if (tag == "FinishFlag") {
        // The trigger may report the flag again during the slide, and a second run would add the
        // pole bonus twice.
        if (!levelFinished) touchFinishPole(o);
    }
}

// Star first; then a stomp (falling onto the enemy) or any other touch. What
// the enemy loses is its own business; points come from the enemy.
void PlayerController::enemyContact(EnemyControllerBase& e) {
    eng::GameObject& enemy = e.gameObject();
    if (isProtectedByStar) {
        if (e.isDead()) return;
        hurtBy(e);
        // hurtBy may already have finished the enemy or switched it off, so it is checked again
        // before this blow. A boss loses a life where others flip over and die.
        if (e.isKillableWhenPlayerProtectedByStar && enemy.activeInHierarchy()) {
            if (e.isBoss)
                e.DecreaseLife();
            else
                e.DieFlipVertical();
        }
        return;
    }
    if (e.isDead() || e.GetProtected()) return;
    // A shell just kicked or stopped changes its body, which the physics reports
    // as a new touch; that one is the same touch still.
    if (enemy.id() == shellTouchedId_ && eng::Time::time() - shellTouchedAt_ < kShellTouchGrace) return;
    const auto touchedShell = [&] {
        shellTouchedId_ = enemy.id();
        shellTouchedAt_ = eng::Time::time();
    };
    // The shell slides away from the player.
    const bool kickLeft = boxCentre(gameObject()).x >= boxCentre(enemy).x;
    if ((isFalling() || stepStartVelocityY_ < 0) && isOverOtherObject(enemy)) {
        // The shell cases come before the ordinary stomp, so that a resting shell is kicked and a
        // sliding one stopped instead of losing a life. Each notes the touch, which keeps the
        // report that follows from undoing it.
        if (e.canSlide && e.isPaused()) {
            e.Slide(kickLeft);
            touchedShell();
            JumpEnemy();
        } else if (e.canSlide && e.GetSliding()) {
            e.StopMovement();
            e.ResumeMovementInvoke();
            touchedShell();
            JumpEnemy();
        } else if (e.isKillable && e.isKillableByStomp) {
            JumpEnemy();
            e.DecreaseLife();
            // A shell stopped by this stomp must not be kicked by the same touch.
            if (e.canSlide) touchedShell();
        } else {
            // As a touch from the side: a shot that hurts goes at once (it is no
            // enemy to freeze, fade out and pay for).
            hurtBy(e);
            DecreaseLife();
        }
        return;
    }
    // Tested before isProtected, so a resting shell can be kicked from the side without harm even
    // while the player still blinks.
    if (e.canSlide && e.isPaused()) {
        playerAudio::enemyStomp();
        padRumble::feel(padRumble::Moment::Stomp);
        e.Slide(kickLeft);
        touchedShell();
        return;
    }
    // During the protection a touch from the side costs neither the player nor the enemy anything.
    if (isProtected) return;
    hurtBy(e);
    DecreaseLife();
}

// Only enemies marked to lose a life on touching the player are affected; the rest stay as they
// are. Those marked for immediate destruction are switched off instead of losing a life.
void PlayerController::hurtBy(EnemyControllerBase& e) {
    if (!e.decreaseLifeWhenCollidedWithPlayer) return;
    if (e.DestroyImmediatelyAfterDie)
        e.DisableEnemy();
    else
        e.DecreaseLife();
}

void PlayerController::reachCheckpoint(eng::GameObject& checkpoint) {
    GameManager& gm = GameManager::Instance();
    const eng::Vec3 p = checkpoint.transform().position();
    // Everything onStart needs to begin again from here goes into the GameManager. The position is
    // the checkpoint's own, not the place where the player touched it.
    gm.checkpointPosition = {p.x, p.y};
    gm.checkpointReached = true;
    gm.checkpointMaxMapBounds = gm.mapBoundsMax;
    gm.checkpointMinMapBounds = gm.mapBoundsMin;
    gm.checkpointExitedBonus = exitedBonus;
    gm.checkpointIsSwimming = isSwimming;
    if (backgroundObject)
        if (auto* bg = backgroundObject->getComponent<GameBackground>()) gm.checkpointBackgroundSprites = bg->GetSprites();
    gm.scoreCheckpoint = gm.score;
    if (gm.MusicManager && gm.MusicManager->GetAudioClip()) gm.audioClipCheckpoint = gm.MusicManager->GetAudioClip().get();
    // Once destroyed it cannot be reached a second time and overwrite the stored state.
    scene().destroy(checkpoint);
    // Written now as well as at the level's end, so the coins collected so far are kept even if
    // the level is not finished.
    eng::Prefs::setInt(StaticStrings::PrefsCoins, gm.coins);
}

void PlayerController::TriggerExit2D(eng::Collider2D& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == "Trap")
        collidesWithTrap = false;
    else if (tag == "BonusEnter")
        collidesWithBonusEnter = false;
    else if (tag == "BonusExit")
        collidesWithBonusExit = false;
}

// --- bonus areas ------------------------------------------------------------------------------------------

GameBackground* PlayerController::background() const {
    return backgroundObject ? backgroundObject->getComponent<GameBackground>() : nullptr;
}

void PlayerController::StartBaloonRide(eng::GameObject& baloon) {
    Flip(false);
    SetJumpFrame();
    if (rigid_) rigid_->setVelocity({0, 0});
    isEnteringBonus = true;
    walkActivated = false;
    // A kinematic body is not pulled down by gravity, which would work against the tween.
    // MoveToClouds makes it dynamic again.
    if (rigid_) rigid_->setBodyType(eng::BodyType::Kinematic);
    const eng::Vec3 b = baloon.transform().position();
    const bool small = lifes <= 1;
    const eng::Vec3 p = transform().position();
    transform().setPosition(eng::Vec3{b.x - (small ? 0.9f : 1.16f), b.y - (small ? 2.48f : 2.8f), p.z});
    // The balloon gets the same head start in its target, so the two rise together. With the
    // balloon at y = 0 a small player hangs at -2.48; it climbs to 14 and the balloon to 16.48,
    // both 16.48 units in 2 seconds.
    const float above = b.y - transform().position().y;
    playerAudio::baloon();
    eng::Tween::moveY(gameObject(), 14, 2).ease(eng::Ease::Linear).onComplete([this] {
        if (!isDead) MoveToClouds();  // out of time on the way up: the end screen follows there
    });
    eng::Tween::moveY(baloon, 14 + above, 2).ease(eng::Ease::Linear);
}

void PlayerController::MoveToClouds() {
    isEnteringBonus = false;
    // Only the balloon ride makes the body kinematic; the pipe leaves it dynamic and goes straight
    // to MoveToBonus.
    if (rigid_) rigid_->setBodyType(eng::BodyType::Dynamic);
    MoveToBonus();
}

void PlayerController::MoveToBonus() {
    GameManager& gm = GameManager::Instance();
    if (gm.BonusLevelType == Enums::BonusLevelType::Water) {
        // Set before SetJumpFrame, which then starts the swim pictures instead of showing the
        // jump.
        isSwimming = true;
        moveVelocity = moveVelocitySwimFast;
        SetJumpFrame();
    }
    exitedBonus = false;
    if (GameBackground* bg = background()) bg->setBonusBackground(gm.BonusLevelType);
    isProtected = false;
    if (render_) render_->setSortingOrder(spriteSortingOrder_);
    // The playable area becomes the bonus part of the map. With bonusMapPosition 200 and mapWidth
    // 260 it runs from 202 to 260, and the wall jumps along, or it would stand far behind the new
    // limit.
    gm.mapBoundsMin = gm.bonusMapPosition + 2;
    gm.mapBoundsMax = gm.mapWidth;
    if (cameraCollider) cameraCollider->transform().setX(gm.mapBoundsMin);
    transform().setPosition(gm.bonusFallPosition);
    if (rigid_) {
        // The body is given the new place along with the transform, and the speed of the way in is
        // dropped so that the fall starts from rest.
        rigid_->setPosition(gm.bonusFallPosition);
        rigid_->setVelocity({0, 0});
    }
    // Contacts from the old place are void; the feet count anew from the landing.
    feetContact = 0;
    isEnteringBonus = false;
    if (coll_) coll_->setEnabled(true);
    switch (gm.BonusLevelType) {
        case Enums::BonusLevelType::Clouds: playerAudio::cloudsMusic(); break;
        case Enums::BonusLevelType::Underground: playerAudio::undergroundMusic(); break;
        case Enums::BonusLevelType::Water: playerAudio::waterMusic(); break;
    }
}

void PlayerController::ExitBonus() {
    const eng::Vec2 spawn = GameManager::Instance().bonusSpawnPosition;
    // The player rises through the pipe from four units below: with spawn.y = -5 it starts at -9
    // and ends at -4.96, a little above the spawn height. Collider and draw order stay as Squat
    // set them until ExitBonusFinish.
    ExitBonusBase(spawn.x, spawn.y - 4);
    eng::Tween::moveY(gameObject(), spawn.y + 0.04f, 1.5f).ease(eng::Ease::Linear).onComplete([this] {
        if (!isDead) ExitBonusFinish();  // a death on the way up keeps its fall
    });
    SetIdleFrame();
}

void PlayerController::ExitBonusBase(float x, float y) {
    GameManager& gm = GameManager::Instance();
    exitedBonus = true;
    isSwimming = false;
    moveVelocity = moveVelocitySlow;
    if (rigid_) rigid_->setVelocity({0, 0});
    walkActivated = false;
    transform().setPosition(eng::Vec2{x, y});
    if (rigid_) rigid_->setPosition({x, y});
    // Back to the main part of the map, from 0 to where the bonus area begins. The left limit
    // starts over at 0 and fixedUpdate moves it up behind the player.
    gm.mapBoundsMin = 0;
    gm.mapBoundsMax = gm.bonusMapPosition;
    if (cameraCollider) cameraCollider->transform().setX(gm.mapBoundsMin);
    if (GameBackground* bg = background()) bg->resetBackground();
    playerAudio::mainClip();
}

void PlayerController::ExitBonusFinish() {
    isProtected = false;
    if (render_) render_->setSortingOrder(spriteSortingOrder_);
    // The collider was off during the rise, so the ground contact is set by hand and the player
    // can jump at once.
    feetContact = 1;
    if (rigid_) rigid_->setVelocity({0, 0});
    isEnteringBonus = false;
    if (coll_) coll_->setEnabled(true);
}

// --- power state -----------------------------------------------------------------------------------

void PlayerController::afterLifeChange() {
    // State 3 shoots for free; state 2 is the big size, where a shot is paid for with coins. Other
    // values start no animation.
    if (lifes == 3) {
        canShot = true;
        startRoutine(GrowAnimation(true, true));
        playerHud::showCoinShootHint(false);
    } else if (lifes == 2) {
        startRoutine(GrowAnimation(true, false));
        if (GameManager::Instance().coins >= 30) playerHud::showCoinShootHint(true);
    }
}

void PlayerController::IncreaseLife() {
    // At 3 the state stays as it is, though the grow animation still plays.
    if (lifes < 3) lifes += 1;
    afterLifeChange();
}

void PlayerController::IncreaseLifeTo(int life) {
    lifes = life;
    afterLifeChange();
}

void PlayerController::DecreaseLife() {
    // The small player has nothing left to lose, so a hit means death with the throw.
    if (lifes < 2) {
        startRoutine(Die(true));
        return;
    }
    playerAudio::decreaseLife();
    padRumble::feel(padRumble::Moment::Hurt);
    lifes = 1;  // from grown or shooting straight to small
    startRoutine(GrowAnimation(false, false));
}

// Holds the player still for five flicker steps and then gives its motion back. growingUp keeps
// input out meanwhile and isProtected keeps harm away. Growing flickers between sizes, reaching
// the shooting state between colours, and being hurt between sizes on the way to small.
eng::Routine PlayerController::GrowAnimation(bool growUp, bool shotState) {
    cancelInvoke("WalkAnimation");
    growingUp = true;
    isProtected = true;
    if (growUp) {
        playerAudio::growUp();
    } else {
        playerColor = 0;
        reshowFrame();
        StartProtectedAnimation(0);
    }
    eng::Vec2 saved{};
    if (rigid_) {
        // Read before the body stops, so a jump under way goes on afterwards with the same speed.
        saved = rigid_->velocity();
        rigid_->setBodyType(eng::BodyType::Kinematic);
        rigid_->setVelocity({0, 0});
    }
    if (shotState) applyScales(true);
    // The number of steps must be odd: k ends at 4, which is even, and the even steps show the
    // state to be kept, that is the big size, colour 1 or, after a hit, the small size.
    for (int k = 0; k < 5; ++k) {
        const bool even = k % 2 == 0;
        if (growUp && shotState) {
            playerColor = even ? 1 : 0;
            reshowFrame();
        } else if (growUp) {
            applyScales(even);
        } else {
            applyScales(!even);
        }
        co_await eng::WaitForSeconds{growAnimationDelay};
    }
    // Grabbing the pole meanwhile made the body the slide's: it stays kinematic.
    if (rigid_ && !levelFinished) {
        rigid_->setBodyType(eng::BodyType::Dynamic);
        rigid_->setVelocity(saved);
    }
    // After a hit the protection goes on beyond the shrinking; StartProtectedAnimation ends it
    // when the blink is over.
    if (growUp && !levelFinished) isProtected = false;
    auto isOneOf = [this](const FrameSet* a, const FrameSet* b, const FrameSet* c) {
        return currentFrameArray == a || currentFrameArray == b || currentFrameArray == c;
    };
    // Squat, shot and die pictures have no loop of their own that would replace them, so the idle
    // loop has to take over here.
    const bool posed = isOneOf(&squatFrames, &squatFrames2, &squatFrames3) ||
                       isOneOf(&shotFrames, &shotFrames2, &shotFrames3) || isOneOf(&dieFrames, &dieFrames2, &dieFrames3);
    if (posed || (feetContact > 0 && !walkActivated)) SetIdleFrame();
    growingUp = false;
    ResumeWalkAnimation();
}

void PlayerController::StartProtectedAnimation(int i) {
    // Each fade of 0.1 s starts the next through onComplete, even i down to alpha 0.4 and odd i
    // back to 1, until this count ends the protection. 20 loops would last 2 seconds. The count
    // should be even, so that the last fade ends at full alpha.
    if (i == StaticStrings::ProtectLoops) {
        isProtected = false;
        return;
    }
    if (!render_) return;
    eng::SpriteRenderer* r = render_;
    protectTween_ = eng::Tween::alpha(
        gameObject(), [r] { return r->color(); }, [r](eng::Color c) { r->setColor(c); }, i % 2 == 0 ? 0.4f : 1.f, 0.1f)
        .onComplete([this, i] { StartProtectedAnimation(i + 1); });
}

void PlayerController::StartProtectedByStar(int i) {
    if (i == 0) {
        isProtected = true;
        isProtectedByStar = true;
        // A second star picked up during the first must not be cut short by the first one's timer.
        cancelInvoke("DisableProtectedByStar");
        if (!playerAudio::playStarMusic()) {
            // No music manager to end the star: time it by the star music's length here.
            const auto clip = eng::Engine::instance().service<eng::Audio>().clip(starMusic);
            const float length = clip ? static_cast<float>(clip->length()) : 0.f;
            invoke("DisableProtectedByStar", length, [this] { DisableProtectedByStar(); });
        }
    } else if (!isProtectedByStar) {
        DisableProtectedByStar();
        return;
    }
    if (!render_) return;
    eng::SpriteRenderer* r = render_;
    // The shimmer swaps magenta and the plain tint every 0.15 s. It counts no rounds and goes on
    // until isProtectedByStar is cleared.
    const eng::Color to = i % 2 == 0 ? eng::Color{1, 0, 1, 1} : eng::Color{1, 1, 1, 1};
    protectTween_ = eng::Tween::color(gameObject(), [r] { return r->color(); }, [r](eng::Color c) { r->setColor(c); },
                                      to, 0.15f)
                        .onComplete([this, i] { StartProtectedByStar(i + 1); });
}

// The star's end stops the shimmer (and a blink after a hit), not the player's
// scripted moves: a star running out on the pole's slide, the walk to the
// castle or a pipe would otherwise leave the player stuck where it was, the
// level never finished or the bonus area never reached.
void PlayerController::DisableProtectedByStar() {
    // Stopped before the colour is reset; a tween still running would tint the player again.
    protectTween_.stop();
    isProtected = false;
    isProtectedByStar = false;
    setColor(eng::Color{1, 1, 1, 1});
}

void PlayerController::Shot() {
    if (!canShotNow || isEnteringBonus) return;
    GameManager& gm = GameManager::Instance();
    // The free shot is tested first, so a player in the shooting state does not pay. Otherwise 30
    // coins buy one shot: with 29 nothing happens, and the shot stays armed.
    const bool free = !growingUp && canShot && !isDead;
    const bool paid = !free && !isDead && gm.coins >= 30;
    if (!free && !paid) return;
    playerAudio::shot();
    canShotNow = false;
    const eng::Vec3 p = transform().position();
    if (!BulletPrefab.empty() && eng::Templates::instantiate(scene(), BulletPrefab, eng::Vec3{p.x + 0.71f, p.y + 1.4f, 0}))
        ++bulletsFired;
    if (!isSwimming) {
        cancelInvoke("WalkAnimation");
        if (const FrameSet* s = shotSet()) setRendererSprite(*s, 0);
        // The shot picture stands for 0.16 s. resumeAfterShot then goes by what the player is
        // doing at that moment, not by what it did when it fired.
        invoke("resumeAfterShot", 0.16f, [this] { resumeAfterShot(); });
    }
    if (paid) {
        playerHud::updateCoins(-30, false);
        eng::Prefs::setInt(StaticStrings::PrefsCoins, gm.coins);
    }
}

void PlayerController::resumeAfterShot() {
    if (feetContact == 0)
        SetJumpFrame();
    else if (walkActivated)
        ResumeWalkAnimation();
    else
        SetIdleFrame();
}

// --- the level finish -------------------------------------------------------------------------------

namespace {
constexpr float kMaxSlideStart = 3.25f;   // the highest point the slide starts from
constexpr float kPoleFoot = -6.92f;       // where the slide ends: the player's feet at the pole's foot
constexpr float kSlideSeconds = 1.017f;
// The flag takes about twice as long as the slide, so it is still coming down when the walk to the
// castle begins.
constexpr float kFlagDrop = 8.75f;
constexpr float kFlagSeconds = 2.f;
constexpr float kCastleDoor = 14.6f;      // the castle door, right of the pole
constexpr float kCastleWalkSeconds = 2.f;
constexpr float kFadeSeconds = 1.f;
constexpr float kCountTick = 0.05f;
constexpr int kCountTicks = 40;

GameMenusController* menus() { return GameManager::Instance().gameMenusController; }
} // namespace

int PlayerController::PoleBonus(float h) {
    // The limits themselves fall into the lower step: exactly 8.5 gives 2000. touchFinishPole adds
    // 7 to the height above the pole's position, so a touch 0.5 above it counts as 7.5 and also
    // gives 2000.
    if (h > 8.5f) return 2500;
    if (h > 7.f) return 2000;
    if (h > 5.5f) return 1500;
    if (h > 4.f) return 1000;
    return 500;
}

// Worked in single precision, as the count-up lights the stars.
int PlayerController::StarsFor(int score, int maxScore) {
    const float s = static_cast<float>(score);
    const float m = static_cast<float>(maxScore);
    // Reaching a limit is enough: with a maxScore of 10000, 7500 points give three stars and 6000
    // give two. CountDownCoins repeats these expressions, so both places have to change together
    // or the stars shown and saved would differ.
    if (s >= m * 7.5f / 10.f) return 3;
    if (s >= m * 6.f / 10.f) return 2;
    return 1;
}

void PlayerController::touchFinishPole(eng::GameObject& pole) {
    playerAudio::muteMusic(true);
    playerAudio::flagDown();
    GameManager& gm = GameManager::Instance();
    const eng::Vec3 p = transform().position();
    const eng::Vec3 polePos = pole.transform().position();
    poleBonus = PoleBonus(p.y - polePos.y + 7);
    // Straight into the total: the HUD is about to go away.
    gm.score += poleBonus;

    ScoreText = scene().find("FinishScoreText");
    if (ScoreText) {
        if (auto* label = ScoreText->getComponent<eng::WorldText>()) {
            label->setText(std::to_string(poleBonus));
            label->setColor(eng::Color{1, 1, 1, 1});
        }
        const float y = p.y + 3;
        ScoreText->transform().setPosition(eng::Vec3{ScoreText->transform().position().x, y, 0});
        // The label climbs for one second, and the fade waits for that same second before it
        // starts.
        eng::Tween::moveY(*ScoreText, y + 4, 1).ease(eng::Ease::Linear);
        eng::Tween::value(gameObject(), 1, 0, 0.3f, [this](float a) { UpdateScoreTextAlpha(a); })
            .delay(1)
            .ease(eng::Ease::Linear);
    }
    flagObject = scene().find("WavingFlag");
    LevelFinish(polePos.x);
}

void PlayerController::UpdateScoreTextAlpha(float val) {
    if (!ScoreText) return;
    if (auto* label = ScoreText->getComponent<eng::WorldText>()) label->setColor(eng::Color{1, 1, 1, val});
}

void PlayerController::LevelFinish(float x) {
    StopTimer();
    if (GameMenusController* m = menus()) m->HideMainGUI();
    walkActivated = false;
    // From here on CancelWalk, feet contacts and the end of GrowAnimation leave the player to the
    // scripted moves, which need a kinematic body.
    levelFinished = true;
    isEnteringBonus = true;
    isProtected = true;
    cancelCanIncreaseJump();
    cancelInvoke("WalkAnimation");
    cancelInvoke("SetIdleFrame");
    if (const FrameSet* s = jumpSet()) setRendererSprite(*s, 0);
    if (rigid_) {
        rigid_->setBodyType(eng::BodyType::Kinematic);
        rigid_->setVelocity({0, 0});
    }
    animationSpeed = animationSpeedSlow;

    // Against the pole, and never above the height the slide starts from.
    const eng::Vec3 p = transform().position();
    // With the pole at x = 190 a small player slides at 189.25 and a big one at 189. A touch at y
    // = 5 is brought down to 3.25, lower ones stay where they are.
    const eng::Vec2 at{x - (lifes <= 1 ? 0.75f : 1.f), std::min(p.y, kMaxSlideStart)};
    transform().setPosition(eng::Vec3{at.x, at.y, p.z});
    if (rigid_) rigid_->setPosition(at);
    if (coll_) coll_->setEnabled(false);

    // The first link of a chain in which the end of each tween starts the next part: MoveToCastle,
    // FinishCastle, then LevelFinished. Stopping one of these tweens would leave the level
    // unfinished.
    eng::Tween::moveY(gameObject(), kPoleFoot, kSlideSeconds).ease(eng::Ease::Linear).onComplete([this, x] {
        MoveToCastle(x);
    });
    if (flagObject)
        eng::Tween::moveY(*flagObject, flagObject->transform().position().y - kFlagDrop, kFlagSeconds)
            .ease(eng::Ease::Linear);
}

void PlayerController::MoveToCastle(float x) {
    // The castle lies to the right of the pole, while the player may have come to it facing left.
    Flip(false);
    WalkAnimation();
    eng::Tween::moveX(gameObject(), x + kCastleDoor, kCastleWalkSeconds).ease(eng::Ease::Linear).onComplete([this] {
        FinishCastle();
    });
}

void PlayerController::FinishCastle() {
    cancelInvoke("WalkAnimation");
    SetIdleFrame();
    eng::SpriteRenderer* r = render_;
    // Starts from the alpha the sprite has now, which a blink may have lowered, so that the fade
    // begins without a jump.
    const float from = r ? r->color().a : 1.f;
    eng::Tween::value(gameObject(), from, 0, kFadeSeconds,
                      [r](float a) {
                          if (r) r->setAlpha(a);
                      })
        .ease(eng::Ease::Linear)
        .onComplete([this] { LevelFinished(false); });
}

void PlayerController::LevelFinished(bool gameComplete) {
    GameManager& gm = GameManager::Instance();
    if (!levelFinished) {
        // A boss level ends here, without the pole: the player stops where it is.
        levelFinished = true;
        walkActivated = false;
        setVelocityX(0);
    }
    // The next start must not return to a checkpoint of the level just finished.
    gm.checkpointReached = false;
    gameCompleted = gameComplete;
    if (GameMenusController* m = menus()) m->LevelFinishShow(gameComplete);
    const int level = gm.CurrentLevel;
    const int score = gm.score;
    const std::string levelKey = std::to_string(level);
    // Read before the new score is written, because the count-up shows the old best when it was
    // not beaten.
    const int best = savedInt(StaticStrings::PrefsPoints, level);
    const bool newHighScore = score > best;
    // Points and stars are written together and only for a better score, so playing a level again
    // cannot lower either. An equal score is no new record.
    if (newHighScore) {
        eng::Prefs::setInt(std::string(StaticStrings::PrefsPoints) + levelKey, score);
        eng::Prefs::setInt(std::string(StaticStrings::PrefsStars) + levelKey, StarsFor(score, gm.maxScore));
    }
    // The unlocked level only goes up: finishing level 3 with 8 unlocked changes nothing. After
    // the last level next lies beyond LevelsCount and the mark stays.
    const int next = level + 1;
    if (savedInt(StaticStrings::PrefsMaxUnlockedLvl) < next && next <= StaticStrings::LevelsCount)
        eng::Prefs::setInt(StaticStrings::PrefsMaxUnlockedLvl, next);
    // Written after the last level too: the level list reads it as "finished".
    eng::Prefs::setInt(std::string(StaticStrings::PrefsUnlockedLevels) + std::to_string(next), 1);
    eng::Prefs::setInt(StaticStrings::PrefsCoins, gm.coins);
    eng::Prefs::setString(StaticStrings::PrefsPlayerState, formatPlayerState(lifes, level));
    startRoutine(CountDownCoins(newHighScore, best));
}

eng::Routine PlayerController::WaitForRealSeconds(float seconds) { co_await eng::WaitForRealSeconds{seconds}; }

// The level-complete screen counts the score up in about 40 ticks of 0.05 real
// seconds (game time is stopped behind that screen).
eng::Routine PlayerController::CountDownCoins(bool newHighScore, int highScore) {
    const GameManager& gm = GameManager::Instance();
    const int score = gm.score;
    const float m = static_cast<float>(gm.maxScore);
    // Below 40 points the fortieth would be 0 and the count would never move:
    // it counts one point a tick instead (at most 39 ticks, still under 2 s).
    const int step = std::max(1, score / kCountTicks);
    finishCounter = 0;
    // One star is lit from the start, as StarsFor never gives fewer.
    finishStarsShown = 1;
    finishCountDone = false;
    finishNewHighScore = newHighScore;
    // Nothing to count: the result shows at once.
    for (bool first = true;; first = false) {
        if (!first || score > 0) co_await WaitForRealSeconds(kCountTick);
        // Never past the score, so the stars lit are the stars saved.
        finishCounter = std::min(finishCounter + step, std::max(score, 0));
        const float counter = static_cast<float>(finishCounter);
        // Each star is switched on in the tick in which the counter passes its limit. Later ticks
        // repeat the call, since the counter stays above it.
        if (counter >= m * 6.f / 10.f) {
            finishStarsShown = std::max(finishStarsShown, 2);
            if (GameMenusController* mc = menus()) mc->UpdateLevelFinishStars(1);
            if (counter >= m * 7.5f / 10.f) {
                finishStarsShown = 3;
                if (GameMenusController* mc = menus()) mc->UpdateLevelFinishStars(2);
            }
        }
        // Fetched anew in each tick, as the menus may have changed during the wait.
        GameMenusController* mc = menus();
        // A score of 1030 has a step of 25; 41 ticks reach 1025, and the next is cut from 1050 to
        // 1030 and ends the count. The buttons are enabled only here.
        if (finishCounter >= score) {
            if (newHighScore) {
                finishHighscoreLine = std::string(StaticStrings::newHighscoreText);
                playerAudio::highscore();
            } else {
                finishHighscoreLine = std::string(StaticStrings::highscoreText) + " " + std::to_string(highScore);
            }
            if (mc) {
                mc->ShowLevelFinishHighScoreText();
                mc->UpdateLevelFinishHighScoreText(finishHighscoreLine);
                mc->UpdateLevelFinishScoreText(finishCounter);
                mc->EnableLevelFinishButtons();
            }
            finishCountDone = true;
            co_return;
        }
        if (mc) mc->UpdateLevelFinishScoreText(finishCounter);
    }
}

// --- dying ---------------------------------------------------------------------------------------------

eng::Routine PlayerController::Die(bool addForce) {
    // Pit, trap, enemy and timer can all start this routine; the first one wins and later ones end
    // here without a second end screen.
    if (isDead) co_return;
    playerAudio::gameOver();
    padRumble::feel(padRumble::Moment::Death);
    playerAudio::muteMusic(true);
    eng::Prefs::setString(StaticStrings::PrefsPlayerState, "");
    cancelInvoke("CountDown");
    lifes = 0;
    // The camera lets go of the player, so the view does not follow the fall.
    if (CameraFollowPlayer* follow = mainCameraFollow(scene())) follow->followedObject = nullptr;
    GameManager& gm = GameManager::Instance();
    if (gm.GameGUICanvas) gm.GameGUICanvas->setActive(false);
    walkActivated = false;
    // Set before the first wait, so that input, contacts and the callbacks of tweens still running
    // already find a dead player while it hangs still.
    isDead = true;
    if (const FrameSet* s = dieSet()) setRendererSprite(*s, 0);
    if (rigid_) {
        rigid_->setBodyType(eng::BodyType::Kinematic);
        rigid_->setVelocity({0, 0});
    }
    if (addForce) {
        co_await eng::WaitForSeconds{0.8f};
        // As a trigger the body is no longer held up by the ground and drops through it. The throw
        // goes up and backwards: facing left it is pushed to the right.
        if (coll_) coll_->setTrigger(true);
        if (rigid_) {
            rigid_->setBodyType(eng::BodyType::Dynamic);
            rigid_->addForce(eng::Vec2{facingLeft_ ? 30.f : -30.f, 40.f}, eng::ForceMode::Impulse);
        }
        co_await eng::WaitForSeconds{2.f};
    } else {
        co_await eng::WaitForSeconds{1.5f};
    }
    // Asked for only after the death has been shown, 2.8 seconds with the throw and 1.5 without.
    // The remaining time alone picks the screen, whatever the cause of death.
    endScreenRequest = time > 0 ? "GameOver" : "TimeOut";
    playerHud::endOfLife(time <= 0);
}

// --- queries ---------------------------------------------------------------------------------------------

bool PlayerController::isFalling() const { return rigid_ && rigid_->velocity().y < 0; }

float PlayerController::GetYVelocity() const { return rigid_ ? rigid_->velocity().y : 0; }

// The centre of an object's box as the physics last placed it (its position without a box).
eng::Vec2 PlayerController::boxCentre(const eng::GameObject& o) {
    if (auto* box = o.getComponent<eng::BoxCollider2D>(); box && box->inSimulation()) {
        const eng::Rect r = box->bounds();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    const eng::Vec3 p = o.transform().position();
    return {p.x, p.y};
}

// The player's position is its feet; an enemy's is the middle of its box (map
// objects are placed by their tile's corner, so the box stands for it). Coming
// down on top means the feet within half the two widths of that middle: a
// touch from the side, or from below a flyer, is no stomp even while falling.
// A touch is found where the bodies were as the step began, and a fast fall
// covers most of an enemy's height in one step, so the feet count from there
// as well as from where the step took them.
bool PlayerController::isOverOtherObject(eng::GameObject& other) const {
    auto* mine = gameObject().getComponent<eng::BoxCollider2D>();
    auto* theirs = other.getComponent<eng::BoxCollider2D>();
    if (!mine || !theirs || !mine->inSimulation() || !theirs->inSimulation()) return false;
    const eng::Rect a = mine->bounds(), b = theirs->bounds();
    // Boxes 0.8 and 1.2 wide give a reach of 1. Feet 0.9 above the enemy's middle and 0.3 aside
    // count, as 0.81 + 0.09 is below 1; at 0.5 aside the sum is 1.06 and they do not. Comparing
    // squares saves the root.
    const float reach = (a.w + b.w) / 2;
    const auto within = [&](eng::Vec2 feet) {
        const float dx = feet.x - (b.x + b.w / 2), dy = feet.y - (b.y + b.h / 2);
        return dx * dx + dy * dy < reach * reach;
    };
    const eng::Vec3 now = transform().position();
    return within({now.x, now.y}) || within(stepStartFeet_);
}

// --- body trigger ---------------------------------------------------------------------------------------------

void PlayerTriggerController::describe(eng::Fields<PlayerTriggerController>& f) {
    f.field("player", &PlayerTriggerController::player);
}

// Gives the trigger the size and offset of the player's solid box, so both cover the same shape.
// This is done once; later changes to that box are not copied. With player unset the contacts are
// simply dropped.
void PlayerTriggerController::onStart() {
    playerController = player ? player->getComponent<PlayerController>() : nullptr;
    coll = gameObject().getComponent<eng::BoxCollider2D>();
    if (auto* body = player ? player->getComponent<eng::BoxCollider2D>() : nullptr; body && coll) {
        coll->setSize(body->size());
        coll->setOffset(body->offset());
    }
}

void PlayerTriggerController::onTriggerEnter(eng::Collider2D& other) {
    if (playerController) playerController->TriggerEnter2D(other);
}
void PlayerTriggerController::onTriggerExit(eng::Collider2D& other) {
    if (playerController) playerController->TriggerExit2D(other);
}

// --- feet sensor ---------------------------------------------------------------------------------------------

void PlayerFeetController::describe(eng::Fields<PlayerFeetController>& f) {
    f.field("player", &PlayerFeetController::player);
}

void PlayerFeetController::onStart() {
    controller_ = player ? player->getComponent<PlayerController>() : nullptr;
}

void PlayerFeetController::onTriggerEnter(eng::Collider2D& other) {
    if (controller_) controller_->TriggerEnter2DPlayerFeet(other);
}
// The feet report lasting contacts too, unlike the body, because the count in the player may need
// the repair done there.
void PlayerFeetController::onTriggerStay(eng::Collider2D& other) {
    if (controller_) controller_->TriggerStay2DPlayerFeet(other);
}
void PlayerFeetController::onTriggerExit(eng::Collider2D& other) {
    if (controller_) controller_->TriggerExit2DPlayerFeet(other);
}

} // namespace game
