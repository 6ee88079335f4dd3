/*
 * Paints three cartoon characters onto a caller's canvas around (cx, cy), with proportions taken
 * from half the requested size. Each figure is a stack of shapes laid back to front, so a later
 * fill covers what lies beneath and the order of the calls is part of the drawing. A dark pass
 * widened by ow usually goes first, and the colour pass over the same shape leaves its rim showing
 * as an outline. Small helpers add eyes, cheeks and mouths once the head is painted. Nothing is
 * kept between calls apart from the pixels on the canvas.
 */
#include "Portraits.h"

#include <cmath>

namespace paint {

namespace {

int O() { return C("outline"); }

// Big cartoon eye: navy pupil with a white shine; `look` shifts the pupil sideways.
void eye(Canvas& cv, float x, float y, float r, float look = 0) {
    // `look` is added to the two white shines below but not to this dark ellipse, which stays
    // centred on x.
    cv.fill(ellipse(x, y, r * 0.72f, r), O());
    cv.fill(circle(x - r * 0.22f + look, y - r * 0.35f, r * 0.3f), C("white"));
    cv.fill(circle(x + r * 0.25f + look, y + r * 0.35f, r * 0.14f), C("white"));
}

void blush(Canvas& cv, float x, float y, float r) { cv.fill(ellipse(x, y, r, r * 0.6f), C("pink")); }

void smile(Canvas& cv, float x, float y, float w, float t) {
    // A crescent: a circle of radius w minus the same circle raised by t, cut off above y - 0.2w.
    // With w = 16 and t = 5 the middle of the mouth runs from y + 3 to y + 8.
    Shape mouth = intersect(subtract(circle(x, y - w * 0.5f, w), circle(x, y - w * 0.5f - t, w)), rect(x - w, y - w * 0.2f, w * 2, w * 2));
    cv.fill(mouth, O());
}

// Open happy mouth with a tongue.
void grin(Canvas& cv, float x, float y, float w) {
    // The rect slices the circle just above y for a flat upper lip; the mouth hangs down to y +
    // 0.7w.
    Shape m = intersect(circle(x, y - w * 0.3f, w), rect(x - w, y - w * 0.05f, w * 2, w * 2));
    cv.fill(m, O(), std::max(1.5f, w * 0.12f));
    cv.fill(m, C("red_dark"));
    // Intersecting with the mouth keeps the tongue from spilling over the lower lip.
    cv.fill(intersect(m, circle(x, y + w * 0.75f, w * 0.5f)), C("pink"));
}

}  // namespace

void drawTomo(Canvas& cv, float cx, float cy, float s) {
    const float r = s * 0.5f;
    // The outline is 2.2% of the size but at least 2 px, a floor that takes over below a size of
    // about 91.
    const float ow = std::max(2.0f, s * 0.022f);
    // Body and scarf.
    Shape body = ellipse(cx, cy + r * 0.95f, r * 0.55f, r * 0.45f);
    cv.fill(body, O(), ow);
    cv.fillWith(body, [&](float x, float, float) { return x > cx + r * 0.2f ? C("dirt") : C("orange"); });
    cv.fill(ellipse(cx, cy + r * 1.0f, r * 0.28f, r * 0.3f), C("cream"));
    // Ears.
    for (int side = -1; side <= 1; side += 2) {
        const float sd = static_cast<float>(side);
        Shape ear = polygon({cx + sd * r * 0.2f, cy - r * 0.45f, cx + sd * r * 0.78f, cy - r * 1.0f, cx + sd * r * 0.68f, cy - r * 0.15f});
        // Lowering a signed distance by k pushes the edge out by k and rounds the polygon's
        // corners. The box grows too, because the shape now reaches past the polygon's own box.
        Shape earR{[e = ear.sd, k = s * 0.03f](float x, float y) { return e(x, y) - k; }, ear.x0 - 6, ear.y0 - 6, ear.x1 + 6, ear.y1 + 6};
        cv.fill(earR, O(), ow);
        cv.fill(earR, C("orange"));
        cv.fill(polygon({cx + sd * r * 0.35f, cy - r * 0.45f, cx + sd * r * 0.7f, cy - r * 0.82f, cx + sd * r * 0.62f, cy - r * 0.3f}), C("ink"));
    }
    // Head: orange with a cream muzzle and cheeks.
    Shape head = unite(ellipse(cx, cy - r * 0.05f, r * 0.66f, r * 0.56f),
                       unite(circle(cx - r * 0.5f, cy + r * 0.2f, r * 0.22f), circle(cx + r * 0.5f, cy + r * 0.2f, r * 0.22f)));
    cv.fill(head, O(), ow);
    cv.fillWith(head, [&](float x, float y, float d) {
        // d is the signed distance to the edge, negative inside, so this shades only a rim. At
        // size 100 the rim is 4 px deep, below the centre and more than 12.5 px to its right.
        if (d > -s * 0.04f && x > cx + r * 0.25f && y > cy) return C("dirt");
        return C("orange");
    });
    Shape muzzle = unite(ellipse(cx - r * 0.26f, cy + r * 0.25f, r * 0.36f, r * 0.26f), ellipse(cx + r * 0.26f, cy + r * 0.25f, r * 0.36f, r * 0.26f));
    // Clipped to the head so the cream can't paint over the outline.
    cv.fill(intersect(muzzle, head), C("cream"));
    cv.fill(polygon({cx - r * 0.12f, cy - r * 0.58f, cx + r * 0.12f, cy - r * 0.58f, cx, cy - r * 0.18f}), C("cream"));
    cv.fill(capsule(cx - r * 0.35f, cy - r * 0.42f, cx - r * 0.2f, cy - r * 0.5f, s * 0.02f), C("gold"));
    eye(cv, cx - r * 0.26f, cy - r * 0.06f, r * 0.14f, r * 0.02f);
    eye(cv, cx + r * 0.26f, cy - r * 0.06f, r * 0.14f, r * 0.02f);
    cv.fill(ellipse(cx, cy + r * 0.17f, r * 0.09f, r * 0.06f), O());
    grin(cv, cx, cy + r * 0.3f, r * 0.13f);
    blush(cv, cx - r * 0.5f, cy + r * 0.15f, r * 0.08f);
    blush(cv, cx + r * 0.5f, cy + r * 0.15f, r * 0.08f);
    // Green scarf with a tail.
    Shape scarf = roundRect(cx - r * 0.5f, cy + r * 0.48f, r * 1.0f, r * 0.2f, r * 0.1f);
    Shape tail = polygon({cx + r * 0.15f, cy + r * 0.6f, cx + r * 0.42f, cy + r * 0.6f, cx + r * 0.5f, cy + r * 1.05f, cx + r * 0.22f, cy + r * 1.0f});
    // Scarf and tail are outlined as one union, so no dark line runs where they meet.
    cv.fill(unite(scarf, tail), O(), ow);
    cv.fillWith(unite(scarf, tail), [&](float x, float y, float) {
        // The sum is constant along a slanted line, and the remainder repeats every 0.09s with its
        // first third dark. Adding 1000 keeps the dividend positive for slightly negative
        // coordinates: fmod keeps the sign, and a negative remainder would count as dark.
        const float stripe = std::fmod(x * 0.6f + y + 1000.0f, s * 0.09f);
        return stripe < s * 0.03f ? C("grass_dark") : (y < cy + r * 0.54f ? C("grass_light") : C("grass"));
    });
}

void drawBibi(Canvas& cv, float cx, float cy, float s) {
    const float r = s * 0.5f;
    const float ow = std::max(2.0f, s * 0.022f);
    // Sprout on top.
    cv.fill(capsule(cx, cy - r * 0.55f, cx + r * 0.04f, cy - r * 0.85f, s * 0.025f), O(), ow);
    cv.fill(capsule(cx, cy - r * 0.55f, cx + r * 0.04f, cy - r * 0.85f, s * 0.025f), C("gold"));
    for (int side = -1; side <= 1; side += 2) {
        // Lens-shaped leaves opening up and out from the stem's tip.
        const float sd = static_cast<float>(side);
        const float ax = cx + r * 0.04f, ay = cy - r * 0.85f;
        const float dx = sd * 0.8f, dy = -0.6f, len = r * 0.42f;
        const float mx = ax + dx * len / 2, my = ay + dy * len / 2;
        // Both circles pass through the two ends of the leaf, and their overlap is the lens. With
        // len = 40, R is 30 and off is sqrt(900 - 400), about 22.4, so the leaf is about 7.6 px
        // thick on either side of its axis. R must not drop below len / 2, or the root has no real
        // value.
        const float R = len * 0.75f, off = std::sqrt(R * R - len * len / 4);
        Shape leaf = intersect(circle(mx - dy * off, my + dx * off, R), circle(mx + dy * off, my - dx * off, R));
        cv.fill(leaf, O(), ow);
        // The sign of the cross product tells which side of the leaf's axis a pixel is on, so the
        // two halves get different yellows.
        cv.fillWith(leaf, [&](float x, float y, float) { return (x - mx) * dy - (y - my) * dx > 0 ? C("gold") : C("sun"); });
    }
    // Round blob body, blue-violet with a soft shade and shine.
    Shape blob = unite(ellipse(cx, cy + r * 0.15f, r * 0.8f, r * 0.72f), ellipse(cx, cy + r * 0.75f, r * 0.9f, r * 0.35f));
    cv.fill(blob, O(), ow);
    cv.fillWith(blob, [&](float x, float y, float d) {
        if (d > -s * 0.05f && (x > cx + r * 0.2f || y > cy + r * 0.6f)) return C("purple_dark");
        const float hx = x - (cx - r * 0.35f), hy = y - (cy - r * 0.25f);
        // The root of 0.03 is about 0.17, so the shine is a disc of radius 0.17r.
        if (hx * hx + hy * hy < r * r * 0.03f) return C("sky_light");
        return C("purple");
    });
    cv.fill(ellipse(cx - r * 0.38f, cy - r * 0.3f, r * 0.1f, r * 0.06f), C("white"));
    // Big white eyes.
    for (int side = -1; side <= 1; side += 2) {
        const float sd = static_cast<float>(side);
        const float ex = cx + sd * r * 0.3f, ey = cy + r * 0.05f;
        cv.fill(ellipse(ex, ey, r * 0.24f, r * 0.28f), O(), ow);
        cv.fill(ellipse(ex, ey, r * 0.24f, r * 0.28f), C("white"));
        cv.fill(ellipse(ex + r * 0.04f, ey + r * 0.05f, r * 0.12f, r * 0.15f), O());
        cv.fill(circle(ex, ey, r * 0.045f), C("white"));
    }
    smile(cv, cx, cy + r * 0.5f, r * 0.16f, r * 0.05f);
    blush(cv, cx - r * 0.58f, cy + r * 0.38f, r * 0.1f);
    blush(cv, cx + r * 0.58f, cy + r * 0.38f, r * 0.1f);
}

void drawRook(Canvas& cv, float cx, float cy, float s) {
    const float r = s * 0.5f;
    const float ow = std::max(2.0f, s * 0.022f);
    // Shoulders in a sky-blue jumper.
    Shape body = ellipse(cx, cy + r * 1.0f, r * 0.62f, r * 0.42f);
    cv.fill(body, O(), ow);
    cv.fillWith(body, [&](float x, float, float) { return x > cx + r * 0.25f ? C("sky_deep") : C("sky"); });
    // Face.
    Shape face = ellipse(cx, cy + r * 0.12f, r * 0.55f, r * 0.5f);
    cv.fill(face, O(), ow);
    cv.fillWith(face, [&](float x, float y, float d) { return d > -s * 0.04f && x > cx + r * 0.2f && y > cy + r * 0.1f ? C("skin_dark") : C("skin"); });
    // Brown hair peeking out under the hat.
    for (int i = -2; i <= 2; ++i) {
        const float hx = cx + static_cast<float>(i) * r * 0.2f;
        // Hair goes down before the hat. With r = 100 it spans cy - 33 to cy - 7 and the brim ends
        // at cy - 12, which leaves a 5 px fringe.
        cv.fill(circle(hx, cy - r * 0.2f, r * 0.13f), C("dirt_dark"));
    }
    eye(cv, cx - r * 0.22f, cy + r * 0.12f, r * 0.11f);
    eye(cv, cx + r * 0.22f, cy + r * 0.12f, r * 0.11f);
    blush(cv, cx - r * 0.36f, cy + r * 0.32f, r * 0.12f);
    blush(cv, cx + r * 0.36f, cy + r * 0.32f, r * 0.12f);
    grin(cv, cx, cy + r * 0.35f, r * 0.11f);
    // Purple knit hat with ribbing, a folded brim and a white pompom.
    Shape hat = intersect(ellipse(cx, cy - r * 0.22f, r * 0.62f, r * 0.6f), rect(cx - r, cy - r * 1.2f, r * 2, r * 1.0f));
    Shape brim = roundRect(cx - r * 0.66f, cy - r * 0.36f, r * 1.32f, r * 0.24f, r * 0.1f);
    Shape pom = circle(cx, cy - r * 0.85f, r * 0.2f);
    cv.fill(unite(unite(hat, brim), pom), O(), ow);
    cv.fillWith(hat, [&](float x, float, float) {
        // x - cx is negative left of the centre, so 10r is added to keep the remainder between 0
        // and 0.18r.
        const float rib = std::fmod(x - cx + r * 10, r * 0.18f);
        if (rib < r * 0.04f) return C("purple_dark");
        return x > cx + r * 0.25f ? C("purple_dark") : C("purple");
    });
    // The brim is painted dark at full size, and the smaller rect after it leaves a rim that sets
    // it off from the hat.
    cv.fill(brim, O());
    cv.fillWith(roundRect(cx - r * 0.63f, cy - r * 0.34f, r * 1.26f, r * 0.19f, r * 0.08f), [&](float x, float y, float) {
        const float rib = std::fmod(x - cx + r * 10, r * 0.12f);
        if (rib < r * 0.03f) return C("purple");
        return y < cy - r * 0.28f ? C("pink") : C("purple");
    });
    cv.fillWith(pom, [&](float x, float y, float d) {
        if (d > -r * 0.06f && (x > cx || y > cy - r * 0.8f)) return C("sky_light");
        return C("white");
    });
    cv.fill(circle(cx - r * 0.07f, cy - r * 0.92f, r * 0.05f), C("snow"));
}

void drawCharacter(Canvas& cv, int id, float cx, float cy, float size) {
    // An id other than 1 or 2, 0 included, draws Rook.
    if (id == 1) drawTomo(cv, cx, cy, size);
    else if (id == 2) drawBibi(cv, cx, cy, size);
    else drawRook(cv, cx, cy, size);
}

}  // namespace paint
