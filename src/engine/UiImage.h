#pragma once
// A UI picture: a sprite (or, without one, a plain colour rectangle) drawn
// over the element's rectangle, tinted by its colour.
//
// - fill: shows only fillAmount (0..1) of the picture, cut horizontally
//   (growing from the left, or from the right with fillFromEnd) or vertically
//   (from the bottom, or from the top) — health bars, timers.
// - preserveAspect: fits the sprite inside the rectangle without stretching.
// - cover: fills the whole rectangle without stretching; what overflows is cut
//   off. coverAlign is the point of the picture that stays put, from its left
//   and its bottom (0.5, 0.5: the middle; 0.5, 0: the bottom edge stays in view)
//   — full-screen pictures on screens of another shape than the art.
// - nine-slice: borders in sprite pixels that keep their size (one sprite
//   pixel per reference unit) while the middle stretches — panels, buttons.
//   Nine-slice ignores fill, preserveAspect and cover; cover wins over preserveAspect.
#include <algorithm>

#include "engine/Sprite.h"
#include "engine/UiCanvas.h"

namespace eng {

enum class FillMethod { None, Horizontal, Vertical };

struct NineSlice {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool active() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class UiImage : public UiGraphic {
public:
    UiImage() = default;
    explicit UiImage(const Sprite* s) : sprite_(s) {}
    const char* typeName() const override { return "UiImage"; }

    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* s) { sprite_ = s; }
    // Shown instead of the sprite while set (a pressed button's picture).
    const Sprite* overrideSprite() const { return override_; }
    void setOverrideSprite(const Sprite* s) { override_ = s; }
    const Sprite* activeSprite() const { return override_ ? override_ : sprite_; }

    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.f, 1.f); }
    bool fillFromEnd() const { return fillFromEnd_; }
    void setFillFromEnd(bool e) { fillFromEnd_ = e; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool p) { preserveAspect_ = p; }
    bool cover() const { return cover_; }
    void setCover(bool c) { cover_ = c; }
    Vec2 coverAlign() const { return coverAlign_; }
    void setCoverAlign(Vec2 a) { coverAlign_ = {std::clamp(a.x, 0.f, 1.f), std::clamp(a.y, 0.f, 1.f)}; }
    const NineSlice& nineSlice() const { return slice_; }
    void setNineSlice(int left, int bottom, int right, int top) { slice_ = {left, bottom, right, top}; }
    void clearNineSlice() { slice_ = {}; }

    void drawUi(Graphics& g, const Rect& pixelRect, float pixelScale) override;

private:
    void drawSliced(Graphics& g, const Sprite& s, const Rect& r, float scale, Color c);
    const Sprite* sprite_ = nullptr;
    const Sprite* override_ = nullptr;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
    bool fillFromEnd_ = false;
    bool preserveAspect_ = false;
    bool cover_ = false;
    Vec2 coverAlign_{0.5f, 0.5f};
    NineSlice slice_;
};

// Whole-pixel rectangle with the edges rounded (neighbours never overlap or gap).
Rect snapRect(const Rect& r);

} // namespace eng
