#pragma once
// A trampoline: when the player lands on it, it compresses over a few frames
// (the surface and the player on it go down 0.3 a frame) and then launches a
// player who is still on it straight up.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "game/platforms/PlatformCommon.h"

namespace eng {
class BoxCollider2D;
class SpriteRenderer;
struct Sprite;
} // namespace eng

namespace game {

class Trampoline : public eng::Component {
public:
    const char* typeName() const override { return "Trampoline"; }
    static void describe(eng::Fields<Trampoline>& f);

    static constexpr float kLaunchSpeed = 60;
    static constexpr float kStepDown = 0.3f;

    // Entry 0 at rest, then the compression frames in order.
    std::vector<const eng::Sprite*> sprites;
    int launches = 0;  // players launched so far (for dumps and scripts)

    // The bounce: a compression step every `time` seconds, then the launch.
    eng::Routine start();
    // One compression step (only during a bounce).
    void moveColliders();

    bool isStarted() const { return started; }
    bool playerOnIt() const { return collides; }
    float frameTime() const { return time; }

    void onStart() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onTriggerExit(eng::Collider2D& other) override;

private:
    eng::BoxCollider2D* coll = nullptr;
    eng::SpriteRenderer* render = nullptr;
    float time = 0.1f;
    bool started = false;
    eng::Vec2 initOffset{};
    bool collides = false;
    platforms::FeetOverlap feet_;
};

} // namespace game
