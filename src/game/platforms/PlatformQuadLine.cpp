#include "game/platforms/PlatformQuadLine.h"

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Time.h"

namespace game {

void PlatformQuadLine::describe(eng::Fields<PlatformQuadLine>& f) {
    f.field("platform", &PlatformQuadLine::platform)
        .field("parent", &PlatformQuadLine::parent)
        .field("line", &PlatformQuadLine::line);
}

void PlatformQuadLine::onStart() {
    if (!line) line = gameObject().getComponent<eng::LineRenderer>();
    if (line) {
        line->setUseWorldSpace(true);
        line->setSortingOrder(-1);
    }
    update();
}

void PlatformQuadLine::update() {
    if (!line || !platform || !parent || eng::Time::timeScale() == 0) return;
    const eng::Vec3 a3 = platform->transform().position(), b3 = parent->transform().position();
    const eng::Vec2 a{a3.x, a3.y}, b{b3.x, b3.y};
    // A wheel out of view stands still: nothing to redraw.
    if (drawn_ && a.x == drawnA_.x && a.y == drawnA_.y && b.x == drawnB_.x && b.y == drawnB_.y) return;
    line->setPoint(0, a);
    line->setPoint(1, b);
    drawnA_ = a;
    drawnB_ = b;
    drawn_ = true;
}

} // namespace game
