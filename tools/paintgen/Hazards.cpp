// Hazard pieces: a row of spikes on a base that belongs to the look, three spikes a tile
// (centres 11, 10 and 11 px apart, also across the tile edge) so a run of them reads as
// one even row. Everything is painted in the spike's frame (across, height) at one
// sample per pixel, so the four facings are exact turns of the same pixels apart from
// which faces catch the light.
#include "Hazards.h"

#include "Paint.h"

#include <cmath>

namespace paint {

const char* const kHazardNames[kHazardPieces] = {"spikes", "spikes_hanging", "spikes_right", "spikes_left"};

namespace {

struct Spike {
    float cx, halfW, height;
    float lean = 0;   // the tip moves this far across (a curve, strongest at the tip)
    float barb = 0;   // > 0: a spear head, widening over this share of its height first
    float zig = 0;    // > 0: the centre line zigzags this far (lightning)
};

// Where a point lies inside a spike: d is the distance in from its slanted edge in
// pixels, side runs from -1 (lit edge) to 1 across it, t from 0 (foot) to 1 (tip).
struct Hit {
    float d, side, t, dx;
};

bool hitSpike(const Spike& s, float h0, float a, float h, Hit& out) {
    const float t = (h - h0) / s.height;
    if (t < 0 || t >= 1) return false;
    float c = s.cx + s.lean * t * t;
    if (s.zig > 0) {
        const float z = std::fmod(t * 2.5f, 1.0f);
        c += s.zig * (z < 0.5f ? z * 4 - 1 : 3 - z * 4);
    }
    float w = s.halfW * (1 - t);
    if (s.barb > 0 && t < s.barb) w *= 0.45f + 0.55f * t / s.barb;
    if (w < 0.6f) return false;  // a point ends in one pixel, not in a hair-thin line
    const float dx = a - c;
    if (std::abs(dx) >= w) return false;
    const float slope = s.height / std::hypot(s.height, s.halfW);
    out = {(w - std::abs(dx)) * slope, dx / w, t, dx};
    return true;
}

struct Shades {
    int outline, shine, light, mid, dark;
};

int shade(const Shades& c, const Hit& k) {
    if (k.d < 1.05f) return c.outline;
    if (k.side < 0 && k.d < 2.05f) return c.shine;
    if (k.side < -0.05f) return c.light;
    if (k.side < 0.5f) return c.mid;
    return c.dark;
}

// The front-most spike at a point (later spikes stand in front).
template <size_t N>
const Spike* frontSpike(const Spike (&row)[N], float h0, float a, float h, Hit& hit) {
    const Spike* found = nullptr;
    for (const Spike& s : row) {
        Hit k{};
        if (hitSpike(s, h0, a, h, k)) {
            found = &s;
            hit = k;
        }
    }
    return found;
}

// A plank-like base `depth` pixels deep with rounded ends: the outline, or -1 inside.
bool baseOutline(int a, int h, int depth, int& out) {
    const bool end = a == 0 || a == 31, edge = h == 0 || h == depth - 1;
    if (end && edge) {
        out = kClear;
        return true;
    }
    if (end || edge) {
        out = C("outline");
        return true;
    }
    return false;
}

int grass(int a, int h, bool farLit) {
    // Steel spikes on a wooden plank nailed to the ground.
    const int depth = 7;
    if (h < depth) {
        int c;
        if (baseOutline(a, h, depth, c)) return c;
        if ((a == 4 || a == 27) && (h == 2 || h == 3)) return h == 3 ? C("stone_light") : C("stone_dark");  // nails
        if ((a == 5 || a == 28) && h == 3) return C("stone_dark");
        if (h == depth - 2) return farLit ? C("dirt_light") : C("dirt");
        if (h == 1) return C("dirt_dark");
        if (h == 3 && (a + 3) % 9 < 4 && a > 7 && a < 25) return C("dirt_dark");  // grain
        if (h == 2 && (a + 7) % 11 < 3 && a > 1) return C("dirt_dark");
        return C("dirt");
    }
    static const Spike row[] = {{5.5f, 6.0f, 21}, {26.5f, 6.0f, 21}, {16.5f, 6.0f, 25}};
    const Shades steel{C("outline"), C("white"), C("stone_light"), C("stone"), C("stone_dark")};
    Hit k{};
    if (frontSpike(row, depth - 2, a + 0.5f, h + 0.5f, k)) return shade(steel, k);
    return kClear;
}

int desert(int a, int h, bool farLit) {
    // Bleached horns on a sandstone ledge.
    const int depth = 6;
    if (h < depth) {
        int c;
        if (baseOutline(a, h, depth, c)) return c;
        if (h == depth - 2) return farLit ? C("cream") : C("sand");
        if (h == 1) return C("dirt_light");
        if (a == 16 && h < depth - 2) return C("dirt_light");  // joint between two blocks
        if ((hash32(a, h, 41) & 7) == 0) return C("dirt_light");
        return C("sand");
    }
    static const Spike row[] = {{5.5f, 5.5f, 20, 2.5f}, {26.5f, 5.5f, 20, 2.5f}, {16.5f, 6.0f, 24, 2.5f}};
    const Shades bone{C("outline"), C("white"), C("cream"), C("cream"), C("sand")};
    Hit k{};
    if (frontSpike(row, depth - 2, a + 0.5f, h + 0.5f, k)) {
        const int c = shade(bone, k);
        if (c == C("outline")) return c;
        // Growth rings.
        const bool ring = (k.t > 0.26f && k.t < 0.33f) || (k.t > 0.52f && k.t < 0.58f);
        if (ring) return k.side < 0 ? C("sand") : C("dirt_light");
        return c;
    }
    return kClear;
}

int snow(int a, int h, bool farLit) {
    // Ice spikes rising out of a lumpy snow bank.
    const float pi = 3.14159265f;
    const int top = 5 + static_cast<int>(std::lround(1.2f * std::sin((static_cast<float>(a) + 0.5f) / 32.0f * 2 * pi * 3)));
    if (h <= top) {
        if (h == top) return C("outline");
        if (h == 0) return C("outline");
        if ((a == 0 || a == 31) && h > 0) return h == top - 1 || h == 1 ? kClear : C("outline");
        if (h == top - 1) return farLit ? C("white") : C("snow");
        if (h == 1) return C("sky_light");
        return (hash32(a, h, 5) & 15) == 0 ? C("sky_light") : C("snow");
    }
    static const Spike row[] = {{11.5f, 2.5f, 9}, {21.5f, 2.5f, 10}, {5.5f, 4.5f, 16, -0.5f},
                                {26.5f, 4.5f, 18, 0.5f}, {16.5f, 5.0f, 23}};
    const Shades ice{C("outline"), C("white"), C("snow"), C("sky_light"), C("sky")};
    Hit k{};
    if (frontSpike(row, 4, a + 0.5f, h + 0.5f, k)) {
        const int c = shade(ice, k);
        if (c != C("outline") && k.dx > -0.9f && k.dx < 0.1f && k.t < 0.7f && k.t > 0.1f) return C("white");  // glint
        if (c == C("sky") && k.side > 0.8f && k.d < 2.2f) return C("sky_deep");
        return c;
    }
    return kClear;
}

int lava(int a, int h, bool farLit) {
    // Obsidian spikes with a glowing core, on cooled rock split by glowing seams.
    const int depth = 6;
    if (h < depth) {
        int c;
        if (baseOutline(a, h, depth, c)) return c;
        const int crack = 2 + (a / 3) % 2;
        if (h == crack && a % 11 > 1 && a % 11 < 9) return a % 11 == 5 ? C("sun") : C("lava");
        if (h == depth - 2) return farLit ? C("purple") : C("purple_dark");
        return C("purple_dark");
    }
    static const Spike row[] = {{5.5f, 6.0f, 21}, {26.5f, 6.0f, 21}, {16.5f, 6.0f, 25}};
    const Shades glass{C("outline"), C("purple"), C("purple_dark"), C("ink"), C("ink")};
    Hit k{};
    if (frontSpike(row, depth - 2, a + 0.5f, h + 0.5f, k)) {
        const int c = shade(glass, k);
        if (k.t > 0.7f) {  // the tip glows red hot
            if (k.d < 0.55f) return C("red_dark");
            return std::abs(k.dx) < 0.75f ? C("sun") : C("orange");
        }
        if (c == C("outline")) return c;
        if (std::abs(k.dx + 0.5f) < 1.0f && k.t < 0.62f) return k.t < 0.2f ? C("sun") : k.t < 0.45f ? C("lava") : C("orange");
        return c;
    }
    return kClear;
}

int castle(int a, int h, bool farLit) {
    // Iron spears standing in a riveted rail.
    const int depth = 7;
    if (h < depth) {
        int c;
        if (baseOutline(a, h, depth, c)) return c;
        for (int rv : {10, 21})
            if ((a == rv || a == rv + 1) && (h == 2 || h == 3)) return a == rv && h == 3 ? C("stone_light") : C("castle_dark");
        if (h == depth - 2) return farLit ? C("stone") : C("castle");
        if (h == 1) return C("castle_dark");
        return C("castle");
    }
    const float cxs[3] = {5.5f, 16.5f, 26.5f};
    const int headFoot = 15;
    if (h < headFoot + 2) {
        for (float cx : cxs) {
            const float dx = static_cast<float>(a) + 0.5f - cx;
            if (h >= headFoot && std::abs(dx) <= 3) {  // collar under the head
                if (std::abs(dx) > 2.5f || h == headFoot + 1) return C("outline");
                return dx < 0 ? C("stone") : C("castle_dark");
            }
            if (std::abs(dx) <= 2) {  // shaft
                if (std::abs(dx) > 1.5f) return C("outline");
                return dx < -0.5f ? C("stone") : dx < 0.5f ? C("castle") : C("castle_dark");
            }
        }
        return kClear;
    }
    static const Spike row[] = {{5.5f, 5.0f, 13, 0, 0.3f}, {16.5f, 5.0f, 13, 0, 0.3f}, {26.5f, 5.0f, 13, 0, 0.3f}};
    const Shades iron{C("outline"), C("stone_light"), C("stone"), C("castle"), C("castle_dark")};
    Hit k{};
    if (frontSpike(row, headFoot + 1, a + 0.5f, h + 0.5f, k)) return shade(iron, k);
    return kClear;
}

int cave(int a, int h, bool farLit) {
    // Crystal shards breaking out of rubble.
    const int depth = 6;
    if (h < depth) {
        int c;
        if (baseOutline(a, h, depth, c)) return c;
        if (h == depth - 2) return farLit ? C("stone") : C("stone_dark");
        if ((hash32(a, h, 17) & 7) == 0) return C("stone");
        if (h == 1) return C("castle_dark");
        return C("stone_dark");
    }
    static const Spike row[] = {{11.0f, 3.0f, 11, -1.5f}, {22.0f, 3.0f, 12, 1.5f}, {5.5f, 4.5f, 17, -3.0f},
                                {26.5f, 4.5f, 15, 3.0f},  {16.5f, 5.5f, 24}};
    const Shades crystal{C("outline"), C("white"), C("pink"), C("purple"), C("purple_dark")};
    Hit k{};
    if (frontSpike(row, depth - 2, a + 0.5f, h + 0.5f, k)) {
        const int c = shade(crystal, k);
        // A second facet line across the lit face.
        if (c == C("pink") && k.side > -0.45f && k.side < -0.25f && k.t > 0.3f) return C("purple");
        return c;
    }
    return kClear;
}

// Shapes outlined by their own edge: a pixel inside whose four neighbours are not all
// inside is outline.
template <class Inside>
bool onEdge(const Inside& inside, int a, int h) {
    return !inside(a - 1, h) || !inside(a + 1, h) || !inside(a, h - 1) || !inside(a, h + 1);
}

// The sea urchin: body and spines in the spike's frame; which part a pixel belongs to.
enum class Urchin { None, Body, Spine, Tip };

Urchin urchinAt(int a, int h, float* across = nullptr) {
    const float pi = 3.14159265f;
    const float x = static_cast<float>(a) + 0.5f - 16.0f, y = static_cast<float>(h) + 0.5f - 7.0f;
    if (h < 0) return Urchin::None;
    if (std::hypot(x / 8.0f, y / 6.5f) < 1) return Urchin::Body;
    const float r = std::hypot(x, y), ang = std::atan2(y, x);
    const int count = 11;
    for (int i = 0; i < count; ++i) {
        const float phi = -0.1f + (pi + 0.2f) * static_cast<float>(i) / static_cast<float>(count - 1);
        const float len = i % 2 ? 15.5f : 12.5f;
        float da = ang - phi;
        if (da > pi) da -= 2 * pi;
        if (da < -pi) da += 2 * pi;
        if (std::abs(da) > pi / 2) continue;
        const float along = r * std::cos(da), side = r * std::sin(da);
        if (along > len || along < 4) continue;
        const float half = 0.5f + 1.3f * (1 - (along - 4) / (len - 4));
        if (std::abs(side) > half) continue;
        if (across) *across = side;
        return along > len - 3.5f ? Urchin::Tip : Urchin::Spine;
    }
    return Urchin::None;
}

int water(int a, int h, bool) {
    // A sea urchin clinging to the surface: a round body bristling with long spines.
    float side = 0;
    const Urchin part = urchinAt(a, h, &side);
    if (part == Urchin::None) return kClear;
    if (onEdge([](int u, int v) { return u >= 0 && u < 32 && v < 32 && urchinAt(u, v) != Urchin::None; }, a, h) && h > 0)
        return C("outline");
    if (part == Urchin::Tip) return C("pink");
    if (part == Urchin::Spine) return side > 0 ? C("purple") : C("purple_dark");
    // The body, lit from the side away from the surface, with rows of knobs.
    const float x = static_cast<float>(a) + 0.5f - 16.0f, y = static_cast<float>(h) + 0.5f - 7.0f;
    if (onEdge([](int u, int v) { return urchinAt(u, v) == Urchin::Body; }, a, h) && h > 0) return C("outline");
    if (x > -5.5f && x < -3.5f && y > 2.0f && y < 4.0f) return C("white");
    const bool knob = (a + 2 * (h / 3)) % 5 == 0 && h % 3 == 1 && std::hypot(x / 6.5f, y / 5.0f) < 1;
    if (knob) return C("pink");
    if (std::hypot((x + 2.0f) / 6.0f, (y - 1.5f) / 4.0f) < 1) return C("purple");
    return C("purple_dark");
}

// A lightning thorn: a spike whose centre jumps back once half way up, like a bolt.
bool boltAt(int a, int h) {
    static const Spike row[] = {{5.5f, 5.0f, 18}, {26.5f, 5.0f, 18}, {16.5f, 5.5f, 21}};
    const float x = static_cast<float>(a) + 0.5f, y = static_cast<float>(h) + 0.5f;
    for (const Spike& s : row) {
        const float t = (y - 6) / s.height;
        if (t < 0 || t >= 1) continue;
        const float w = s.halfW * (1 - t) + (t < 0.5f ? 0.6f : 0.0f);
        if (w < 0.6f) continue;
        const float c = s.cx + (t < 0.5f ? -1.5f + 4.0f * t : -2.0f + 4.0f * (t - 0.5f));
        if (std::abs(x - c) < w) return true;
    }
    return false;
}

int clouds(int a, int h, bool farLit) {
    // Lightning thorns shooting out of a dark thundercloud.
    const float x = static_cast<float>(a) + 0.5f, y = static_cast<float>(h) + 0.5f;
    const float puffs[3][3] = {{5.5f, 3.5f, 5.5f}, {16.5f, 4.5f, 6.5f}, {26.5f, 3.5f, 5.5f}};
    float d = 1e9f;
    for (const auto& p : puffs) d = std::min(d, std::hypot(x - p[0], y - p[1]) - p[2]);
    if (x > 2 && x < 30) d = std::min(d, y - 3.5f);
    if (d < 0) {
        if (d > -1.2f) return C("outline");
        float dTop = 1e9f;  // how far in from the far side of its puff, for the light
        for (const auto& p : puffs) dTop = std::min(dTop, std::hypot(x - p[0] + 1.5f, y - p[1] - 1.5f) - p[2]);
        if (dTop > -2.0f && farLit) return C("stone");
        if (h < 2) return C("castle_dark");
        return C("castle");
    }
    if (!boltAt(a, h)) return kClear;
    if (onEdge([](int u, int v) { return boltAt(u, v); }, a, h)) return C("outline");
    if (!boltAt(a - 2, h)) return C("white");
    if (!boltAt(a + 2, h)) return C("gold");
    return C("sun");
}

}  // namespace

int hazardPixel(const std::string& look, int across, int height, bool farLit) {
    if (look == "grass") return grass(across, height, farLit);
    if (look == "desert") return desert(across, height, farLit);
    if (look == "snow") return snow(across, height, farLit);
    if (look == "lava") return lava(across, height, farLit);
    if (look == "castle") return castle(across, height, farLit);
    if (look == "cave") return cave(across, height, farLit);
    if (look == "water") return water(across, height, farLit);
    return clouds(across, height, farLit);
}

}  // namespace paint
