#include "engine/DrawPoses.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"

namespace eng {

void DrawPoses::follow(const void* owner, Follower f) {
    unfollow(owner);
    followers_.push_back(Entry{owner, std::move(f)});
}

void DrawPoses::unfollow(const void* owner) {
    std::erase_if(followers_, [owner](const Entry& e) { return e.owner == owner; });
}

float DrawPoses::stepFraction() {
    return std::clamp(static_cast<float>(Time::state().fixedAccumulator / Time::kFixedDeltaTime), 0.f, 1.f);
}

void DrawPoses::place(Transform& t, Vec3 worldPosition, float worldRotation) {
    if (!drawing_) return;
    saved_.push_back({&t, t.localPosition_, t.localRotation_, t.version_});
    t.setPosition(worldPosition);
    t.setRotation(worldRotation);
    t.version_ = saved_.back().version;  // nothing that watches for moves may see this one
}

void DrawPoses::placeX(Transform& t, float worldX) {
    Vec3 p = t.position();
    p.x = worldX;
    place(t, p, t.rotation());
}

void DrawPoses::begin() {
    if (drawing_) end();
    drawing_ = true;
    if (const auto* physics = scene_->findSystem<PhysicsWorld>()) physics->placeForDraw(*this);
    // By index: a follower that registers another must not break the walk.
    for (size_t i = 0; i < followers_.size(); ++i) followers_[i].fn(*this);
}

void DrawPoses::end() {
    // Backwards, so a transform placed twice ends as it was before the first.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        it->t->localPosition_ = it->local;
        it->t->localRotation_ = it->rotation;
        it->t->version_ = it->version;
    }
    saved_.clear();
    drawing_ = false;
}

} // namespace eng
