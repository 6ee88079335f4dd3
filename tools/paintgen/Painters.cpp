/*
 * Draws the parts of a landscape, from sky bands and ridges to plants, masonry and ground,
 * straight onto a Canvas. Two techniques are used: a function that picks a colour for each sample
 * from its position, or signed distance shapes filled one after another. Later fills overwrite
 * earlier ones, so back-to-front order inside a painter matters, and kSkip leaves what is already
 * there. Nothing is kept between calls: irregular detail comes from seeds, so equal arguments
 * repeat the same marks. The shared palette must be set before flowerDots, banner and groundStrip,
 * which look colours up by name.
 */
#include "Painters.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {
constexpr float kPi = 3.14159265f;
}

// Stops must be in ascending y order and there must be at least one, because stops[band] is read
// unconditionally. Samples above the first stop still take its colour.
void sky(Canvas& cv, const std::vector<Stop>& stops, float tw) {
    const float H = static_cast<float>(cv.height());
    cv.paintAll([&](float x, float y) {
        const float fy = y;
        size_t band = 0;
        // The last stop that starts at or above the sample wins, which is why the order of the
        // list matters.
        for (size_t i = 0; i < stops.size(); ++i)
            if (fy >= stops[i].y * H) band = i;
        int c = stops[band].c;
        // Dither into the next band just above its border and out of the previous below.
        if (band + 1 < stops.size()) {
            const float b = stops[band + 1].y * H;
            // The share of the next colour climbs from 0 at b - tw to one half at the border. With
            // b = 100 and tw = 18, y = 91 gives 0.25.
            if (fy > b - tw) c = dither(c, stops[band + 1].c, 0.5f * (fy - (b - tw)) / tw, x, y);
        }
        if (band > 0) {
            const float b = stops[band].y * H;
            // Mirror of the step above: the previous colour starts at one half on the border and
            // is gone at b + tw, so the mix has no jump where the band changes.
            if (fy < b + tw) c = dither(c, stops[band - 1].c, 0.5f - 0.5f * (fy - b) / tw, x, y);
        }
        return c;
    });
}

// The width is mapped onto exactly `cells` lattice cells, the same number passed as the noise
// period, so the outline at x = width meets the one at x = 0. Width must not be zero.
float Ridge::at(float x) const {
    float n = fbm1(x / width * static_cast<float>(cells), cells, octaves, seed);
    if (sharp > 0) {
        // Folding the noise around its middle turns a smooth crossing into a crease: 0.5 becomes
        // 1, while 0.25 and 0.75 both become 0.5. The shifted seed keeps this outline independent
        // of the rolling one it is blended with.
        const float ridged = 1.0f - std::abs(2.0f * fbm1(x / width * static_cast<float>(cells), cells, octaves, seed + 7) - 1.0f);
        n = n * (1 - sharp) + ridged * sharp;
    }
    // Canvas y grows downwards, so subtracting raises the ridge; the result lies between base -
    // amp and base.
    return base - amp * n;
}

// Colours are layered by depth below the surface: body, face shade, deep shade, haze, then spots.
// Each later step dithers over the colour chosen so far, so reordering them changes which one
// shows on top.
void ridge(Canvas& cv, const Ridge& r, const RidgeStyle& s) {
    const float W = static_cast<float>(cv.width()), H = static_cast<float>(cv.height());
    cv.paint(0, 0, W, H, [&](float x, float y) {
        const float h = r.at(x);
        if (y < h) return kSkip;
        const float depth = y - h;
        // Lit from the upper left: slopes that fall to the right get a wider rim.
        const float slope = r.at(x + 2) - r.at(x - 2);
        const float rim = static_cast<float>(s.rimPx) * (slope > 0 ? 1.6f : 1.0f);
        if (depth < rim) return s.rim;
        int c = s.body;
        if (s.faces) {
            // Faces falling away to the right are in shade; the split slants down from each
            // peak and valley like a ridge line.
            const float xs = x - depth * 0.45f;
            // The surface is looked up further left the deeper the sample lies, 45 px at a depth
            // of 100, which slants the boundary. The fall across 10 px must exceed 1 px, so nearly
            // level ground stays unshaded.
            if (r.at(xs + 5) > r.at(xs - 5) + 1.0f) c = s.shade;
        }
        // At least 1, so a surface at or below the canvas bottom cannot cause a division by zero.
        const float span = std::max(1.0f, H - h);
        const float t = depth / span;
        // The factor 1.4 completes the shade before the bottom: with shadeFrom 0.5, t = 0.75 gives
        // 0.7 and full shade comes near t = 0.86. A shadeFrom of 1 switches this off, since t
        // stays below 1.
        if (t > s.shadeFrom) c = dither(c, s.shade, std::min(1.0f, (t - s.shadeFrom) / (1 - s.shadeFrom) * 1.4f), x, y);
        // Runs after the shading so that haze covers it too. With the default 60 to 160, a depth
        // of 110 is half haze; fadeEnd must be greater than fadeStart.
        if (s.fadeTo != kSkip && depth > s.fadeStart)
            c = dither(c, s.fadeTo, std::min(1.0f, (depth - s.fadeStart) / (s.fadeEnd - s.fadeStart)), x, y);
        if (s.spots != kSkip) {
            // Sampling y at twice the scale makes the patches about twice as wide as they are
            // tall. The period is held at one cell or more for tiny scales.
            const float n = fbm2(x * s.spotScale, y * s.spotScale * 2.0f, std::max(1, static_cast<int>(W * s.spotScale)), 2,
                                 r.seed + 99);
            // Patches have soft edges: n = 0.74 gives no spots, 0.8 about half, and above roughly
            // 0.87 they are solid. The depth test keeps them off the rim.
            if (n > 0.74f && depth > rim + 4) c = dither(c, s.spots, (n - 0.74f) * 8.0f, x, y);
        }
        // Shadow side of each hump.
        if (slope < -1.5f && depth < rim + 10 && depth >= rim) c = dither(c, s.shade, 0.35f, x, y);
        return c;
    });
}

// Joins a flat ellipse with four to six round puffs into a single shape, so the rim follows the
// common silhouette and not each puff.
void cloud(Canvas& cv, float cx, float cy, float size, int body, int shade, int rim, uint32_t seed) {
    Rng rng(seed);
    Shape s = ellipse(cx, cy, size * 0.9f, size * 0.35f);
    const int puffs = 4 + static_cast<int>(rng.next() % 3);
    for (int i = 0; i < puffs; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(puffs);
        const float px = cx - size * 0.75f + t * size * 1.5f;
        // The sine makes puffs largest in the middle of the row and smaller at its ends; the
        // random factor varies each by up to 15 percent.
        const float pr = size * (0.28f + 0.22f * std::sin(t * kPi)) * rng.range(0.85f, 1.15f);
        s = unite(s, circle(px, cy - pr * 0.35f, pr));
    }
    // Flat-ish bottom.
    s = intersect(s, rect(cx - size * 2, cy - size * 2, size * 4, size * 2 + size * 0.3f));
    // Painted first and 2 px larger; the body then covers all but the outer edge.
    if (rim != kSkip) cv.fill(s, rim, 2.0f);
    cv.fillWith(s, [&](float x, float y, float d) {
        // Runs from 0 slightly above the centre to 1 at the flat bottom. Distances are negative
        // inside, so the next test shades only a band along the lower edge.
        const float below = (y - (cy - size * 0.05f)) / (size * 0.35f);
        if (below > 0.35f && d > -size * 0.12f) return shade;
        if (below > 0.1f) return dither(body, shade, (below - 0.1f) * 1.2f, x, y);
        return body;
    });
}

void sun(Canvas& cv, float cx, float cy, float r, int body, int ring, int halo) {
    if (halo != kSkip) {
        cv.fillWith(circle(cx, cy, r * 1.9f), [&](float x, float y, float d) {
            // At the disc's edge d is -0.9 * r, giving t = 0 and solid halo; at the halo's rim t =
            // 1, where dither always returns kSkip and the background shows.
            const float t = 1.0f + d / (r * 0.9f);  // 0 at the sun's edge region, 1 at the halo rim
            return dither(halo, kSkip, t, x, y);
        });
    }
    // Grown by 12 percent of the radius, so a ring of that width remains once the body is painted
    // over it.
    cv.fill(circle(cx, cy, r), ring, r * 0.12f);
    cv.fillWith(circle(cx, cy, r), [&](float x, float y, float) {
        const float hx = x - (cx - r * 0.3f), hy = y - (cy - r * 0.3f);
        return (hx * hx + hy * hy < r * r * 0.12f) ? ring == body ? body : body : body;
    });
}

void moon(Canvas& cv, float cx, float cy, float r, int body, int crater) {
    cv.fill(circle(cx, cy, r * 1.6f), kSkip);
    // The clamp limits the glow to a quarter of the pixels, so it stays a faint haze. It reaches
    // that level an eighth of r inside its rim.
    cv.fillWith(circle(cx, cy, r * 1.5f), [&](float x, float y, float d) { return dither(kSkip, body, std::clamp(-d / (r * 0.5f), 0.0f, 0.25f), x, y); });
    cv.fill(circle(cx, cy, r), body);
    cv.fill(circle(cx + r * 0.3f, cy - r * 0.2f, r * 0.22f), crater);
    cv.fill(circle(cx - r * 0.35f, cy + r * 0.3f, r * 0.15f), crater);
    cv.fill(circle(cx + r * 0.1f, cy + r * 0.5f, r * 0.1f), crater);
}

// One random number picks the kind of star: above 0.9 a four-pointed one, above 0.6 a 2 px dot,
// otherwise a 1 px dot, with c2 for values up to 0.4. Adding a random draw would move all later
// stars.
void starsDots(Canvas& cv, float yMax, int count, uint32_t seed, int c1, int c2) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const float x = rng.range(0, static_cast<float>(cv.width())), y = rng.range(0, yMax);
        const float s = rng.f();
        if (s > 0.9f) {
            cv.fill(star(x, y, 5, 1.6f, 4, 0), c1);
        } else {
            cv.fill(rect(x, y, s > 0.6f ? 2.0f : 1.0f, s > 0.6f ? 2.0f : 1.0f), s > 0.4f ? c1 : c2);
        }
    }
}

void roundTree(Canvas& cv, float x, float gy, float size, int leaf, int leafLight, int leafDark, int trunk) {
    // The trunk reaches slightly below gy so it sits in the ground, and its top is hidden by the
    // crown painted afterwards.
    cv.fill(rect(x - size * 0.08f, gy - size * 0.9f, size * 0.16f, size * 0.95f), trunk);
    Shape crown = unite(circle(x, gy - size * 1.15f, size * 0.5f),
                        unite(circle(x - size * 0.3f, gy - size * 0.85f, size * 0.36f), circle(x + size * 0.32f, gy - size * 0.88f, size * 0.34f)));
    cv.fill(crown, leafDark, 2);
    cv.fillWith(crown, [&](float px, float py, float d) {
        const float lx = px - (x - size * 0.2f), ly = py - (gy - size * 1.3f);
        if (lx * lx + ly * ly < size * size * 0.06f) return leafLight;
        if (py > gy - size * 0.75f && d > -size * 0.12f) return leafDark;
        return leaf;
    });
}

// Three triangles run from the narrow top to the wide bottom. They overlap, and each lower one is
// painted over the foot of the one above.
void pineTree(Canvas& cv, float x, float gy, float size, int leaf, int leafDark, int snowCap, int trunk) {
    cv.fill(rect(x - size * 0.07f, gy - size * 0.35f, size * 0.14f, size * 0.4f), trunk);
    for (int i = 0; i < 3; ++i) {
        const float top = gy - size * (1.6f - 0.38f * static_cast<float>(i));
        const float bottom = gy - size * (0.85f - 0.25f * static_cast<float>(i));
        const float half = size * (0.32f + 0.12f * static_cast<float>(i));
        Shape tri = polygon({x, top, x + half, bottom, x - half, bottom});
        cv.fillWith(tri, [&](float px, float py, float) {
            if (snowCap != kSkip && py < top + (bottom - top) * 0.3f) return snowCap;
            // Snow fringe on the lowest 3 px of a tier: 3.5 px on, 3.5 px off, mirrored about the
            // trunk.
            if (snowCap != kSkip && py > bottom - 3 && std::fmod(std::abs(px - x), 7.0f) < 3.5f) return snowCap;
            return px > x ? leafDark : leaf;
        });
    }
}

void cactus(Canvas& cv, float x, float gy, float size, int body, int light, int dark, uint32_t seed) {
    Rng rng(seed);
    // This is the capsule radius, so the trunk is twice as wide.
    const float w = size * 0.22f;
    auto arm = [&](Shape s) {
        cv.fill(s, dark, 2);
        cv.fillWith(s, [&](float px, float, float d) { return d > -w * 0.3f && px > x ? dark : (px < x - w * 0.15f ? light : body); });
    };
    Shape trunk = capsule(x, gy, x, gy - size, w);
    const float ay = gy - size * rng.range(0.45f, 0.6f);
    Shape left = unite(capsule(x - w, ay, x - w * 2.6f, ay, w * 0.7f), capsule(x - w * 2.6f, ay, x - w * 2.6f, ay - size * 0.3f, w * 0.7f));
    const float by = gy - size * rng.range(0.3f, 0.45f);
    Shape right = unite(capsule(x + w, by, x + w * 2.4f, by, w * 0.7f), capsule(x + w * 2.4f, by, x + w * 2.4f, by - size * 0.25f, w * 0.7f));
    // Trunk and arms are merged before filling, so the dark edge follows the outer contour and
    // does not cut across the joints.
    Shape all = unite(trunk, unite(left, right));
    cv.fill(all, dark, 2);
    cv.fillWith(all, [&](float px, float, float d) {
        if (d > -w * 0.25f) return dark;
        const float ribs = std::fmod(std::abs(px - x) + 100.0f, w * 0.55f);
        return ribs < 1.2f ? dark : (px < x - w * 0.1f ? light : body);
    });
    (void)arm;
}

void bush(Canvas& cv, float x, float gy, float size, int body, int light, int dark) {
    Shape s = unite(circle(x, gy - size * 0.45f, size * 0.5f),
                    unite(circle(x - size * 0.55f, gy - size * 0.25f, size * 0.35f), circle(x + size * 0.55f, gy - size * 0.28f, size * 0.37f)));
    // Cuts the circles off at gy, which gives the bush a flat foot on the ground.
    s = intersect(s, rect(x - size * 2, gy - size * 2, size * 4, size * 2));
    cv.fill(s, dark, 2);
    cv.fillWith(s, [&](float px, float py, float d) {
        if (py < gy - size * 0.65f && px < x) return light;
        if (d > -size * 0.12f && py > gy - size * 0.3f) return dark;
        return body;
    });
}

// Pass the same Ridge that was painted, so the flowers follow its surface from 4 px down to
// `depth`. The colour list must not be empty, as its size is used as a divisor.
void flowerDots(Canvas& cv, const Ridge& r, int count, float depth, uint32_t seed, std::vector<int> colours) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const float x = rng.range(0, static_cast<float>(cv.width()));
        const float y = r.at(x) + rng.range(4, depth);
        const int c = colours[rng.next() % colours.size()];
        cv.fill(rect(x - 1, y - 1, 3, 3), c);
        cv.fill(rect(x, y, 1, 1), C("cream"));
    }
}

void rock(Canvas& cv, float x, float gy, float size, int body, int light, int dark) {
    Shape s = polygon({x - size, gy, x - size * 0.8f, gy - size * 0.5f, x - size * 0.2f, gy - size * 0.8f,
                       x + size * 0.5f, gy - size * 0.65f, x + size, gy});
    cv.fill(s, dark, 2);
    cv.fillWith(s, [&](float px, float py, float) {
        // Tested before the dark side; the two regions do not overlap, and the rest keeps the body
        // colour.
        if (py < gy - size * 0.5f && px < x + size * 0.1f) return light;
        if (px > x + size * 0.3f) return dark;
        return body;
    });
}

void stalactite(Canvas& cv, float x, float topY, float len, float w, int body, int light, bool up) {
    // With `up` set the shape stands on topY and points upwards; otherwise it hangs from there.
    // The tip keeps a tenth of the width so it ends blunt.
    const float tip = up ? topY - len : topY + len;
    Shape s = polygon({x - w, topY, x + w, topY, x + w * 0.1f, tip, x - w * 0.1f, tip});
    cv.fillWith(s, [&](float px, float, float) { return px < x - w * 0.25f ? light : body; });
}

void crystal(Canvas& cv, float x, float by, float size, float tilt, int body, int light, int dark) {
    const float s = std::sin(tilt), c = std::cos(tilt);
    // Turns a point from the crystal's own axes, v negative towards the tip, around its base (x,
    // by). The tip lands at (x + size * s, by - size * c), so a positive tilt in radians leans
    // right.
    auto P = [&](float u, float v) { return std::pair<float, float>{x + u * c - v * s, by + u * s + v * c}; };
    auto [ax, ay] = P(-size * 0.22f, 0);
    auto [bx, by2] = P(-size * 0.22f, -size * 0.75f);
    auto [tx, ty] = P(0, -size);
    auto [cx2, cy2] = P(size * 0.22f, -size * 0.75f);
    auto [dx, dy] = P(size * 0.22f, 0);
    auto [mx, my] = P(0, 0);
    Shape all = polygon({ax, ay, bx, by2, tx, ty, cx2, cy2, dx, dy});
    cv.fill(all, dark, 2);
    cv.fill(all, body);
    // Covers the half left of the axis, from the middle of the base to the tip, as the lit facet.
    cv.fill(polygon({ax, ay, bx, by2, tx, ty, mx, my}), light);
}

// Chains 14 capsules along a sine curve; the seed only shifts its phase. The first links the root
// to the curve, and the radius tapers from 4.75 to 1.5 px.
void seaweed(Canvas& cv, float x, float by, float len, int body, int dark, uint32_t seed) {
    const int segs = 14;
    float px = x, py = by;
    for (int i = 0; i < segs; ++i) {
        const float t = static_cast<float>(i + 1) / segs;
        const float nx = x + std::sin(t * 6.0f + static_cast<float>(seed)) * len * 0.08f;
        const float ny = by - t * len;
        const float w = 5.0f * (1.0f - t * 0.7f);
        cv.fill(capsule(px, py, nx, ny, w), dark, 1.5f);
        cv.fill(capsule(px, py, nx, ny, w), body);
        px = nx;
        py = ny;
    }
}

void coral(Canvas& cv, float x, float by, float size, int body, int dark, uint32_t seed) {
    Rng rng(seed);
    // A lambda cannot name itself, so it receives itself as `self`. The left subtree is finished
    // before the right one draws from rng, so swapping the calls changes the coral.
    auto branch = [&](auto&& self, float ax, float ay, float ang, float len, float w, int depth) -> void {
        const float bx = ax + std::cos(ang) * len, byy = ay + std::sin(ang) * len;
        cv.fill(capsule(ax, ay, bx, byy, w), dark, 1.5f);
        cv.fill(capsule(ax, ay, bx, byy, w), body);
        if (depth == 0) return;
        self(self, bx, byy, ang - rng.range(0.3f, 0.6f), len * 0.7f, w * 0.75f, depth - 1);
        self(self, bx, byy, ang + rng.range(0.3f, 0.6f), len * 0.7f, w * 0.75f, depth - 1);
    };
    // Depth 2 gives 1 + 2 + 4 = 7 branches. The start angle points up because y grows downwards;
    // for size 100 the lengths are 40, 28 and 19.6.
    branch(branch, x, by, -kPi / 2, size * 0.4f, size * 0.08f, 2);
}

void bubble(Canvas& cv, float x, float y, float r, int ring, int shine) {
    // Only a ring is filled, at least 1 px thick, so the background shows through the bubble.
    cv.fill(subtract(circle(x, y, r), circle(x, y, r - std::max(1.0f, r * 0.2f))), ring);
    cv.fill(circle(x - r * 0.35f, y - r * 0.35f, std::max(1.0f, r * 0.22f)), shine);
}

void lightShaft(Canvas& cv, float x, float w, float slant, int c, float density) {
    const float H = static_cast<float>(cv.height());
    // Slant is the sideways shift per pixel of height: 0.3 on a 720 px canvas moves the foot 216
    // px to the right.
    Shape s = polygon({x, 0, x + w, 0, x + w + slant * H, H, x + slant * H, H});
    cv.fillWith(s, [&](float px, float py, float d) {
        // Two fades multiplied: one softens the sides over 0.3 * w, the other drops from 1 at the
        // top to 0.2 at the bottom. A density of 0.5 thus ends near 0.1.
        const float fade = std::min(1.0f, -d / (w * 0.3f)) * (1.0f - py / H * 0.8f);
        return dither(kSkip, c, density * fade, px, py);
    });
}

void brickWall(Canvas& cv, float x0, float y0, float x1, float y1, int body, int mortar, int light, int dark, float bw,
               float bh, uint32_t seed) {
    cv.paint(x0, y0, x1, y1, [&](float x, float y) {
        const int row = static_cast<int>(std::floor((y - y0) / bh));
        const float off = (row % 2) ? bw * 0.5f : 0;
        // Position inside the brick; the added 100 widths keep the fmod operand positive. With bw
        // = 40, a point 30 px in on row 1 is shifted by 20 and gets u = 10 in column 1.
        const float u = std::fmod(x - x0 + off + bw * 100, bw), v = std::fmod(y - y0, bh);
        if (v < 1.5f || u < 1.5f) return mortar;
        const int col = static_cast<int>(std::floor((x - x0 + off) / bw));
        // Hashed by brick and not by sample, so a whole brick shares one variation: about half get
        // a light top edge and a fifth a darker, dithered face.
        const float n = hashf(col, row, seed);
        if (v < 3.5f && u < bw - 2) return n > 0.5f ? light : body;
        if (v > bh - 3.0f || u > bw - 3.0f) return dark;
        return n > 0.8f ? dither(body, dark, 0.5f, x, y) : body;
    });
}

void castleTower(Canvas& cv, float x, float gy, float w, float h, int body, int dark, int window, int roof) {
    const float top = gy - h;
    cv.fill(rect(x - w / 2, top, w, h), body);
    cv.fill(rect(x + w * 0.2f, top, w * 0.3f, h), dark);
    // Battlements.
    const int teeth = 4;
    for (int i = 0; i < teeth; ++i) {
        // Four teeth and three gaps of equal width fill the tower: for w = 70 they are 10 px each.
        // The extra pixel of height below overlaps the wall.
        const float tw = w / (teeth * 2 - 1);
        cv.fill(rect(x - w / 2 + tw * 2 * static_cast<float>(i), top - tw, tw, tw + 1), i == teeth - 1 ? dark : body);
    }
    if (roof != kSkip) cv.fill(polygon({x - w * 0.62f, top - w * 0.35f, x + w * 0.62f, top - w * 0.35f, x, top - w * 1.5f}), roof);
    cv.fill(roundRect(x - w * 0.12f, top + h * 0.2f, w * 0.24f, h * 0.16f, w * 0.12f), window);
    cv.fill(roundRect(x - w * 0.12f, top + h * 0.5f, w * 0.24f, h * 0.16f, w * 0.12f), window);
}

void torch(Canvas& cv, float x, float y, float size, int metal, int f1, int f2, int f3) {
    // The glow goes first so holder and flame cover it; the clamp keeps it to at most 30 percent
    // of the pixels.
    cv.fillWith(circle(x, y - size * 0.9f, size * 1.4f),
                [&](float px, float py, float d) { return dither(kSkip, f1, std::clamp(-d / size * 0.35f, 0.0f, 0.3f), px, py); });
    cv.fill(polygon({x - size * 0.3f, y - size * 0.5f, x + size * 0.3f, y - size * 0.5f, x + size * 0.12f, y + size * 0.5f,
                     x - size * 0.12f, y + size * 0.5f}),
            metal);
    Shape flame = unite(circle(x, y - size * 0.75f, size * 0.32f),
                        polygon({x - size * 0.3f, y - size * 0.7f, x + size * 0.3f, y - size * 0.7f, x + size * 0.05f, y - size * 1.5f}));
    // The flame colours are nested, largest first, so each smaller circle stays visible.
    cv.fill(flame, f1);
    cv.fill(circle(x, y - size * 0.72f, size * 0.2f), f2);
    cv.fill(circle(x, y - size * 0.68f, size * 0.1f), f3);
}

void banner(Canvas& cv, float x, float y, float w, float h, int cloth, int dark, int emblem) {
    cv.fill(rect(x - w * 0.6f, y - 3, w * 1.2f, 5), C("gold"));
    // The middle point of the lower edge is 0.35 * w above the corners, which cuts a swallowtail
    // notch.
    Shape s = polygon({x - w / 2, y, x + w / 2, y, x + w / 2, y + h, x, y + h - w * 0.35f, x - w / 2, y + h});
    cv.fillWith(s, [&](float px, float, float) { return px > x + w * 0.25f ? dark : cloth; });
    cv.fill(star(x, y + h * 0.4f, w * 0.28f, w * 0.12f, 5, 0), emblem);
}

// Paints an outlined, scalloped surface layer over speckled soil with stones. The grass and dirt
// names are looked up for every look before the switch replaces them, so the palette must hold
// them too.
void groundStrip(Canvas& cv, float topY, Look look, uint32_t seed) {
    int top = C("grass"), topLight = C("grass_light"), topDark = C("grass_dark");
    int fill = C("dirt"), fillLight = C("dirt_light"), fillDark = C("dirt_dark");
    switch (look) {
        case Look::Desert: top = C("sand"); topLight = C("cream"); topDark = C("dirt_light");
            fill = C("dirt_light"); fillLight = C("sand"); fillDark = C("dirt"); break;
        case Look::Snow: top = C("snow"); topLight = C("white"); topDark = C("sky_light");
            fill = C("stone"); fillLight = C("stone_light"); fillDark = C("stone_dark"); break;
        case Look::Lava: top = C("purple"); topLight = C("pink"); topDark = C("purple_dark");
            fill = C("ink"); fillLight = C("purple_dark"); fillDark = C("outline"); break;
        case Look::Castle: top = C("stone_light"); topLight = C("white"); topDark = C("stone");
            fill = C("castle"); fillLight = C("stone"); fillDark = C("castle_dark"); break;
        case Look::Cave: top = C("stone"); topLight = C("stone_light"); topDark = C("stone_dark");
            fill = C("stone_dark"); fillLight = C("stone"); fillDark = C("castle_dark"); break;
        case Look::Water: top = C("sand"); topLight = C("cream"); topDark = C("dirt_light");
            fill = C("dirt_light"); fillLight = C("sand"); fillDark = C("dirt"); break;
        case Look::Clouds: top = C("white"); topLight = C("white"); topDark = C("sky_light");
            fill = C("snow"); fillLight = C("white"); fillDark = C("sky_light"); break;
        default: break;
    }
    const int outline = C("outline");
    const float W = static_cast<float>(cv.width()), H = static_cast<float>(cv.height());
    const float scallop = 16;
    // Starts 4 px early because the wave can lift the surface by 3 px.
    cv.paint(0, topY - 4, W, H, [&](float x, float y) {
        // Three whole waves fit the width, so the left and right ends meet at the same height; the
        // seed shifts the phase.
        const float wave = 3.0f * std::sin(x / W * 2 * kPi * 3 + static_cast<float>(seed));
        const float t = topY + wave;
        if (y < t) return kSkip;
        const float d = y - t;
        if (d < 3) return outline;
        if (d < 6) return topLight;
        const float u = std::fmod(x + 1000 * scallop, scallop) / scallop;
        // The lower edge of the surface layer hangs 14 px deep between scallops and 19 px at their
        // middle, repeating every 16 px.
        const float lip = 14 + 5 * std::sin(u * kPi);
        if (d < lip - 4) return top;
        if (d < lip) return topDark;
        if (d < lip + 3 && look != Look::Clouds) return outline;
        // Speckled fill with stones.
        const float n = fbm2(x * 0.05f, y * 0.05f, std::max(1, static_cast<int>(W * 0.05f)), 2, seed + 3);
        // Soil is divided into 22 by 18 px cells with at most one stone each. Rows count from the
        // wavy surface, so stones follow it.
        const int gx = static_cast<int>(x / 22), gy = static_cast<int>((y - t) / 18);
        // The centre moves at most 4 px sideways and 3 px vertically, so a 4.5 px stone stays
        // inside its cell. Testing only the sample's own cell relies on this; larger stones or
        // jitter would be cut at cell borders.
        const float cx = (static_cast<float>(gx) + 0.5f) * 22 + (hashf(gx, gy, seed) - 0.5f) * 8;
        const float cy = t + (static_cast<float>(gy) + 0.5f) * 18 + (hashf(gx, gy, seed + 1) - 0.5f) * 6;
        const float dx = x - cx, dy = y - cy;
        // About 28 percent of the cells hold a stone. Row 0 is left out because it lies mostly
        // behind the surface layer.
        if (hashf(gx, gy, seed + 2) > 0.72f && gy > 0) {
            const float r = 4.5f;
            if (dx * dx + dy * dy < r * r) return dx + dy < -2 ? fillLight : fillDark;
        }
        if (n > 0.7f) return fillDark;
        if (n > 0.64f) return dither(fill, fillDark, 0.5f, x, y);
        return n < 0.3f ? dither(fill, fillLight, 0.3f, x, y) : fill;
    });
}

}  // namespace paint
