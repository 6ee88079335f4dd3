#pragma once
// Screen-space UI: a Canvas lays out and draws the UI elements below its
// object, after the world.
//
// Layout is in reference pixels: the canvas has a reference resolution (e.g.
// 1280 x 720) and is scaled to the screen by matching its width (match 0),
// its height (match 1) or a blend between them (geometric, like a phone held
// sideways that may be wider or narrower than the reference). The canvas
// then spans the whole screen, so its size in reference pixels follows the
// screen's aspect.
//
// Every element has a RectTransform: anchorMin/anchorMax are fractions of
// the parent rectangle (0,0 bottom-left, 1,1 top-right); the anchored area
// grows by sizeDelta; the element's pivot (fraction of its own size, from its
// bottom-left) sits at the anchors' reference point plus anchoredPosition.
// Reference units have y up. An object's Transform local scale (x, y) scales
// the element and its children about its pivot (button pops); position and
// rotation of the Transform are not used for UI.
//
// Draw order: parent before children, siblings in child order; the last one
// drawn is on top and is what pointers hit first. Canvases are not nested:
// a Canvas below another canvas's object draws on its own.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Graphics.h"
#include "engine/Math.h"

namespace eng {

class Graphics;
class RectTransform;
class UiGraphic;

// Reference units (y up) to screen pixels (y down): px = ax + bx*x, py = ay - by*y.
struct UiMapping {
    float ax = 0, bx = 1, ay = 0, by = 1;
};

class Canvas : public Component {
public:
    Canvas();
    const char* typeName() const override { return "Canvas"; }

    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r);
    // 0 = scale with the width, 1 = with the height, in between = blended.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = std::clamp(m, 0.f, 1.f); }
    // A screen narrower than this width-to-height ratio (0: no limit) is laid
    // out as a screen of its width at that ratio would be, the extra height
    // left as room: a window turned to portrait shrinks the layout to fit
    // across instead of cutting its sides off.
    float minAspect() const { return minAspect_; }
    void setMinAspect(float a) { minAspect_ = std::max(0.f, a); }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    uint64_t serial() const { return serial_; }

    // Screen pixels per reference pixel for a screen of this size, and now.
    static float scaleFor(Vec2 reference, float match, int screenWidth, int screenHeight, float minAspect = 0);
    float scaleFactor() const;
    // The canvas size in reference units on the current screen.
    Vec2 size() const;
    // Reference units of the canvas to screen pixels, now.
    UiMapping rootMapping() const;

    void draw(Graphics& g);
    // The topmost raycast-target graphic under a screen point, or nullptr.
    UiGraphic* raycast(Vec2 screenPoint);

    void onEnable() override;
    void onDisable() override;
    void onLeaveScene() override;
    void onEnterScene() override;

private:
    Vec2 reference_{1280, 720};
    float match_ = 0.5f;
    float minAspect_ = 0;
    int sortingOrder_ = 0;
    uint64_t serial_;
};

class RectTransform : public Component {
public:
    const char* typeName() const override { return "RectTransform"; }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 a) { anchorMin_ = a; }
    void setAnchorMax(Vec2 a) { anchorMax_ = a; }
    void setAnchors(Vec2 min, Vec2 max) { anchorMin_ = min, anchorMax_ = max; }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { pivot_ = p; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s) { sizeDelta_ = s; }
    // One anchor point with a fixed size: the usual button or icon.
    void set(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
    // Stretches over the parent, inset by the given margins (left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The element's rectangle in the canvas's reference units (x, y = lower-left,
    // y up), before any Transform scaling.
    Rect canvasRect() const;
    // Where the element is on screen now (pixels, top-left origin), through
    // the parent chain; empty when it is not under a canvas.
    Rect screenRect() const;
    // Screen pixels per reference unit at this element (canvas scale times Transform scales).
    float pixelScale() const;
    // A screen point in the element's own reference units, measured from its pivot, y up.
    Vec2 screenToLocal(Vec2 screenPoint) const;
    bool containsScreenPoint(Vec2 screenPoint) const { return screenRect().contains(screenPoint); }
    // The canvas this element belongs to.
    Canvas* canvas() const;

    // Places this element inside its parent's rectangle (canvas reference units)
    // drawn with the parent's mapping; gives its own rectangle and the mapping
    // its children use.
    void place(const Rect& parent, const UiMapping& parentMap, Rect& rect, UiMapping& map) const;

private:
    friend class Canvas;
    bool layout(Rect& rect, UiMapping& map) const;
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
};

// Screen rectangle of a rectangle in mapping space.
Rect toScreen(const UiMapping& m, const Rect& r);

// Base of the UI elements that draw (images, texts).
class UiGraphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setAlpha(float a) { color_.a = a; }
    // Hit by pointers (and blocks what lies below).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool r) { raycastTarget_ = r; }
    // An extra multiplier owned by whatever controls the element's state (buttons).
    Color tint() const { return tint_; }
    void setTint(Color t) { tint_ = t; }
    Color drawColor() const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }
    RectTransform* rectTransform() const;

    // Draws into a pixel rectangle; pixelScale is screen pixels per reference unit.
    virtual void drawUi(Graphics& g, const Rect& pixelRect, float pixelScale) = 0;

protected:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

} // namespace eng
