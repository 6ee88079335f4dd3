#include "game/platforms/PlatformQuadLine.h"

#include "engine/DrawPoses.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Physics.h"
#include "game/platforms/PlatformCommon.h"
#include "engine/Time.h"

namespace game {

void PlatformQuadLine::describe(eng::Fields<PlatformQuadLine>& f) {
    f.field("platform", &PlatformQuadLine::platform)
        .field("parent", &PlatformQuadLine::parent)
        .field("line", &PlatformQuadLine::line);
}

void PlatformQuadLine::onStart() {
    if (!line) line = gameObject().getComponent<eng::LineRenderer>();
    platformBody_ = platform ? platform->getComponent<eng::Rigidbody2D>() : nullptr;
    parentBody_ = parent ? parent->getComponent<eng::Rigidbody2D>() : nullptr;
    if (line) {
        line->setUseWorldSpace(true);
        line->setSortingOrder(-1);
    }
    update();
    scene().system<eng::DrawPoses>().follow(this, [this](eng::DrawPoses&) { placeForDraw(); });
}

void PlatformQuadLine::onDestroy() {
    if (auto* poses = scene().findSystem<eng::DrawPoses>()) poses->unfollow(this);
}

void PlatformQuadLine::placeForDraw() {
    if (!line || !platform || !parent || !isActiveAndEnabled()) return;
    // Both ends as drawn; update() puts back the game's own ends whenever they move.
    line->setPoint(0, platform->transform().position().xy());
    line->setPoint(1, parent->transform().position().xy());
}

void PlatformQuadLine::update() {
    if (!line || !platform || !parent || eng::Time::timeScale() == 0) return;
    const eng::Vec2 a = end(*platform, platformBody_, platformVersion_, platformAt_);
    const eng::Vec2 b = end(*parent, parentBody_, parentVersion_, parentAt_);
    // A wheel out of view stands still: nothing to redraw.
    if (drawn_ && a.x == drawnA_.x && a.y == drawnA_.y && b.x == drawnB_.x && b.y == drawnB_.y) return;
    line->setPoint(0, a);
    line->setPoint(1, b);
    drawnA_ = a;
    drawnB_ = b;
    drawn_ = true;
}

// An end of the rope: where the body is, or the object's position, worked out
// again only when the object or an ancestor has moved.
eng::Vec2 PlatformQuadLine::end(eng::GameObject& o, const eng::Rigidbody2D* body, uint64_t& version,
                                eng::Vec2& cached) const {
    if (body) return body->position();
    const uint64_t v = platforms::chainVersion(o);
    if (v != version || !drawn_) {
        version = v;
        const eng::Vec3 p = o.transform().position();
        cached = {p.x, p.y};
    }
    return cached;
}

} // namespace game
