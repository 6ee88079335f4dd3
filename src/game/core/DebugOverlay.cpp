/*
 * Draws a frame-rate box and collider outlines through a callback registered with Graphics, while
 * a per-frame hook measures the rate and watches F3. The callback returns at once when hidden, but
 * the counting goes on, so the figure is already current when the overlay appears. The callback
 * captures this object, so the destructor removes it by the id kept from registration.
 */
#include "game/core/DebugOverlay.h"

#include <cstdio>

#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Time.h"

namespace game {

DebugOverlay::DebugOverlay() {
    auto& g = eng::Engine::instance().service<eng::Graphics>();
    overlayId_ = g.addOverlay([this](eng::DebugDraw& d) {
        if (!visible_) return;
        if (auto* physics = eng::Engine::instance().scene().findSystem<eng::PhysicsWorld>()) {
            physics->forEachColliderOutline([&](const eng::ColliderOutline& o) {
                const eng::Color c = !o.enabled ? eng::Color::rgba8(160, 160, 160)
                                     : o.isTrigger ? eng::Color::rgba8(255, 217, 61)
                                                   : eng::Color::rgba8(92, 230, 90);
                for (int i = 0; i + 1 < o.count; ++i) d.line(o.points[i], o.points[i + 1], c);
                // Two points are left out because closing them would only retrace the same
                // segment.
                if (o.closed && o.count > 2) d.line(o.points[o.count - 1], o.points[0], c);
            });
        }
        const std::string text = formatFps(fps_);
        d.screenBox({6, 6, 150, 28}, eng::Color::rgba8(27, 31, 59, 190), true);
        d.screenText({14, 11}, text, eng::Color::white(), 16);
    });
}

DebugOverlay::~DebugOverlay() {
    if (auto* g = eng::Engine::instance().findService<eng::Graphics>()) g->removeOverlay(overlayId_);
}

std::string DebugOverlay::formatFps(float fps) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f FPS", static_cast<double>(fps));
    return buf;
}

void DebugOverlay::beginFrame() {
    ++framesInWindow_;
    const double now = eng::Time::unscaledTime();
    if (now - windowStart_ >= 0.5) {
        // Dividing by the time really elapsed keeps a long frame from skewing the rate: 31 frames
        // over 0.62 s give 50.
        fps_ = static_cast<float>(framesInWindow_ / (now - windowStart_));
        framesInWindow_ = 0;
        windowStart_ = now;
    }
    if (auto* input = eng::Engine::instance().findService<eng::Input>(); input && input->getKeyDown(SDL_SCANCODE_F3))
        visible_ = !visible_;
}

} // namespace game
