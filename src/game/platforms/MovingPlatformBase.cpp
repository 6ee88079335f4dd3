/*
 * Splits a platform's work between fixedUpdate, which runs the derived motion rule and the
 * one-time start, and the trigger callbacks, which track the player's feet and carry the player.
 * The two sides share collidesWithPlayer, which gates the vertical hand-overs, and lastXPos, from
 * which the next sideways shift is measured. onStart has to come first, as it finds the body and
 * the player the rest work on.
 */
#include "game/platforms/MovingPlatformBase.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"

namespace game {

void MovingPlatformBase::onStart() {
    rigid = gameObject().getComponent<eng::Rigidbody2D>();
    view_ = &scene().system<platforms::PlatformView>();
    lastXPos = at().x;
    player = scene().findWithTag(platforms::kPlayerTag);
    playerRigid = player ? player->getComponent<eng::Rigidbody2D>() : nullptr;
    // Comes last so that an override can already reach the body through at() and can replace
    // lastXPos after moving the platform.
    Init();
}

void MovingPlatformBase::fixedUpdate() {
    updateMotion();
    if (started) return;
    float camX = 0;
    // With the default range of 0.75 and a camera 20 units wide, the platform starts within 15
    // units on either side.
    const float range = startRange() * GameManager::Instance().cameraWidth;
    if (cameraX(camX) && std::fabs(at().x - camX) <= range) {
        StartMovement();
        started = true;
    }
}

void MovingPlatformBase::ChangeVerticalVelocity() {
    if (!rigid) return;
    const eng::Vec2 v = rigid->velocity();
    const float newY = -v.y;
    rigid->setVelocity({v.x, newY});
    if (v.y > 0 && collidesWithPlayer && newY < 0) setPlayerVelocity({v.x, newY});
    goUp = newY > 0;
}

void MovingPlatformBase::ChangeHorizontalVelocity() {
    if (!rigid) return;
    const eng::Vec2 v = rigid->velocity();
    rigid->setVelocity({-v.x, v.y});
    goRight = -v.x > 0;
}

void MovingPlatformBase::setPlayerVelocity(eng::Vec2 v) {
    if (!collidesWithPlayer || !playerRigid) return;
    playerRigid->setVelocity({playerRigid->velocity().x, v.y});
}

eng::Vec2 MovingPlatformBase::position() const {
    const eng::Vec3 p = transform().position();
    return {p.x, p.y};
}

eng::Vec2 MovingPlatformBase::at() const {
    if (rigid) return rigid->position();
    return position();
}

void MovingPlatformBase::moveTo(eng::Vec2 world) {
    if (rigid)
        rigid->setPosition(world);
    else
        transform().setPosition(world);
}

bool MovingPlatformBase::cameraX(float& x) {
    if (!view_) view_ = &scene().system<platforms::PlatformView>();
    return view_->cameraX(x);
}
eng::Vec2 MovingPlatformBase::velocity() const {
    const auto* body = rigid ? rigid : gameObject().getComponent<eng::Rigidbody2D>();
    return body ? body->velocity() : eng::Vec2{};
}
void MovingPlatformBase::setPosition(eng::Vec2 p) { transform().setPosition(p); }
void MovingPlatformBase::setVelocity(eng::Vec2 v) {
    if (auto* body = rigid ? rigid : gameObject().getComponent<eng::Rigidbody2D>()) body->setVelocity(v);
}

bool MovingPlatformBase::playerWalking() const {
    const PlayerController* pc = GameManager::Instance().playerController;
    return pc && pc->walkActivated;
}

void MovingPlatformBase::snapTo(eng::Vec2 world) {
    // Taken before the move, since at() gives the new place afterwards. A snap from y 7.1 to 7
    // shifts a standing player by -0.1.
    const float dy = world.y - at().y;
    moveTo(world);
    if (dy == 0 || !collidesWithPlayer || !player) return;
    const PlayerController* pc = GameManager::Instance().playerController;
    if (pc && pc->feetContact == 0) return;  // only a player standing on it
    player->transform().translate({0, dy, 0});
}

void MovingPlatformBase::onTriggerEnter(eng::Collider2D& other) {
    if (!platforms::isPlayerFeet(other)) return;
    if (!feet_.enter()) return;
    collidesWithPlayer = true;
    // Restarts the measurement, so that distance travelled while the player was off the platform
    // is not added on landing.
    lastXPos = at().x;
}

void MovingPlatformBase::onTriggerStay(eng::Collider2D& other) {
    if (platforms::isPlayerFeet(other)) carry();
}

void MovingPlatformBase::onTriggerExit(eng::Collider2D& other) {
    if (!platforms::isPlayerFeet(other)) return;
    if (feet_.exit()) collidesWithPlayer = false;
}

void MovingPlatformBase::carry() {
    // Counted once a step, though both the top and the trigger area report the feet.
    const int64_t step = scene().system<eng::PhysicsWorld>().stepCount();
    const PlayerController* pc = GameManager::Instance().playerController;
    if (step != countedStep_ && pc && pc->feetContact > 0) {
        countedStep_ = step;
        ++rideSteps;
    }
    const float x = at().x;
    // A platform going from x 10 to 10.1 shifts the player by 0.1; a second call with the platform
    // unmoved adds nothing.
    if (x != lastXPos && player && !playerWalking()) player->transform().translate({x - lastXPos, 0, 0});
    // Updated even while the player walks; otherwise the skipped distance would be applied in one
    // jump once the player stops.
    lastXPos = x;
}

} // namespace game
