#include "engine/Camera.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace eng {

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
    v.width = screenWidth > 0 ? screenWidth : 1;
    v.height = screenHeight > 0 ? screenHeight : 1;
    const float aspect = static_cast<float>(v.width) / static_cast<float>(v.height);
    const Vec2 c = transform().position().xy();
    float l, r, b, t;
    if (custom_) {
        l = left_, r = right_, b = bottom_, t = top_;
    } else {
        l = -size_ * aspect, r = size_ * aspect, b = -size_, t = size_;
    }
    float w = r - l, h = t - b;
    const float cx = (l + r) * 0.5f, cy = (b + t) * 0.5f;
    if (w / h < aspect)
        w = h * aspect;  // screen is wider: show more width
    else
        h = w / aspect;  // screen is taller: show more height
    v.world = {c.x + cx - w * 0.5f, c.y + cy - h * 0.5f, w, h};
    v.pixelsPerUnit = static_cast<float>(v.height) / h;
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

} // namespace eng
