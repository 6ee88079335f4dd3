#pragma once
// The jumping boss: once in view it crouches 1.5 s later and then every 4.5 s,
// jumping half a second after each crouch the way it faces. While crouching
// its common component is paused, so obstacles and bumps leave it alone. The
// trigger at its feet reports the landing, after which it walks on at the
// jump's speed.
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Templates.h"
#include "game/enemies/EnemyControllerBase.h"

namespace eng {
class AudioSource;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;
} // namespace eng

namespace game {

class EnemyBoss2 : public eng::Component, public LandingHandler {
public:
    const char* typeName() const override { return "EnemyBoss2"; }
    static void describe(eng::Fields<EnemyBoss2>& f);

    float xVel = 10, yVel = 10;                   // jump velocity
    std::vector<const eng::Sprite*> jumpSprites;  // frame 0 is shown while crouching
    eng::AudioClipPtr jumpClip;                   // take-off
    eng::AudioClipPtr fightClip;                  // crouch
    eng::AudioClipPtr groundClip;                 // landing
    bool started = false;                         // jumping has begun

    static constexpr float kFirstJump = 1.5f;
    static constexpr float kJumpEvery = 4.5f;
    static constexpr float kCrouch = 0.5f;

    // The crouch before a jump.
    void Jump();
    // The take-off.
    void AddVelocity();
    // The landing handler: a collider entered the trigger at the boss's feet.
    void TriggerEnter2D(eng::Collider2D& other);
    void onLanding(eng::Collider2D& other) override { TriggerEnter2D(other); }

    void onStart() override;
    void update() override;

private:
    EnemyControllerBase* base_ = nullptr;
    eng::Rigidbody2D* rigid_ = nullptr;
    eng::SpriteRenderer* render_ = nullptr;
    eng::AudioSource* audioSource_ = nullptr;
};

} // namespace game
