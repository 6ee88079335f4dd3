/*
 * Draws multi-line UI text from one cached set of textures per line. drawUi works out the pixel
 * sizes, has rebuild remake the cache when a size, the text, the font or the Graphics differs from
 * what it was made from, then places the lines. rebuild begins with release, which the destructor
 * shares. preferredSize measures with the font alone and leaves the cache untouched.
 */
#include "engine/UiText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cmath>

#include "engine/Log.h"

namespace eng {

UiText::UiText() { raycastTarget_ = false; }
UiText::UiText(std::string text) : text_(std::move(text)) { raycastTarget_ = false; }
UiText::~UiText() { release(); }

void UiText::release() {
    // Textures die with their renderer; only free them while it lives.
    if (owner_ && Graphics::current() == owner_) {
        for (auto& l : lines_) {
            if (l.fill.handle) SDL_DestroyTexture(l.fill.handle);
            if (l.outline.handle) SDL_DestroyTexture(l.outline.handle);
        }
    }
    lines_.clear();
    built_ = false;
}

// The built values are stored before the font is looked up, so a font that fails to load leaves
// built_ true with no lines. drawUi then stops at its empty check on later frames instead of
// asking for the font again, until one of the values changes.
bool UiText::rebuild(Graphics& g, int pixelSize, int outlinePx) {
    release();
    owner_ = &g;
    built_ = true;
    builtText_ = text_;
    builtFont_ = font_;
    builtSize_ = pixelSize;
    builtOutline_ = outlinePx;
    ++renders_;
    TTF_Font* f = g.font(font_, pixelSize);
    TTF_Font* of = outlinePx > 0 ? g.font(font_, pixelSize, outlinePx) : nullptr;
    if (!f) return false;
    lineSkip_ = TTF_FontLineSkip(f);
    size_t start = 0;
    // Letting start equal the size gives a trailing newline its own blank line: for "ab\n" (size
    // 3) the second pass starts at 3 and adds an empty line, then start becomes 4 and the loop
    // ends.
    while (start <= text_.size()) {
        size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        const std::string line = text_.substr(start, end - start);
        Line l;
        // A blank line gets no texture but keeps its place in lines_, so the lines below it stay
        // at the right distance.
        if (!line.empty()) {
            l.fill = g.textTexture(f, line);
            if (of) l.outline = g.textTexture(of, line);
            l.width = l.fill.width;
        }
        lines_.push_back(std::move(l));
        start = end + 1;
    }
    return true;
}

Vec2 UiText::preferredSize() {
    float scale = 1;
    if (auto* rt = rectTransform()) scale = rt->pixelScale();
    Graphics* g = Graphics::current();
    if (!g) return {};
    const int px = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    TTF_Font* f = g->font(font_, px);
    if (!f) return {};
    int widest = 0, lines = 0;
    size_t start = 0;
    while (start <= text_.size()) {
        size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        int w = 0, h = 0;
        const std::string line = text_.substr(start, end - start);
        if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
        widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    const float skip = TTF_FontLineSkip(f) * lineSpacing_;
    // The last line counts its full height and the others one skip each: three lines with skip 40
    // and height 38 make 2 * 40 + 38 = 118 pixels, then divided by scale. Outline and shadow are
    // not included.
    const float height = lines > 0 ? (lines - 1) * skip + TTF_FontHeight(f) : 0;
    return {widest / scale, height / scale};
}

void UiText::drawUi(Graphics& g, const Rect& r, float pixelScale) {
    if (text_.empty()) return;
    const int px = std::max(1, static_cast<int>(std::lround(fontSize_ * pixelScale)));
    const int outlinePx =
        outlineWidth_ > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth_ * pixelScale))) : 0;
    if (!built_ || owner_ != &g || builtSize_ != px || builtOutline_ != outlinePx || builtText_ != text_ ||
        builtFont_ != font_) {
        if (!rebuild(g, px, outlinePx)) return;
    }
    if (lines_.empty()) return;
    const Color c = drawColor();
    const float skip = lineSkip_ * lineSpacing_;
    // A blank first line has no texture height, so the line skip stands in for it.
    const float lineHeight = lines_.front().fill.height > 0 ? static_cast<float>(lines_.front().fill.height)
                                                            : static_cast<float>(lineSkip_);
    const float blockH = (lines_.size() - 1) * skip + lineHeight;
    float y = r.y;
    // A block of 76 in a rectangle 100 high starts 12 below its top; a taller block sticks out
    // equally at both ends.
    if (valign_ == TextVAlign::Middle) y = r.y + (r.h - blockH) * 0.5f;
    if (valign_ == TextVAlign::Bottom) y = r.y + r.h - blockH;
    const Vec2 shadow{shadowOffset_.x * pixelScale, shadowOffset_.y * pixelScale};
    const bool hasShadow = shadowColor_.a > 0 && (shadow.x != 0 || shadow.y != 0);
    // Shadow and outline take the text's alpha as a factor, so all three fade together.
    auto alphaTimes = [&](Color k) { return Color{k.r, k.g, k.b, k.a * c.a}; };
    for (const Line& l : lines_) {
        if (l.fill.handle) {
            float x = r.x;
            if (align_ == TextAlign::Center) x = r.x + (r.w - l.width) * 0.5f;
            if (align_ == TextAlign::Right) x = r.x + r.w - l.width;
            x = std::round(x);
            // Only the drawn position is rounded. y keeps its fraction, so from 0 a skip of 10.5
            // gives lines at 0, 11 and 21 with no drift.
            const float ly = std::round(y);
            const PixelRect fsrc{0, 0, l.fill.width, l.fill.height};
            const Rect fdst{x, ly, static_cast<float>(l.fill.width), static_cast<float>(l.fill.height)};
            const float o = static_cast<float>(builtOutline_);
            const PixelRect osrc{0, 0, l.outline.width, l.outline.height};
            // The outline texture is placed o pixels further left and up, so its glyphs line up
            // with the fill's.
            const Rect odst{x - o, ly - o, static_cast<float>(l.outline.width), static_cast<float>(l.outline.height)};
            if (hasShadow) {
                const Color sc = alphaTimes(shadowColor_);
                const Vec2 d{std::round(shadow.x), std::round(shadow.y)};
                if (l.outline.handle)
                    g.drawTexture(l.outline, osrc, {odst.x + d.x, odst.y + d.y, odst.w, odst.h}, sc);
                g.drawTexture(l.fill, fsrc, {fdst.x + d.x, fdst.y + d.y, fdst.w, fdst.h}, sc);
            }
            if (l.outline.handle) g.drawTexture(l.outline, osrc, odst, alphaTimes(outlineColor_));
            g.drawTexture(l.fill, fsrc, fdst, c);
        }
        y += skip;
    }
}

} // namespace eng
