#pragma once
// Where a frame draws things, when that differs a little from where the game
// keeps them.
//
// Physics steps 50 times a second while the screen shows 60 frames (or 120, or
// 144): drawn where the last step left them, moving bodies would stand still one
// frame in six and the whole scrolling world would judder with them. So for the
// draw only, each moving body is put where it is at the frame's own time, between
// the poses of the last two steps (PhysicsWorld::placeForDraw), and whatever keeps
// itself on such a body (a camera on the player) follows it there. After the draw
// every transform is put back exactly as it was, version included, so no game
// code can tell a frame was drawn: a headless run that draws plays the same as
// one that does not.
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"

namespace eng {

class Transform;

class DrawPoses : public SceneSystem {
public:
    // Called with this system in begin(), after the physics bodies are placed, in
    // the order of registration. `owner` names the registration for unfollow.
    using Follower = std::function<void(DrawPoses&)>;
    void follow(const void* owner, Follower f);
    void unfollow(const void* owner);

    // How far the frame's time is into the physics step after the last one: 0..1.
    static float stepFraction();

    // Puts `t` at this world position and rotation for the draw. Only while
    // drawing (between begin and end).
    void place(Transform& t, Vec3 worldPosition, float worldRotation);
    void placeX(Transform& t, float worldX);

    // The renderer: before and after drawing the world.
    void begin();
    void end();

private:
    struct Entry {
        const void* owner;
        Follower fn;
    };
    struct Saved {
        Transform* t;
        Vec3 local;
        float rotation;
        uint32_t version;
    };
    std::vector<Entry> followers_;
    std::vector<Saved> saved_;
    bool drawing_ = false;
};

} // namespace eng
