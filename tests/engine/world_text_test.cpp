// Text drawn in the world: centred on its object, sized in world units at any
// zoom, tinted and faded without new glyphs, hidden at alpha 0.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/WorldText.h"
#include "render_support.h"

using namespace eng;
using namespace rendertest;

namespace {

// The box of every pixel that is not the black background (empty when none).
Rect inkBox(const Graphics& g, int w, int h) {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!(g.pixel(x, y) == kBlack)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

} // namespace

TEST(WorldText, CentredSizedInWorldUnitsAndFaded) {
    World w(320, 160, LEAPLANDS_ASSET_DIR);
    auto& o = w.engine.scene().createObject("Label");
    o.transform().setPosition(Vec3{2, 1, 0});
    auto& text = o.addComponent<WorldText>();
    text.setText("500");
    text.setSize(2);  // 32 pixels at 16 pixels a unit
    w.frame();
    const Rect ink = inkBox(w.g, 320, 160);
    ASSERT_GT(ink.w, 0);
    // World (2, 1) is pixel (192, 64).
    EXPECT_NEAR(ink.x + ink.w / 2, 192, 3);
    EXPECT_NEAR(ink.y + ink.h / 2, 64, 4);
    EXPECT_GT(ink.h, 16);
    EXPECT_LT(ink.h, 34);
    EXPECT_GT(ink.w, ink.h);  // three digits side by side

    // Zoomed in twice as far: the same world size, drawn with twice the pixels.
    w.camera->setOrthographicSize(2.5f);
    w.frame();
    const Rect zoomed = inkBox(w.g, 320, 160);
    EXPECT_NEAR(zoomed.h, 2 * ink.h, 4);
    EXPECT_NEAR(zoomed.w, 2 * ink.w, 6);

    // Tinted: the glyphs take the colour.
    w.camera->setOrthographicSize(5);
    text.setColor(Color::rgba8(230, 59, 59));
    w.frame();
    bool red = false;
    for (int x = static_cast<int>(ink.x); x < ink.x + ink.w && !red; ++x)
        for (int y = static_cast<int>(ink.y); y < ink.y + ink.h && !red; ++y) red = w.at(x, y) == kRed;
    EXPECT_TRUE(red);

    // Faded out: nothing shows.
    text.setColor(Color{1, 1, 1, 0});
    w.frame();
    EXPECT_EQ(inkBox(w.g, 320, 160).w, 0);
}
