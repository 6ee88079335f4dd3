/*
 * Draws one piece of text centred on a world position from a cached fill texture and an optional
 * outline texture. draw converts world sizes to pixels through the view and has rebuild remake the
 * textures when those pixel sizes, the text, the font or the Graphics change. A zoom that alters
 * the rounded size therefore renders the glyphs again, while a colour change does not.
 */
#include "engine/WorldText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace eng {

WorldText::~WorldText() { release(); }

void WorldText::release() {
    // Textures die with their renderer; only free them while it lives.
    if (owner_ && Graphics::current() == owner_) {
        if (fill_.handle) SDL_DestroyTexture(fill_.handle);
        if (outlineTex_.handle) SDL_DestroyTexture(outlineTex_.handle);
    }
    fill_ = Texture{};
    outlineTex_ = Texture{};
    built_ = false;
}

// A failed font lookup still leaves built_ true with the new values stored, so later draws stop at
// the null fill handle rather than trying again each frame.
bool WorldText::rebuild(Graphics& g, int px, int outlinePx) {
    release();
    owner_ = &g;
    built_ = true;
    builtText_ = text_;
    builtFont_ = font_;
    builtPx_ = px;
    builtOutlinePx_ = outlinePx;
    TTF_Font* f = g.font(font_, px);
    if (!f) return false;
    TTF_Font* of = outlinePx > 0 ? g.font(font_, px, outlinePx) : nullptr;
    fill_ = g.textTexture(f, text_);
    if (of) outlineTex_ = g.textTexture(of, text_);
    return fill_.handle != nullptr;
}

bool WorldText::worldBounds(Rect& out) const {
    if (text_.empty() || size_ <= 0) return false;
    const Vec3 p = transform().position();
    // A generous box: glyphs are rarely wider than the font's height.
    const float w = size_ * static_cast<float>(text_.size()) + 2 * outline_;
    const float h = size_ * 1.5f + 2 * outline_;
    out = {p.x - w / 2, p.y - h / 2, w, h};
    return true;
}

void WorldText::draw(Graphics& g, const CameraView& view) {
    if (text_.empty() || size_ <= 0 || color_.a <= 0) return;
    // At least one pixel is asked for, however far the camera zooms out: size 0.5 at 64 pixels per
    // unit gives 32.
    const int px = std::max(1, static_cast<int>(std::lround(size_ * view.pixelsPerUnit)));
    const int outlinePx = outline_ > 0 ? std::max(1, static_cast<int>(std::lround(outline_ * view.pixelsPerUnit))) : 0;
    if (!built_ || owner_ != &g || builtPx_ != px || builtOutlinePx_ != outlinePx || builtText_ != text_ ||
        builtFont_ != font_) {
        if (!rebuild(g, px, outlinePx)) return;
    }
    if (!fill_.handle) return;
    const Vec3 p = transform().position();
    const Vec2 centre = view.toScreen({p.x, p.y});
    const float x = std::round(centre.x - static_cast<float>(fill_.width) / 2);
    const float y = std::round(centre.y - static_cast<float>(fill_.height) / 2);
    // The outline is drawn first so that the fill covers its inner part, and its alpha is scaled
    // by the text's so both fade together.
    if (outlineTex_.handle) {
        const float o = static_cast<float>(builtOutlinePx_);
        const Color oc{outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a * color_.a};
        g.drawTexture(outlineTex_, {0, 0, outlineTex_.width, outlineTex_.height},
                      {x - o, y - o, static_cast<float>(outlineTex_.width), static_cast<float>(outlineTex_.height)}, oc);
    }
    g.drawTexture(fill_, {0, 0, fill_.width, fill_.height},
                  {x, y, static_cast<float>(fill_.width), static_cast<float>(fill_.height)}, color_);
}

} // namespace eng
