#include "game/platforms/PlatformCommon.h"

#include "engine/Camera.h"
#include "engine/Time.h"

namespace game::platforms {

bool PlatformView::cameraX(float& x) {
    const int64_t frame = static_cast<int64_t>(eng::Time::frameCount());
    if (frame != frame_) {
        frame_ = frame;
        eng::Camera* c = eng::Camera::main();
        has_ = c != nullptr;
        if (c) x_ = c->transform().position().x;
    }
    x = x_;
    return has_;
}

uint64_t chainVersion(const eng::GameObject& o) {
    uint64_t v = 0;
    for (const eng::GameObject* p = &o; p; p = p->parent()) v += p->transform().version();
    return v;
}

} // namespace game::platforms
