#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/UiCanvas.h"
#include "engine/UiImage.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchControls.h"
#include "support/first_level.h"
#include "support/game_world.h"
#include "support/test_support.h"

using namespace game;

namespace {
struct TouchTest : testsupport::FirstLevelTest {
    // "ControlsPanel" itself or one of its controls.
    eng::GameObject& control(const std::string& name) {
        const std::string panel = "GameScene/GUIS/HUD/ControlsPanel";
        eng::GameObject* o = engine.scene().find(name == "ControlsPanel" ? panel : panel + "/" + name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // A point of a control, as a fraction of the window (fingers speak in fractions).
    eng::Vec2 at(const char* name, float fx, float fy) {
        const eng::Rect r = control(name).getComponent<eng::RectTransform>()->screenRect();
        auto& g = engine.service<eng::Graphics>();
        return {(r.x + r.w * fx) / g.width(), (r.y + r.h * fy) / g.height()};
    }
    void finger(uint32_t type, int id, eng::Vec2 p) { engine.dispatchEvent(eng::InputEvents::finger(type, id, p)); }
    // Puts the character in the middle of the view, clear of every control.
    void playerToMidScreen() {
        const eng::Vec3 cam = engine.scene().find("GameScene/Main Camera")->transform().position();
        const eng::Vec3 at = pc->transform().position();
        pc->transform().setPosition({cam.x, at.y, at.z});
        engine.frame();
    }
    float tintOf(const char* name) { return control(name).getComponent<eng::UiImage>()->tint().a; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
};
} // namespace

TEST_F(TouchTest, TheSquatZoneStartsAtMinusEighty) {
    auto* pad = control("DPad").getComponent<DPadTouchController>();
    ASSERT_NE(pad, nullptr);
    eng::PointerEvent e;
    e.localPosition = {0, -79.9f};
    pad->onPointerDown(e);
    EXPECT_FALSE(pad->playerSquat);
    EXPECT_TRUE(pc->walkActivated);
    pad->onPointerUp(e);
    EXPECT_FALSE(pc->walkActivated);
    e.localPosition = {0, -80};
    pad->onPointerDown(e);
    EXPECT_TRUE(pad->playerSquat);
    EXPECT_FALSE(pc->walkActivated);
    EXPECT_EQ(control("DPad").getComponent<eng::UiImage>()->sprite()->name, "ui_controls/dpad_down");
    pad->onPointerUp(e);
    EXPECT_FALSE(pad->playerSquat);
}

TEST_F(TouchTest, TwoFingersWalkAndJumpTogether) {
    const float x0 = pc->transform().position().x;
    finger(SDL_FINGERDOWN, 1, at("DPad", 0.85f, 0.3f));  // right half, above the squat zone
    for (int i = 0; i < 10; ++i) engine.frame();
    EXPECT_TRUE(pc->walkActivated);
    EXPECT_FALSE(pc->isFlipped());
    EXPECT_GT(pc->transform().position().x, x0);
    EXPECT_EQ(control("DPad").getComponent<eng::UiImage>()->sprite()->name, "ui_controls/dpad_right");

    finger(SDL_FINGERDOWN, 2, at("B_Button", 0.5f, 0.5f));
    engine.frame();
    engine.frame();
    EXPECT_GT(pc->body()->velocity().y, 1.f);  // B jumps once, the frame after it is touched
    EXPECT_TRUE(pc->walkActivated);            // while the other finger keeps walking

    // Sliding the walking finger across the middle turns the player.
    finger(SDL_FINGERMOTION, 1, at("DPad", 0.15f, 0.3f));
    for (int i = 0; i < 5; ++i) engine.frame();
    EXPECT_TRUE(pc->isFlipped());
    finger(SDL_FINGERUP, 1, at("DPad", 0.15f, 0.3f));
    finger(SDL_FINGERUP, 2, at("B_Button", 0.5f, 0.5f));
    engine.frame();
    EXPECT_FALSE(pc->walkActivated);
}

TEST_F(TouchTest, ReleasingARunsOnForFourTenthsOfASecond) {
    auto* ab = control("ControlsPanel").getComponent<ABButtonsController>();
    ASSERT_NE(ab, nullptr);
    pc->StartWalk(false);
    finger(SDL_FINGERDOWN, 3, at("A_Button", 0.5f, 0.5f));
    engine.frame();
    EXPECT_TRUE(ab->Clicked && ab->A_Clicked);
    EXPECT_FLOAT_EQ(pc->moveVelocity, pc->moveVelocityFast);
    finger(SDL_FINGERUP, 3, at("A_Button", 0.5f, 0.5f));
    // Pressed again within 0.4 s: the run goes on without a drop to walking.
    for (int i = 0; i < 12; ++i) engine.frame();  // 0.2 s
    finger(SDL_FINGERDOWN, 3, at("A_Button", 0.5f, 0.5f));
    for (int i = 0; i < 18; ++i) engine.frame();  // past the first release's 0.4 s
    EXPECT_FLOAT_EQ(pc->moveVelocity, pc->moveVelocityFast);
    finger(SDL_FINGERUP, 3, at("A_Button", 0.5f, 0.5f));
    for (int i = 0; i < 30; ++i) engine.frame();  // 0.5 s after the last release
    EXPECT_FLOAT_EQ(pc->moveVelocity, pc->moveVelocitySlow);
    EXPECT_FALSE(ab->Clicked);
    EXPECT_EQ(control("A_Button").getComponent<eng::UiImage>()->sprite()->name, "ui_controls/button_a");
}

TEST_F(TouchTest, KeysOrAPadFadeTheControlsOutAndATouchOnThemActsAndBringsThemBack) {
    auto* fade = control("ControlsPanel").getComponent<TouchControlsFade>();
    ASSERT_NE(fade, nullptr);
    fade->seeThrough = 1;  // the character starts under the pad; its see-through has a test of its own
    frames(20);
    // Shown at the start, as a phone player first sees them.
    for (const char* name : {"DPad", "A_Button", "B_Button"}) EXPECT_EQ(tintOf(name), 1.f) << name;

    const SDL_Event goAway[] = {eng::InputEvents::key(SDL_SCANCODE_Z, true),
                                eng::InputEvents::padButton(0, SDL_CONTROLLER_BUTTON_A, true)};
    for (const SDL_Event& steer : goAway) {
        engine.dispatchEvent(steer);
        frames(2);
        EXPECT_GT(fade->shown, 0.f);  // fading, not gone at once
        EXPECT_LT(fade->shown, 1.f);
        frames(30);
        for (const char* name : {"DPad", "A_Button", "B_Button"}) {
            EXPECT_EQ(tintOf(name), 0.f) << name;
            // Their own half see-through colour stays for when they come back.
            EXPECT_FLOAT_EQ(control(name).getComponent<eng::UiImage>()->color().a, StaticStrings::UI_Alpha) << name;
        }
        engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_Z, false));
        engine.dispatchEvent(eng::InputEvents::padButton(0, SDL_CONTROLLER_BUTTON_A, false));
        frames(2);

        // A click away from the controls leaves them faded out.
        const eng::Vec2 sky = at("ControlsPanel", 0.5f, 0.3f);
        auto& g = engine.service<eng::Graphics>();
        const eng::Vec2 px{sky.x * static_cast<float>(g.width()), sky.y * static_cast<float>(g.height())};
        engine.dispatchEvent(eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, true, px));
        engine.dispatchEvent(eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, false, px));
        frames(5);
        EXPECT_EQ(fade->shown, 0.f);

        // The first touch on the faded pad walks at once and brings them back.
        finger(SDL_FINGERDOWN, 1, at("DPad", 0.85f, 0.3f));
        frames(2);
        EXPECT_TRUE(pc->walkActivated);
        frames(30);
        EXPECT_EQ(fade->shown, 1.f);
        for (const char* name : {"DPad", "A_Button", "B_Button"}) EXPECT_EQ(tintOf(name), 1.f) << name;
        finger(SDL_FINGERUP, 1, at("DPad", 0.85f, 0.3f));
        frames(2);
        EXPECT_FALSE(pc->walkActivated);
    }
}

// Level 1 starts with the character under the direction pad: the pad lets it
// show through, the buttons far from it keep their look, and the pad comes back
// once the character is clear of it. Faded out, the controls stay out.
TEST_F(TouchTest, TheCharacterShowsThroughTheControlItIsBehind) {
    auto* fade = control("ControlsPanel").getComponent<TouchControlsFade>();
    ASSERT_NE(fade, nullptr);
    frames(20);
    EXPECT_FLOAT_EQ(tintOf("DPad"), fade->seeThrough);
    EXPECT_EQ(tintOf("A_Button"), 1.f);
    EXPECT_EQ(tintOf("B_Button"), 1.f);

    playerToMidScreen();
    frames(2);
    EXPECT_GT(tintOf("DPad"), fade->seeThrough);  // on its way back, not at once
    EXPECT_LT(tintOf("DPad"), 1.f);
    frames(20);
    EXPECT_EQ(tintOf("DPad"), 1.f);

    // Back behind the pad while the keys steer: the controls stay faded out.
    engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_Z, true));
    frames(30);
    const eng::Rect pad = control("DPad").getComponent<eng::RectTransform>()->screenRect();
    const eng::Camera* cam = eng::Camera::main();
    const eng::Vec2 under = cam->screenToWorld({pad.x + pad.w * 0.5f, pad.y + pad.h * 0.5f});
    pc->transform().setPosition({under.x, pc->transform().position().y, 0});
    frames(30);
    for (const char* name : {"DPad", "A_Button", "B_Button"}) EXPECT_EQ(tintOf(name), 0.f) << name;
}

// A mouse passing over the buttons with no button held is no touch: a jump held
// on the keyboard goes on at full height, and a run on Z does not drop.
TEST_F(TouchTest, AMouseMovingOverTheButtonsDoesNothing) {
    auto* ab = control("ControlsPanel").getComponent<ABButtonsController>();
    ASSERT_NE(ab, nullptr);
    auto& g = engine.service<eng::Graphics>();
    auto pixels = [&](eng::Vec2 f) { return eng::Vec2{f.x * g.width(), f.y * g.height()}; };
    playerToMidScreen();
    engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_SPACE, true));
    engine.frame();
    ASSERT_TRUE(pc->canIncreaseJump);
    for (const char* button : {"A_Button", "B_Button", "A_Button"}) {
        engine.dispatchEvent(eng::InputEvents::mouseMotion(pixels(at(button, 0.5f, 0.5f))));
        engine.frame();
    }
    EXPECT_FALSE(ab->A_Clicked || ab->B_Clicked || ab->Clicked);
    EXPECT_TRUE(pc->canIncreaseJump) << "the held jump was not cut short";
    engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_SPACE, false));
    engine.frame();

    // A click on A is still a press of A.
    const eng::Vec2 a = pixels(at("A_Button", 0.5f, 0.5f));
    engine.dispatchEvent(eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, true, a));
    engine.frame();
    EXPECT_TRUE(ab->Clicked && ab->A_Clicked);
    engine.dispatchEvent(eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, false, a));
    engine.frame();
}
