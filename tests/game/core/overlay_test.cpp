/*
 * Checks the debug overlay: its frame rate reading, its switching with F3 and the collider
 * outlines it draws. The first test builds a scene with one camera and one box, runs it headless,
 * and compares the same pixel before and after the overlay is turned on. The second checks the
 * text format alone, without an engine.
 */
#include <gtest/gtest.h>

#include "support/test_support.h"

#include "engine/Engine.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "game/Scenes.h"
#include "game/core/DebugOverlay.h"

using namespace game;

TEST(DebugOverlay, ShowsFramesPerSecondAndCollidersOnF3) {
    testsupport::TempDir dir("leaplands-overlay");
    eng::Engine engine(eng::EngineConfig{.headless = true, .userDataDir = dir.str()});
    registerGame(engine);
    auto& overlay = engine.service<DebugOverlay>();
    auto& g = engine.service<eng::Graphics>();
    engine.registerScene("Box", [](eng::Scene& s) {
        eng::GameObject& cam = s.createObject("Camera");
        cam.setTag("MainCamera");
        cam.addComponent<eng::Camera>();
        // The box is 2 high and centred at y -4, so its top edge lies at y -3.
        s.createObject("Ground").addComponent<eng::BoxCollider2D>(eng::Vec2{10, 2}, eng::Vec2{0, -4});
    });
    engine.loadSceneNow("Box");
    for (int i = 0; i < 40; ++i) engine.frame();
    EXPECT_FALSE(overlay.visible());
    // The headless clock runs 60 frames a second.
    EXPECT_NEAR(overlay.fps(), 60.f, 0.5f);
    // At 40 pixels per unit, the edge 3 units below the centre row 360 is on row 480, which is
    // what 360 + 160 - 40 gives.
    const eng::Rgba8 before = g.pixel(640, 360 + 4 * 40 - 40);  // the ground box's top edge

    engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_F3, true));
    engine.frame();
    // The release must not switch the overlay back: it stays visible after this frame, and only
    // the next press hides it.
    engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_F3, false));
    engine.frame();
    EXPECT_TRUE(overlay.visible());
    const eng::Rgba8 after = g.pixel(640, 360 + 4 * 40 - 40);
    EXPECT_NE(before, after) << "the collider outline is drawn";
    EXPECT_GT(after.g, after.r);  // solid colliders are outlined in green

    engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_F3, true));
    engine.frame();
    EXPECT_FALSE(overlay.visible());
}

TEST(DebugOverlay, ReadOutFormat) {
    // Two decimals are kept and the value is rounded, not cut: 59.999 reads 60.00.
    EXPECT_EQ(DebugOverlay::formatFps(59.999f), "60.00 FPS");
    EXPECT_EQ(DebugOverlay::formatFps(7.5f), "7.50 FPS");
    EXPECT_EQ(DebugOverlay::formatFps(0), "0.00 FPS");
}
