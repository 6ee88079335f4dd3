#pragma once
// The on-screen controls of a level: a direction pad for walking and
// squatting, an A button for shooting and running, and a B button for
// jumping. They turn touches (or the mouse) into the player's operations and
// keep no game state beyond which button is pressed.
#include <vector>

#include "engine/Component.h"
#include "engine/EngineComponents.h"
#include "engine/UiEvents.h"

namespace eng {
class UiImage;
}

namespace game {

class PlayerController;

// On the direction pad's image.
class DPadTouchController : public eng::Component, public eng::PointerHandler {
public:
    const char* typeName() const override { return "DPadTouchController"; }

    const eng::Sprite* normalSprite = nullptr;
    const eng::Sprite* leftArrow = nullptr;
    const eng::Sprite* rightArrow = nullptr;
    const eng::Sprite* downArrow = nullptr;
    eng::UiImage* image = nullptr;
    bool playerSquat = false;

    // Local y at or below this (canvas units from the pad's pivot) squats.
    static constexpr float kSquatBelow = -80;

    void onStart() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerDrag(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    static void describe(eng::Fields<DPadTouchController>& f);

private:
    void Move(float x);
    void Reset();
};

// One object for both buttons.
class ABButtonsController : public eng::Component {
public:
    const char* typeName() const override { return "ABButtonsController"; }

    eng::GameObject* A_Button = nullptr;
    eng::GameObject* B_Button = nullptr;
    std::vector<const eng::Sprite*> A_Sprites;  // 0 released, 1 pressed
    std::vector<const eng::Sprite*> B_Sprites;
    eng::UiImage* A_Image = nullptr;
    eng::UiImage* B_Image = nullptr;
    bool A_Clicked = false;
    bool B_Clicked = false;
    bool Clicked = false;
    bool B_FirstClick = false;

    void onStart() override;
    void update() override;
    void setClicked();
    void setAClicked();
    void setBClicked();
    void cancelClicked();
    void A_ButtonCancel();
    void A_ButtonCancelInvoke();

    static void describe(eng::Fields<ABButtonsController>& f);

private:
    void show(eng::UiImage* image, const std::vector<const eng::Sprite*>& sprites, bool pressed);
};

// On each button: passes its pointer events to the pair's controller.
class AB_ButtonClick : public eng::Component, public eng::PointerHandler {
public:
    const char* typeName() const override { return "AB_ButtonClick"; }

    bool AButton = true;
    eng::GameObject* AB_ButtonMain = nullptr;
    ABButtonsController* ABController = nullptr;

    void onStart() override;
    void onPointerEnter(const eng::PointerEvent& e) override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    static void describe(eng::Fields<AB_ButtonClick>& f);
};

// On the controls panel: fades the controls out while the player steers with
// the keyboard or a gamepad, and back in at the first touch (or a click on
// them). Faded out they still take touches, so that first touch already acts.
// A control with the player's character behind it turns more see-through
// (to `seeThrough` of its look) until the character has moved on.
class TouchControlsFade : public eng::Component {
public:
    const char* typeName() const override { return "TouchControlsFade"; }

    float fadeSeconds = 0.25f;  // real time, so the fade also runs while paused
    float shown = 1;            // 0 faded out .. 1 fully shown
    bool wanted = true;         // where the fade is going
    float seeThrough = 0.45f;   // a control's share of its look with the character behind it

    void onStart() override;
    void update() override;
    // A touch or a click landed on one of the controls.
    void touched() { wanted = true; }

    static void describe(eng::Fields<TouchControlsFade>& f);

private:
    void apply();
    // Where the character's picture is on screen (pixels, top-left origin); false without one.
    static bool characterOnScreen(eng::Rect& out);
    std::vector<eng::UiImage*> images_;
    std::vector<float> look_;  // per control: seeThrough .. 1
};

} // namespace game
