#include "engine/SpriteRenderer.h"

#include <cmath>

#include "engine/GameObject.h"

namespace eng {

Vec2 SpriteRenderer::size() const {
    if (!sprite_) return {};
    const Vec3 s = transform().lossyScale();
    const Vec2 base = tiled_ ? tileSize_ : sprite_->worldSize();
    return {base.x * std::fabs(s.x), base.y * std::fabs(s.y)};
}

bool SpriteRenderer::worldBounds(Rect& out) const {
    if (!sprite_ || color_.a <= 0) return false;
    const Vec2 p = transform().position().xy();
    const Vec2 sz = size();
    const float rot = tiled_ ? 0.f : transform().rotation();
    if (rot == 0) {
        // Flips mirror about the pivot, so the box does too.
        const Vec3 sc = transform().lossyScale();
        const bool fx = flipX_ != (sc.x < 0), fy = flipY_ != (sc.y < 0);
        const float px = fx ? 1 - sprite_->pivot.x : sprite_->pivot.x;
        const float py = fy ? 1 - sprite_->pivot.y : sprite_->pivot.y;
        out = {p.x - px * sz.x, p.y - py * sz.y, sz.x, sz.y};
    } else {
        // Any rotation stays inside the circle through the farthest corner.
        const float dx = std::max(sprite_->pivot.x, 1 - sprite_->pivot.x) * sz.x;
        const float dy = std::max(sprite_->pivot.y, 1 - sprite_->pivot.y) * sz.y;
        const float r = std::sqrt(dx * dx + dy * dy);
        out = {p.x - r, p.y - r, 2 * r, 2 * r};
    }
    return true;
}

void SpriteRenderer::draw(Graphics& g, const CameraView& view) {
    const Sprite& sp = *sprite_;
    if (!sp.texture) return;
    const Vec3 sc = transform().lossyScale();
    const bool fx = flipX_ != (sc.x < 0), fy = flipY_ != (sc.y < 0);
    const Vec2 pos = transform().position().xy();
    const Vec2 sz = size();
    // Pivot position inside the drawn box, measured from the top-left on screen.
    const float pivX = fx ? 1 - sp.pivot.x : sp.pivot.x;
    const float pivY = fy ? sp.pivot.y : 1 - sp.pivot.y;
    const Vec2 anchor = view.toScreen(pos);
    const float ppu = view.pixelsPerUnit;

    if (!tiled_) {
        const float w = sz.x * ppu, h = sz.y * ppu;
        const float rot = transform().rotation();
        if (rot == 0) {
            // Round the edges, not the size, so neighbours never open seams.
            const float x0 = std::round(anchor.x - pivX * w), x1 = std::round(anchor.x - pivX * w + w);
            const float y0 = std::round(anchor.y - pivY * h), y1 = std::round(anchor.y - pivY * h + h);
            g.drawTexture(*sp.texture, sp.rect, {x0, y0, x1 - x0, y1 - y0}, color_, 0, {}, fx, fy);
        } else {
            const Rect dst{anchor.x - pivX * w, anchor.y - pivY * h, w, h};
            // World rotation is counter-clockwise; the screen's is clockwise.
            g.drawTexture(*sp.texture, sp.rect, dst, color_, -rot, {pivX * w, pivY * h}, fx, fy);
        }
        return;
    }

    // Tiled: whole copies of the sprite from the area's corner outward; flips
    // mirror each copy and the order of the copies.
    const Vec2 tile{sp.worldSize().x * std::fabs(sc.x), sp.worldSize().y * std::fabs(sc.y)};
    if (tile.x <= 0 || tile.y <= 0) return;
    const float areaLeft = pos.x - (fx ? 1 - sp.pivot.x : sp.pivot.x) * sz.x;
    const float areaBottom = pos.y - (fy ? 1 - sp.pivot.y : sp.pivot.y) * sz.y;
    // Only the copies inside the view are drawn.
    const Rect& vw = view.world;
    const int nx = static_cast<int>(std::ceil(sz.x / tile.x - 1e-4f));
    const int ny = static_cast<int>(std::ceil(sz.y / tile.y - 1e-4f));
    int ix0 = 0, ix1 = nx, iy0 = 0, iy1 = ny;
    if (!fx) {
        ix0 = std::max(0, static_cast<int>(std::floor((vw.x - areaLeft) / tile.x)));
        ix1 = std::min(nx, static_cast<int>(std::ceil((vw.x + vw.w - areaLeft) / tile.x)));
    }
    if (!fy) {
        iy0 = std::max(0, static_cast<int>(std::floor((vw.y - areaBottom) / tile.y)));
        iy1 = std::min(ny, static_cast<int>(std::ceil((vw.y + vw.h - areaBottom) / tile.y)));
    }
    for (int iy = iy0; iy < iy1; ++iy) {
        for (int ix = ix0; ix < ix1; ++ix) {
            // Copy ix counted from the left (or from the right when flipped).
            const float used = std::min(tile.x, sz.x - ix * tile.x);
            const float usedY = std::min(tile.y, sz.y - iy * tile.y);
            const float wx0 = fx ? areaLeft + sz.x - ix * tile.x - used : areaLeft + ix * tile.x;
            const float wy0 = fy ? areaBottom + sz.y - iy * tile.y - usedY : areaBottom + iy * tile.y;
            PixelRect src = sp.rect;
            const int sw = std::max(1, static_cast<int>(std::round(sp.rect.w * used / tile.x)));
            const int sh = std::max(1, static_cast<int>(std::round(sp.rect.h * usedY / tile.y)));
            // A cut copy keeps the side that meets its neighbour: the picture's
            // left columns and bottom rows (mirrored along with the copy).
            src.w = sw;
            src.h = sh;
            src.y = sp.rect.y + (sp.rect.h - sh);  // keep the bottom rows of the picture
            const Vec2 tl = view.toScreen({wx0, wy0 + usedY});
            const Vec2 br = view.toScreen({wx0 + used, wy0});
            const float x0 = std::round(tl.x), x1 = std::round(br.x);
            const float y0 = std::round(tl.y), y1 = std::round(br.y);
            if (x1 <= x0 || y1 <= y0) continue;
            g.drawTexture(*sp.texture, src, {x0, y0, x1 - x0, y1 - y0}, color_, 0, {}, fx, fy);
        }
    }
}

} // namespace eng
