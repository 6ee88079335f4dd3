#pragma once
// The common part of the moving platforms: they start when they come near the
// view, run their own motion rule every physics step and carry the player.
//
// Carrying: while the player's feet sensor is inside the platform, a player
// who is not walking is moved sideways by exactly the platform's displacement
// of the same physics step (the platform moves by its velocity during the
// step; the feet contacts are delivered after it, and the carrying happens
// there). Vertically the solid top holds the player up; when the platform turns
// from rising to falling it hands its new vertical speed to the player, so the
// player does not lift off.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Templates.h"
#include "game/platforms/PlatformCommon.h"

namespace eng {
class Rigidbody2D;
class GameObject;
} // namespace eng

namespace game {

class MovingPlatformBase : public eng::Component {
public:
    const char* typeName() const override { return "MovingPlatformBase"; }
    static void describe(eng::Fields<MovingPlatformBase>& f) { describeBase(f); }
    // The common fields, for the derived kinds' own describe().
    template <class T>
    static void describeBase(eng::Fields<T>& f);

    eng::Rigidbody2D* rigid = nullptr;       // the platform body (kinematic)
    bool goUp = true;                        // rising, kept by ChangeVerticalVelocity
    bool goRight = true;                     // moving right, kept by ChangeHorizontalVelocity
    bool collidesWithPlayer = false;         // the player's feet sensor is on the platform
    eng::GameObject* player = nullptr;       // the object tagged "Player"
    eng::Rigidbody2D* playerRigid = nullptr;
    float lastXPos = 0;                      // x at the last carrying step
    bool started = false;                    // movement has been started
    int rideSteps = 0;                       // physics steps a standing player was carried

    // One step of the platform's own motion rule; every physics step, from the
    // first one on (also before the platform was started).
    virtual void updateMotion() {}
    // Set-up when the object starts.
    virtual void Init() {}
    // Gives the initial velocity once the platform is near the view.
    virtual void StartMovement() {}

    // Reverses the vertical velocity; a platform turning from rising to falling
    // with the player on it gives the player its new vertical speed.
    void ChangeVerticalVelocity();
    void ChangeHorizontalVelocity();
    // While the player's feet are on the platform: the player's vertical speed becomes v.y.
    void setPlayerVelocity(eng::Vec2 v);

    // Where the platform is and how it moves (for dumps and scripts).
    eng::Vec2 position() const;
    eng::Vec2 velocity() const;
    void setPosition(eng::Vec2 p);
    void setVelocity(eng::Vec2 v);

    void onStart() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onTriggerStay(eng::Collider2D& other) override;
    void onTriggerExit(eng::Collider2D& other) override;

protected:
    // How near the camera the platform starts: |x - camera x| <= this many camera widths.
    virtual float startRange() const { return 0.75f; }
    // Moves the platform straight to a point (a turning point it has just
    // passed). A player standing on it goes the same way up or down, so the
    // jump neither sinks the feet into the top nor leaves them hanging above it;
    // the sideways part is carried after the step like any other motion.
    void snapTo(eng::Vec2 world);
    bool playerWalking() const;
    // Where the body is (its transform when it has none yet), and moving it
    // there at once, body and transform together.
    eng::Vec2 at() const;
    void moveTo(eng::Vec2 world);
    // The scene's camera, read once a frame.
    bool cameraX(float& x);

private:
    platforms::PlatformView* view_ = nullptr;
    void carry();
    platforms::FeetOverlap feet_;
    int64_t countedStep_ = -1;
};

template <class T>
void MovingPlatformBase::describeBase(eng::Fields<T>& f) {
    f.template field<bool>("goUp", &T::goUp)
        .template field<bool>("goRight", &T::goRight)
        .template field<bool>("collidesWithPlayer", &T::collidesWithPlayer)
        .template field<float>("lastXPos", &T::lastXPos)
        .template field<bool>("started", &T::started)
        .template field<int>("rideSteps", &T::rideSteps)
        .template property<eng::Vec2>("position", &MovingPlatformBase::position, &MovingPlatformBase::setPosition)
        .template property<eng::Vec2>("velocity", &MovingPlatformBase::velocity, &MovingPlatformBase::setVelocity);
}

} // namespace game
