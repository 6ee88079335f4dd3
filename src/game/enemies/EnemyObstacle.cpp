/*
 * Keeps a symmetric list of partners: when two marker boxes meet, each marker stores the other's
 * object id and goes inactive. CheckOverlaps() finds the pairs at start and tells the other side
 * through meet(); onDestroy() undoes the link through partnerGone(). A marker comes back only when
 * its last partner has gone.
 */
#include "game/enemies/EnemyObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"

namespace game {

namespace {
// Boxes closer than this count as meeting, as touching trigger areas do in the
// physics layer (each box keeps a skin of 0.01).
constexpr float kTouch = 0.02f;
} // namespace

bool EnemyObstacle::worldBox(const eng::GameObject& o, eng::Rect& out) {
    auto* box = o.getComponent<eng::BoxCollider2D>();
    if (!box) return false;
    const eng::Vec3 s = o.transform().lossyScale();
    // A mirrored object has a negative scale, and a negative width would spoil the overlap test.
    // The box stays axis-aligned, so rotation does not change its size.
    const eng::Vec2 size{std::fabs(box->size().x * s.x), std::fabs(box->size().y * s.y)};
    const eng::Vec2 centre = o.transform().transformPoint(box->offset());
    out = eng::Rect{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    return true;
}

void EnemyObstacle::onStart() { CheckOverlaps(); }

void EnemyObstacle::CheckOverlaps() {
    eng::Rect mine;
    if (!worldBox(gameObject(), mine)) return;
    for (eng::GameObject* o : scene().findAllWithTag("EnemyObstacle")) {
        if (o == &gameObject()) continue;
        eng::Rect r;
        if (!worldBox(*o, r)) continue;
        // A box ending at x 10 meets one that begins at 10.015, but not one at 10.03.
        const bool meets = mine.x <= r.x + r.w + kTouch && r.x <= mine.x + mine.w + kTouch &&
                           mine.y <= r.y + r.h + kTouch && r.y <= mine.y + mine.h + kTouch;
        if (!meets) continue;
        // The other marker may have found this pair first and already called meet().
        if (std::find(partners_.begin(), partners_.end(), o->id()) == partners_.end()) partners_.push_back(o->id());
        if (auto* other = o->getComponent<EnemyObstacle>()) other->meet(*this);
    }
    if (!partners_.empty() && !switchedOff_) {
        switchedOff_ = true;
        gameObject().setActive(false);
    }
}

void EnemyObstacle::meet(EnemyObstacle& other) {
    const uint64_t id = other.gameObject().id();
    if (std::find(partners_.begin(), partners_.end(), id) == partners_.end()) partners_.push_back(id);
    if (!switchedOff_) {
        switchedOff_ = true;
        gameObject().setActive(false);
    }
}

void EnemyObstacle::partnerGone(uint64_t id) {
    std::erase(partners_, id);
    // With two partners, losing one leaves the marker off.
    if (partners_.empty() && switchedOff_) {
        switchedOff_ = false;
        if (!gameObject().isDestroyed()) gameObject().setActive(true);
    }
}

void EnemyObstacle::onDestroy() {
    if (scene().closing()) return;
    const uint64_t self = gameObject().id();
    // Ids, not pointers, are kept, so a partner that no longer exists is simply not found.
    for (uint64_t id : partners_)
        if (eng::GameObject* o = scene().findById(id))
            if (auto* other = o->getComponent<EnemyObstacle>()) other->partnerGone(self);
    partners_.clear();
}

} // namespace game
