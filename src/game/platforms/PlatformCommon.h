#pragma once
// Small helpers the platforms and props share: recognising the player's feet
// sensor, counting its overlaps with an object's colliders, and the camera x
// the start-when-near tests measure from.
#include <cstdint>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"

namespace game::platforms {

inline constexpr std::string_view kPlayerFeetTag = "PlayerFeet";
inline constexpr std::string_view kPlayerTag = "Player";
// Items, flying pieces and falling platforms leave the level here.
inline constexpr float kLevelBottom = -14;

inline bool isPlayerFeet(const eng::Collider2D& c) { return c.gameObject().compareTag(kPlayerFeetTag); }

// The feet sensor may overlap more than one collider of an object at once
// (the solid top and the trigger area above it): each overlap reports its own
// enter and exit. The count tells the first enter and the last exit.
class FeetOverlap {
public:
    // True when this enter is the first overlap.
    bool enter() { return count_++ == 0; }
    // True when this exit ends the last overlap.
    bool exit() {
        if (count_ == 0) return false;
        return --count_ == 0;
    }
    bool inside() const { return count_ > 0; }
    int count() const { return count_; }

private:
    int count_ = 0;
};

// The x of the scene's main camera, read once a frame: the camera moves only
// after the frame's updates, so every physics step of a frame sees the same x.
// One per scene (scene.system<PlatformView>()); components keep a pointer to it.
class PlatformView : public eng::SceneSystem {
public:
    // False when the scene has no camera (nothing is near the view then).
    bool cameraX(float& x);
    // Whether x is less than a camera width from the camera (false with no camera).
    bool withinCameraWidth(float x);

private:
    int64_t frame_ = -1;
    bool has_ = false;
    float x_ = 0;
};

// Changes whenever the object or one of its ancestors is moved, turned or scaled.
uint64_t chainVersion(const eng::GameObject& o);

} // namespace game::platforms
