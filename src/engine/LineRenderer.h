#pragma once
// A thick polyline through two or more points (ropes, chains, beams).
// Points are in world space, or relative to the object when useWorldSpace is off.
#include <vector>

#include "engine/Renderer.h"

namespace eng {

class LineRenderer : public Renderer {
public:
    const char* typeName() const override { return "LineRenderer"; }

    void setPoints(std::vector<Vec2> points) { points_ = std::move(points); }
    void setPoint(size_t index, Vec2 p);  // grows the list when needed
    const std::vector<Vec2>& points() const { return points_; }
    bool useWorldSpace() const { return worldSpace_; }
    void setUseWorldSpace(bool world) { worldSpace_ = world; }
    float width() const { return width_; }
    void setWidth(float w) { width_ = w; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    bool worldBounds(Rect& out) const override;
    void draw(Graphics& g, const CameraView& view) override;

private:
    Vec2 worldPoint(size_t i) const;
    std::vector<Vec2> points_;
    bool worldSpace_ = true;
    float width_ = 0.1f;
    Color color_ = Color::rgba8(0x1b, 0x1f, 0x3b);
    std::vector<float> xy_;  // triangle corners, reused every frame
};

} // namespace eng
