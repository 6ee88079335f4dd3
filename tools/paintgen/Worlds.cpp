// The eight looks of the game's scenery, each as a far and a near layer.
#include "Worlds.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

constexpr float kPi = 3.14159265f;
// Share of the height where the castle hall's floor shadow begins, on the wall and on
// the pillars in front of it alike.
constexpr float kCastleShadowFrom = 0.8f;

// Sizes come back as float so that layout sums such as w / 7 keep their fractions.
float W(const Canvas& cv) { return static_cast<float>(cv.width()); }
float H(const Canvas& cv) { return static_cast<float>(cv.height()); }

// A bank of round cloud puffs repeating over the canvas width.
void cloudBank(Canvas& cv, float base, float rMin, float rMax, int puffs, uint32_t seed, int body, int rim, int shade,
               float shadeFrom) {
    // The bank has its own generator, so its puffs depend on the seed passed in and not on how
    // many numbers the caller has drawn before.
    Rng rng(seed);
    struct Puff {
        float x, y, r;
    };
    std::vector<Puff> ps;
    const float w = W(cv);
    for (int i = 0; i < puffs; ++i) {
        const float r = rng.range(rMin, rMax);
        // Each puff gets its own slot of the width and stays within the middle 60 percent of it,
        // which spreads the puffs without an even rhythm. The centre lies between 0.2 r above the
        // base line and 0.4 r below it.
        ps.push_back({(static_cast<float>(i) + rng.range(0.2f, 0.8f)) * w / static_cast<float>(puffs), base + rng.range(-0.2f, 0.4f) * r, r});
    }
    // Finds the cloud outline at x as the smallest y of the puff circles covering it, y growing
    // downwards. Each puff is also tried one width to the left and right, so the bank joins up at
    // the canvas edges. With w = 1000, a puff at x = 990 with r = 60 covers pixel 10 through its
    // copy at -10: dx is 20, and the outline lies about 56.6 above its centre.
    auto top = [&](float x) {
        float best = 1e9f;
        for (auto& p : ps) {
            for (float shift : {-w, 0.0f, w}) {
                const float dx = x - (p.x + shift);
                if (std::abs(dx) < p.r) best = std::min(best, p.y - std::sqrt(p.r * p.r - dx * dx));
            }
        }
        // Fills the gaps between puffs: the outline is never lower than 0.4 rMin above the base
        // line, 16 pixels for rMin = 40, so no hole opens where no circle reaches.
        return std::min(best, base - rMin * 0.4f);
    };
    cv.paint(0, 0, w, H(cv), [&](float x, float y) {
        const float t = top(x);
        if (y < t) return kSkip;
        const float d = y - t;
        if (d < 3) return rim;
        // Runs from 0 at the base line to 1 at the canvas bottom and is negative above the base.
        // The max keeps the divisor at 1 or more when the base sits at or below the bottom edge.
        // Shade starts at shadeFrom and is complete a third further down, so 0.3 gives full shade
        // from about 0.63.
        const float below = (y - base) / std::max(1.0f, H(cv) - base);
        if (below > shadeFrom) return dither(body, shade, std::min(1.0f, (below - shadeFrom) * 3.0f), x, y);
        // A soft shadow under each puff's rim.
        if (d > 3 && d < 7 && hashf(static_cast<int>(x / 6), 0, seed) > 0.5f) return dither(body, shade, 0.25f, x, y);
        return body;
    });
}

// Paints over mountains that are already drawn, so it must follow the ridge call and be given the
// same Ridge, otherwise the snow would not follow their outline. The amplitude must not be zero,
// as the peak height is divided by it.
void snowCaps(Canvas& cv, const Ridge& r, float below, int cap, int capShade) {
    cv.paint(0, 0, W(cv), H(cv), [&](float x, float y) {
        const float h = r.at(x);
        if (y < h) return kSkip;
        const float peak = (r.base - h) / r.amp;  // 0 low .. 1 high
        if (peak < 0.45f) return kSkip;
        // Snow starts at 45 percent of the peak height and gets deeper the higher the outline
        // rises, with a sine wave to break up its lower edge. At peak 0.85 and below = 60 the
        // depth is 24 + 4, give or take 6 pixels.
        const float depth = (peak - 0.45f) * below + 6 * std::sin(x * 0.11f) + 4;
        if (y - h > depth) return kSkip;
        // Compares the outline 12 pixels to either side. A larger y on the right means the ground
        // falls that way, so that flank takes the shaded snow; the margin of 4 keeps nearly level
        // tops bright.
        return r.at(x + 12) > r.at(x - 12) + 4 ? capShade : cap;
    });
}

void mesas(Canvas& cv, float baseY, int count, float hMax, uint32_t seed, int body, int top, int stripe, int shade) {
    Rng rng(seed);
    const float w = W(cv);
    for (int i = 0; i < count; ++i) {
        const float cx = (static_cast<float>(i) + rng.range(0.2f, 0.8f)) * w / static_cast<float>(count);
        const float hw = rng.range(0.05f, 0.11f) * w, hh = rng.range(0.45f, 1.0f) * hMax;
        const float ty = baseY - hh;
        // A flat top with flanks that spread by 0.35 of the height on each side. The foot runs 40
        // pixels below baseY so that a ridge drawn afterwards can hide it.
        Shape s = polygon({cx - hw - hh * 0.35f, baseY + 40, cx - hw, ty, cx + hw, ty, cx + hw + hh * 0.35f, baseY + 40});
        cv.fillWith(s, [&](float x, float y, float) {
            if (y < ty + 5) return top;
            // Rock stripes 3 pixels thick repeat every 22 pixels down from the top. The first one,
            // at the top itself, is hidden by the 5 pixel cap, so the first visible stripe starts
            // 22 pixels down.
            const float band = std::fmod(y - ty, 22.0f);
            if (band < 3) return stripe;
            if (x > cx + hw * 0.35f) return dither(body, shade, 0.6f, x, y);
            return body;
        });
    }
}

// Builds the mountain from back to front: glow, cone, then the pool in the crater. The cone
// continues 60 pixels below baseY, so the caller is expected to cover its foot with something
// nearer.
void volcano(Canvas& cv, float cx, float baseY, float h, float hw, int body, int shade, int lava1, int lava2, int glow,
             uint32_t seed) {
    const float topW = hw * 0.2f, ty = baseY - h;
    // Glow behind the crater first, so the cone covers its lower half.
    cv.fillWith(circle(cx, ty, topW * 2.2f), [&](float x, float y, float d) {
        // The share of glow pixels grows from 0 at the circle's edge to at most 0.6 near its
        // centre. Dithering against kSkip leaves the other pixels as they are, so the sky shows
        // through.
        return dither(kSkip, glow, std::clamp(-d / (topW * 2.2f), 0.0f, 0.6f), x, y);
    });
    // Cone with concave flanks and a notched crater.
    std::vector<float> pts;
    // The outline is one closed path: down the left flank, up the right flank, then back across
    // the crater. The power of 1.7 makes the flanks hollow: at t = 0.5 they have moved only about
    // 31 percent of the way from topW to hw.
    const int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        pts.push_back(cx - topW - (hw - topW) * std::pow(t, 1.7f));
        pts.push_back(ty + t * (h + 60));
    }
    for (int i = steps; i >= 0; --i) {
        const float t = static_cast<float>(i) / steps;
        pts.push_back(cx + topW + (hw - topW) * std::pow(t, 1.7f));
        pts.push_back(ty + t * (h + 60));
    }
    // These two points dip 6 pixels below the rim and run right to left, continuing from the top
    // of the right flank. Swapping them would make the outline cross itself.
    pts.push_back(cx + topW * 0.5f);
    pts.push_back(ty + 6);
    pts.push_back(cx - topW * 0.5f);
    pts.push_back(ty + 6);
    Shape s = polygon(pts);
    Rng rng(seed);
    const float r1 = rng.range(-0.5f, 0.5f), r2 = rng.range(-0.5f, 0.5f);
    cv.fillWith(s, [&](float x, float y, float d) {
        // Height on the cone as a share, 0 at the rim and 1 at baseY; it goes above 1 in the extra
        // part of the foot.
        const float t = (y - ty) / h;
        // Each stream starts beside the crater's middle and drifts outwards as t grows, while the
        // sine makes it wind. The random offsets vary both the drift and the phase, so two
        // volcanoes with different seeds need not look alike.
        const float river1 = cx - topW * 0.35f - t * hw * (0.3f + 0.1f * r1) + std::sin(t * 9 + r1 * 5) * 5;
        const float river2 = cx + topW * 0.35f + t * hw * (0.22f + 0.1f * r2) + std::sin(t * 7 + r2 * 5) * 5;
        // The streams thin out on their way down: half-width 5 at the rim and about 2.9 at t =
        // 0.7, where they stop.
        const float rw = 5 * (1 - t * 0.6f);
        if (t < 0.7f && (std::abs(x - river1) < rw || std::abs(x - river2) < rw * 0.8f)) return t < 0.12f ? lava2 : lava1;
        if (d > -3 && t < 0.6f) return glow;
        // Lit left flank, shaded right flank.
        return x > cx + topW * 0.2f + t * hw * 0.15f ? shade : body;
    });
    // The pool is drawn last and is slightly wider than the notch floor, 0.55 against 0.5 of topW,
    // so it covers the notch's bottom corners.
    cv.fill(ellipse(cx, ty + 6, topW * 0.55f, 4), lava2);
}

// Five puffs drift up and to the right, each larger than the last and drawn over it. For size 34
// the radius grows from 10.2 to 23.8.
void smoke(Canvas& cv, float x, float y, float size, int body, int shade, uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < 5; ++i) {
        const float px = x + static_cast<float>(i) * size * 0.3f + rng.range(-3, 3);
        const float py = y - static_cast<float>(i) * size * 0.45f;
        const float r = size * (0.3f + 0.1f * static_cast<float>(i));
        cv.fillWith(circle(px, py, r), [&](float, float qy, float) { return qy > py + r * 0.3f ? shade : body; });
    }
}

void aurora(Canvas& cv, float y0, int c1, int c2, uint32_t seed) {
    const float w = W(cv);
    cv.paint(0, 0, w, y0 + 120, [&](float x, float y) {
        // The middle line adds two sine waves that make 2 and 5 whole turns over the width, so it
        // has the same height at both canvas edges. It stays within 60 pixels of y0, which keeps
        // the band's lower limit of 16 more inside the painted area.
        const float center = y0 + 40 * std::sin(x / w * 2 * kPi * 2 + static_cast<float>(seed)) + 20 * std::sin(x / w * 2 * kPi * 5);
        const float d = y - center;
        if (d < -50 || d > 16) return kSkip;
        const float curtain = 0.5f + 0.5f * std::sin(x * 0.09f + std::sin(x * 0.013f) * 3);
        // Full strength at the middle line, fading to nothing 50 pixels above it and 16 below,
        // which gives a soft top and a sharper lower hem. At d = -25 or d = 8 the factor is 0.5.
        const float fade = d < 0 ? (1 + d / 50) : (1 - d / 16);
        return dither(kSkip, d > 0 ? c1 : c2, fade * curtain * 0.55f, x, y);
    });
}

// The arch is a rectangle with a circle on top whose radius is half the width, so h must be at
// least w / 2. Frame, glass, stars and bars are laid down in that order; the bars must come last
// to pass in front of the stars.
void archWindow(Canvas& cv, float cx, float top, float w, float h, int frame, int glass, int glassLight, uint32_t seed) {
    Shape arch = unite(rect(cx - w / 2, top + w / 2, w, h - w / 2), circle(cx, top + w / 2, w / 2));
    cv.fill(arch, frame, 6);
    cv.fill(arch, glass);
    // Night sky and a star or two through the window.
    Rng rng(seed);
    for (int i = 0; i < 4; ++i) cv.fill(rect(cx + rng.range(-w * 0.4f, w * 0.35f), top + rng.range(w * 0.3f, h * 0.8f), 2, 2), glassLight);
    cv.fill(rect(cx - 2, top, 4, h), frame);
    cv.fill(rect(cx - w / 2, top + h * 0.55f, w, 4), frame);
    cv.fill(rect(cx - w / 2 - 10, top + h, w + 20, 10), C("stone"));
}

// A pillar from the ceiling down past the floor. It has a capital but no base: a plinth at
// the floor's height reads as a step wherever a pit opens in front of it. From `shadowFrom`
// down the shaft sinks into the same shadow as the wall behind, so down a pit it reads as
// a drop.
void pillar(Canvas& cv, float cx, float w, float shadowFrom, int body, int light, int dark, int outline) {
    const float h = H(cv);
    cv.fill(rect(cx - w / 2 - 3, 0, w + 6, h), outline);
    // Unlike rect, which takes a width and a height, paint takes the far corner, hence cx + w / 2
    // and h here.
    cv.paint(cx - w / 2, 0, cx + w / 2, h, [&](float x, float y) {
        const float u = (x - (cx - w / 2)) / w;
        const float v = std::fmod(y, 48.0f);
        int c = body;
        if (v < 2 || u > 0.75f)
            c = dark;
        else if (u < 0.2f)
            c = light;
        // The factor 1.2 completes the shadow before the bottom edge: starting at 0.8 h it is full
        // from about 0.967 h. The wall in paintFar uses the same formula, and the two must change
        // together or the pillars will stand out from the wall in the shadow.
        if (y > shadowFrom) c = dither(c, dark, (y - shadowFrom) / (h - shadowFrom) * 1.2f, x, y);
        return c;
    });
    // Capital.
    cv.fill(rect(cx - w / 2 - 14, h * 0.04f, w + 28, 16), outline, 3);
    cv.fill(rect(cx - w / 2 - 14, h * 0.04f, w + 28, 16), light);
}

void chain(Canvas& cv, float x, float len, int metal, int dark) {
    // Links are 16 pixels tall but only 14 apart, so neighbours overlap by 2. The first begins
    // above the canvas, so the chain seems to come from the ceiling; the last may hang up to 15
    // pixels past len.
    for (float y = -4; y < len; y += 14) {
        cv.fill(subtract(ellipse(x, y + 7, 5, 8), ellipse(x, y + 7, 2.2f, 5)), dark, 1);
        cv.fill(subtract(ellipse(x, y + 7, 5, 8), ellipse(x, y + 7, 2.2f, 5)), metal);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
void paintFar(Canvas& cv, Look look, int variant, uint32_t seed) {
    const float w = W(cv), h = H(cv);
    // One generator serves the whole scene, so an added or removed draw changes everything placed
    // after it in the same look. The helpers get seeds with different offsets instead, which keeps
    // layers from sharing one random pattern.
    Rng rng(seed);
    switch (look) {
        case Look::Grass: {
            if (variant == 0) {
                sky(cv, {{0, C("sky_deep")}, {0.22f, C("sky")}, {0.58f, C("sky_light")}});
                sun(cv, w * 0.16f, h * 0.2f, h * 0.075f, C("sun"), C("gold"), C("sky_light"));
            } else {
                sky(cv, {{0, C("purple")}, {0.14f, C("pink")}, {0.36f, C("orange")}, {0.56f, C("gold")}});
                sun(cv, w * 0.7f, h * 0.3f, h * 0.1f, C("sun"), C("gold"), C("gold"));
            }
            // One cloud per seventh of the width, at a random spot inside it, so they cannot all
            // bunch together on one side.
            for (int i = 0; i < 7; ++i)
                cloud(cv, (static_cast<float>(i) + rng.range(0.1f, 0.9f)) * w / 7, rng.range(0.1f, 0.42f) * h, rng.range(34, 70),
                      variant ? C("cream") : C("white"), variant ? C("pink") : C("sky_light"), kSkip, seed + static_cast<uint32_t>(i));
            // The base lies at 0.66 h and the amplitude is 0.32 h, so a full peak stands at 0.34
            // h. The hills below are drawn later and cover the mountains' lower part.
            Ridge mount{h * 0.66f, h * 0.32f, 5, 4, seed + 1, 0.75f, w};
            if (variant == 0) {
                RidgeStyle ms{C("sky_deep"), C("sky_light"), C("sea"), 3, 2.0f};
                ms.faces = true;
                ms.fadeTo = C("sky");
                ms.fadeStart = h * 0.08f;
                ms.fadeEnd = h * 0.22f;
                ridge(cv, mount, ms);
                snowCaps(cv, mount, 60, C("white"), C("sky_light"));
            } else {
                RidgeStyle ms{C("purple_dark"), C("pink"), C("ink"), 3, 2.0f};
                ms.faces = true;
                ms.fadeTo = C("purple");
                ms.fadeStart = h * 0.08f;
                ms.fadeEnd = h * 0.25f;
                ridge(cv, mount, ms);
            }
            Ridge hills{h * 0.8f, h * 0.16f, 6, 2, seed + 2, 0, w};
            ridge(cv, hills, {variant ? C("grass_dark") : C("grass_light"), variant ? C("grass") : C("cream"),
                              variant ? C("leaf_deep") : C("grass"), 3, 0.35f});
            // x is drawn once and kept, because the tree needs it both for its place and for the
            // hill height there. The extra 8 pixels sink the foot into the hill, so it does not
            // hover on a slope.
            for (int i = 0; i < 26; ++i) {
                const float x = rng.range(0, w);
                roundTree(cv, x, hills.at(x) + 8, rng.range(14, 22), variant ? C("leaf_deep") : C("grass"),
                          variant ? C("grass_dark") : C("grass_light"), variant ? C("outline") : C("grass_dark"), C("dirt_dark"));
            }
            break;
        }
        case Look::Desert: {
            if (variant == 0) {
                sky(cv, {{0, C("sky")}, {0.35f, C("sky_light")}, {0.62f, C("cream")}});
                sun(cv, w * 0.8f, h * 0.2f, h * 0.09f, C("sun"), C("gold"), C("cream"));
            } else {
                sky(cv, {{0, C("purple_dark")}, {0.22f, C("purple")}, {0.42f, C("pink")}, {0.6f, C("orange")}});
                sun(cv, w * 0.3f, h * 0.58f, h * 0.12f, C("sun"), C("gold"), C("gold"));
                starsDots(cv, h * 0.25f, 60, seed, C("white"), C("pink"));
            }
            for (int i = 0; i < 4; ++i)
                cloud(cv, rng.range(0, w), rng.range(0.08f, 0.3f) * h, rng.range(30, 50), variant ? C("pink") : C("white"),
                      variant ? C("purple") : C("sky_light"), kSkip, seed + 10 + static_cast<uint32_t>(i));
            // Both variants pass the same seed and sizes, so the mesas keep their outlines and
            // only the colours change. Their feet end 40 pixels below 0.72 h and are left for the
            // dunes to cover.
            if (variant == 0)
                mesas(cv, h * 0.72f, 5, h * 0.3f, seed + 3, C("dirt_light"), C("sand"), C("orange"), C("dirt"));
            else
                mesas(cv, h * 0.72f, 5, h * 0.3f, seed + 3, C("red_dark"), C("orange"), C("dirt_dark"), C("ink"));
            Ridge dunes{h * 0.82f, h * 0.12f, 5, 2, seed + 4, 0.2f, w};
            ridge(cv, dunes, {variant ? C("dirt_light") : C("sand"), variant ? C("gold") : C("cream"), variant ? C("dirt") : C("dirt_light"), 3, 0.4f});
            for (int i = 0; i < 10; ++i) {
                const float x = rng.range(0, w);
                cactus(cv, x, dunes.at(x) + 6, rng.range(18, 28), C("grass_dark"), C("grass"), C("leaf_deep"), seed + 50 + static_cast<uint32_t>(i));
            }
            break;
        }
        case Look::Snow: {
            if (variant == 0) {
                sky(cv, {{0, C("sky")}, {0.3f, C("sky_light")}, {0.62f, C("snow")}});
                sun(cv, w * 0.25f, h * 0.18f, h * 0.06f, C("white"), C("cream"), C("snow"));
            } else {
                sky(cv, {{0, C("outline")}, {0.2f, C("shadow_blue")}, {0.5f, C("sea_deep")}, {0.72f, C("sea")}});
                starsDots(cv, h * 0.6f, 160, seed, C("white"), C("sky_light"));
                // Sky effects come before the mountains, so that the peaks stand in front of the
                // aurora and the moon.
                aurora(cv, h * 0.22f, C("grass_light"), C("sky"), seed);
                moon(cv, w * 0.82f, h * 0.15f, h * 0.05f, C("cream"), C("stone_light"));
            }
            Ridge mount{h * 0.72f, h * 0.36f, 4, 4, seed + 5, 0.85f, w};
            if (variant == 0) {
                RidgeStyle ms{C("white"), C("white"), C("stone_light"), 3, 2.0f};
                ms.faces = true;
                ms.fadeTo = C("snow");
                ms.fadeStart = h * 0.12f;
                ms.fadeEnd = h * 0.3f;
                ridge(cv, mount, ms);
            } else {
                RidgeStyle ms{C("shadow_blue"), C("sky_deep"), C("sea_deep"), 3, 2.0f};
                ms.faces = true;
                ms.fadeTo = C("sea_deep");
                ms.fadeStart = h * 0.1f;
                ms.fadeEnd = h * 0.3f;
                ridge(cv, mount, ms);
                // Only this variant needs caps, since the daytime mountains are already white.
                snowCaps(cv, mount, 110, C("sky_light"), C("sky"));
            }
            Ridge hills{h * 0.8f, h * 0.14f, 6, 2, seed + 6, 0, w};
            ridge(cv, hills, {variant ? C("sky_deep") : C("snow"), variant ? C("sky_light") : C("white"), variant ? C("sea") : C("sky_light"), 3, 0.3f});
            for (int i = 0; i < 30; ++i) {
                const float x = rng.range(0, w);
                pineTree(cv, x, hills.at(x) + 8, rng.range(14, 24), variant ? C("shadow_blue") : C("sky_deep"),
                         variant ? C("outline") : C("sea"), C("white"), C("shadow_blue"));
            }
            // Flakes go on after the hills and trees, so they fall in front of them.
            for (int i = 0; i < 90; ++i) {
                const float x = rng.range(0, w), y = rng.range(0, h * 0.85f), r = rng.range(1.0f, 2.5f);
                cv.fill(circle(x, y, r), C("white"));
            }
            break;
        }
        case Look::Lava: {
            if (variant == 0) {
                sky(cv, {{0, C("outline")}, {0.25f, C("ink")}, {0.52f, C("purple_dark")}, {0.74f, C("red_dark")}});
                starsDots(cv, h * 0.5f, 120, seed, C("white"), C("pink"));
                moon(cv, w * 0.2f, h * 0.16f, h * 0.05f, C("cream"), C("stone_light"));
            } else {
                sky(cv, {{0, C("ink")}, {0.22f, C("red_dark")}, {0.46f, C("red")}, {0.66f, C("orange")}});
                starsDots(cv, h * 0.2f, 40, seed, C("sun"), C("pink"));
            }
            for (int i = 0; i < 3; ++i) {
                const float cx = (static_cast<float>(i) + rng.range(0.2f, 0.8f)) * w / 3;
                // The height is kept in a variable because the smoke needs it too: the crater rim
                // is at 0.78 h - vh, and the first puff starts 30 pixels above it.
                const float vh = rng.range(0.3f, 0.45f) * h;
                volcano(cv, cx, h * 0.78f, vh, rng.range(0.14f, 0.2f) * w, variant ? C("ink") : C("purple_dark"),
                        variant ? C("outline") : C("ink"), C("lava"), C("sun"), C("orange"), seed + 20 + static_cast<uint32_t>(i));
                smoke(cv, cx - 8, h * 0.78f - vh - 30, 34, variant ? C("red_dark") : C("stone_dark"), variant ? C("ink") : C("castle_dark"),
                      seed + 30 + static_cast<uint32_t>(i));
            }
            // This ridge is drawn after the volcanoes to hide their feet, which run 60 pixels
            // below 0.78 h.
            Ridge hills{h * 0.84f, h * 0.1f, 8, 3, seed + 7, 0.6f, w};
            ridge(cv, hills, {C("ink"), C("purple"), C("outline"), 2, 0.3f});
            for (int i = 0; i < 40; ++i) {
                const float x = rng.range(0, w), y = rng.range(h * 0.3f, h * 0.8f);
                cv.fill(rect(x, y, 2, 2), rng.f() > 0.5f ? C("orange") : C("sun"));
            }
            break;
        }
        // From here down the variant changes nothing in the far layer.
        case Look::Castle: {
            brickWall(cv, 0, 0, w, h, C("castle"), C("castle_dark"), C("stone"), C("castle_dark"), 64, 32, seed);
            // Shadowed top and floor.
            const float shadowFrom = h * kCastleShadowFrom;
            // Darkens the wall already painted: completely at the top edge, fading out at 0.12 h,
            // and again from shadowFrom downwards. It comes before the windows and banners, which
            // therefore keep their full colours.
            cv.paint(0, 0, w, h, [&](float x, float y) {
                if (y < h * 0.12f) return dither(kSkip, C("castle_dark"), 1 - y / (h * 0.12f), x, y);
                if (y > shadowFrom) return dither(kSkip, C("castle_dark"), (y - shadowFrom) / (h - shadowFrom) * 1.2f, x, y);
                return kSkip;
            });
            // Windows stand in the middle of each quarter and banners on the quarter lines. With w
            // = 1600 the windows are at 200, 600, 1000 and 1400 and the banners at 400, 800, 1200
            // and 1600, the last one centred on the right edge.
            for (int i = 0; i < 4; ++i) {
                const float cx = (static_cast<float>(i) + 0.5f) * w / 4;
                archWindow(cv, cx, h * 0.2f, 96, 190, C("castle_dark"), C("shadow_blue"), C("sky_light"), seed + static_cast<uint32_t>(i));
                banner(cv, cx + w / 8, h * 0.18f, 56, 150, i % 2 ? C("red") : C("purple"), i % 2 ? C("red_dark") : C("purple_dark"), C("gold"));
            }
            break;
        }
        case Look::Cave: {
            cv.paintAll([&](float x, float y) {
                const float n = fbm2(x * 0.012f, y * 0.012f, static_cast<int>(w * 0.012f), 3, seed);
                // The noise is cut into bands. Above 0.64 the lighter patch is solid; from 0.52 up
                // to there it is dithered with a share that rises to 0.48. Below 0.36 the dark
                // share grows as the noise falls, reaching 0.6 at 0.26.
                if (n > 0.64f) return C("purple_dark");
                if (n > 0.52f) return dither(C("shadow_blue"), C("purple_dark"), (n - 0.52f) * 4, x, y);
                if (n < 0.36f) return dither(C("shadow_blue"), C("ink"), (0.36f - n) * 6, x, y);
                return C("shadow_blue");
            });
            // Ceiling and floor silhouettes.
            Ridge floor{h * 0.86f, h * 0.18f, 7, 3, seed + 8, 0.5f, w};
            ridge(cv, floor, {C("ink"), C("purple_dark"), C("outline"), 3, 0.3f});
            cv.paint(0, 0, w, h * 0.4f, [&](float x, float y) {
                // The ceiling's lower edge: noise scaled by a slow wave between 0.5 and 1. With
                // noise at 1 it reaches 0.08 h + 0.22 h = 0.30 h, which stays inside the strip
                // painted down to 0.4 h.
                const float c = h * 0.08f + h * 0.22f * fbm1(x / w * 9, 9, 3, seed + 9) * (0.5f + 0.5f * std::abs(std::sin(x * 0.02f)));
                if (y > c) return kSkip;
                return y > c - 3 ? C("purple_dark") : C("ink");
            });
            for (int i = 0; i < 14; ++i) {
                const float x = rng.range(0, w);
                crystal(cv, x, floor.at(x) + 6, rng.range(14, 26), rng.range(-0.4f, 0.4f), C("purple"), C("pink"), C("purple_dark"));
            }
            for (int i = 0; i < 50; ++i) cv.fill(rect(rng.range(0, w), rng.range(h * 0.2f, h * 0.75f), 2, 2), rng.f() > 0.5f ? C("purple") : C("sky_deep"));
            break;
        }
        case Look::Water: {
            sky(cv, {{0, C("sky_deep")}, {0.28f, C("sea")}, {0.7f, C("sea_deep")}}, 30);
            // Rippling surface light at the top.
            cv.paint(0, 0, w, 20, [&](float x, float y) {
                // The ripple makes 16 whole waves over the width, so both canvas edges match. Its
                // depth varies from 2 to 10 pixels, well inside the 20 pixel strip.
                const float r = 6 + 4 * std::sin(x / w * 2 * kPi * 16);
                return y < r ? (y < 3 ? C("sky_light") : C("sky")) : kSkip;
            });
            for (int i = 0; i < 6; ++i)
                lightShaft(cv, (static_cast<float>(i) + rng.range(0, 0.5f)) * w / 6, rng.range(40, 80), 0.35f, C("sky"), 0.45f);
            Ridge far{h * 0.8f, h * 0.22f, 5, 3, seed + 10, 0.5f, w};
            ridge(cv, far, {C("sea_deep"), C("sea"), C("shadow_blue"), 2, 0.3f});
            for (int i = 0; i < 10; ++i) {
                const float x = rng.range(0, w);
                seaweed(cv, x, far.at(x) + 10, rng.range(40, 80), C("sea"), C("sea_deep"), seed + static_cast<uint32_t>(i));
            }
            for (int i = 0; i < 40; ++i) bubble(cv, rng.range(0, w), rng.range(20, h * 0.75f), rng.range(2, 6), C("sky"), C("sky_light"));
            break;
        }
        case Look::Clouds: {
            sky(cv, {{0, C("sky_deep")}, {0.3f, C("sky")}, {0.62f, C("sky_light")}});
            sun(cv, w * 0.82f, h * 0.16f, h * 0.07f, C("sun"), C("gold"), C("sky_light"));
            // A rainbow arc behind the far clouds.
            const int bands[] = {C("red"), C("orange"), C("sun"), C("grass_light"), C("sky"), C("purple")};
            // The circle's centre is low in the picture and its top reaches 0.95 h - 0.62 h = 0.33
            // h. The cloud bank drawn next hides the lower part of the arc.
            const float rcx = w * 0.35f, rcy = h * 0.95f, rr = h * 0.62f;
            cv.paint(0, 0, w, h, [&](float x, float y) {
                const float d = rr - std::hypot(x - rcx, y - rcy);
                // d is measured inwards from the outer edge, so red lies outermost. The limit of 6
                // bands of 9 pixels keeps the index within 0 to 5: d = 53.9 still gives 5.
                // Changing the number of colours means changing this 6 as well.
                if (d < 0 || d >= 6 * 9) return kSkip;
                return bands[static_cast<int>(d / 9)];
            });
            cloudBank(cv, h * 0.72f, 40, 90, 16, seed + 11, C("snow"), C("white"), C("sky_light"), 0.3f);
            for (int i = 0; i < 5; ++i)
                cloud(cv, rng.range(0, w), rng.range(0.1f, 0.4f) * h, rng.range(28, 48), C("white"), C("sky_light"), kSkip, seed + 40 + static_cast<uint32_t>(i));
            break;
        }
    }
}

void paintNear(Canvas& cv, Look look, int variant, uint32_t seed) {
    const float w = W(cv), h = H(cv);
    // The offset gives this layer other random numbers than the far layer, even when both are
    // called with the same seed. No sky is painted here, so what the shapes do not cover stays as
    // it was on the canvas.
    Rng rng(seed + 1000);
    switch (look) {
        case Look::Grass: {
            Ridge r{h * 0.86f, h * 0.2f, 4, 3, seed + 100, 0.1f, w};
            ridge(cv, r, {variant ? C("grass_dark") : C("grass"), variant ? C("grass") : C("grass_light"),
                          variant ? C("leaf_deep") : C("grass_dark"), 4, 0.45f, variant ? C("leaf_deep") : C("grass_dark"), 0.05f});
            for (int i = 0; i < 9; ++i) {
                const float x = (static_cast<float>(i) + rng.range(0.1f, 0.9f)) * w / 9;
                // Round trees and pines are mixed by chance. The pines get kSkip in the place
                // where the snow scene passes white, so they carry no snow.
                if (rng.f() > 0.4f)
                    roundTree(cv, x, r.at(x) + 10, rng.range(40, 70), C("grass"), C("grass_light"), C("grass_dark"), C("dirt_dark"));
                else
                    pineTree(cv, x, r.at(x) + 10, rng.range(40, 60), C("grass_dark"), C("leaf_deep"), kSkip, C("dirt_dark"));
            }
            // Bushes follow the trees and can cover the foot of a trunk.
            for (int i = 0; i < 12; ++i) {
                const float x = rng.range(0, w);
                bush(cv, x, r.at(x) + 8, rng.range(16, 28), C("grass"), C("grass_light"), C("grass_dark"));
            }
            flowerDots(cv, r, 140, 60, seed + 101, {C("pink"), C("sun"), C("white"), C("red")});
            break;
        }
        case Look::Desert: {
            Ridge r{h * 0.88f, h * 0.16f, 3, 2, seed + 110, 0.35f, w};
            ridge(cv, r, {variant ? C("dirt_light") : C("sand"), variant ? C("sand") : C("cream"), variant ? C("dirt") : C("dirt_light"),
                          4, 0.4f, kSkip});
            for (int i = 0; i < 7; ++i) {
                const float x = (static_cast<float>(i) + rng.range(0.1f, 0.9f)) * w / 7;
                cactus(cv, x, r.at(x) + 12, rng.range(50, 80), C("grass"), C("grass_light"), C("grass_dark"), seed + 111 + static_cast<uint32_t>(i));
            }
            for (int i = 0; i < 8; ++i) {
                const float x = rng.range(0, w);
                rock(cv, x, r.at(x) + 10, rng.range(10, 22), C("dirt"), C("dirt_light"), C("dirt_dark"));
            }
            flowerDots(cv, r, 40, 40, seed + 112, {C("pink"), C("red")});
            break;
        }
        // From here down the variant has no effect on the near layer.
        case Look::Snow: {
            Ridge r{h * 0.87f, h * 0.18f, 4, 3, seed + 120, 0.1f, w};
            ridge(cv, r, {C("snow"), C("white"), C("sky_light"), 4, 0.4f});
            for (int i = 0; i < 10; ++i) {
                const float x = (static_cast<float>(i) + rng.range(0.1f, 0.9f)) * w / 10;
                pineTree(cv, x, r.at(x) + 12, rng.range(40, 70), C("grass_dark"), C("leaf_deep"), C("white"), C("dirt_dark"));
            }
            for (int i = 0; i < 8; ++i) {
                const float x = rng.range(0, w);
                rock(cv, x, r.at(x) + 10, rng.range(10, 20), C("stone"), C("white"), C("stone_dark"));
            }
            break;
        }
        case Look::Lava: {
            Ridge r{h * 0.88f, h * 0.2f, 6, 3, seed + 130, 0.7f, w};
            ridge(cv, r, {C("ink"), C("purple"), C("outline"), 3, 0.5f});
            // Glowing cracks in the rock.
            cv.paint(0, 0, w, h, [&](float x, float y) {
                const float top = r.at(x);
                // Cracks start 10 pixels below the outline, which leaves the rock's lit rim
                // unbroken.
                if (y < top + 10) return kSkip;
                // Pixels where the noise passes close to 0.5 form thin winding lines: within 0.006
                // they are solid, and up to 0.012 they are half dithered as a soft border.
                // Widening these limits makes the seams broader and brighter.
                const float n = fbm2(x * 0.012f, y * 0.02f, static_cast<int>(w * 0.012f), 2, seed + 131);
                // Dim glowing seams: the background must not read as a hazard.
                if (std::abs(n - 0.5f) < 0.006f) return C("red_dark");
                if (std::abs(n - 0.5f) < 0.012f) return dither(kSkip, C("red_dark"), 0.5f, x, y);
                return kSkip;
            });
            for (int i = 0; i < 3; ++i) {
                const float x = (static_cast<float>(i) + rng.range(0.2f, 0.8f)) * w / 3;
                const float top = r.at(x);
                // The strip is just wide enough for a lava fall with a half-width of 10 that sways
                // by 2 to each side. It begins 2 pixels above the rock's edge so that the fall
                // spills over the rim.
                cv.paint(x - 12, top - 2, x + 12, h, [&](float px, float py) {
                    const float wob = 2 * std::sin(py * 0.15f);
                    const float d = std::abs(px - x - wob);
                    // The fall narrows by 0.02 pixels per pixel of depth, so 200 pixels down its
                    // half-width is 6. Colours darken outwards from the core.
                    if (d > 10 - (py - top) * 0.02f) return kSkip;
                    return d < 2.5f ? C("orange") : (d < 6 ? C("red") : C("red_dark"));
                });
            }
            for (int i = 0; i < 8; ++i) {
                const float x = rng.range(0, w);
                crystal(cv, x, r.at(x) + 8, rng.range(16, 30), rng.range(-0.5f, 0.5f), C("red"), C("orange"), C("red_dark"));
            }
            break;
        }
        case Look::Castle: {
            for (int i = 0; i < 3; ++i) {
                // Pillars stand in the middle of each third, with a torch 60 pixels to either
                // side. The chains hang in pairs around the lines between thirds, 40 pixels from
                // them. Nothing here is random, and the space between is left for the far wall to
                // show.
                const float cx = (static_cast<float>(i) + 0.5f) * w / 3;
                pillar(cv, cx, 70, h * kCastleShadowFrom, C("castle"), C("stone"), C("castle_dark"), C("outline"));
                torch(cv, cx - 60, h * 0.45f, 18, C("stone_dark"), C("orange"), C("sun"), C("cream"));
                torch(cv, cx + 60, h * 0.45f, 18, C("stone_dark"), C("orange"), C("sun"), C("cream"));
                chain(cv, cx + w / 6 - 40, h * 0.35f, C("stone"), C("outline"));
                chain(cv, cx + w / 6 + 40, h * 0.25f, C("stone"), C("outline"));
            }
            break;
        }
        case Look::Cave: {
            for (int i = 0; i < 22; ++i) {
                const float x = (static_cast<float>(i) + rng.range(0, 1)) * w / 22;
                // Starting at -2 puts the root just above the canvas, so no gap shows at the
                // ceiling. The last argument is false for those that hang and true for the ones
                // standing on the floor below.
                stalactite(cv, x, -2, rng.range(40, 150), rng.range(14, 30), C("stone_dark"), C("stone"), false);
            }
            // The floor's lit rim keeps well above the level's ground line: one crossing it
            // reads as a stone floor down any gap.
            Ridge floor{h * 0.86f, h * 0.12f, 6, 3, seed + 140, 0.4f, w};
            ridge(cv, floor, {C("stone_dark"), C("stone"), C("castle_dark"), 3, 0.35f, C("castle_dark"), 0.04f});
            for (int i = 0; i < 10; ++i) {
                const float x = rng.range(0, w);
                stalactite(cv, x, floor.at(x) + 6, rng.range(30, 80), rng.range(10, 22), C("stone_dark"), C("stone"), true);
            }
            const int glows[][3] = {{C("purple"), C("pink"), C("purple_dark")}, {C("sky"), C("sky_light"), C("sea")},
                                    {C("pink"), C("white"), C("red_dark")}};
            for (int i = 0; i < 9; ++i) {
                const float x = rng.range(0, w);
                // The row is picked once per cluster so its three shards share a colour set. The
                // divisor must equal the number of rows in the table.
                const auto& g = glows[rng.next() % 3];
                // A cluster has shards at -12, 0 and 12 pixels, leaning by -0.4, 0 and 0.4. The
                // middle one is scaled by 1.3 and the outer ones by 0.8, so a drawn size of 30
                // becomes 39 or 24.
                for (int k = 0; k < 3; ++k)
                    crystal(cv, x + static_cast<float>(k - 1) * 12, floor.at(x) + 8, rng.range(22, 42) * (k == 1 ? 1.3f : 0.8f),
                            static_cast<float>(k - 1) * 0.4f, g[0], g[1], g[2]);
            }
            break;
        }
        case Look::Water: {
            // Like the cave's floor, the sea bed stays clear of the level's ground line.
            Ridge bed{h * 0.86f, h * 0.12f, 4, 3, seed + 150, 0.2f, w};
            // The rocks come before the sea bed, unlike the plants, so the sand covers their lower
            // part and they look half buried.
            for (int i = 0; i < 8; ++i) {
                const float x = rng.range(0, w);
                rock(cv, x, bed.at(x) + 12, rng.range(30, 60), C("stone"), C("stone_light"), C("stone_dark"));
            }
            ridge(cv, bed, {C("sand"), C("cream"), C("dirt_light"), 4, 0.4f, C("dirt_light"), 0.04f});
            for (int i = 0; i < 14; ++i) {
                const float x = rng.range(0, w);
                seaweed(cv, x, bed.at(x) + 10, rng.range(60, 140), rng.f() > 0.5f ? C("grass") : C("grass_dark"), C("leaf_deep"),
                        seed + 151 + static_cast<uint32_t>(i));
            }
            for (int i = 0; i < 8; ++i) {
                const float x = rng.range(0, w);
                // The pick is stored because the body and the shade must come from the same
                // choice; two separate draws could pair orange with the wrong shade.
                const int pick = static_cast<int>(rng.next() % 3);
                coral(cv, x, bed.at(x) + 10, rng.range(50, 90), pick == 0 ? C("pink") : pick == 1 ? C("orange") : C("red"),
                      pick == 0 ? C("red_dark") : pick == 1 ? C("dirt_dark") : C("red_dark"), seed + 160 + static_cast<uint32_t>(i));
            }
            // Larger than the far layer's bubbles, 4 to 10 against 2 to 6, which makes them seem
            // closer.
            for (int i = 0; i < 18; ++i) bubble(cv, rng.range(0, w), rng.range(30, h * 0.7f), rng.range(4, 10), C("sky_light"), C("white"));
            break;
        }
        case Look::Clouds: {
            // Fewer and bigger puffs on a lower base line than in the far bank, so that one still
            // shows above it.
            cloudBank(cv, h * 0.86f, 50, 110, 13, seed + 170, C("white"), C("sky_light"), C("sky_light"), 0.45f);
            for (int i = 0; i < 4; ++i)
                cloud(cv, (static_cast<float>(i) + rng.range(0.2f, 0.8f)) * w / 4, rng.range(0.2f, 0.5f) * h, rng.range(50, 80), C("white"),
                      C("sky_light"), C("snow"), seed + 180 + static_cast<uint32_t>(i));
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------
void paintPitDepth(Canvas& cv, Look look, float groundY) {
    // Each look either sets its own colour or returns early. Were it left at kSkip, the dithering
    // below would yield only the pixel's own colour or a skip, and the picture would not change.
    int deep = kSkip;
    switch (look) {
        case Look::Grass: deep = C("leaf_deep"); break;
        case Look::Desert: deep = C("dirt"); break;
        case Look::Snow: deep = C("sky"); break;
        case Look::Lava: deep = C("outline"); break;
        case Look::Cave: deep = C("outline"); break;
        case Look::Water: deep = C("sea_deep"); break;
        // The hall's wall and pillars have their own floor shadow, and the clouds have
        // no ground to fall past.
        case Look::Castle:
        case Look::Clouds: return;
    }
    const float h = H(cv);
    cv.paint(0, groundY, W(cv), h, [&](float x, float y) {
        // The colour is read back from the canvas and mixed in place, so this must run after the
        // layer is painted, and only once, as a second pass would darken it further.
        const int c = cv.at(x, y);
        // Empty pixels stay empty, so a layer with open areas does not get a block of colour
        // there.
        if (c == kClear) return kSkip;
        // Slow at first, so the shading has no visible onset at the ground line itself.
        const float t = std::min(1.0f, (y - groundY) / (h - groundY));
        // The share grows as t to the power 1.5 and stops at 0.9, so some of the original picture
        // survives at the bottom. A quarter of the way down it is about 0.11, halfway about 0.32.
        return dither(c, deep, t * std::sqrt(t) * 0.9f, x, y);
    });
}

}  // namespace paint
