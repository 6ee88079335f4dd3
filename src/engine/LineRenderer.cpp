/*
 * Builds the screen triangles and the world rectangle of a thick polyline. draw keeps the previous
 * point's screen position, gives each segment its own quad in xy_ and fills them all in one call.
 * It reads point 0 without a check, so the list must not be empty; worldBounds returns false for
 * fewer than two points.
 */
#include "engine/LineRenderer.h"

#include <cmath>

#include "engine/GameObject.h"

namespace eng {

void LineRenderer::setPoint(size_t index, Vec2 p) {
    if (index >= points_.size()) points_.resize(index + 1);
    points_[index] = p;
}

Vec2 LineRenderer::worldPoint(size_t i) const {
    return worldSpace_ ? points_[i] : transform().transformPoint(points_[i]);
}

bool LineRenderer::worldBounds(Rect& out) const {
    if (points_.size() < 2 || width_ <= 0 || color_.a <= 0) return false;
    Vec2 lo = worldPoint(0), hi = lo;
    for (size_t i = 1; i < points_.size(); ++i) {
        const Vec2 p = worldPoint(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float h = width_ * 0.5f;
    out = {lo.x - h, lo.y - h, hi.x - lo.x + width_, hi.y - lo.y + width_};
    return true;
}

void LineRenderer::draw(Graphics& g, const CameraView& view) {
    xy_.clear();
    // Never thinner than one pixel: a width of 0.1 at 4 pixels per unit gives a half width of 0.2,
    // raised to 0.5.
    const float half = std::max(width_ * view.pixelsPerUnit * 0.5f, 0.5f);
    Vec2 a = view.toScreen(worldPoint(0));
    for (size_t i = 1; i < points_.size(); ++i) {
        const Vec2 b = view.toScreen(worldPoint(i));
        const Vec2 d = b - a;
        const float len = d.length();
        // A shorter segment has no usable direction to divide by len for.
        if (len > 1e-4f) {
            const Vec2 n{-d.y / len * half, d.x / len * half};
            const Vec2 p0 = a + n, p1 = b + n, p2 = b - n, p3 = a - n;
            const float quad[12] = {p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, p0.x, p0.y, p2.x, p2.y, p3.x, p3.y};
            xy_.insert(xy_.end(), quad, quad + 12);
        }
        a = b;
    }
    g.fillTriangles(xy_.data(), static_cast<int>(xy_.size() / 2), color_);
}

} // namespace eng
