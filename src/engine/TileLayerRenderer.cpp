/*
 * Draws one tile layer of a tile map from textures, each holding a block of kChunkTiles by
 * kChunkTiles cells. setLayer copies the tile ids and tilesets and discards the old chunks, so it
 * has to run before draw shows anything. The first draw after it fetches the tileset images; each
 * draw then works out which chunks the camera overlaps, has buildChunk render those not yet built,
 * and copies them to the screen. Chunk textures live until release, which setLayer, onDestroy and
 * the destructor share.
 */
#include "engine/TileLayerRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace eng {

TileLayerRenderer::~TileLayerRenderer() { release(); }

void TileLayerRenderer::onDestroy() { release(); }

void TileLayerRenderer::release() {
    // Textures belong to the renderer of the Graphics service: free them only while it lives.
    const bool alive = Graphics::current() != nullptr;
    // The chunks stay in the list, marked unbuilt, so a later draw renders them again. Clearing
    // the pointer lets release run twice, as it does when the destructor follows onDestroy.
    for (auto& c : chunks_) {
        if (c.texture && alive) SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
        c.built = false;
    }
}

void TileLayerRenderer::setLayer(const tmx::Map& map, const tmx::TileLayer& layer, float tileWorldSize) {
    // Must come before chunks_.assign below, which overwrites the texture pointers and would leak
    // the textures.
    release();
    gids_ = layer.gids;
    width_ = layer.width;
    height_ = layer.height;
    tilePx_ = map.tileWidth;
    tilePy_ = map.tileHeight;
    tileWorld_ = tileWorldSize;
    opacity_ = layer.opacity;
    tilesets_.clear();
    for (auto& t : map.tilesets) {
        TilesetRef r;
        r.firstGid = static_cast<uint32_t>(t.firstGid);
        r.tileCount = t.tileCount;
        r.copy = t;
        tilesets_.push_back(std::move(r));
    }
    // Set only after the last push_back, since growing the list may move its elements and leave
    // earlier pointers dangling.
    for (auto& r : tilesets_) r.info = &r.copy;
    // Rounds up so a partial chunk covers the remainder: with 16-tile chunks, a width of 40 gives
    // 55 / 16 = 3 chunks, the last 8 tiles wide.
    chunksX_ = (width_ + kChunkTiles - 1) / kChunkTiles;
    chunksY_ = (height_ + kChunkTiles - 1) / kChunkTiles;
    chunks_.assign(static_cast<size_t>(chunksX_) * chunksY_, Chunk{});
    built_ = 0;
    texturesLoaded_ = false;
}

// Expects a gid with its flip bits masked off and tilesets in ascending firstGid order, because
// the search stops at the first larger one. Ids in a gap give null: with tilesets starting at 1
// (100 tiles) and 201, gid 150 finds the first but fails 150 < 101.
const TileLayerRenderer::TilesetRef* TileLayerRenderer::tilesetFor(uint32_t gid) const {
    const TilesetRef* found = nullptr;
    for (auto& t : tilesets_) {
        if (t.firstGid <= gid) found = &t;
        else break;
    }
    if (!found || gid >= found->firstGid + static_cast<uint32_t>(found->tileCount)) return nullptr;
    return found;
}

bool TileLayerRenderer::worldBounds(Rect& out) const {
    if (width_ == 0 || height_ == 0) return false;
    const Vec3 p = transform().position();
    // The object's position is the layer's top left corner and rows run downwards, while the
    // rectangle starts at its bottom edge. At (2, 5), 10 by 4 tiles of size 1 give {2, 1, 10, 4}.
    out = {p.x, p.y - height_ * tileWorld_, width_ * tileWorld_, height_ * tileWorld_};
    return true;
}

void TileLayerRenderer::buildChunk(Graphics& g, int cx, int cy, Chunk& chunk) {
    // Marked before anything can fail, so an empty chunk or a failed texture is not tried again
    // every frame.
    chunk.built = true;
    ++built_;
    SDL_Renderer* r = g.renderer();
    const int x0 = cx * kChunkTiles, y0 = cy * kChunkTiles;
    const int w = std::min(kChunkTiles, width_ - x0), h = std::min(kChunkTiles, height_ - y0);
    bool any = false;
    for (int y = 0; y < h && !any; ++y)
        for (int x = 0; x < w && !any; ++x) any = (gids_[static_cast<size_t>(y0 + y) * width_ + x0 + x] & tmx::kGidMask) != 0;
    chunk.empty = !any;
    if (!any) return;
    chunk.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w * tilePx_, h * tilePy_);
    if (!chunk.texture) {
        logError(std::string("tiles: cannot make a chunk texture: ") + SDL_GetError());
        chunk.empty = true;
        return;
    }
    SDL_SetTextureBlendMode(chunk.texture, SDL_BLENDMODE_BLEND);
    // Building happens in the middle of drawing a frame, so the current target and blend mode are
    // saved and put back afterwards.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_BlendMode previousBlend = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(r, &previousBlend);
    SDL_SetRenderTarget(r, chunk.texture);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // A new target texture has undefined contents; clearing it to transparent lets whatever is
    // behind show through empty cells.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t raw = gids_[static_cast<size_t>(y0 + y) * width_ + x0 + x];
            const uint32_t gid = raw & tmx::kGidMask;
            if (!gid) continue;
            const TilesetRef* ts = tilesetFor(gid);
            if (!ts || !ts->texture) continue;
            int sx = 0, sy = 0;
            if (!ts->info->tileRect(static_cast<int>(gid - ts->firstGid), sx, sy)) continue;
            const SDL_Rect src{sx, sy, ts->info->tileWidth, ts->info->tileHeight};
            // Tiles taller than the grid stand on the cell's bottom edge.
            const SDL_Rect dst{x * tilePx_, (y + 1) * tilePy_ - ts->info->tileHeight, ts->info->tileWidth,
                               ts->info->tileHeight};
            int flip = SDL_FLIP_NONE;
            double angle = 0;
            const bool fh = raw & tmx::kFlipHorizontal, fv = raw & tmx::kFlipVertical, fd = raw & tmx::kFlipDiagonal;
            if (fd) {
                // The diagonal flip swaps the axes first. Swapping is a vertical
                // mirror then a quarter turn clockwise, and the turn carries the
                // tile's own mirrors across: horizontal becomes vertical and back.
                angle = 90;
                // With the diagonal and horizontal bits both set no mirror remains, only the
                // quarter turn; the diagonal bit alone keeps the vertical mirror.
                if (!fh) flip |= SDL_FLIP_VERTICAL;
                if (fv) flip |= SDL_FLIP_HORIZONTAL;
            } else {
                if (fh) flip |= SDL_FLIP_HORIZONTAL;
                if (fv) flip |= SDL_FLIP_VERTICAL;
            }
            SDL_RenderCopyEx(r, ts->texture->handle, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
    SDL_SetRenderTarget(r, previous);
    // Whatever is drawn after the chunk blends again (a dimming panel would otherwise paint over the level).
    SDL_SetRenderDrawBlendMode(r, previousBlend);
}

void TileLayerRenderer::draw(Graphics& g, const CameraView& view) {
    if (chunks_.empty()) return;
    if (!texturesLoaded_) {
        // Set before the loop, so a tileset that fails to load is not retried; its tiles are left
        // out of the chunks built afterwards.
        texturesLoaded_ = true;
        const std::string& root = Files::assetDir();
        for (auto& t : tilesets_) {
            const std::string& path = t.info->imagePath;
            std::string rel = path;
            if (path.compare(0, root.size() + 1, root + "/") == 0) rel = path.substr(root.size() + 1);
            t.texture = g.texture(rel);
            if (t.texture && !g.ensureLoaded(*t.texture)) t.texture = nullptr;
        }
    }
    const Vec3 origin = transform().position();
    const Rect& vis = view.world;
    const float chunkWorld = kChunkTiles * tileWorld_;
    // Rounding down rather than towards zero matters left of the layer: a view ending at -0.5
    // chunks gives -1, so the loop runs over nothing instead of drawing column 0.
    const int cx0 = std::max(0, static_cast<int>(std::floor((vis.x - origin.x) / chunkWorld)));
    const int cx1 = std::min(chunksX_ - 1, static_cast<int>(std::floor((vis.x + vis.w - origin.x) / chunkWorld)));
    // World y points up but chunk rows count down, so the view's top edge gives the first row and
    // its bottom edge the last.
    const int cy0 = std::max(0, static_cast<int>(std::floor((origin.y - (vis.y + vis.h)) / chunkWorld)));
    const int cy1 = std::min(chunksY_ - 1, static_cast<int>(std::floor((origin.y - vis.y) / chunkWorld)));
    // Opacity is applied here and not baked into the chunks.
    const Color tint{1, 1, 1, opacity_};
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            Chunk& c = chunks_[static_cast<size_t>(cy) * chunksX_ + cx];
            if (!c.built) buildChunk(g, cx, cy, c);
            if (c.empty || !c.texture) continue;
            const int w = std::min(kChunkTiles, width_ - cx * kChunkTiles);
            const int h = std::min(kChunkTiles, height_ - cy * kChunkTiles);
            const Vec2 topLeft = view.toScreen({origin.x + cx * chunkWorld, origin.y - cy * chunkWorld});
            // Whole pixels on both edges, so neighbouring chunks meet without a gap.
            const Vec2 bottomRight =
                view.toScreen({origin.x + cx * chunkWorld + w * tileWorld_, origin.y - cy * chunkWorld - h * tileWorld_});
            const float left = std::round(topLeft.x), top = std::round(topLeft.y);
            const Rect dst{left, top, std::round(bottomRight.x) - left, std::round(bottomRight.y) - top};
            Texture tex{c.texture, w * tilePx_, h * tilePy_, {}};
            g.drawTexture(tex, PixelRect{0, 0, w * tilePx_, h * tilePy_}, dst, tint);
        }
}

} // namespace eng
