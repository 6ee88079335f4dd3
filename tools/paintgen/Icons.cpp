/*
 * Paints interface icons onto a canvas from a few geometric shapes, placed around a centre point
 * and scaled by `size`, with y growing downward. Pictures such as the coin, lock and gift choose
 * their own palette colours and get a dark outline, while simple signs such as pause or close are
 * flat silhouettes in the caller's colour. An outlined icon first fills its shape grown by the
 * outline width, then fills the same shape again at its true size, so only a dark rim is left.
 * Later fills cover earlier ones, which makes the order of calls part of each picture. Light comes
 * from the upper left, so shades sit mostly to the right and below.
 */
#include "Icons.h"

#include <cmath>

namespace paint {

namespace {
constexpr float kPi = 3.14159265f;
// Outline width: 6% of the icon, but at least 1.5 so that small icons keep a visible rim. Size 50
// gives 3; size 20 would give 1.2 and gets 1.5. The floor applies below size 25.
float ow(float size) { return std::max(1.5f, size * 0.06f); }
int O() { return C("outline"); }
}  // namespace

// The radius is 0.46 of the size rather than half, which leaves some of the room the outline
// needs.
void coinIcon(Canvas& cv, float cx, float cy, float size) {
    const float r = size * 0.46f;
    cv.fill(circle(cx, cy, r), O(), ow(size));
    cv.fill(circle(cx, cy, r), C("orange"));
    // Shifted up and left by 0.06r on both axes, about 0.085r in all. With radius 0.9r it still
    // ends inside the rim (0.985r), leaving a thin orange edge at the upper left and a thick one
    // at the lower right.
    cv.fill(circle(cx - r * 0.06f, cy - r * 0.06f, r * 0.9f), C("gold"));
    cv.fill(circle(cx - r * 0.06f, cy - r * 0.06f, r * 0.66f), C("orange"));
    // Sits slightly further up and left than the orange disc under it, so the orange shows as a
    // groove that is widest at the lower right.
    cv.fill(circle(cx - r * 0.1f, cy - r * 0.1f, r * 0.6f), C("sun"));
    // Embossed star and a shine.
    cv.fill(star(cx - r * 0.08f, cy - r * 0.06f, r * 0.4f, r * 0.18f, 5, 0), C("gold"));
    cv.fill(capsule(cx - r * 0.55f, cy - r * 0.2f, cx - r * 0.25f, cy - r * 0.55f, r * 0.09f), C("cream"));
}

// Both states share one shape and outline, so swapping an earned star for an unearned one does not
// move its silhouette.
void starIcon(Canvas& cv, float cx, float cy, float size, bool earned) {
    const float r = size * 0.5f;
    Shape s = star(cx, cy + r * 0.06f, r, r * 0.5f, 5, 0, r * 0.12f);
    cv.fill(s, O(), ow(size));
    if (earned) {
        // `d` is the signed distance to the edge, negative inside. The darker colour needs both a
        // pixel within 0.12r of the edge and a place right of the centre or well below it; at r =
        // 50 that is a 6 px band, starting 15 px below the centre on the left half.
        cv.fillWith(s, [&](float x, float y, float d) {
            if (d > -r * 0.12f && (x > cx || y > cy + r * 0.3f)) return C("orange");
            return C("sun");
        });
        // The smaller star on top is shifted up and left, so this one remains visible as a raised
        // edge on the lower right.
        cv.fill(star(cx - r * 0.05f, cy + r * 0.02f, r * 0.55f, r * 0.28f, 5, 0, r * 0.05f), C("gold"));
        cv.fill(star(cx - r * 0.08f, cy - r * 0.02f, r * 0.45f, r * 0.22f, 5, 0, r * 0.05f), C("sun"));
        cv.fill(capsule(cx - r * 0.2f, cy - r * 0.45f, cx - r * 0.08f, cy - r * 0.62f, r * 0.07f), C("white"));
    } else {
        // Same test as for the earned star, in grey tones; keep the two in step so that the
        // shading matches.
        cv.fillWith(s, [&](float x, float y, float d) {
            if (d > -r * 0.12f && (x > cx || y > cy + r * 0.3f)) return C("castle_dark");
            return C("castle");
        });
        cv.fill(star(cx - r * 0.06f, cy, r * 0.5f, r * 0.25f, 5, 0, r * 0.05f), C("stone_dark"));
    }
}

void lockIcon(Canvas& cv, float cx, float cy, float size) {
    const float w = size * 0.72f, h = size * 0.55f, top = cy - size * 0.05f;
    // A thick capsule minus a thinner one leaves a wall of 0.27 - 0.15 = 0.12 of the size. The
    // inner one runs further down to open the loop at the bottom.
    Shape shackle = subtract(capsule(cx, top - size * 0.12f, cx, top, size * 0.27f), capsule(cx, top - size * 0.12f, cx, top + 10, size * 0.15f));
    // Keeps only what lies above `cy`. The body starts 0.05 of the size higher, so the cut ends of
    // the shackle are hidden behind it.
    shackle = intersect(shackle, rect(cx - size, cy - size, size * 2, size * 1.0f));
    cv.fill(shackle, O(), ow(size));
    Shape body = roundRect(cx - w / 2, top, w, h, size * 0.1f);
    cv.fill(body, O(), ow(size));
    // Filled after the body's outline on purpose: the metal paints over the dark line along the
    // body's top, and the body fill then covers the lower ends. Filling it earlier would leave a
    // dark bar between the two.
    cv.fillWith(shackle, [&](float x, float, float) { return x > cx + size * 0.1f ? C("stone") : C("stone_light"); });
    cv.fillWith(body, [&](float x, float y, float d) {
        if (d > -size * 0.07f && (y > top + h * 0.5f || x > cx + w * 0.2f)) return C("orange");
        return C("gold");
    });
    cv.fill(roundRect(cx - w / 2 + size * 0.07f, top + size * 0.06f, w * 0.3f, size * 0.08f, size * 0.04f), C("sun"));
    // The keyhole's slot starts at the centre of this circle, so the two join without a gap, and
    // widens from 0.08 to 0.12 of the size.
    cv.fill(circle(cx, top + h * 0.42f, size * 0.08f), O());
    cv.fill(polygon({cx - size * 0.04f, top + h * 0.42f, cx + size * 0.04f, top + h * 0.42f, cx + size * 0.06f, top + h * 0.78f,
                     cx - size * 0.06f, top + h * 0.78f}),
            O());
}

// Angle 0 points right and positive angles turn clockwise on screen, because y grows downward: 90
// points down.
void arrowIcon(Canvas& cv, float cx, float cy, float size, float angleDeg, int body, int light) {
    const float a = angleDeg * kPi / 180, c = std::cos(a), s = std::sin(a);
    // Turns a point given along (u) and across (v) the arrow into canvas coordinates and appends
    // it. At 90 degrees the tip (r, 0) lands on (cx, cy + r).
    auto P = [&](float u, float v, std::vector<float>& out) {
        out.push_back(cx + u * c - v * s);
        out.push_back(cy + u * s + v * c);
    };
    std::vector<float> v;
    const float r = size * 0.5f;
    // The points run once round the contour: tip, one side of the head and shaft, then the other
    // side mirrored. Another order would make the edges cross.
    P(r, 0, v);
    P(0, -r * 0.85f, v);
    P(0, -r * 0.38f, v);
    P(-r * 0.85f, -r * 0.38f, v);
    P(-r * 0.85f, r * 0.38f, v);
    P(0, r * 0.38f, v);
    P(0, r * 0.85f, v);
    Shape sh = polygon(v);
    // Subtracting k from the distance moves the edge outward by k and rounds the corners. The
    // distance function is captured by copy, so the new shape does not refer back to the local
    // polygon.
    Shape rounded{[sd = sh.sd, k = size * 0.06f](float x, float y) { return sd(x, y) - k; }, sh.x0 - 4, sh.y0 - 4, sh.x1 + 4, sh.y1 + 4};
    cv.fill(rounded, O(), ow(size));
    cv.fillWith(rounded, [&](float x, float y, float) {
        // Lighter upper half in the arrow's own frame.
        const float vv = -(x - cx) * s + (y - cy) * c;
        // The split turns with the arrow: at 0 degrees the light part is the upper one, at 90
        // degrees it is the right one.
        return vv < -r * 0.05f ? light : body;
    });
}

// Also serves as a part of nextIcon and videoIcon, so a change in its proportions shows there too.
void playIcon(Canvas& cv, float cx, float cy, float size, int c) {
    const float r = size * 0.5f;
    Shape s = polygon({cx - r * 0.6f, cy - r * 0.8f, cx + r * 0.85f, cy, cx - r * 0.6f, cy + r * 0.8f});
    Shape rs{[sd = s.sd, k = size * 0.06f](float x, float y) { return sd(x, y) - k; }, s.x0 - 4, s.y0 - 4, s.x1 + 4, s.y1 + 4};
    cv.fill(rs, c);
}

void pauseIcon(Canvas& cv, float cx, float cy, float size, int c) {
    // The bars span -0.36 to -0.10 and 0.10 to 0.36 of the size, which leaves a centred gap of
    // 0.2.
    cv.fill(roundRect(cx - size * 0.36f, cy - size * 0.42f, size * 0.26f, size * 0.84f, size * 0.07f), c);
    cv.fill(roundRect(cx + size * 0.1f, cy - size * 0.42f, size * 0.26f, size * 0.84f, size * 0.07f), c);
}

void restartIcon(Canvas& cv, float cx, float cy, float size, int c) {
    // A thick circular arrow, open at the top right, with its head pointing clockwise.
    const float r = size * 0.3f, t = size * 0.15f;
    Shape ring = subtract(circle(cx, cy, r + t / 2), circle(cx, cy, r - t / 2));
    // Cuts a wedge of about 76 degrees, from just above the horizontal to nearly upright. Its far
    // side lies well outside the ring, so the cut goes right through.
    ring = subtract(ring, polygon({cx, cy, cx + size, cy - size * 0.05f, cx + size * 0.2f, cy - size}));
    cv.fill(ring, c);
    // Anchors the head on the middle line of the ring, since 0.62² + 0.78² is about 1, at roughly
    // 51 degrees above the horizontal.
    const float ax = cx + r * 0.62f, ay = cy - r * 0.78f;
    cv.fill(polygon({ax - size * 0.05f, ay - size * 0.24f, ax + size * 0.28f, ay + size * 0.06f, ax - size * 0.12f, ay + size * 0.16f}), c);
}

void homeIcon(Canvas& cv, float cx, float cy, float size, int c) {
    const float r = size * 0.5f;
    Shape roof = polygon({cx, cy - r * 0.9f, cx + r * 0.95f, cy - r * 0.05f, cx - r * 0.95f, cy - r * 0.05f});
    Shape rr{[sd = roof.sd, k = size * 0.05f](float x, float y) { return sd(x, y) - k; }, roof.x0 - 4, roof.y0 - 4, roof.x1 + 4, roof.y1 + 4};
    cv.fill(rr, c);
    // The door is cut out of the wall, not painted, so whatever lies behind the icon shows
    // through. It reaches 0.1r below the wall and so stays open at the bottom.
    cv.fill(subtract(roundRect(cx - r * 0.65f, cy - r * 0.2f, r * 1.3f, r * 1.0f, size * 0.05f),
                     roundRect(cx - r * 0.2f, cy + r * 0.2f, r * 0.4f, r * 0.7f, size * 0.06f)),
            c);
}

void nextIcon(Canvas& cv, float cx, float cy, float size, int c) {
    // The smaller triangle's tip ends 0.22 of the size right of centre; its rounding adds about
    // 0.05, which brings it just into the bar starting at 0.26.
    playIcon(cv, cx - size * 0.12f, cy, size * 0.8f, c);
    cv.fill(roundRect(cx + size * 0.26f, cy - size * 0.33f, size * 0.14f, size * 0.66f, size * 0.05f), c);
}

void cartIcon(Canvas& cv, float cx, float cy, float size, int c) {
    const float r = size * 0.5f, t = size * 0.09f;
    cv.fill(capsule(cx - r * 0.95f, cy - r * 0.6f, cx - r * 0.6f, cy - r * 0.6f, t / 2), c);
    // The basket tapers from 1.52r at the top to 1.1r at the bottom.
    cv.fill(polygon({cx - r * 0.62f, cy - r * 0.45f, cx + r * 0.9f, cy - r * 0.45f, cx + r * 0.7f, cy + r * 0.3f, cx - r * 0.4f, cy + r * 0.3f}), c);
    cv.fill(circle(cx - r * 0.3f, cy + r * 0.65f, r * 0.16f), c);
    cv.fill(circle(cx + r * 0.55f, cy + r * 0.65f, r * 0.16f), c);
}

void videoIcon(Canvas& cv, float cx, float cy, float size, int c, int inner) {
    const float r = size * 0.5f;
    cv.fill(roundRect(cx - r * 0.95f, cy - r * 0.55f, r * 1.3f, r * 1.1f, size * 0.1f), c);
    cv.fill(polygon({cx + r * 0.38f, cy - r * 0.1f, cx + r * 0.95f, cy - r * 0.5f, cx + r * 0.95f, cy + r * 0.5f, cx + r * 0.38f, cy + r * 0.1f}), c);
    // Drawn last so that it lies on the camera body; `inner` has to differ from `c` for it to
    // show.
    playIcon(cv, cx - r * 0.28f, cy, size * 0.42f, inner);
}

void closeIcon(Canvas& cv, float cx, float cy, float size, int c) {
    const float r = size * 0.32f, t = size * 0.1f;
    cv.fill(capsule(cx - r, cy - r, cx + r, cy + r, t), c);
    cv.fill(capsule(cx - r, cy + r, cx + r, cy - r, t), c);
}

void checkIcon(Canvas& cv, float cx, float cy, float size, int c) {
    const float t = size * 0.1f;
    // Both strokes share the corner point, so their round ends merge into one smooth elbow.
    cv.fill(capsule(cx - size * 0.32f, cy, cx - size * 0.1f, cy + size * 0.24f, t), c);
    cv.fill(capsule(cx - size * 0.1f, cy + size * 0.24f, cx + size * 0.36f, cy - size * 0.28f, t), c);
}

void speakerIcon(Canvas& cv, float cx, float cy, float size, int c, bool on) {
    const float r = size * 0.5f;
    cv.fill(roundRect(cx - r * 0.85f, cy - r * 0.3f, r * 0.45f, r * 0.6f, size * 0.04f), c);
    cv.fill(polygon({cx - r * 0.55f, cy - r * 0.3f, cx + r * 0.05f, cy - r * 0.8f, cx + r * 0.05f, cy + r * 0.8f, cx - r * 0.55f, cy + r * 0.3f}), c);
    if (on) {
        for (int i = 0; i < 2; ++i) {
            // Radii 0.45r and 0.8r with bands 0.2r thick: the waves cover 0.35r to 0.55r and 0.7r
            // to 0.9r, with a clear gap between them.
            const float rr = r * (0.45f + 0.35f * static_cast<float>(i));
            Shape arc = subtract(circle(cx + r * 0.05f, cy, rr + size * 0.05f), circle(cx + r * 0.05f, cy, rr - size * 0.05f));
            // Keeps only the part of each ring inside a triangle opening to the right, about 41
            // degrees above and below the horizontal.
            arc = intersect(arc, polygon({cx + r * 0.05f, cy, cx + size, cy - size * 0.85f, cx + size, cy + size * 0.85f}));
            cv.fill(arc, c);
        }
    } else {
        const float x0 = cx + r * 0.3f, x1 = cx + r * 0.9f;
        cv.fill(capsule(x0, cy - r * 0.3f, x1, cy + r * 0.3f, size * 0.06f), c);
        cv.fill(capsule(x0, cy + r * 0.3f, x1, cy - r * 0.3f, size * 0.06f), c);
    }
}

void castleIcon(Canvas& cv, float cx, float cy, float size) {
    const float r = size * 0.5f;
    Shape body = rect(cx - r * 0.62f, cy - r * 0.3f, r * 1.24f, r * 1.1f);
    Shape towerL = rect(cx - r * 0.95f, cy - r * 0.6f, r * 0.45f, r * 1.4f);
    Shape towerR = rect(cx + r * 0.5f, cy - r * 0.6f, r * 0.45f, r * 1.4f);
    // The parts are joined before painting, so one outline runs round the whole castle and no dark
    // lines appear where they touch.
    Shape all = unite(body, unite(towerL, towerR));
    for (int i = 0; i < 3; ++i) {
        const float t = r * 0.15f;
        all = unite(all, rect(cx - r * 0.95f + static_cast<float>(i) * t * 1.5f, cy - r * 0.6f - t, t, t + 1));
        all = unite(all, rect(cx + r * 0.5f + static_cast<float>(i) * t * 1.5f, cy - r * 0.6f - t, t, t + 1));
    }
    // The roof rises between the towers with its foot on the top edge of the body.
    all = unite(all, polygon({cx - r * 0.38f, cy - r * 0.3f, cx + r * 0.38f, cy - r * 0.3f, cx, cy - r * 0.95f}));
    cv.fill(all, O(), ow(size));
    cv.fillWith(all, [&](float x, float y, float) {
        if (y < cy - r * 0.3f && std::abs(x - cx) < r * 0.4f) return C("red");
        return x > cx + r * 0.2f && x < cx + r * 0.5f ? C("stone") : (x > cx + r * 0.72f ? C("stone") : C("stone_light"));
    });
    // The circle has the same half width as the rectangle and is centred on its top edge, which
    // makes a round arch.
    cv.fill(unite(rect(cx - r * 0.2f, cy + r * 0.2f, r * 0.4f, r * 0.6f), circle(cx, cy + r * 0.2f, r * 0.2f)), O());
    cv.fill(capsule(cx, cy - r * 0.95f, cx, cy - r * 1.15f, size * 0.025f), O());
    // The flag goes up to 1.2r, so the picture reaches above the square of side `size` around its
    // centre.
    cv.fill(polygon({cx, cy - r * 1.2f, cx + r * 0.35f, cy - r * 1.08f, cx, cy - r * 0.98f}), C("sun"));
}

// Shared by both egg icons. The band is painted before the spots and the shine, so those stay on
// top of it.
static void egg(Canvas& cv, float cx, float cy, float size, int body, int shade, int spot, bool zigzag) {
    const float r = size * 0.5f;
    // A wide lower ellipse joined to a narrower, higher one gives the egg its pointed top.
    Shape s = unite(ellipse(cx, cy + r * 0.15f, r * 0.7f, r * 0.75f), ellipse(cx, cy - r * 0.2f, r * 0.55f, r * 0.75f));
    cv.fill(s, O(), ow(size));
    cv.fillWith(s, [&](float x, float y, float d) { return d > -size * 0.07f && (x > cx || y > cy + r * 0.4f) ? shade : body; });
    if (zigzag) {
        // A fiery zigzag band round the middle.
        cv.fillWith(s, [&](float x, float y, float d) {
            // Position within one tooth, 0 to 1, each tooth 0.36r wide. fmod keeps the sign of its
            // first argument, so 100r is added to keep it positive; without it the pattern would
            // break at the centre line.
            const float u = std::fmod(x - cx + 100 * r, r * 0.36f) / (r * 0.36f);
            const float zig = (u < 0.5f ? u : 1 - u) * r * 0.3f;
            // Both edges follow the same zigzag, up to 0.15r high, so the band is 0.26r tall
            // everywhere.
            const float top = cy + r * 0.02f - zig, bottom = top + r * 0.26f;
            if (y < top || y > bottom) return kSkip;
            if (d > -size * 0.07f) return C("red_dark");
            return y < top + r * 0.08f ? C("sun") : C("orange");
        });
    }
    cv.fill(circle(cx - r * 0.25f, cy - r * 0.1f, r * 0.16f), spot);
    cv.fill(circle(cx + r * 0.25f, cy + r * 0.3f, r * 0.2f), spot);
    cv.fill(circle(cx + r * 0.1f, cy - r * 0.55f, r * 0.11f), spot);
    cv.fill(ellipse(cx - r * 0.3f, cy - r * 0.45f, r * 0.09f, r * 0.18f), C("white"));
}

void growEggIcon(Canvas& cv, float cx, float cy, float size) { egg(cv, cx, cy, size, C("cream"), C("sand"), C("grass"), false); }
void bulletEggIcon(Canvas& cv, float cx, float cy, float size) { egg(cv, cx, cy, size, C("cream"), C("sand"), C("red"), true); }

void shieldIcon(Canvas& cv, float cx, float cy, float size) {
    const float r = size * 0.5f;
    Shape base = polygon({cx - r * 0.72f, cy - r * 0.8f, cx + r * 0.72f, cy - r * 0.8f, cx + r * 0.72f, cy - r * 0.05f, cx + r * 0.5f,
                          cy + r * 0.48f, cx, cy + r * 0.88f, cx - r * 0.5f, cy + r * 0.48f, cx - r * 0.72f, cy - r * 0.05f});
    Shape s{[sd = base.sd, k = size * 0.06f](float x, float y) { return sd(x, y) - k; }, base.x0 - 6, base.y0 - 6, base.x1 + 6, base.y1 + 6};
    cv.fill(s, O(), ow(size));
    cv.fillWith(s, [&](float x, float, float d) { return d > -size * 0.08f ? C("sea") : (x < cx ? C("sky") : C("sky_deep")); });
    cv.fill(capsule(cx - r * 0.45f, cy - r * 0.55f, cx - r * 0.45f, cy + r * 0.05f, size * 0.035f), C("sky_light"));
    // The emblem gets a thinner line than the shield: at size 50 it is 1.8 against 3.
    cv.fill(star(cx, cy - r * 0.02f, r * 0.42f, r * 0.19f, 5, 0, r * 0.04f), O(), ow(size) * 0.6f);
    cv.fill(star(cx, cy - r * 0.02f, r * 0.42f, r * 0.19f, 5, 0, r * 0.04f), C("sun"));
}

void revealIcon(Canvas& cv, float cx, float cy, float size) {
    const float r = size * 0.5f;
    // A dotted, ghostly block with a magnifying glass over it.
    Shape block = roundRect(cx - r * 0.85f, cy - r * 0.85f, r * 1.3f, r * 1.3f, r * 0.15f);
    cv.fill(block, O(), ow(size));
    cv.fillWith(block, [&](float, float, float d) {
        if (d > -size * 0.07f) return C("orange");
        return C("gold");
    });
    auto qf = textShape(findFont(""), static_cast<int>(size * 0.55f), "?", cx - r * 0.47f, cy - r * 0.92f, cv.ss());
    cv.fill(qf, C("cream"));
    const float gx = cx + r * 0.35f, gy = cy + r * 0.3f;
    // Painted before the lens, because the handle starts inside the lens circle (0.28r from its
    // centre, against a radius of 0.38r) and the frame has to cover that end.
    cv.fill(capsule(gx + r * 0.2f, gy + r * 0.2f, gx + r * 0.6f, gy + r * 0.6f, r * 0.12f), O(), ow(size));
    cv.fill(capsule(gx + r * 0.2f, gy + r * 0.2f, gx + r * 0.6f, gy + r * 0.6f, r * 0.12f), C("dirt"));
    cv.fill(circle(gx, gy, r * 0.38f), O(), ow(size));
    cv.fill(circle(gx, gy, r * 0.38f), C("stone_light"));
    // The glass is an opaque fill, so it hides the part of the block behind it; 0.1r of the frame
    // stays visible around it.
    cv.fill(circle(gx, gy, r * 0.28f), C("sky_light"));
    cv.fill(circle(gx - r * 0.1f, gy - r * 0.1f, r * 0.08f), C("white"));
}

void heartIcon(Canvas& cv, float cx, float cy, float size) {
    const float r = size * 0.5f;
    // The circles reach 0.06r past the middle and so overlap. At the height of `cy` they are about
    // 0.86r wide on each side, which is where the triangle's corners sit, so the contour continues
    // without a step.
    Shape s = unite(unite(circle(cx - r * 0.42f, cy - r * 0.2f, r * 0.48f), circle(cx + r * 0.42f, cy - r * 0.2f, r * 0.48f)),
                    polygon({cx - r * 0.86f, cy, cx + r * 0.86f, cy, cx, cy + r * 0.9f}));
    cv.fill(s, O(), ow(size));
    cv.fillWith(s, [&](float x, float y, float d) { return d > -size * 0.08f && (x > cx || y > cy + r * 0.2f) ? C("red_dark") : C("red"); });
    cv.fill(ellipse(cx - r * 0.45f, cy - r * 0.35f, r * 0.14f, r * 0.2f), C("pink"));
}

void clockIcon(Canvas& cv, float cx, float cy, float size) {
    const float r = size * 0.45f;
    cv.fill(circle(cx, cy, r), O(), ow(size));
    cv.fill(circle(cx, cy, r), C("sky_deep"));
    cv.fill(circle(cx, cy, r * 0.8f), C("cream"));
    cv.fill(capsule(cx, cy, cx, cy - r * 0.6f, size * 0.05f), O());
    cv.fill(capsule(cx, cy, cx + r * 0.45f, cy + r * 0.1f, size * 0.05f), O());
    // The hub comes last to cover the point where the two hands meet.
    cv.fill(circle(cx, cy, size * 0.06f), C("red"));
}

void giftIcon(Canvas& cv, float cx, float cy, float size) {
    const float r = size * 0.5f;
    Shape box = roundRect(cx - r * 0.8f, cy - r * 0.3f, r * 1.6f, r * 1.1f, r * 0.1f);
    Shape lid = roundRect(cx - r * 0.92f, cy - r * 0.55f, r * 1.84f, r * 0.35f, r * 0.1f);
    Shape bowL = ellipse(cx - r * 0.32f, cy - r * 0.72f, r * 0.32f, r * 0.2f), bowR = ellipse(cx + r * 0.32f, cy - r * 0.72f, r * 0.32f, r * 0.2f);
    // Box, lid and bow get one common outline; the fills after it have none, so they meet without
    // dark lines.
    cv.fill(unite(unite(box, lid), unite(bowL, bowR)), O(), ow(size));
    cv.fill(bowL, C("gold"));
    cv.fill(bowR, C("gold"));
    cv.fill(box, C("purple"));
    cv.fill(lid, C("pink"));
    // Painted last, from the lid's top edge to the bottom of the box: -0.55r + 1.35r = 0.8r.
    cv.fill(rect(cx - r * 0.14f, cy - r * 0.55f, r * 0.28f, r * 1.35f), C("sun"));
}

void moreIcon(Canvas& cv, float cx, float cy, float size, int c) {
    // Centres are 0.3 of the size apart and radii 0.11, leaving gaps of 0.08 between the dots.
    for (int i = -1; i <= 1; ++i) cv.fill(circle(cx + static_cast<float>(i) * size * 0.3f, cy, size * 0.11f), c);
}

}  // namespace paint
