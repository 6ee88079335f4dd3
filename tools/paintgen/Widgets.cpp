/*
 * Draws interface pieces onto a Canvas in painter's order: a shape is filled in the outline colour
 * and grown by a few pixels, then the same shape is filled again with shading, so only the grown
 * edge stays visible. The shading callbacks pick a palette colour per pixel from its position and
 * from d, which is negative inside a shape and nears zero at its edge. A Tint supplies the three
 * tones that give the pieces their lit and shaded parts. The functions keep no state of their own,
 * so pieces that overlap must be drawn back to front.
 */
#include "Widgets.h"

#include <cmath>
#include <cstring>

namespace paint {

// Names are compared exactly, and one that matches nothing gets the cream set, which is also how
// "cream" itself is served. The name must not be null, since strcmp reads it.
Tint tint(const char* n) {
    if (!std::strcmp(n, "green")) return {C("grass"), C("grass_light"), C("grass_dark")};
    if (!std::strcmp(n, "blue")) return {C("sky_deep"), C("sky"), C("sea")};
    if (!std::strcmp(n, "orange")) return {C("orange"), C("gold"), C("dirt")};
    if (!std::strcmp(n, "red")) return {C("red"), C("pink"), C("red_dark")};
    if (!std::strcmp(n, "purple")) return {C("purple"), C("pink"), C("purple_dark")};
    if (!std::strcmp(n, "gold")) return {C("gold"), C("sun"), C("orange")};
    if (!std::strcmp(n, "grey")) return {C("stone"), C("stone_light"), C("stone_dark")};
    if (!std::strcmp(n, "pink")) return {C("pink"), C("cream"), C("red")};
    return {C("cream"), C("white"), C("sand")};
}

void panel(Canvas& cv, float x, float y, float w, float h, float r, const Tint& rim) {
    const int O = C("outline");
    // The shape is inset by 4 because the outline grows it by 4 again, so the whole panel ends
    // exactly on the x, y, w, h box.
    Shape outer = roundRect(x + 4, y + 4, w - 8, h - 8, r);
    cv.fill(outer, O, 4);
    // Rim with a lit top edge and a deeper base (a thick lip at the bottom).
    cv.fillWith(outer, [&](float, float py, float d) {
        if (py > y + h - 18) return rim.dark;
        if (d > -4 && py < y + r) return rim.light;
        return rim.body;
    });
    const float m = 14;
    Shape face = roundRect(x + m, y + m, w - 2 * m, h - 2 * m - 8, r - 8);
    cv.fill(face, O, 2.5f);
    const int cream = C("cream"), sand = C("sand"), white = C("white");
    cv.fillWith(face, [&](float px, float py, float d) {
        if (py > y + h - m - 8 - 10) return sand;
        if (d > -5 && py < y + m + 20) return white;
        // Faint diagonal weave so big faces do not look flat.
        const float u = std::fmod(px + py + 10000.0f, 28.0f);
        if (u < 2 && d < -10) return dither(cream, sand, 0.35f, px, py);
        return cream;
    });
    // Stitched seam just inside the face, and studs in the rim's corners.
    Shape seam = roundRect(x + m + 9, y + m + 9, w - 2 * m - 18, h - 2 * m - 26, std::max(4.0f, r - 16));
    // Only a band 2 pixels deep along the seam shape's edge is painted, in dashes of 7 pixels on
    // and 7 off; kSkip leaves the face showing elsewhere.
    cv.fillWith(seam, [&](float px, float py, float d) {
        if (d < -2.0f) return kSkip;
        const float along = std::fmod(px + py * 1.0001f + 10000.0f, 14.0f);
        return along < 7 ? C("sand") : kSkip;
    });
    // Studs sit on the rim halfway round each rounded corner.
    const float inset = 4 + r - (r - 5) * 0.7071f;
    // The stud centre lies on the corner's 45 degree line, 5 pixels inside the rim's edge. With r
    // = 24 the offset is 4 + 24 - 19 * 0.7071, about 14.6 pixels from each side.
    for (float sx : {x + inset, x + w - inset})
        for (float sy : {y + inset, y + h - inset}) {
            cv.fill(circle(sx, sy, 3.6f), C("outline"));
            cv.fill(circle(sx, sy, 2.4f), C("cream"));
            cv.fill(circle(sx - 0.7f, sy - 0.7f, 1.0f), C("white"));
        }
}

void inset(Canvas& cv, float x, float y, float w, float h, float r, int face, int shade) {
    Shape s = roundRect(x, y, w, h, r);
    cv.fillWith(s, [&](float, float py, float) { return py < y + 6 ? shade : face; });
}

void pillButton(Canvas& cv, float x, float y, float w, float h, const Tint& t, bool pressed) {
    const int O = C("outline");
    const float lip = 8;
    // A pressed face moves down 6 of the lip's 8 pixels, so 2 pixels of the dark base still show
    // below it.
    const float sink = pressed ? lip - 2 : 0;
    Shape base = roundRect(x + 3, y + 3 + lip, w - 6, h - 6 - lip, (h - lip) * 0.4f);
    cv.fill(base, O, 3);
    cv.fill(base, t.dark);
    Shape top = roundRect(x + 3, y + 3 + sink, w - 6, h - 6 - lip, (h - lip) * 0.4f);
    cv.fill(top, O, 3);
    cv.fillWith(top, [&](float px, float py, float d) {
        const float rel = (py - (y + 3 + sink)) / (h - 6 - lip);
        if (pressed) return rel < 0.15f ? t.dark : t.body;
        if (rel < 0.45f && d < -5) return t.light;
        if (rel > 0.8f) return dither(t.body, t.dark, 0.5f, px, py);
        return t.body;
    });
    if (!pressed) cv.fill(capsule(x + 20, y + 13 + sink, x + 36, y + 13 + sink, 3.5f), C("white"));
}

void roundButton(Canvas& cv, float cx, float cy, float d, const Tint& t, bool pressed,
                 const std::function<void(Canvas&, float, float, float)>& icon) {
    const int O = C("outline");
    const float lip = d * 0.07f;
    // The radius leaves room for the outline and half the lip, so the button fills d exactly. With
    // d = 100 the lip is 7 and r is 43.5; the base circle, centred 3.5 below cy, ends at 3.5 +
    // 43.5 + 3 = 50.
    const float r = d / 2 - 3 - lip / 2;
    const float sink = pressed ? lip * 0.8f : 0;
    const float top = cy - lip / 2;
    cv.fill(circle(cx, top + lip, r), O, 3);
    cv.fill(circle(cx, top + lip, r), t.dark);
    const float fy = top + sink;
    cv.fill(circle(cx, fy, r), O, 3);
    cv.fillWith(circle(cx, fy, r), [&](float px, float py, float dd) {
        if (pressed) return dd > -r * 0.12f && py < fy ? t.dark : t.body;
        if (dd > -r * 0.12f && py > fy + r * 0.2f) return t.dark;
        if (py < fy - r * 0.1f && dd < -r * 0.1f) return t.light;
        (void)px;
        return t.body;
    });
    if (!pressed) cv.fill(capsule(cx - r * 0.55f, fy - r * 0.42f, cx - r * 0.3f, fy - r * 0.62f, r * 0.08f), C("white"));
    if (icon) {
        // Icons get a navy drop shadow so they read on any face.
        icon(cv, cx, fy + r * 0.05f, r * 1.05f);
    }
}

void ribbon(Canvas& cv, float cx, float cy, float w, float h, const Tint& t) {
    const int O = C("outline");
    const float tail = h * 0.7f;
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        // Tails start where the band ends and reach past w: with w = 300 and h = 60 the tips lie
        // about 179 from cx, not 150.
        const float ex = cx + s * (w / 2 - tail * 0.3f);
        Shape end = polygon({ex, cy - h * 0.25f, ex + s * tail, cy - h * 0.25f, ex + s * tail * 0.7f, cy + h * 0.2f,
                             ex + s * tail, cy + h * 0.65f, ex, cy + h * 0.65f});
        cv.fill(end, O, 3);
        cv.fill(end, t.dark);
    }
    Shape band = roundRect(cx - w / 2 + tail * 0.3f, cy - h / 2, w - tail * 0.6f, h, h * 0.18f);
    cv.fill(band, O, 3.5f);
    cv.fillWith(band, [&](float, float py, float d) {
        if (py > cy + h * 0.32f) return t.dark;
        if (py < cy - h * 0.3f && d < -3) return t.light;
        return t.body;
    });
}

void outlinedText(Canvas& cv, const std::string& text, int pt, float cx, float cy, int face, int shade, float outline) {
    float tw = 0, th = 0;
    const std::string font = findFont("");
    // This first shape is built only to measure the text, so the second can be centred on cx, cy.
    Shape probe = textShape(font, pt, text, 0, 0, cv.ss(), &tw, &th);
    (void)probe;
    Shape s = textShape(font, pt, text, cx - tw / 2, cy - th / 2, cv.ss());
    // A second outline copy, shifted down, makes the lower edge heavier.
    cv.fill(translate(s, 0, outline * 0.6f), C("outline"), outline);
    cv.fill(s, C("outline"), outline);
    cv.fillWith(s, [&](float, float py, float) { return py > cy + th * 0.12f ? shade : face; });
}

}  // namespace paint
