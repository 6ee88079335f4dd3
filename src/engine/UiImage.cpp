/*
 * Chooses which part of a sprite lands in which pixel rectangle and passes the pair to Graphics.
 * UiImage::drawUi() takes the nine-slice path first; otherwise it fits the picture by cover or
 * aspect, then cuts it for the fill, then snaps it to whole pixels. Because the fill comes after
 * the fit, it measures the fitted picture and not the element's full rectangle.
 */
#include "engine/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/Graphics.h"

namespace eng {

// Rounds both edges instead of the size. A rectangle from 0.4 to 10.6 becomes 0 to 11, and a
// neighbour starting at 10.6 also starts at 11.
Rect snapRect(const Rect& r) {
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    const float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void UiImage::drawUi(Graphics& g, const Rect& pixelRect, float pixelScale) {
    const Color c = drawColor();
    if (c.a <= 0) return;
    const Sprite* s = activeSprite();
    if (s && s->texture && slice_.active()) {
        drawSliced(g, *s, pixelRect, pixelScale, c);
        return;
    }
    Rect r = pixelRect;
    PixelRect src = s ? s->rect : PixelRect{};
    // Guards the divisions by sprite and rectangle size below.
    const bool sized = s && src.w > 0 && src.h > 0 && r.w > 0 && r.h > 0;
    if (sized && cover_) {
        // The part of the picture the rectangle shows at the scale that fills it.
        const float scale = std::max(r.w / static_cast<float>(src.w), r.h / static_cast<float>(src.h));
        // A 200 x 100 sprite in a 100 x 100 rectangle has scale 1, so 100 of its columns show,
        // starting at column 50 when centred. The clamp keeps at least one column after rounding.
        const int w = std::clamp(static_cast<int>(std::lround(r.w / scale)), 1, src.w);
        const int h = std::clamp(static_cast<int>(std::lround(r.h / scale)), 1, src.h);
        src.x += static_cast<int>(std::lround(static_cast<float>(src.w - w) * coverAlign_.x));
        src.y += static_cast<int>(std::lround(static_cast<float>(src.h - h) * (1 - coverAlign_.y)));  // rows run down
        src.w = w;
        src.h = h;
    } else if (sized && preserveAspect_) {
        const float aspect = static_cast<float>(src.w) / static_cast<float>(src.h);
        // The rectangle is wider than the picture, so the height decides and the spare width is
        // split between the sides.
        if (r.w / r.h > aspect) {
            const float w = r.h * aspect;
            r.x += (r.w - w) * 0.5f;
            r.w = w;
        } else {
            const float h = r.w / aspect;
            r.y += (r.h - h) * 0.5f;
            r.h = h;
        }
    }
    if (fillMethod_ != FillMethod::None && fillAmount_ < 1) {
        if (fillAmount_ <= 0) return;
        if (fillMethod_ == FillMethod::Horizontal) {
            // Rectangle and source are cut by the same fraction, so the picture is not squeezed:
            // at 0.25, a 200-pixel bar over 64 columns shows 50 pixels from 16 columns.
            const float w = r.w * fillAmount_;
            if (fillFromEnd_) r.x += r.w - w;
            r.w = w;
            if (s) {
                const int sw = std::max(1, static_cast<int>(std::round(src.w * fillAmount_)));
                if (fillFromEnd_) src.x += src.w - sw;
                src.w = sw;
            }
        } else {
            const float h = r.h * fillAmount_;
            if (!fillFromEnd_) r.y += r.h - h;  // grows from the bottom
            r.h = h;
            if (s) {
                const int sh = std::max(1, static_cast<int>(std::round(src.h * fillAmount_)));
                if (!fillFromEnd_) src.y += src.h - sh;
                src.h = sh;
            }
        }
    }
    r = snapRect(r);
    // A small fill can round to nothing.
    if (r.w <= 0 || r.h <= 0) return;
    if (s && s->texture)
        g.drawTexture(*s->texture, src, r, c);
    else
        g.fillRect(r, c);
}

// Needs a sprite with a texture, which drawUi() has checked.
void UiImage::drawSliced(Graphics& g, const Sprite& s, const Rect& r, float scale, Color c) {
    // Source columns and rows (image space, y down: top row first).
    const int sl = std::clamp(slice_.left, 0, s.rect.w), sr = std::clamp(slice_.right, 0, s.rect.w - sl);
    // The first border takes what it asks for and the second gets the rest, so the middle is never
    // negative: 8 and 6 in a 10-pixel sprite become 8 and 2.
    const int st = std::clamp(slice_.top, 0, s.rect.h), sb = std::clamp(slice_.bottom, 0, s.rect.h - st);
    const int sx[4] = {s.rect.x, s.rect.x + sl, s.rect.x + s.rect.w - sr, s.rect.x + s.rect.w};
    const int sy[4] = {s.rect.y, s.rect.y + st, s.rect.y + s.rect.h - sb, s.rect.y + s.rect.h};
    // Destination borders keep their size, shrunk evenly when the rectangle is too small.
    float dl = sl * scale, dr = sr * scale, dt = st * scale, db = sb * scale;
    // Borders of 20 and 20 in a width of 30 shrink by 0.75 to 15 each, leaving no middle.
    if (dl + dr > r.w && dl + dr > 0) {
        const float k = r.w / (dl + dr);
        dl *= k, dr *= k;
    }
    if (dt + db > r.h && dt + db > 0) {
        const float k = r.h / (dt + db);
        dt *= k, db *= k;
    }
    // Neighbouring cells share these rounded cuts, so no seams open between them.
    const float dx[4] = {std::round(r.x), std::round(r.x + dl), std::round(r.x + r.w - dr), std::round(r.x + r.w)};
    const float dy[4] = {std::round(r.y), std::round(r.y + dt), std::round(r.y + r.h - db), std::round(r.y + r.h)};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const PixelRect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Skips cells without area, such as a missing border or a collapsed middle.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            g.drawTexture(*s.texture, src, dst, c);
        }
}

} // namespace eng
