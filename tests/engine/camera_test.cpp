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

// A replaced projection keeps the world undistorted: the short side of the
// requested rectangle grows to the screen's aspect, centred on it.
TEST(Camera, ReplacedProjectionExpandsInsteadOfStretching) {
    struct Case {
        const char* name;
        float l, r, b, t;
        int w, h;
        Rect expected;
    };
    const Case cases[] = {
        {"same aspect", -16, 16, -9, 9, 1280, 720, {-16, -9, 32, 18}},
        {"too wide: more height", -10, 10, -5, 5, 1280, 720, {-10, -5.625f, 20, 11.25f}},
        {"too tall: more width", -4, 4, -9, 9, 1280, 720, {-16, -9, 32, 18}},
        {"off-centre", 0, 32, 0, 18, 1280, 720, {0, 0, 32, 18}},
        {"off-centre, square screen", 0, 32, 0, 18, 720, 720, {0, -7, 32, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine(headlessConfig(c.w, c.h));
        auto& cam = engine.scene().createObject("cam").addComponent<Camera>();
        cam.setOrthographic(c.l, c.r, c.b, c.t);
        ASSERT_TRUE(cam.hasCustomProjection());
        const CameraView v = cam.view(c.w, c.h);
        expectRect(v.world, c.expected.x, c.expected.y, c.expected.w, c.expected.h);
        // Square pixels: the same scale across and down.
        EXPECT_NEAR(v.world.w * v.pixelsPerUnit, static_cast<float>(c.w), 1e-2f);
        EXPECT_NEAR(v.world.h * v.pixelsPerUnit, static_cast<float>(c.h), 1e-2f);
    }
    Engine engine(headlessConfig(1280, 720));
    auto& cam = engine.scene().createObject("cam").addComponent<Camera>();
    cam.setOrthographic(-1, 1, -1, 1);
    cam.setOrthographic(3, 1, -1, 1);  // refused, keeps the last good one
    expectRect(cam.view(1280, 720).world, -16.f / 9.f, -1, 32.f / 9.f, 2);
    cam.resetProjection();
    expectRect(cam.view(1280, 720).world, -16, -9, 32, 18);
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
