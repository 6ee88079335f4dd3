// Camera projection: what is visible, world <-> screen, replacing the projection.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "render_support.h"

using namespace eng;
using namespace rendertest;

namespace {
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-4f);
    EXPECT_NEAR(r.y, y, 1e-4f);
    EXPECT_NEAR(r.w, w, 1e-4f);
    EXPECT_NEAR(r.h, h, 1e-4f);
}
} // namespace

TEST(Camera, DefaultShowsNineUnitsAboveAndBelow) {
    Engine engine(headlessConfig(1280, 720));
    auto& o = engine.scene().createObject("cam");
    auto& cam = o.addComponent<Camera>();
    EXPECT_FLOAT_EQ(cam.orthographicSize(), 9);
    const CameraView v = cam.view(1280, 720);
    expectRect(v.world, -16, -9, 32, 18);
    EXPECT_FLOAT_EQ(v.pixelsPerUnit, 40);
    // The configured frame size is used when no Graphics runs yet.
    expectRect(cam.visibleWorldRect(), -16, -9, 32, 18);
    o.transform().setPosition(Vec3(100, -7, -10));
    expectRect(cam.view(1280, 720).world, 84, -16, 32, 18);
    // The half-height stays; the width follows the screen's aspect.
    expectRect(cam.view(720, 720).world, 91, -16, 18, 18);
}

TEST(Camera, WorldScreenRoundTrip) {
    Engine engine(headlessConfig(1280, 720));
    auto& o = engine.scene().createObject("cam");
    auto& cam = o.addComponent<Camera>();
    o.transform().setPosition(Vec3(12.5f, 3, 0));
    cam.setOrthographicSize(6);
    const CameraView v = cam.view(1280, 720);
    // The camera centre is the screen centre; y goes down on screen.
    EXPECT_NEAR(cam.worldToScreen({12.5f, 3}).x, 640, 1e-3f);
    EXPECT_NEAR(cam.worldToScreen({12.5f, 3}).y, 360, 1e-3f);
    EXPECT_NEAR(cam.worldToScreen({12.5f, 9}).y, 0, 1e-3f);
    EXPECT_NEAR(cam.worldToScreen({12.5f - 6 * 16.f / 9.f, 3}).x, 0, 1e-3f);
    for (Vec2 p : {Vec2{0, 0}, Vec2{12.5f, 3}, Vec2{-40, 7.25f}, Vec2{1e3f, -1e3f}}) {
        const Vec2 back = v.toWorld(v.toScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f * std::max(1.f, std::fabs(p.x)));
        EXPECT_NEAR(back.y, p.y, 1e-3f * std::max(1.f, std::fabs(p.y)));
    }
    for (Vec2 s : {Vec2{0, 0}, Vec2{1279, 719}, Vec2{333, 17}}) {
        const Vec2 back = cam.worldToScreen(cam.screenToWorld(s));
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
    }
}

// A replaced projection is seen exactly on every screen: scaled to fit,
// centred on whole pixels, with bars where the aspects differ.
TEST(Camera, ReplacedProjectionShowsExactlyItsRectangle) {
    struct Case {
        const char* name;
        float l, r, b, t;
        int w, h;
        Rect viewport;  // pixels, top-left
    };
    const Case cases[] = {
        {"same aspect", -16, 16, -9, 9, 1280, 720, {0, 0, 1280, 720}},
        {"wider than the screen: bars above and below", -10, 10, -5, 5, 1280, 720, {0, 40, 1280, 640}},
        {"narrower than the screen: bars beside", -4, 4, -9, 9, 1280, 720, {480, 0, 320, 720}},
        {"off-centre, square screen", 0, 32, 0, 18, 720, 720, {0, 157, 720, 405}},
        {"the game's 19:11 on a 19.5:9 phone", -15.545455f, 15.545455f, -9, 9, 2340, 1080, {237, 0, 1865, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine(headlessConfig(c.w, c.h));
        auto& o = engine.scene().createObject("cam");
        o.transform().setPosition(Vec3(100, -7, -10));
        auto& cam = o.addComponent<Camera>();
        cam.setOrthographic(c.l, c.r, c.b, c.t);
        ASSERT_TRUE(cam.hasCustomProjection());
        const CameraView v = cam.view(c.w, c.h);
        expectRect(v.world, 100 + c.l, -7 + c.b, c.r - c.l, c.t - c.b);
        expectRect(v.viewport, c.viewport.x, c.viewport.y, c.viewport.w, c.viewport.h);
        EXPECT_EQ(v.hasBars(), c.viewport.w < c.w || c.viewport.h < c.h);
        // The rectangle's corners land on the viewport's, with square pixels.
        const Vec2 tl = v.toScreen({v.world.x, v.world.y + v.world.h});
        const Vec2 br = v.toScreen({v.world.x + v.world.w, v.world.y});
        EXPECT_NEAR(tl.x, c.viewport.x, 0.5f);
        EXPECT_NEAR(tl.y, c.viewport.y, 0.5f);
        EXPECT_NEAR(br.x, c.viewport.x + c.viewport.w, 0.5f);
        EXPECT_NEAR(br.y, c.viewport.y + c.viewport.h, 0.5f);
        const Vec2 mid = v.toWorld({c.viewport.x + c.viewport.w / 2, c.viewport.y + c.viewport.h / 2});
        const float halfPixel = 0.5f / v.pixelsPerUnit;  // the viewport is on whole pixels
        EXPECT_NEAR(mid.x, 100 + (c.l + c.r) / 2, halfPixel);
        EXPECT_NEAR(mid.y, -7 + (c.b + c.t) / 2, halfPixel);
    }
    Engine engine(headlessConfig(1280, 720));
    auto& cam = engine.scene().createObject("cam").addComponent<Camera>();
    cam.setOrthographic(-1, 1, -1, 1);
    cam.setOrthographic(3, 1, -1, 1);  // refused, keeps the last good one
    expectRect(cam.view(1280, 720).world, -1, -1, 2, 2);
    cam.resetProjection();
    expectRect(cam.view(1280, 720).world, -16, -9, 32, 18);
    EXPECT_FALSE(cam.view(1280, 720).hasBars());
}

// Nothing of the world is drawn on the bars, however far a picture reaches.
TEST(Camera, BarsBesideAFixedRectangle) {
    World w;  // 320 x 160
    auto& o = w.engine.scene().createObject("s");
    o.addComponent<SpriteRenderer>(w.g.sprite("blocks", "quad_corner"));  // covers world 0..1
    auto& past = w.engine.scene().createObject("past");
    past.transform().setPosition(Vec3(1, 0, 0));
    past.addComponent<SpriteRenderer>(w.g.sprite("blocks", "quad_corner"));  // world 1..2, outside
    w.camera->setOrthographic(0, 1, 0, 1);  // a square on a 2:1 screen: 160 pixels, bars of 80
    w.camera->setBarColor(Color::rgba8(27, 31, 59));
    w.frame();
    EXPECT_EQ(w.at(40, 80), kNavy);
    EXPECT_EQ(w.at(85, 5), kRed);
    EXPECT_EQ(w.at(80 + 154, 154), kYellow);
    EXPECT_EQ(w.at(245, 5), kNavy);  // where the second picture would start
    EXPECT_EQ(w.at(319, 159), kNavy);
    EXPECT_FLOAT_EQ(w.g.lastView()->pixelsPerUnit, 160);

    // Debug shapes in the world stay inside too; on the screen they go anywhere.
    w.g.addOverlay([](DebugDraw& dd) {
        dd.box({-5, -5, 10, 10}, Color::white(), true);
        dd.screenBox({0, 0, 4, 4}, Color::white(), true);
    });
    w.frame();
    EXPECT_EQ(w.at(85, 5), kWhite);
    EXPECT_EQ(w.at(40, 80), kNavy);
    EXPECT_EQ(w.at(245, 80), kNavy);
    EXPECT_EQ(w.at(1, 1), kWhite);
}

TEST(Camera, ProjectionReplacementChangesWhatIsDrawn) {
    World w;  // 320 x 160
    auto& o = w.engine.scene().createObject("s");
    o.addComponent<SpriteRenderer>(w.g.sprite("blocks", "quad_corner"));  // covers world 0..1
    // Show world x 0..2, y 0..1: one unit is 160 pixels and the picture fills the left half.
    w.camera->setOrthographic(0, 2, 0, 1);
    w.frame();
    EXPECT_EQ(w.at(5, 5), kRed);
    EXPECT_EQ(w.at(154, 154), kYellow);
    EXPECT_EQ(w.at(165, 80), kBlack);
    EXPECT_FLOAT_EQ(w.g.lastView()->pixelsPerUnit, 160);
}

TEST(Camera, MainCameraIsTheTaggedOneElseTheFirst) {
    Engine engine(headlessConfig(320, 160));
    auto& a = engine.scene().createObject("a").addComponent<Camera>();
    auto& b = engine.scene().createObject("b").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &a);
    b.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &b);
    b.setEnabled(false);
    EXPECT_EQ(Camera::main(), &a);
    a.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    b.setEnabled(true);
    EXPECT_EQ(Camera::main(), &b);
}
