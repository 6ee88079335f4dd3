// The scenery tileset: 16 columns of 32x32 tiles, two rows per look, then the hazard
// pieces of every look in two more rows. Tiles are painted at one sample per pixel so they
// stay crisp pixel art and line up exactly with neighbours.
#include "Tiles.h"

#include "Hazards.h"
#include "Paint.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace paint {

namespace {

constexpr int T = 32;
constexpr float kPi = 3.14159265f;
// materials() must return exactly this many entries, or makeTiles stops before painting. Raising
// it also raises kSceneryTiles and so moves the ids of the hazards.
constexpr int kLooks = 8;
constexpr int kSceneryTiles = kLooks * 32;                       // ids 0..255: the looks' scenery pieces
constexpr int kTileCount = kSceneryTiles + kLooks * kHazardPieces;  // then the hazards, four per look
// Rounded up to whole rows: 288 tiles give (288 + 15) / 16 = 18 rows, an image 576 px high.
constexpr int kRowsOfTiles = (kTileCount + 15) / 16;

// The colours and drawing switches of one look. materials() fills it by position, so the fields
// must keep the order of its lists. An int added in the middle shifts the colours after it without
// a complaint from the compiler.
struct Material {
    const char* name;
    int outline;
    int capLight, cap, capDark;  // the surface layer (grass, sand, snow...)
    int fill, fillLight, fillDark;
    int bush, bushLight, bushDark;
    int wood, woodLight, woodDark;
    int flowerA, flowerB, flowerCentre;
    int rock, rockLight, rockDark;
    int extra1, extra2, extra3;  // colours of the look's special decoration
    bool bricks = false;         // fill drawn as bricks (castle)
    bool puffy = false;          // soft cloud edges instead of an outline cap
};

// The position in this list fixes the ids: entry i owns scenery tiles 32i to 32i + 31 and hazards
// 256 + 4i to 256 + 4i + 3. Reordering the entries therefore gives existing ids a different
// picture.
std::vector<Material> materials() {
    auto M = [](const char* n) { return C(n); };
    std::vector<Material> m;
    m.push_back({"grass", M("outline"), M("grass_light"), M("grass"), M("grass_dark"), M("dirt"), M("dirt_light"), M("dirt_dark"),
                 M("grass"), M("grass_light"), M("grass_dark"), M("dirt"), M("dirt_light"), M("dirt_dark"), M("pink"), M("sun"),
                 M("white"), M("stone"), M("stone_light"), M("stone_dark"), M("red"), M("white"), M("cream")});
    m.push_back({"desert", M("outline"), M("cream"), M("sand"), M("dirt_light"), M("dirt_light"), M("sand"), M("dirt"),
                 M("grass_dark"), M("grass"), M("leaf_deep"), M("dirt"), M("dirt_light"), M("dirt_dark"), M("pink"), M("red"),
                 M("sun"), M("dirt"), M("dirt_light"), M("dirt_dark"), M("grass"), M("grass_light"), M("grass_dark")});
    m.push_back({"snow", M("outline"), M("white"), M("snow"), M("sky_light"), M("stone"), M("stone_light"), M("stone_dark"),
                 M("snow"), M("white"), M("sky_light"), M("dirt"), M("dirt_light"), M("dirt_dark"), M("sky_deep"), M("purple"),
                 M("white"), M("stone_light"), M("white"), M("stone"), M("white"), M("snow"), M("orange")});
    m.push_back({"lava", M("outline"), M("pink"), M("purple"), M("purple_dark"), M("ink"), M("purple_dark"), M("outline"),
                 M("red"), M("orange"), M("red_dark"), M("stone_dark"), M("stone"), M("castle_dark"), M("lava"), M("sun"),
                 M("orange"), M("purple_dark"), M("purple"), M("ink"), M("lava"), M("sun"), M("orange")});
    m.push_back({"castle", M("outline"), M("stone_light"), M("stone"), M("stone_dark"), M("castle"), M("stone"), M("castle_dark"),
                 M("grass_dark"), M("grass"), M("leaf_deep"), M("stone_dark"), M("stone"), M("castle_dark"), M("red"), M("purple"),
                 M("gold"), M("stone"), M("stone_light"), M("stone_dark"), M("orange"), M("sun"), M("cream"), true});
    m.push_back({"cave", M("outline"), M("stone_light"), M("stone"), M("stone_dark"), M("stone_dark"), M("stone"), M("castle_dark"),
                 M("purple"), M("pink"), M("purple_dark"), M("dirt"), M("dirt_light"), M("dirt_dark"), M("sky"), M("pink"),
                 M("white"), M("stone"), M("stone_light"), M("castle_dark"), M("purple"), M("pink"), M("purple_dark")});
    m.push_back({"water", M("outline"), M("cream"), M("sand"), M("dirt_light"), M("sea"), M("sky_deep"), M("sea_deep"),
                 M("grass"), M("grass_light"), M("leaf_deep"), M("dirt"), M("dirt_light"), M("dirt_dark"), M("pink"), M("orange"),
                 M("cream"), M("stone"), M("stone_light"), M("stone_dark"), M("pink"), M("red"), M("red_dark")});
    m.push_back({"clouds", M("sky_deep"), M("white"), M("white"), M("sky_light"), M("snow"), M("white"), M("sky_light"),
                 M("white"), M("white"), M("sky_light"), M("gold"), M("sun"), M("orange"), M("pink"), M("sun"), M("white"),
                 M("sky_light"), M("white"), M("sky"), M("red"), M("sun"), M("sky_deep"), false, true});
    return m;
}

// Names by offset inside a look. paintLook uses the same offsets as plain numbers (ground 0, inner
// corners 12, slopes 14, platforms 16, bushes 20, fence 23, flowers 26, single pieces from 28), so
// the two must change together.
const char* const kPieces[32] = {
    "top_left",      "top",          "top_right",     "column_top",  "left",       "fill",       "right",   "column",
    "bottom_left",   "bottom",       "bottom_right",  "column_bottom", "inner_left", "inner_right", "slope_up", "slope_down",
    "platform_left", "platform_mid", "platform_right", "platform_single", "bush_left", "bush_right", "bush_small", "fence_left",
    "fence_mid",     "fence_right",  "flower_a",      "flower_b",    "sign",       "rock",       "tuft",    "special"};

// Paints one tile; f(u, v) gets integer pixel coordinates inside the tile.
void tile(Canvas& cv, int id, const std::function<int(int, int)>& f) {
    // Ids fill the image row by row: id 37 is column 5 of row 2, so its top left pixel is (160,
    // 64).
    const float x0 = static_cast<float>((id % 16) * T), y0 = static_cast<float>((id / 16) * T);
    cv.paint(x0, y0, x0 + T, y0 + T, [&](float x, float y) {
        return f(static_cast<int>(x - x0), static_cast<int>(y - y0));
    });
}

// Depth of the surface cap at column u (scalloped every 16 px so neighbours join).
int capDepth(int u) { return 9 + static_cast<int>(std::lround(3.0f * std::sin((static_cast<float>(u % 16) + 0.5f) / 16.0f * kPi))); }

// Texture of the ground fill, identical in every fill tile so they join seamlessly.
int fillTexture(const Material& m, int u, int v) {
    if (m.bricks) {
        // Bricks are 16 by 8 px, and odd rows are moved by half a brick: the dark joints are at u
        // = 15 and 31 in even rows, at 7 and 23 in odd ones. Two rows take 16 px, so the pattern
        // closes over a 32 px tile in both directions.
        const int row = v / 8, off = (row % 2) * 8;
        const int bu = (u + off) % 16, bv = v % 8;
        if (bv == 7 || bu == 15) return m.fillDark;
        if (bv == 0 || bu == 0) return m.fillLight;
        return m.fill;
    }
    if (m.puffy) {
        // Rows of soft puffs, offset every other row.
        const int row = v / 16, off = (row % 2) * 8;
        // Subtracting 7.5 puts the origin in the middle of a 16 px cell, so the ring below is
        // symmetrical.
        const float px = static_cast<float>((u + off) % 16) - 7.5f, py = static_cast<float>(v % 16) - 7.5f;
        const float d = std::hypot(px, py);
        if (d > 6.5f && d < 8.0f && py > 0) return m.fillDark;
        if (d < 6.5f && d > 3.5f && px < 0 && py < 0) return m.fillLight;
        return m.fill;
    }
    // Two pebbles and a few specks, placed the same in every tile.
    struct Pebble {
        int x, y, r;
    };
    // These circles, and the shadows one pixel below them, fit wholly inside 0 to 31. A pebble
    // crossing the border would be cut off, since the next tile wouldn't draw the rest of it.
    static const Pebble pebbles[] = {{8, 11, 3}, {23, 24, 4}, {26, 6, 2}, {5, 26, 2}};
    for (const auto& p : pebbles) {
        const int dx = u - p.x, dy = v - p.y;
        if (dx * dx + dy * dy <= p.r * p.r) {
            // The light comes from the upper left, where dx + dy is smallest. For r = 4 the light
            // part is dx + dy <= -2 and the dark part dx + dy >= 4.
            if (dx + dy <= -p.r / 2) return m.fillLight;
            if (dx + dy >= p.r) return m.fillDark;
            // If a look has one colour for both fill and highlight, the middle takes the dark tone
            // so the pebble still stands out from the ground.
            return m.fillLight == m.fill ? m.fillDark : m.fill;
        }
        if (dx * dx + (dy - 1) * (dy - 1) <= p.r * p.r && dy > 0) return m.fillDark;  // pebble shadow
    }
    // The specks come from a hash of the position instead of a random stream, so painting order
    // can't move them. Of 64 possible values one gives a dark speck and one a light one.
    const uint32_t h = hash32(u, v, 77);
    if ((h & 63) == 0) return m.fillDark;
    if ((h & 63) == 1) return m.fillLight;
    return m.fill;
}

// Which sides of a piece are open to the air. An open side gets an outline and an open top also
// the surface cap, while a closed side runs its texture right up to the tile border to meet the
// neighbour.
struct Edges {
    bool top, left, right, bottom;
};

// Colours one pixel by testing from the outside in: rounded corners, outline, surface cap, side
// shading, then plain texture. The first match wins, so the order of the tests decides which layer
// lies on top.
int groundPixel(const Material& m, const Edges& e, int u, int v) {
    // Rounded outer corners.
    const int r = 6;
    // sx and sy mirror the test, so one formula serves the four corners. At the top left, pixel
    // (1, 1) has du = dv = 5 and a distance of 6.4, which is outside; (2, 2) has 4.9, on the
    // outline; (3, 3) has 3.5 and is left to the later tests.
    auto corner = [&](bool a, bool b, int cx, int cy, int sx, int sy) -> int {
        // Returns -2 when outside (transparent), -3 on outline, -1 when not near this corner.
        if (!a || !b) return -1;
        const int du = (u - cx) * sx, dv = (v - cy) * sy;  // >0 towards the corner
        if (du <= 0 || dv <= 0) return -1;
        const float d = std::hypot(static_cast<float>(du) - 0.5f, static_cast<float>(dv) - 0.5f);
        if (d > r) return -2;
        if (d > r - 2.2f) return -3;
        return -1;
    };
    const int cs[4] = {corner(e.top, e.left, r, r, -1, -1), corner(e.top, e.right, T - 1 - r, r, 1, -1),
                       corner(e.bottom, e.left, r, T - 1 - r, -1, 1), corner(e.bottom, e.right, T - 1 - r, T - 1 - r, 1, 1)};
    // Must run before the straight outlines, which would otherwise fill the cut corners in again.
    for (int c : cs) {
        if (c == -2) return kClear;
        if (c == -3) return m.outline;
    }
    const int ol = m.outline;
    if (e.left && u < 2) return ol;
    if (e.right && u > T - 3) return ol;
    if (e.bottom && v > T - 3) return ol;
    if (e.top && v < 2) return ol;
    if (e.top) {
        // A castle's coping is cut straight; grass, sand and snow lie in soft waves.
        int depth = m.bricks ? 8 : capDepth(u);
        // The cap hangs a little further down over the side edges.
        if (e.left && u < 6) depth += 6 - u;
        // At u = 29, the last column inside the outline, the cap is 4 px deeper.
        if (e.right && u > T - 7) depth += u - (T - 7);
        if (v < 4) return m.capLight;
        // With depth 12, as at u = 7 of a grass top, the outline takes rows 0 and 1, the light
        // band 2 and 3, the cap 4 to 13, the dark band 14 and 15 and a thin line row 16. Roughly
        // one cap pixel in 16 is lightened, except on bricks.
        if (v < 2 + depth) return !m.bricks && (hash32(u, v, 3) & 15) == 0 ? m.capLight : m.cap;
        if (v < 4 + depth) return m.capDark;
        if (!m.puffy && v < 5 + depth) return m.outline;
    }
    // The outline has already taken the outer 2 px, so these tint the next two: columns 2 and 3,
    // columns 28 and 29, and rows 28 and 29.
    if (e.left && u < 4) return m.fillLight;
    if (e.right && u > T - 5) return m.fillDark;
    if (e.bottom && v > T - 5) return m.fillDark;
    return fillTexture(m, u, v);
}

// Paints the 32 scenery pieces of one look, starting at id base. Each piece is a function of the
// pixel position and reads nothing from other tiles, so the blocks may change places as long as
// their offsets stay.
void paintLook(Canvas& cv, const Material& m, int base) {
    // The flags are top, left, right, bottom, one entry per name in kPieces: entry 3 is
    // column_top, open on three sides, and entry 5 is plain fill.
    const Edges ground[12] = {{1, 1, 0, 0}, {1, 0, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 0},
                              {0, 0, 1, 0}, {0, 1, 1, 0}, {0, 1, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 1}};
    for (int i = 0; i < 12; ++i) tile(cv, base + i, [&](int u, int v) { return groundPixel(m, ground[i], u, v); });

    // Inner corners: fill with the end of a neighbour's surface tucked into one corner.
    for (int side = 0; side < 2; ++side) {
        tile(cv, base + 12 + side, [&, side](int u, int v) {
            const int uu = side == 0 ? u : T - 1 - u;  // distance from the open corner's side
            if (uu < 2 && v < 2) return m.outline;
            // Subtracting uu thins the cap towards the inside of the tile: it is 9 at uu = 0, 7 at
            // uu = 5 and 3 at uu = 9, after which the cap stops.
            const int depth = capDepth(u) - uu;
            if (uu < 10 && v < 2 + depth) return v < 4 ? m.capLight : m.cap;
            if (uu < 10 && v < 4 + depth) return m.capDark;
            if (!m.puffy && uu < 10 && v < 5 + depth) return m.outline;
            if (uu < 2) return m.outline;
            return fillTexture(m, u, v);
        });
    }
    // Slopes: the surface runs along the diagonal, ground beneath, air above.
    for (int side = 0; side < 2; ++side) {
        tile(cv, base + 14 + side, [&, side](int u, int v) {
            const int uu = side == 0 ? u : T - 1 - u;
            // For slope_up the surface climbs one pixel per column, from row 31 at u = 0 to row 0
            // at u = 31; slope_down mirrors it through uu. At u = 10 it is row 21, so the outline
            // takes rows 21 and 22, the light band 23 and 24, and the cap starts at 25.
            const int surface = T - 1 - uu;  // v of the surface line at this column
            const int d = v - surface;
            if (d < 0) return kClear;
            if (d < 2) return m.outline;
            if (d < 4) return m.capLight;
            if (d < 11) return m.cap;
            if (d < 13) return m.capDark;
            if (!m.puffy && d < 14) return m.outline;
            return fillTexture(m, u, v);
        });
    }
    // Floating platforms: a 16 px slab in the upper half of the tile.
    const Edges plat[4] = {{1, 1, 0, 1}, {1, 0, 0, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        tile(cv, base + 16 + i, [&, i](int u, int v) {
            if (v >= 18) return kClear;
            // Map the slab onto a full tile's edges, squeezing its height.
            const int vv = v < 12 ? v : T - (18 - v);
            const int c = groundPixel(m, plat[i], u, vv);
            return c;
        });
    }
    // Two-tile bush and a small one.
    auto bushPixel = [&](float x, float y, float cx, float cy, float rr) -> int {
        const float d = std::hypot(x - cx, y - cy);
        if (d > rr) return kSkip;
        if (d > rr - 2) return m.outline;
        if (y < cy - rr * 0.35f && x < cx) return m.bushLight;
        if (y > cy + rr * 0.35f) return m.bushDark;
        return m.bush;
    };
    for (int side = 0; side < 2; ++side) {
        tile(cv, base + 20 + side, [&, side](int u, int v) {
            // Both halves sample one picture 64 px wide. side moves x by 32, so a puff that
            // crosses x = 32 carries on in the other tile.
            const float x = static_cast<float>(u + side * T) + 0.5f, y = static_cast<float>(v) + 0.5f;
            int c = kClear;
            const float puffs[4][3] = {{14, 22, 10}, {27, 16, 14}, {41, 17, 13}, {52, 23, 10}};
            for (const auto& p : puffs) {
                const int pc = bushPixel(x, y, p[0], p[1], p[2]);
                // A leaf colour may replace an outline, but an outline can't replace a leaf
                // colour. Lines inside overlapping puffs vanish this way, and only the silhouette
                // of the whole bush stays outlined.
                if (pc != kSkip && (c == kClear || pc != m.outline)) c = pc;
            }
            // Cuts the round puffs off below row 29 to give the bush a flat foot.
            if (v > 29) return kClear;
            return c;
        });
    }
    tile(cv, base + 22, [&](int u, int v) {
        const float x = static_cast<float>(u) + 0.5f, y = static_cast<float>(v) + 0.5f;
        int c = kClear;
        const float puffs[3][3] = {{10, 23, 7}, {17, 19, 9}, {24, 23, 7}};
        for (const auto& p : puffs) {
            const int pc = bushPixel(x, y, p[0], p[1], p[2]);
            if (pc != kSkip && (c == kClear || pc != m.outline)) c = pc;
        }
        return v > 29 ? kClear : c;
    });
    // Fence: posts at the tile edges of the run, two rails.
    for (int i = 0; i < 3; ++i) {
        tile(cv, base + 23 + i, [&, i](int u, int v) {
            auto post = [&](int cx) -> int {
                // A post is 7 px wide, from cx - 3 to cx + 3. kSkip tells the caller to try the
                // rails next, so a post hides the rails behind it.
                if (u < cx - 3 || u > cx + 3 || v < 8 || v > 31) return kSkip;
                // The two extra outline pixels in row 9 round off the top of the post.
                if (u == cx - 3 || u == cx + 3 || v == 8 || (v == 9 && (u == cx - 2 || u == cx + 2))) return m.outline;
                return u < cx ? m.woodLight : (u > cx + 1 ? m.woodDark : m.wood);
            };
            const bool left = i == 0, right = i == 2;
            int c = kSkip;
            if (left) c = post(5);
            if (right && c == kSkip) c = post(T - 6);
            if (!left && !right && c == kSkip) c = post(16);
            if (c != kSkip) return c;
            // Rails run to the tile border where the fence goes on and end at the post on the
            // outer pieces, so fence_mid can be repeated between the two ends.
            const int from = left ? 8 : 0, to = right ? T - 9 : T - 1;
            if (u >= from && u <= to) {
                // Each rail is 5 px high: around row 13 the outlines are rows 11 and 15, the light
                // row is 12, and rows 13 and 14 are plain wood.
                for (int railY : {13, 22}) {
                    if (v == railY - 2 || v == railY + 2) return m.outline;
                    if (v > railY - 2 && v < railY + 2) return v < railY ? m.woodLight : m.wood;
                }
            }
            return kClear;
        });
    }
    // Flowers.
    for (int k = 0; k < 2; ++k) {
        tile(cv, base + 26 + k, [&, k](int u, int v) {
            const int petals = k == 0 ? m.flowerA : m.flowerB;
            const float stems[3][2] = {{8, 17}, {17, 12}, {25, 19}};
            for (int s = 0; s < 3; ++s) {
                // flower_b leaves out the middle stem and sits 2 px lower, so it differs from
                // flower_a in more than its petals' colour.
                if (k == 1 && s == 1) continue;
                const float sx = stems[s][0], sy = stems[s][1] + static_cast<float>(k) * 2;
                const float x = static_cast<float>(u) + 0.5f, y = static_cast<float>(v) + 0.5f;
                const float d = std::hypot(x - sx, y - sy);
                if (d < 1.8f) return m.flowerCentre;
                if (d < 4.6f) {
                    const float a = std::atan2(y - sy, x - sx);
                    // cos(5a) peaks five times around the circle, so the petal edge swings between
                    // 1.4 and 4.6 px from the centre, and 4.6 is the limit of this block. Pixels
                    // between petals that match nothing here go on to the stem tests.
                    const float petal = std::cos(a * 5);
                    if (d < 3.0f + 1.6f * petal) return petals;
                    if (d < 3.6f + 1.6f * petal) return m.outline;
                }
                if (std::abs(x - sx) < 1.0f && y > sy + 3 && y < 31) return m.bushDark;
                if (y > sy + 8 && y < sy + 11 && x > sx && x < sx + 4 && y < 31) return m.bush;
            }
            return kClear;
        });
    }
    // Sign: a board on a post with an arrow pointing on.
    tile(cv, base + 28, [&](int u, int v) {
        // Tested before the board, so the post stands in front of the board's last two rows, 16
        // and 17.
        if (u >= 14 && u <= 17 && v >= 16 && v <= 31) return (u == 14 || u == 17) ? m.outline : (u == 15 ? m.woodLight : m.wood);
        if (u >= 3 && u <= 28 && v >= 4 && v <= 17) {
            if (u == 3 || u == 28 || v == 4 || v == 17) return m.outline;
            // Arrow.
            const int ax = u - 9, ay = v - 10;
            if ((ax >= 0 && ax <= 8 && ay >= -1 && ay <= 1) || (ax >= 8 && ax <= 13 && std::abs(ay) <= 13 - ax && std::abs(ay) <= 4))
                return m.outline;
            if (v == 5) return m.woodLight;
            if (v == 16) return m.woodDark;
            return m.wood;
        }
        return kClear;
    });
    // Rock.
    tile(cv, base + 29, [&](int u, int v) {
        const float x = static_cast<float>(u) + 0.5f, y = static_cast<float>(v) + 0.5f;
        // An ellipse reaching 13 px sideways and 10 px up from (16, 26). The y > 31 test cuts off
        // its lower part, so the rock rests on a flat base.
        const float d = std::hypot((x - 16) / 13.0f, (y - 26) / 10.0f);
        if (y > 31 || d > 1) return kClear;
        if (d > 0.86f) return m.outline;
        // The weighted sum grows from the upper left to the lower right, so the light and dark
        // areas are divided by slanted lines.
        if (x - 16 + (y - 26) * 0.8f < -6) return m.rockLight;
        if (x - 16 + (y - 26) * 0.8f > 5) return m.rockDark;
        return m.rock;
    });
    // Tuft of grass (or the look's own low plants).
    tile(cv, base + 30, [&](int u, int v) {
        const float x = static_cast<float>(u) + 0.5f, y = static_cast<float>(v) + 0.5f;
        const float blades[5][2] = {{8, 20}, {12, 16}, {16, 12}, {20, 16}, {24, 21}};
        for (int b = 0; b < 5; ++b) {
            const float bx = blades[b][0], top = blades[b][1];
            if (y < top || y > 31) continue;
            // t is 0 at the ground and 1 at the tip. It narrows the blade's half-width from 2.8 to
            // 0.6 px and bends the outer blades away from the middle: the one at 8 leans 2 px to
            // the left at its tip.
            const float t = (31 - y) / (31 - top);
            const float lean = (bx - 16) * 0.25f * t;
            const float half = 2.2f * (1 - t) + 0.6f;
            const float dx = x - (bx + lean);
            // The first blade that matches wins, so an earlier one, its outline included, lies in
            // front of those after it.
            if (std::abs(dx) < half) return b % 2 ? m.capLight : m.cap;
            if (std::abs(dx) < half + 1.2f) return m.outline;
        }
        return kClear;
    });
    // The look's own special decoration.
    tile(cv, base + 31, [&](int u, int v) -> int {
        const float x = static_cast<float>(u) + 0.5f, y = static_cast<float>(v) + 0.5f;
        // The decoration is chosen by the look's name. A name that matches no branch falls through
        // to the star at the end, so a renamed look would lose its own piece and a new one needs a
        // branch here.
        const std::string n = m.name;
        if (n == "grass" || n == "cave") {
            // A mushroom (glowing in caves).
            const float cd = std::hypot((x - 16) / 12.0f, (y - 17) / 9.0f);
            if (y < 18 && cd < 1) {
                if (cd > 0.84f) return m.outline;
                // Distance to the nearest of three spot centres, so a single comparison draws the
                // three spots.
                const float sd = std::min(std::hypot(x - 11, y - 13), std::min(std::hypot(x - 20, y - 12), std::hypot(x - 16, y - 16)));
                if (sd < 2.2f) return m.extra2;
                return y < 12 && x < 14 ? m.extra3 : m.extra1;
            }
            if (y >= 17 && y < 19 && x > 5 && x < 27) return m.outline;
            if (x > 12 && x < 20 && y >= 19 && y < 31) return (x < 13.5f || x > 18.5f || y > 29.5f) ? m.outline : C("cream");
            return kClear;
        }
        if (n == "desert") {
            // Little barrel cactus with a flower.
            const float d = std::hypot((x - 16) / 8.0f, (y - 23) / 8.0f);
            if (std::hypot(x - 16, y - 14) < 3) return m.flowerB;
            if (d < 1 && y < 31) {
                if (d > 0.8f) return m.outline;
                // x is a pixel's centre, so the cast gives the column number back; a column
                // divisible by 4 becomes a rib.
                if (static_cast<int>(x) % 4 == 0) return m.extra3;
                return x < 15 ? m.extra2 : m.extra1;
            }
            return kClear;
        }
        if (n == "snow") {
            // A tiny snowman.
            const float b = std::hypot(x - 16, y - 24), h = std::hypot(x - 16, y - 13);
            if (b < 7.5f && y < 31) return b > 6.2f ? m.outline : (x < 14 ? m.extra1 : m.extra2);
            if (h < 5.5f) {
                if (h > 4.3f) return m.outline;
                if (std::abs(y - 12) < 1 && (std::abs(x - 14) < 0.8f || std::abs(x - 18) < 0.8f)) return m.outline;
                return m.extra1;
            }
            if (y > 13 && y < 15 && x > 17 && x < 24) return m.extra3;
            return kClear;
        }
        if (n == "lava" || n == "castle") {
            // A torch on a bracket.
            if (x > 13 && x < 19 && y > 18 && y < 31) return (x < 14.2f || x > 17.8f) ? m.outline : C("stone_dark");
            if (y > 16 && y <= 18.5f && x > 10 && x < 22) return m.outline;
            const float fd = std::hypot((x - 16) / 6.0f, (y - 11) / 7.5f);
            // The flame is three nested ellipses: cream up to 0.45 of the radius, extra2 up to
            // 0.75 and extra1 at the rim.
            if (fd < 1 && y < 17) return fd < 0.45f ? C("cream") : fd < 0.75f ? m.extra2 : m.extra1;
            return kClear;
        }
        if (n == "water") {
            // A shell.
            const float d = std::hypot((x - 16) / 10.0f, (y - 24) / 7.0f);
            if (d < 1 && y < 29) {
                if (d > 0.82f) return m.outline;
                const float a = std::atan2(y - 29, x - 16);
                // Pixels here lie above the hinge at (16, 29), so a is between -pi and 0 and the
                // sum can't be negative. Multiplied by 6 it spans 0 to about 18.8, which makes 19
                // narrow wedges in alternating colours.
                return static_cast<int>((a + kPi) * 6) % 2 ? m.extra1 : m.extra2;
            }
            if (y >= 27 && y < 31 && x > 11 && x < 21) return y > 29.5f ? m.outline : m.extra3;
            return kClear;
        }
        // Clouds: a small golden star on a puff.
        const float pd = std::hypot((x - 16) / 13.0f, (y - 25) / 6.0f);
        if (pd < 1 && y < 31) return pd > 0.8f ? m.rockDark : m.fill;
        const float a = std::atan2(y - 12, x - 16), rr = std::hypot(x - 16, y - 12);
        // The absolute cosine of 2.5a repeats every 72 degrees, which gives five points, and the
        // third power sharpens them. The edge is 4 px from the centre between the points and 7.5
        // px at them.
        const float edge = 4.0f + 3.5f * std::pow(std::abs(std::cos(a * 2.5f + kPi / 4)), 3.0f);
        if (rr < edge) return rr > edge - 1.5f ? C("outline") : m.extra2;
        return kClear;
    });
}

// The look's hazard pieces at ids base.. in kHazardNames order: spikes standing on the
// ground, hanging from a ceiling, and fixed to a wall on their left or right.
void paintHazards(Canvas& cv, const Material& m, int base) {
    for (int p = 0; p < kHazardPieces; ++p) {
        tile(cv, base + p, [&, p](int u, int v) {
            switch (p) {
                // The second argument runs along the surface that holds the spikes and the third
                // is the distance from it, so one picture serves four directions. At v = 31 the
                // standing piece passes 0 and the hanging one 31. The flag is true where the
                // distance counts against the pixel axis.
                case 0: return hazardPixel(m.name, u, T - 1 - v, true);
                case 1: return hazardPixel(m.name, u, v, false);
                case 2: return hazardPixel(m.name, v, u, false);
                default: return hazardPixel(m.name, v, T - 1 - u, true);
            }
        });
    }
}

}  // namespace

// Paints the whole tileset, then writes the PNG, the JSON atlas, the Tiled tileset and the
// Markdown list, in that order. If one of the first three fails, it sets error and returns at
// once, leaving the files already written in place.
bool makeTiles(const std::string& assets, std::string& error) {
    const auto mats = materials();
    // Ids and image size are computed from kLooks, so a surplus entry would paint its scenery over
    // the hazard rows.
    if (mats.size() != kLooks) {
        error = "the tileset has room for " + std::to_string(kLooks) + " looks";
        return false;
    }
    Canvas cv(16 * T, kRowsOfTiles * T, 1);
    for (size_t i = 0; i < mats.size(); ++i) paintLook(cv, mats[i], static_cast<int>(i) * 32);
    for (size_t i = 0; i < mats.size(); ++i) paintHazards(cv, mats[i], kSceneryTiles + static_cast<int>(i) * kHazardPieces);
    const Image img = cv.toImage();
    const std::string dir = assets + "/maps";
    if (!savePng(img, dir + "/tiles.png", error)) return false;

    // Atlas: every tile by name, so tiles can also be shown as sprites.
    nlohmann::ordered_json atlas;
    atlas["image"] = "tiles.png";
    atlas["pixelsPerUnit"] = 32;
    // ordered_json keeps the order of insertion, so the frames come out by id and not sorted by
    // name.
    nlohmann::ordered_json frames = nlohmann::ordered_json::object();
    std::string tsxTiles, table;
    for (size_t look = 0; look < mats.size(); ++look) {
        table += "\n## " + std::string(mats[look].name) + " (ids " + std::to_string(look * 32) + "–" + std::to_string(look * 32 + 31) + ")\n\n";
        table += "| id | name | id | name |\n|---|---|---|---|\n";
        for (int p = 0; p < 32; ++p) {
            // Must match the base given to paintLook. Look 2, piece 5 is id 69, which lands at x =
            // 160, y = 128.
            const int id = static_cast<int>(look) * 32 + p;
            const std::string name = std::string(mats[look].name) + "_" + kPieces[p];
            frames[name] = {{"x", (id % 16) * T}, {"y", (id / 16) * T}, {"w", T}, {"h", T}, {"pivotX", 0.5}, {"pivotY", 0.5}};
            tsxTiles += "  <tile id=\"" + std::to_string(id) + "\" type=\"" + kPieces[p] + "\">\n   <properties>\n    <property name=\"name\" value=\"" +
                        name + "\"/>\n   </properties>\n  </tile>\n";
            // Even pieces open a table row and odd ones close it, so the number of pieces per look
            // has to stay even. The hazard loop below relies on the same rule.
            if (p % 2 == 0) table += "| " + std::to_string(id) + " | " + name + " ";
            else table += "| " + std::to_string(id) + " | " + name + " |\n";
        }
    }
    table += "\n## hazards (ids " + std::to_string(kSceneryTiles) + "–" + std::to_string(kTileCount - 1) + ")\n\n";
    table += "| id | name | id | name |\n|---|---|---|---|\n";
    for (size_t look = 0; look < mats.size(); ++look) {
        for (int p = 0; p < kHazardPieces; ++p) {
            // Must match the base given to paintHazards: look 2, hazard 1 is 256 + 8 + 1 = 265, at
            // x = 288, y = 512.
            const int id = kSceneryTiles + static_cast<int>(look) * kHazardPieces + p;
            const std::string name = std::string(mats[look].name) + "_" + kHazardNames[p];
            frames[name] = {{"x", (id % 16) * T}, {"y", (id / 16) * T}, {"w", T}, {"h", T}, {"pivotX", 0.5}, {"pivotY", 0.5}};
            tsxTiles += "  <tile id=\"" + std::to_string(id) + "\" type=\"" + kHazardNames[p] +
                        "\">\n   <properties>\n    <property name=\"name\" value=\"" + name + "\"/>\n   </properties>\n  </tile>\n";
            if (p % 2 == 0) table += "| " + std::to_string(id) + " | " + name + " ";
            else table += "| " + std::to_string(id) + " | " + name + " |\n";
        }
    }
    atlas["frames"] = frames;
    {
        std::ofstream out(dir + "/tiles.json");
        out << atlas.dump(1) << "\n";
        // A file that couldn't be opened ends up here too, since the stream stays in its failed
        // state through the writes.
        if (!out) {
            error = "cannot write " + dir + "/tiles.json";
            return false;
        }
    }
    {
        std::ofstream out(dir + "/tiles.tsx");
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            << "<tileset version=\"1.10\" tiledversion=\"1.10.2\" name=\"tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"" << kTileCount
            << "\" columns=\"16\">\n"
            << " <image source=\"tiles.png\" width=\"" << img.w << "\" height=\"" << img.h << "\"/>\n"
            << tsxTiles << "</tileset>\n";
        if (!out) {
            error = "cannot write " + dir + "/tiles.tsx";
            return false;
        }
    }
    {
        std::ofstream out(dir + "/TILES.md");
        // The tile count and image height are filled in from the code, but the width of 512, the
        // id formulas with 32 and 256 and the lists of pieces are plain text. They have to be
        // edited by hand whenever the layout or a look's decoration changes.
        out << "# Scenery tiles\n\n"
               "`tiles.tsx` (image `tiles.png`, 512×" << img.h << ") holds " << kTileCount << " tiles of 32×32 px in 16 columns, painted by\n"
               "`tools/paintgen` (`ninja -C build scenery`). Ids are the tileset's local ids (a map's gid is\n"
               "`firstgid + id`). Every look fills two rows with the same 32 pieces in the same order, so a piece of\n"
               "look L has id `32·L + piece`; the hazard pieces follow in two more rows, four per look, so hazard\n"
               "piece P of look L has id `256 + 4·L + P`. Each tile also carries its name as the Tiled property\n"
               "`name` and its piece as its type, and `tiles.json` lists them as sprite frames.\n\n"
               "Pieces, in order: the ground block's corners and edges (`top_left` … `bottom_right`), a one-tile-wide\n"
               "column (`column_top`, `column`, `column_bottom`), inner corners (`inner_left`, `inner_right`: fill\n"
               "with a neighbour's surface ending in the top corner, for where a wall meets lower ground), slope\n"
               "looks (`slope_up` rises to the right, `slope_down` falls; put `fill` beneath them), floating\n"
               "platform slabs (upper 18 px of the tile), a two-tile bush (`bush_left` + `bush_right`),\n"
               "`bush_small`, a fence run (`fence_left`, `fence_mid`…, `fence_right`), two flowers, a sign, a rock, a\n"
               "tuft and one special piece per look (grass: mushroom; desert: barrel cactus; snow: snowman; lava and\n"
               "castle: torch; cave: glowing mushroom; water: shell; clouds: star on a puff).\n\n"
               "Hazard pieces, in order: `spikes` (standing on the ground: the base sits on the tile's bottom edge,\n"
               "the points stop short of its top edge), `spikes_hanging` (the same hanging from a ceiling, pointing down),\n"
               "`spikes_right` (fixed to a wall on the tile's left, pointing right) and `spikes_left` (fixed to a wall\n"
               "on its right). Three points a tile, spaced so a run of tiles reads as one even row. They draw a trap\n"
               "(the `trap` object layer); levelgen puts them on every trap cell, on its `hazards` tile layer in front\n"
               "of the terrain, facing away from what holds them. Per look: grass: steel spikes on a\n"
               "nailed plank; desert: bleached horns on sandstone; snow: ice spikes in a snow bank; lava: obsidian\n"
               "spikes with glowing cores and tips; castle: iron spears in a riveted rail; cave: crystal shards in\n"
               "rubble; water: a sea urchin; clouds: lightning thorns out of a thundercloud.\n\n"
               "Looks: grass (world 1), desert (world 2), snow (world 3), lava (world 4), castle, cave\n"
               "(underground bonus), water (under-water bonus), clouds (clouds bonus). Tiles are scenery only; what\n"
               "the player stands on comes from the map's object layers.\n"
            << table;
    }
    std::printf("painted tiles\n");
    return true;
}

}  // namespace paint
