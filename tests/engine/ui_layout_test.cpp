// UI layout (anchors, pivots, offsets, canvas scaling) and UI drawing
// (fills, nine-slice, text), checked on headless frames.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/UiCanvas.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "render_support.h"

using namespace eng;
using namespace rendertest;

namespace {

// A headless engine with one canvas laid out for 1280 x 720. g refers to a service of engine, so
// engine has to stay declared before it: members are initialised in declaration order, and the
// constructor asks the finished engine for its Graphics.
struct Ui {
    Engine engine;
    Graphics& g;
    Canvas* canvas;
    Ui(int w, int h, std::string assets = fixtureAssets())
        : engine(headlessConfig(w, h, std::move(assets))), g(engine.service<Graphics>()) {
        g.setRenderEveryFrame(true);  // drawing tests look at every frame, as a window shows it
        canvas = &engine.scene().createObject("Canvas").addComponent<Canvas>();
        canvas->setReferenceResolution({1280, 720});
    }
    // Adds an object with a RectTransform under parent, or directly under the canvas when parent
    // is null. pos and size are in reference units with y up. size is added to the span between
    // the anchors, so {0, 0} with anchors {0, 0} and {1, 1} gives the parent's whole rectangle.
    RectTransform& element(GameObject* parent, const char* name, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos,
                           Vec2 size) {
        auto& o = engine.scene().createObject(name, parent ? parent : &canvas->gameObject());
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors(amin, amax);
        rt.setPivot(pivot);
        rt.setAnchoredPosition(pos);
        rt.setSizeDelta(size);
        return rt;
    }
    // Reads the picture of the last frame, so a test has to call engine.frame() after a change
    // before it looks here.
    Rgba8 at(int x, int y) const { return g.pixel(x, y); }
};

// A failure is reported at these lines rather than at the caller, which is why tests that loop
// over cases put the case name in a SCOPED_TRACE.
void expectRect(const Rect& r, Rect e) {
    EXPECT_NEAR(r.x, e.x, 1e-3f);
    EXPECT_NEAR(r.y, e.y, 1e-3f);
    EXPECT_NEAR(r.w, e.w, 1e-3f);
    EXPECT_NEAR(r.h, e.h, 1e-3f);
}

// Bounding box of the pixels that differ from the background.
Rect inkBox(const Graphics& g, Rect area, Rgba8 background) {
    // The box starts inside out, so the first differing pixel sets all four sides. x1 stays at -1
    // when nothing differs, and that is what the empty result below is decided on.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    // The area is cut to whole pixels and its right and bottom edges are exclusive: y 310 with
    // height 100 scans rows 310 to 409.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x)
            if (!(g.pixel(x, y) == background)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    // x1 and y1 are the last inked pixels themselves, hence the + 1: ink from column 540 to 739 is
    // 200 wide.
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

} // namespace

// Screen rectangles (pixels, top-left origin) on a 1280 x 720 screen, where
// one reference pixel is one screen pixel.
TEST(UiLayout, AnchorsPivotsAndOffsets) {
    struct Case {
        const char* name;
        Vec2 amin, amax, pivot, pos, size;
        Rect screen;
    };
    // Layout has y up and the expected rectangles have y down. For "centred, moved up-right" the
    // pivot is at 640 + 10 across and 360 + 20 up, so the left edge is 650 - 100 = 550 and the top
    // is 720 - (380 + 50) = 290. For "stretch with margins" a size of -40 takes 40 off the 1280
    // span, 20 on either side of the centred pivot.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {"centred, moved up-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {550, 290, 200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {16, 16}, {64, 32}, {16, 672, 64, 32}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 10, 100, 50}},
        {"pivot at the bottom", {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, -100}, {300, 60}, {490, 40, 300, 60}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 640, 1280, 80}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0, 640, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for every case, so no element or setting carries over from the one
        // before.
        Ui ui(1280, 720);
        auto& rt = ui.element(nullptr, "e", c.amin, c.amax, c.pivot, c.pos, c.size);
        expectRect(rt.screenRect(), c.screen);
    }
}

TEST(UiLayout, ChildrenLayOutInsideTheirParent) {
    Ui ui(1280, 720);
    auto& panel = ui.element(nullptr, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto& inset = ui.element(&panel.gameObject(), "inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The arguments act as left, bottom, right and top margins. The panel covers 440 to 840 across
    // and 210 to 510 down, so the inset runs from 450 to 810 and from 250 to 490.
    inset.stretch(10, 20, 30, 40);
    // Anchored to the inset's bottom-right corner, pixel (810, 490), with its own bottom-right
    // corner as pivot. Moving 5 left and 5 up puts that corner at (805, 485), so the 50 x 50
    // square starts at (755, 435).
    auto& corner = ui.element(&inset.gameObject(), "corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50});
    expectRect(panel.screenRect(), {440, 210, 400, 300});
    expectRect(inset.screenRect(), {450, 250, 360, 240});
    expectRect(corner.screenRect(), {755, 435, 50, 50});
    // The same square measured from the bottom of the canvas: its lower edge is at pixel row 485,
    // and 720 - 485 = 235.
    expectRect(corner.canvasRect(), {755, 235, 50, 50});  // reference units, y up
    // A plain object (no RectTransform) in between passes the rectangle through.
    auto& plain = ui.engine.scene().createObject("group", &panel.gameObject());
    auto& deep = ui.element(&plain, "deep", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {10, 10});
    expectRect(deep.screenRect(), {440, 210, 10, 10});
    // Scaling an element scales it and its children about its pivot.
    panel.transform().setLocalScale({2, 0.5f, 1});
    // The pivot is the centre (640, 360), which stays put: 400 x 2 = 800 wide starts at 640 - 400
    // = 240, and 300 x 0.5 = 150 high starts at 360 - 75 = 285.
    expectRect(panel.screenRect(), {240, 285, 800, 150});
    expectRect(deep.screenRect(), {240, 285, 20, 5});
    // With 2 across and 0.5 down the single pixel scale comes out as 0.5, neither the larger
    // factor nor their product of 1.
    EXPECT_FLOAT_EQ(deep.pixelScale(), 0.5f);
}

TEST(UiLayout, CanvasScalesWithTheWindow) {
    // match runs from 0 (scale by width) to 1 (scale by height). A minAspect of 0 sets no limit,
    // and an empty button means that its rectangle is not checked.
    struct Case {
        const char* name;
        int w, h;
        float match;
        float scale;
        Rect button;  // 200 x 100 at the bottom-right corner, 20 in
        float minAspect = 0;
    };
    // A 2400 x 1080 window is 2400 / 1280 = 1.875 times the reference width and 1080 / 720 = 1.5
    // times its height. Matched to width, the button's right edge is 20 x 1.875 = 37.5 pixels in,
    // so it starts at 2400 - 37.5 - 375 = 1987.5. Halfway is the geometric mean, which gives
    // exactly 1 for the portrait window without a limit: 0.5625 x 1.7778.
    const Case cases[] = {
        {"half size", 640, 360, 0.5f, 0.5f, {530, 300, 100, 50}},
        {"one and a half", 1920, 1080, 0.5f, 1.5f, {1590, 900, 300, 150}},
        {"wide phone, match height", 2400, 1080, 1, 1.5f, {2070, 900, 300, 150}},
        {"wide phone, match width", 2400, 1080, 0, 1.875f, {1987.5f, 855, 375, 187.5f}},
        // Blended: sqrt(1.875 * 1.5).
        {"wide phone, halfway", 2400, 1080, 0.5f, std::sqrt(1.875f * 1.5f), {}},
        // Narrower than 4:3: laid out as a 720 x 540 screen would be, the rest is room.
        {"portrait, at least 4:3", 720, 1280, 0.5f, std::sqrt(0.5625f * 0.75f), {}, 4.f / 3},
        {"portrait, no limit", 720, 1280, 0.5f, 1, {}},
        {"wide phone, limit not reached", 2400, 1080, 0.5f, std::sqrt(1.875f * 1.5f), {}, 4.f / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ui ui(c.w, c.h);
        ui.canvas->setMatchWidthOrHeight(c.match);
        ui.canvas->setMinAspect(c.minAspect);
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f);
        // The canvas still spans the whole window when minAspect limits the scale. The portrait
        // case with a scale of about 0.65 is roughly 1108 x 1971 reference units, not 720 x 540
        // pixels' worth.
        EXPECT_NEAR(ui.canvas->size().x * c.scale, c.w, 1e-2f);
        EXPECT_NEAR(ui.canvas->size().y * c.scale, c.h, 1e-2f);
        auto& rt = ui.element(nullptr, "button", {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 100});
        // The cases with an empty rectangle have a width of 0 and are checked by scale alone.
        if (c.button.w > 0) expectRect(rt.screenRect(), c.button);
        EXPECT_NEAR(rt.pixelScale(), c.scale, 1e-4f);
    }
}

TEST(UiLayout, ScreenPointsToLocalCoordinates) {
    Ui ui(640, 360);  // canvas scale 0.5
    auto& rt = ui.element(nullptr, "e", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    // The element's pivot (its bottom-left) is at reference (100, 100): screen (50, 310).
    const Vec2 a = rt.screenToLocal({50, 310});
    EXPECT_NEAR(a.x, 0, 1e-3f);
    EXPECT_NEAR(a.y, 0, 1e-3f);
    // From the pivot at screen (50, 310) this is 100 pixels right and 50 up. Dividing by the
    // canvas scale of 0.5 gives local (200, 100), the element's full size.
    const Vec2 b = rt.screenToLocal({150, 260});  // right edge, top edge
    EXPECT_NEAR(b.x, 200, 1e-3f);
    EXPECT_NEAR(b.y, 100, 1e-3f);
    // The anchored position does not change, so the element itself moves: it is now centred on
    // reference (100, 100) and its top-left corner is at screen (0, 285). Seen from the new pivot
    // that corner is half the size away, at (-100, 50).
    rt.setPivot({0.5f, 0.5f});
    const Vec2 c = rt.screenToLocal(Vec2{rt.screenRect().x, rt.screenRect().y});
    EXPECT_NEAR(c.x, -100, 1e-3f);
    EXPECT_NEAR(c.y, 50, 1e-3f);
    // One pixel in from the corner, so the result does not depend on how points exactly on the
    // edge are treated. The screen corner (0, 0) below is in the same columns but far above the
    // element.
    EXPECT_TRUE(rt.containsScreenPoint({rt.screenRect().x + 1, rt.screenRect().y + 1}));
    EXPECT_FALSE(rt.containsScreenPoint({0, 0}));
}

TEST(UiDraw, FillAmountShowsPartOfTheImage) {
    struct Case {
        const char* name;
        FillMethod method;
        float amount;
        bool fromEnd;
        Rect painted;  // inside the 200 x 100 element at (540, 310)
    };
    // fromEnd switches the side the fill starts at: left to right for Horizontal, bottom to top
    // for Vertical. A quarter from the right keeps 50 of 200 pixels and starts at 540 + 150 = 690.
    // Half from the bottom starts at 310 + 50 = 360.
    const Case cases[] = {
        {"full", FillMethod::Horizontal, 1, false, {540, 310, 200, 100}},
        {"quarter from the left", FillMethod::Horizontal, 0.25f, false, {540, 310, 50, 100}},
        {"quarter from the right", FillMethod::Horizontal, 0.25f, true, {690, 310, 50, 100}},
        {"half from the bottom", FillMethod::Vertical, 0.5f, false, {540, 360, 200, 50}},
        {"tenth from the top", FillMethod::Vertical, 0.1f, true, {540, 310, 200, 10}},
        {"no fill ignores the amount", FillMethod::None, 0.3f, false, {540, 310, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ui ui(1280, 720);
        auto& rt = ui.element(nullptr, "bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        auto& img = rt.gameObject().addComponent<UiImage>();
        img.setColor(Color::rgba8(92, 191, 58));
        img.setFillMethod(c.method);
        img.setFillAmount(c.amount);
        img.setFillFromEnd(c.fromEnd);
        ui.engine.frame();
        // The scanned area reaches beyond the element on all sides, so paint outside it would
        // enlarge the box and fail too.
        expectRect(inkBox(ui.g, {500, 280, 300, 160}, kBlack), c.painted);
    }
    // An amount of 0 has no rectangle to compare, so it is checked apart from the table: no ink at
    // all gives a box of width 0.
    Ui ui(1280, 720);
    auto& rt = ui.element(nullptr, "bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto& img = rt.gameObject().addComponent<UiImage>();
    img.setFillMethod(FillMethod::Horizontal);
    img.setFillAmount(0);
    ui.engine.frame();
    EXPECT_EQ(inkBox(ui.g, {500, 280, 300, 160}, kBlack).w, 0);
}

TEST(UiDraw, FilledSpriteCutsThePictureNotSquashesIt) {
    Ui ui(1280, 720);
    // ramp: left half red, right half blue.
    auto& rt = ui.element(nullptr, "bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 160});
    // The element covers 560 to 720 across, so the colours meet at x = 640.
    auto& img = rt.gameObject().addComponent<UiImage>(ui.g.sprite("blocks", "ramp"));
    ui.engine.frame();
    EXPECT_EQ(ui.at(600, 360), kRed);
    EXPECT_EQ(ui.at(700, 360), kBlue);
    img.setFillMethod(FillMethod::Horizontal);
    img.setFillAmount(0.5f);
    ui.engine.frame();
    EXPECT_EQ(ui.at(600, 360), kRed);
    // This pixel tells cutting from squashing. Half filled, the image covers 560 to 640. With the
    // whole picture squeezed into that width the colours would meet at 600 and x = 635 would be
    // blue.
    EXPECT_EQ(ui.at(635, 360), kRed);
    EXPECT_EQ(ui.at(645, 360), kBlack);
    img.setFillFromEnd(true);
    ui.engine.frame();
    EXPECT_EQ(ui.at(600, 360), kBlack);
    EXPECT_EQ(ui.at(700, 360), kBlue);
}

TEST(UiDraw, PreserveAspectAndNineSlice) {
    Ui ui(1280, 720);
    auto& rt = ui.element(nullptr, "icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
    auto& img = rt.gameObject().addComponent<UiImage>(ui.g.sprite("blocks", "white"));
    img.setPreserveAspect(true);
    ui.engine.frame();
    // The square picture is fitted into 300 x 100 at the smaller scale, 100 x 100, and centred:
    // 640 - 50 = 590.
    expectRect(inkBox(ui.g, {400, 250, 500, 200}, kBlack), {590, 310, 100, 100});

    // Has to be off again for the checks below, which expect the slices to fill the whole element,
    // 490 to 790 across and 310 to 410 down.
    img.setPreserveAspect(false);
    img.setSprite(ui.g.sprite("blocks", "panel"));  // navy 4 px border, white middle
    img.setNineSlice(4, 4, 4, 4);
    ui.engine.frame();
    // Borders stay 4 pixels wide (one sprite pixel per reference pixel); the middle stretches.
    EXPECT_EQ(ui.at(490, 310), kNavy);
    // The last border pixel on the diagonal, with the first middle pixel at (494, 314). On the far
    // side the border starts at 790 - 4 = 786 and 410 - 4 = 406.
    EXPECT_EQ(ui.at(493, 313), kNavy);
    EXPECT_EQ(ui.at(494, 314), kWhite);
    EXPECT_EQ(ui.at(785, 405), kWhite);
    EXPECT_EQ(ui.at(786, 406), kNavy);
    EXPECT_EQ(ui.at(640, 311), kNavy);
    EXPECT_EQ(ui.at(640, 330), kWhite);
}

// "quad" is four quarters: red and green on top, blue and yellow below. A cover
// image fills its whole rectangle at one scale and shows the part of the
// picture its alignment keeps, nothing stretched and nothing outside.
TEST(UiDraw, CoverFillsTheRectangleAndCutsWhatOverflows) {
    struct Case {
        const char* name;
        Vec2 size, align;
        Rgba8 topLeft, bottomRight;  // just inside those corners of the rectangle
    };
    // An align of 0 keeps the left or bottom edge, 1 the right or top. At 400 x 100 the square
    // picture is drawn 400 x 400 and 100 rows of it remain. Kept at the bottom, these lie in the
    // lower half, so both corners show blue and yellow. Kept in the middle, they straddle the
    // halves, giving red at the top left and yellow at the bottom right.
    const Case cases[] = {
        {"wide, middle kept", {400, 100}, {0.5f, 0.5f}, kRed, kYellow},
        {"wide, bottom edge kept", {400, 100}, {0.5f, 0}, kBlue, kYellow},
        {"wide, top edge kept", {400, 100}, {0.5f, 1}, kRed, kGreen},
        {"tall, left edge kept", {100, 400}, {0, 0.5f}, kRed, kBlue},
        {"tall, right edge kept", {100, 400}, {1, 0.5f}, kGreen, kYellow},
        {"same shape", {200, 200}, {0, 0}, kRed, kYellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ui ui(1280, 720);
        auto& rt = ui.element(nullptr, "bg", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, c.size);
        auto& img = rt.gameObject().addComponent<UiImage>(ui.g.sprite("blocks", "quad"));
        // On its own this would fit the picture inside the rectangle and leave black at the sides.
        // It is set to show that cover takes precedence.
        img.setPreserveAspect(true);  // cover wins
        img.setCover(true);
        img.setCoverAlign(c.align);
        ui.engine.frame();
        const Rect want{640 - c.size.x / 2, 360 - c.size.y / 2, c.size.x, c.size.y};
        // Scans the whole screen, so any part of the overflow drawn outside the rectangle makes
        // the box too large.
        expectRect(inkBox(ui.g, {0, 0, 1280, 720}, kBlack), want);
        EXPECT_EQ(ui.at(static_cast<int>(want.x) + 2, static_cast<int>(want.y) + 2), c.topLeft);
        // want.x + want.w is one past the last column, so - 3 is two pixels in from the edge,
        // matching the + 2 at the other corner.
        EXPECT_EQ(ui.at(static_cast<int>(want.x + want.w) - 3, static_cast<int>(want.y + want.h) - 3), c.bottomRight);
        // One scale both ways: on the wide rectangle each source row is 25 pixels high.
        if (c.size.x == 400 && c.align.y == 0.5f) {
            EXPECT_EQ(ui.at(640 - 100, 360 - 1), kRed);
            EXPECT_EQ(ui.at(640 - 100, 360 + 1), kBlue);
        }
    }
}

TEST(UiDraw, HiddenPanelsAndLaterSiblingsOnTop) {
    Ui ui(1280, 720);
    auto& panel = ui.element(nullptr, "panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel.gameObject().addComponent<UiImage>().setColor(Color::rgba8(63, 143, 216));
    // Comes after the panel and lies under it in the tree, so it is drawn over the panel's image.
    auto& child = ui.element(&panel.gameObject(), "child", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    child.gameObject().addComponent<UiImage>().setColor(Color::rgba8(230, 59, 59));
    ui.engine.frame();
    EXPECT_EQ(ui.at(640, 360), kRed);
    EXPECT_EQ(ui.at(10, 10), kBlue);
    // The child itself is not touched, yet it has to vanish along with its parent.
    panel.gameObject().setActive(false);
    ui.engine.frame();
    EXPECT_EQ(ui.at(640, 360), kBlack);
    EXPECT_EQ(ui.at(10, 10), kBlack);
}

TEST(UiDraw, CanvasesDrawOverTheWorldInSortingOrder) {
    Ui ui(320, 180);
    auto& cam = ui.engine.scene().createObject("cam").addComponent<Camera>();
    // The yellow background stands for the world. The red image fills the first canvas, so no
    // yellow may show at the pixels checked below.
    cam.setBackgroundColor(Color::rgba8(255, 217, 61));
    auto& low = ui.element(nullptr, "low", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    low.gameObject().addComponent<UiImage>().setColor(Color::rgba8(230, 59, 59));
    // The second canvas keeps its default order, which has to be below 5 for the first check.
    // Though created later, it is then covered.
    ui.canvas->setSortingOrder(5);
    auto& second = ui.engine.scene().createObject("Canvas2").addComponent<Canvas>();
    auto& o = ui.engine.scene().createObject("high", &second.gameObject());
    auto& rt = o.addComponent<RectTransform>();
    rt.set({0, 1}, {0, 1}, {0, 0}, {100, 100});
    o.addComponent<UiImage>().setColor(Color::rgba8(63, 143, 216));
    ui.engine.frame();
    EXPECT_EQ(ui.at(5, 5), kRed);  // canvas 2 has the lower order, so it is covered
    second.setSortingOrder(6);
    ui.engine.frame();
    EXPECT_EQ(ui.at(5, 5), kBlue);
    // The blue image sits at the top-left corner, so the far corner still shows the lower canvas.
    EXPECT_EQ(ui.at(300, 170), kRed);
    EXPECT_EQ(ui.g.stats().canvases, 2);
}

TEST(UiText, AlignsRendersOnceAndScalesCrisply) {
    // Runs the label through a complete engine of its own and hands back the ink box and the glyph
    // render count. It needs the real asset folder, since the text is drawn with a font.
    auto run = [](int w, int h, TextAlign align, Rect& ink, int& renders) {
        Ui ui(w, h, LEAPLANDS_ASSET_DIR);
        auto& rt = ui.element(nullptr, "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200});
        auto& text = rt.gameObject().addComponent<UiText>("Leap 123");
        text.setFontSize(48);
        text.setAlignment(align, TextVAlign::Middle);
        ui.engine.frame();
        const Rect box = rt.screenRect();
        ink = inkBox(ui.g, box, kBlack);
        ink.x -= box.x;
        ink.y -= box.y;
        // Fractions make runs with different window sizes comparable: the 600 x 200 label is 1200
        // x 400 pixels in the doubled window.
        ink.x /= box.w, ink.w /= box.w, ink.y /= box.h, ink.h /= box.h;  // as fractions of the box
        // Colour changes and plain frames reuse the glyphs.
        text.setColor(Color::rgba8(255, 217, 61));
        ui.engine.frame();
        const Rect yellow = inkBox(ui.g, rt.screenRect(), kBlack);
        EXPECT_GT(yellow.w, 0);
        // Taken after the recoloured frame, so the expected value of 1 shows that neither the new
        // colour nor the second frame drew the glyphs again. New text then adds exactly one.
        renders = text.renderCount();
        text.setText("Leap 124");
        ui.engine.frame();
        EXPECT_EQ(text.renderCount(), renders + 1);
    };
    Rect left, centre, right, big;
    int renders = 0;
    run(1280, 720, TextAlign::Left, left, renders);
    EXPECT_EQ(renders, 1);
    run(1280, 720, TextAlign::Center, centre, renders);
    run(1280, 720, TextAlign::Right, right, renders);
    run(2560, 1440, TextAlign::Center, big, renders);
    EXPECT_LT(left.x, 0.02f);
    EXPECT_GT(right.x + right.w, 0.98f);
    // The middle of the ink, not of the line, is compared. The wider vertical tolerance, 0.08 of
    // 200 or 16 pixels, leaves room for letters that do not fill the line height evenly.
    EXPECT_NEAR(centre.x + centre.w * 0.5f, 0.5f, 0.02f);
    EXPECT_NEAR(centre.y + centre.h * 0.5f, 0.5f, 0.08f);
    EXPECT_GT(centre.w, 0.2f);  // "Leap 123" at 48 px is wide, not a speck
    // Twice the window: the same fraction of the box (drawn at twice the pixels, not stretched).
    EXPECT_NEAR(big.w, centre.w, 0.01f);
    EXPECT_NEAR(big.h, centre.h, 0.02f);
}

TEST(UiText, LinesOutlineAndPreferredSize) {
    Ui ui(1280, 720, LEAPLANDS_ASSET_DIR);
    auto& rt = ui.element(nullptr, "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300});
    auto& text = rt.gameObject().addComponent<UiText>("One");
    text.setFontSize(40);
    // Measured before any frame has run, so the size must not depend on the text having been
    // drawn.
    const Vec2 one = text.preferredSize();
    text.setText("One\nTwo\nThree");
    const Vec2 three = text.preferredSize();
    EXPECT_GT(three.y, 2.5f * one.y);
    EXPECT_GT(three.x, one.x);
    ui.engine.frame();
    const Rect plain = inkBox(ui.g, rt.screenRect(), kBlack);
    // The ink is compared loosely, within a quarter of the height, because preferred size counts
    // whole lines while ink starts and ends at the glyphs.
    EXPECT_NEAR(plain.h, three.y, three.y * 0.25f);
    text.setOutline(3, Color::rgba8(230, 59, 59));
    ui.engine.frame();
    const Rect outlined = inkBox(ui.g, rt.screenRect(), kBlack);
    // The outline adds 3 pixels on the left and 3 on the right. The tolerance of 2 allows for
    // softened edges.
    EXPECT_NEAR(outlined.w, plain.w + 6, 2);
    // Somewhere on the edge of the glyphs there is outline colour.
    bool sawRed = false;
    // Stops at the first match. The comparison is exact, so it takes a pixel fully covered by the
    // outline, not one blended with the black behind it.
    for (int x = static_cast<int>(outlined.x); x < outlined.x + outlined.w && !sawRed; ++x)
        for (int y = static_cast<int>(outlined.y); y < outlined.y + outlined.h && !sawRed; ++y)
            sawRed = ui.at(x, y) == kRed;
    EXPECT_TRUE(sawRed);
}

TEST(UiText, MissingFontLogsOnceAndDrawsNothing) {
    // Declared before the engine, so it is already listening when the engine starts and is still
    // there when it shuts down.
    LogCapture log;
    Ui ui(320, 180, LEAPLANDS_ASSET_DIR);
    auto& rt = ui.element(nullptr, "label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& text = rt.gameObject().addComponent<UiText>("Hi");
    text.setFont("fonts/none.ttf");
    ui.engine.frame();
    // A second frame, because a font that is looked up again on each frame would log the message
    // twice.
    ui.engine.frame();
    EXPECT_EQ(log.count("fonts/none.ttf: font file cannot be read"), 1);
    EXPECT_EQ(inkBox(ui.g, {0, 0, 320, 180}, kBlack).w, 0);
}
