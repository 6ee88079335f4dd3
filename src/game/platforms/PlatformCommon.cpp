/*
 * Reads the main camera's x at most once per frame number for the nearness tests, and sums
 * transform versions up a parent chain.
 */
#include "game/platforms/PlatformCommon.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"

namespace game::platforms {

bool PlatformView::cameraX(float& x) {
    const int64_t frame = static_cast<int64_t>(eng::Time::frameCount());
    if (frame != frame_) {
        frame_ = frame;
        eng::Camera* c = eng::Camera::main();
        has_ = c != nullptr;
        // With no camera x_ keeps its earlier value, so a caller has to check the returned flag
        // before using x.
        if (c) x_ = c->transform().position().x;
    }
    x = x_;
    return has_;
}

bool PlatformView::withinCameraWidth(float x) {
    float camX = 0;
    return cameraX(camX) && std::fabs(x - camX) < GameManager::Instance().cameraWidth;
}

uint64_t chainVersion(const eng::GameObject& o) {
    uint64_t v = 0;
    for (const eng::GameObject* p = &o; p; p = p->parent()) v += p->transform().version();
    return v;
}

} // namespace game::platforms
