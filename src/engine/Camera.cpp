/*
 * Works out which part of the world a camera shows and where on the screen it lands, and keeps the
 * scene's RenderList in step as cameras are enabled, disabled or moved between scenes. The view is
 * computed at each call from the transform, the projection and the screen size.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace eng {

// Takes the graphics service's size, else the configured one, else 1280 by 720. A source counts
// only when both its sides are positive, so width and height never come from different sources.
void screenSize(int& width, int& height) {
    width = 1280;
    height = 720;
    if (!Engine::exists()) return;
    Engine& e = Engine::instance();
    if (auto* g = e.findService<Graphics>(); g && g->width() > 0 && g->height() > 0) {
        width = g->width();
        height = g->height();
        return;
    }
    if (e.config().width > 0 && e.config().height > 0) {
        width = e.config().width;
        height = e.config().height;
    }
}

void Camera::setOrthographicSize(float halfHeight) {
    // The negated comparison refuses NaN as well as zero and negative sizes.
    if (!(halfHeight > 0)) {
        logWarning("camera: orthographic size must be positive, keeping " + std::to_string(size_));
        return;
    }
    size_ = halfHeight;
}

void Camera::setOrthographic(float left, float right, float bottom, float top) {
    if (!(right > left) || !(top > bottom)) {
        logWarning("camera: projection rectangle must have right > left and top > bottom; ignored");
        return;
    }
    custom_ = true;
    left_ = left;
    right_ = right;
    bottom_ = bottom;
    top_ = top;
}

CameraView Camera::view(int screenWidth, int screenHeight) const {
    CameraView v;
    // At least one pixel each way, so the divisions below never meet a zero.
    v.width = screenWidth > 0 ? screenWidth : 1;
    v.height = screenHeight > 0 ? screenHeight : 1;
    const float sw = static_cast<float>(v.width), sh = static_cast<float>(v.height);
    const Vec2 c = transform().position().xy();
    if (!custom_) {
        // The height is fixed and the width follows the screen: size 5 on 1280 by 720 shows 10
        // units by about 17.8, at 72 pixels per unit.
        const float h = 2 * size_, w = h * sw / sh;
        v.world = {c.x - w * 0.5f, c.y - size_, w, h};
        v.pixelsPerUnit = sh / h;
        v.viewport = {0, 0, sw, sh};
        return v;
    }
    // The rectangle as large as the screen allows, centred, on whole pixels.
    const float w = right_ - left_, h = top_ - bottom_;
    // The tighter side decides: a 4 by 3 rectangle on 1280 by 720 gets min(320, 240) = 240, so a
    // 960 by 720 viewport starting at x = 160.
    const float scale = std::min(sw / w, sh / h);
    const float vw = std::min(sw, std::round(w * scale)), vh = std::min(sh, std::round(h * scale));
    v.viewport = {std::floor((sw - vw) * 0.5f), std::floor((sh - vh) * 0.5f), vw, vh};
    v.world = {c.x + left_, c.y + bottom_, w, h};
    v.pixelsPerUnit = scale;
    return v;
}

CameraView Camera::view() const {
    int w, h;
    screenSize(w, h);
    return view(w, h);
}

Camera* Camera::main() { return mainCamera(); }

void Camera::onEnable() { scene().system<RenderList>().addCamera(this); }
void Camera::onDisable() { scene().system<RenderList>().removeCamera(this); }
void Camera::onLeaveScene() {
    if (auto* list = scene().findSystem<RenderList>()) list->removeCamera(this);
}
void Camera::onEnterScene() {
    if (isActiveAndEnabled()) scene().system<RenderList>().addCamera(this);
}

} // namespace eng
