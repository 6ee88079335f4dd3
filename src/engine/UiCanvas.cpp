/*
 * Lays UI elements out as pixel rectangles, for drawing and for hit testing. walk() descends from
 * a canvas object with the parent's rectangle and mapping, RectTransform::place() derives the
 * child's pair from them, and toScreen() turns the result into pixels. Canvas::draw() and
 * Canvas::raycast() share that walk, so both see the same layout and order.
 * RectTransform::layout() answers for a single element by climbing to the canvas and placing back
 * down. No layout is stored: each query measures the screen again.
 */
#include "engine/UiCanvas.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/UiEvents.h"

namespace eng {
namespace {
uint64_t g_nextCanvas = 1;

// Depth-first over the UI below `o`, in draw order. fn(object, rect transform
// or null, pixel rect, pixel scale) is called for each active object.
template <class Fn>
void walk(const GameObject& o, const Rect& parentRect, const UiMapping& parentMap, Fn& fn) {
    const auto& children = o.children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& ch = *children[i];
        // Skips the whole subtree. A nested canvas draws through its own walk, so going into it
        // here would draw its elements twice.
        if (!ch.activeInHierarchy() || ch.isDestroyed() || ch.getComponent<Canvas>()) continue;
        Rect r = parentRect;
        UiMapping m = parentMap;
        RectTransform* rt = ch.getComponent<RectTransform>();
        // An object without a RectTransform is not passed to fn, but its children are still placed
        // against the rectangle and mapping it inherited. layout() skips such ancestors in the
        // same way.
        if (rt) rt->place(parentRect, parentMap, r, m);
        if (rt) fn(ch, toScreen(m, r), m.by);
        walk(ch, r, m, fn);
    }
}
} // namespace

// The y axis flips, so the rectangle's upper edge gives the smaller pixel y. With ax 0, ay 720 and
// a scale of 2, {10, 20, 100, 50} becomes {20, 580, 200, 100}. A negative Transform scale swaps
// the edges; min and fabs keep the size positive.
Rect toScreen(const UiMapping& m, const Rect& r) {
    const float x0 = m.ax + m.bx * r.x, x1 = m.ax + m.bx * (r.x + r.w);
    const float y0 = m.ay - m.by * (r.y + r.h), y1 = m.ay - m.by * r.y;
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// ---------------------------------------------------------------- Canvas

Canvas::Canvas() : serial_(g_nextCanvas++) {}

void Canvas::setReferenceResolution(Vec2 r) {
    // Written as a negation so that NaN is refused too. scaleFor() divides by these values.
    if (!(r.x > 0) || !(r.y > 0)) {
        logWarning("ui: a canvas reference resolution must be positive; ignored");
        return;
    }
    reference_ = r;
}

float Canvas::scaleFor(Vec2 reference, float match, int w, int h, float minAspect) {
    float height = static_cast<float>(h);
    // Caps only the height used for scaling. On a 720 x 1280 screen with reference 1280 x 720 and
    // a limit of 16/9, the height counts as 405 and both ratios are 0.5625; without the limit a
    // match of 0.5 would give scale 1 and a canvas only 720 units wide.
    if (minAspect > 0 && w > 0) height = std::min(height, static_cast<float>(w) / minAspect);
    const float sw = static_cast<float>(w) / reference.x, sh = height / reference.y;
    // Blend in log space so that twice as wide and half as high cancel out at 0.5.
    return std::exp2(lerp(std::log2(sw), std::log2(sh), match));
}

float Canvas::scaleFactor() const {
    int w, h;
    screenSize(w, h);
    return scaleFor(reference_, match_, w, h, minAspect_);
}

Vec2 Canvas::size() const {
    int w, h;
    screenSize(w, h);
    const float s = scaleFor(reference_, match_, w, h, minAspect_);
    // Divides the real screen height, not the capped one, so the room gained through minAspect
    // shows up as a taller canvas.
    return {static_cast<float>(w) / s, static_cast<float>(h) / s};
}

UiMapping Canvas::rootMapping() const {
    int w, h;
    screenSize(w, h);
    const float s = scaleFor(reference_, match_, w, h, minAspect_);
    // Reference y 0 lies on the bottom edge of the screen, hence the offset of h.
    return {0, s, static_cast<float>(h), s};
}

void Canvas::draw(Graphics& g) {
    const Vec2 sz = size();
    auto fn = [&g](GameObject& o, const Rect& px, float scale) {
        const auto& comps = o.components();
        for (size_t i = 0; i < comps.size(); ++i) {
            auto* gr = dynamic_cast<UiGraphic*>(comps[i].get());
            if (gr && gr->isActiveAndEnabled()) gr->drawUi(g, px, scale);
        }
    };
    walk(gameObject(), {0, 0, sz.x, sz.y}, rootMapping(), fn);
}

// Later hits overwrite earlier ones, so the last one in draw order wins. Parents do not clip: a
// child reaching outside its parent's rectangle can still be hit there.
UiGraphic* Canvas::raycast(Vec2 p) {
    UiGraphic* top = nullptr;
    const Vec2 sz = size();
    auto fn = [&top, p](GameObject& o, const Rect& px, float) {
        if (!px.contains(p)) return;
        for (auto& c : o.components()) {
            auto* gr = dynamic_cast<UiGraphic*>(c.get());
            if (gr && gr->raycastTarget() && gr->isActiveAndEnabled()) top = gr;
        }
    };
    walk(gameObject(), {0, 0, sz.x, sz.y}, rootMapping(), fn);
    return top;
}

void Canvas::onEnable() {
    scene().system<RenderList>().addCanvas(this);
    if (Engine::exists()) Engine::instance().service<UiInput>();  // pointers reach the UI
}
void Canvas::onDisable() { scene().system<RenderList>().removeCanvas(this); }
void Canvas::onLeaveScene() {
    if (auto* list = scene().findSystem<RenderList>()) list->removeCanvas(this);
}
void Canvas::onEnterScene() {
    // A canvas that is disabled on arrival is left out here and joins the list in onEnable().
    if (isActiveAndEnabled()) scene().system<RenderList>().addCanvas(this);
}

// ---------------------------------------------------------------- RectTransform

void RectTransform::set(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    // With both anchors equal the anchored area has no extent, so sizeDelta is the element's size
    // itself.
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    anchoredPosition_ = position;
    sizeDelta_ = size;
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    // In a parent 200 wide, margins of 10 left and 30 right give a size delta of -40 and an offset
    // of -10: the element is 160 wide, centred at 90, and spans 10 to 170.
    sizeDelta_ = {-(left + right), -(bottom + top)};
    anchoredPosition_ = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::place(const Rect& parent, const UiMapping& pm, Rect& rect, UiMapping& map) const {
    const float ax0 = parent.x + anchorMin_.x * parent.w, ax1 = parent.x + anchorMax_.x * parent.w;
    const float ay0 = parent.y + anchorMin_.y * parent.h, ay1 = parent.y + anchorMax_.y * parent.h;
    const float w = (ax1 - ax0) + sizeDelta_.x, h = (ay1 - ay0) + sizeDelta_.y;
    // The pivot also picks the reference point between the anchors: 0 is the lower anchor, 1 the
    // upper.
    const float px = ax0 + (ax1 - ax0) * pivot_.x + anchoredPosition_.x;
    const float py = ay0 + (ay1 - ay0) * pivot_.y + anchoredPosition_.y;
    rect = {px - pivot_.x * w, py - pivot_.y * h, w, h};
    map = pm;
    const Vec3 s = transform().localScale();
    // Scaling changes only the mapping; rect stays unscaled. With ax 0, bx 2, a pivot at x 100 and
    // scale 0.5, ax becomes 100 and bx 1, so the pivot stays at pixel 200.
    if (s.x != 1 || s.y != 1) {
        // Scale about the pivot: x_parent = px + s*(x - px).
        map.ax = pm.ax + pm.bx * px * (1 - s.x);
        map.bx = pm.bx * s.x;
        map.ay = pm.ay - pm.by * py * (1 - s.y);
        map.by = pm.by * s.y;
    }
}

Rect RectTransform::canvasRect() const {
    Rect r;
    UiMapping m;
    return layout(r, m) ? r : Rect{};
}

bool RectTransform::layout(Rect& rect, UiMapping& map) const {
    // Find the parent rectangle: the nearest ancestor with a RectTransform,
    // or the canvas itself.
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
        // Tested before the RectTransform, so an object with both counts as the root and its own
        // anchors are ignored.
        if (const Canvas* c = p->getComponent<Canvas>()) {
            const Vec2 sz = c->size();
            place({0, 0, sz.x, sz.y}, c->rootMapping(), rect, map);
            return true;
        }
        if (const RectTransform* prt = p->getComponent<RectTransform>()) {
            Rect pr;
            UiMapping pm;
            if (!prt->layout(pr, pm)) return false;
            place(pr, pm, rect, map);
            return true;
        }
    }
    return false;
}

Rect RectTransform::screenRect() const {
    Rect r;
    UiMapping m;
    if (!layout(r, m)) return {};
    return eng::toScreen(m, r);
}

float RectTransform::pixelScale() const {
    Rect r;
    UiMapping m;
    if (!layout(r, m)) return 1;
    return m.by;
}

Vec2 RectTransform::screenToLocal(Vec2 screen) const {
    Rect r;
    UiMapping m;
    // Inverts the mapping, which a scale of zero makes impossible; the result is then a default
    // Vec2, as it is outside a canvas.
    if (!layout(r, m) || m.bx == 0 || m.by == 0) return {};
    const float x = (screen.x - m.ax) / m.bx, y = (m.ay - screen.y) / m.by;
    return {x - (r.x + pivot_.x * r.w), y - (r.y + pivot_.y * r.h)};
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

RectTransform* UiGraphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

} // namespace eng
