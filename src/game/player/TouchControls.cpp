/*
 * Turns pointer events on the pad and the two buttons into calls on GameManager's
 * PlayerController, and fades the images of the panel that holds them. The pad calls the player
 * straight from its handlers. A and B go through one shared ABButtonsController, whose flags hold
 * which button is chosen and whether it is pressed; its update() starts the jump. A press on a
 * control also climbs the parents to TouchControlsFade to bring the panel back.
 */
#include "game/player/TouchControls.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/UiImage.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {
PlayerController* player() { return GameManager::Instance().playerController; }
constexpr eng::Color kControlTint{1, 1, 1, StaticStrings::UI_Alpha};

// Tells the panel's fade that its controls are in use.
void noteTouched(eng::GameObject& control) {
    // The search starts at the control itself and ends at the nearest fade above it; with none,
    // the touch is simply not noted.
    for (eng::GameObject* o = &control; o; o = o->parent())
        if (auto* fade = o->getComponent<TouchControlsFade>()) {
            fade->touched();
            return;
        }
}
} // namespace

// ---------------------------------------------------------------- direction pad

void DPadTouchController::describe(eng::Fields<DPadTouchController>& f) {
    f.field("normalSprite", &DPadTouchController::normalSprite)
        .field("leftArrow", &DPadTouchController::leftArrow)
        .field("rightArrow", &DPadTouchController::rightArrow)
        .field("downArrow", &DPadTouchController::downArrow);
}

void DPadTouchController::onStart() {
    image = gameObject().getComponent<eng::UiImage>();
    if (image) image->setColor(kControlTint);
}

// Affects only the pad's picture and flag; the player is not told, so onPointerUp has to call
// CancelWalk itself.
void DPadTouchController::Reset() {
    if (image && normalSprite) image->setSprite(normalSprite);
    playerSquat = false;
}

void DPadTouchController::Move(float x) {
    Reset();
    // An x of exactly 0 walks right. StartWalk takes true for left.
    if (x >= 0) {
        if (image && rightArrow) image->setSprite(rightArrow);
        if (auto* p = player()) p->StartWalk(false);
    } else {
        if (image && leftArrow) image->setSprite(leftArrow);
        if (auto* p = player()) p->StartWalk(true);
    }
}

void DPadTouchController::onPointerDown(const eng::PointerEvent& e) {
    noteTouched(gameObject());
    // A press at y -80 squats, one at -79 walks to the side given by x.
    if (e.localPosition.y <= kSquatBelow) {
        playerSquat = true;
        if (image && downArrow) image->setSprite(downArrow);
        if (auto* p = player()) p->Squat();
    } else {
        Move(e.localPosition.x);
    }
}

void DPadTouchController::onPointerDrag(const eng::PointerEvent& e) {
    // The press decides for the whole gesture: one begun at y -100 keeps squatting when dragged up
    // to 0, and a walk dragged down below -80 goes on as a walk.
    if (!playerSquat) Move(e.localPosition.x);
}

void DPadTouchController::onPointerUp(const eng::PointerEvent&) {
    Reset();
    if (auto* p = player()) p->CancelWalk();
}

// ---------------------------------------------------------------- A and B

void ABButtonsController::describe(eng::Fields<ABButtonsController>& f) {
    f.field("A_Button", &ABButtonsController::A_Button)
        .field("B_Button", &ABButtonsController::B_Button)
        .field("A_Sprites", &ABButtonsController::A_Sprites)
        .field("B_Sprites", &ABButtonsController::B_Sprites);
}

void ABButtonsController::onStart() {
    A_Image = A_Button ? A_Button->getComponent<eng::UiImage>() : nullptr;
    B_Image = B_Button ? B_Button->getComponent<eng::UiImage>() : nullptr;
    if (A_Image) A_Image->setColor(kControlTint);
    if (B_Image) B_Image->setColor(kControlTint);
}

void ABButtonsController::show(eng::UiImage* image, const std::vector<const eng::Sprite*>& sprites, bool pressed) {
    // A list with fewer than two sprites has no pressed picture, so the image keeps the one it
    // has.
    const size_t i = pressed ? 1 : 0;
    if (image && i < sprites.size() && sprites[i]) image->setSprite(sprites[i]);
}

// Draws the button that is already chosen, so it shows the right one only if setAClicked or
// setBClicked has run for it before.
void ABButtonsController::setClicked() {
    Clicked = true;
    if (A_Clicked) show(A_Image, A_Sprites, true);
    else if (B_Clicked) show(B_Image, B_Sprites, true);
}

void ABButtonsController::setAClicked() {
    A_Clicked = true;
    B_Clicked = false;
    if (auto* p = player()) p->cancelCanIncreaseJump();
    // While nothing is pressed this only records the choice. The shot and the run start on a
    // press, or when a held finger slides over from B.
    if (Clicked) {
        if (auto* p = player()) {
            p->Shot();
            p->RunFast();
        }
        show(B_Image, B_Sprites, false);
    }
}

void ABButtonsController::setBClicked() {
    A_Clicked = false;
    B_Clicked = true;
    // Arms one jump; update() uses it up, so holding B does not jump again.
    B_FirstClick = true;
    if (Clicked) show(A_Image, A_Sprites, false);
}

// A_Clicked and B_Clicked keep the last choice. Clearing Clicked alone is enough to stop update()
// from jumping and to let A_ButtonCancelInvoke end the run.
void ABButtonsController::cancelClicked() {
    Clicked = false;
    show(A_Image, A_Sprites, false);
    show(B_Image, B_Sprites, false);
    if (auto* p = player()) {
        p->cancelCanIncreaseJump();
        p->canShotNow = true;
    }
}

void ABButtonsController::A_ButtonCancel() {
    invoke("A_ButtonCancelInvoke", 0.4f, [this] { A_ButtonCancelInvoke(); });
}

void ABButtonsController::A_ButtonCancelInvoke() {
    // Checked when the 0.4 delay is over, not at the release: if A is let go and pressed again
    // after 0.2, both flags are set by then and the run goes on.
    if (!(Clicked && A_Clicked))
        if (auto* p = player()) p->CancelRunFast();
}

void ABButtonsController::update() {
    if (Clicked && B_Clicked && B_FirstClick) {
        if (auto* p = player()) p->Jump();
        B_FirstClick = false;
    }
}

// ---------------------------------------------------------------- one button

void AB_ButtonClick::describe(eng::Fields<AB_ButtonClick>& f) {
    f.field("AButton", &AB_ButtonClick::AButton).field("AB_ButtonMain", &AB_ButtonClick::AB_ButtonMain);
}

void AB_ButtonClick::onStart() {
    ABController = AB_ButtonMain ? AB_ButtonMain->getComponent<ABButtonsController>() : nullptr;
}

void AB_ButtonClick::onPointerEnter(const eng::PointerEvent& e) {
    // A finger coming down or sliding over from the other button; a mouse
    // passing over with no button held is no touch.
    if (!ABController || !e.held) return;
    if (AButton) {
        ABController->setAClicked();
    } else {
        // A_Clicked may still be set here, but setBClicked clears it long before the delayed check
        // reads it, so sliding from A to B ends the run.
        ABController->A_ButtonCancel();
        ABController->setBClicked();
    }
}

void AB_ButtonClick::onPointerDown(const eng::PointerEvent&) {
    noteTouched(gameObject());
    if (!ABController) return;
    // Must come before setAClicked, which shoots only when Clicked is already set.
    ABController->setClicked();
    if (AButton) ABController->setAClicked();
    else ABController->setBClicked();
}

void AB_ButtonClick::onPointerUp(const eng::PointerEvent&) {
    if (!ABController) return;
    ABController->cancelClicked();
    if (AButton) ABController->A_ButtonCancel();
}

// ---------------------------------------------------------------- fading out for keys

void TouchControlsFade::describe(eng::Fields<TouchControlsFade>& f) {
    f.field("fadeSeconds", &TouchControlsFade::fadeSeconds)
        .field("shown", &TouchControlsFade::shown)
        .field("wanted", &TouchControlsFade::wanted)
        .field("seeThrough", &TouchControlsFade::seeThrough);
}

// Collects the direct children that have an image, once; children added later do not fade. look_
// runs parallel to images_, so both must keep the same length and order.
void TouchControlsFade::onStart() {
    images_.clear();
    for (eng::GameObject* child : gameObject().children())
        if (auto* image = child->getComponent<eng::UiImage>()) images_.push_back(image);
    look_.assign(images_.size(), 1.f);
    apply();
}

// Writes `out` only when it returns true, so callers must not read the rectangle otherwise.
bool TouchControlsFade::characterOnScreen(eng::Rect& out) {
    const eng::GameObject* p = GameManager::Instance().player;
    const eng::SpriteRenderer* character = p ? p->getComponentInChildren<eng::SpriteRenderer>() : nullptr;
    const eng::Camera* cam = eng::Camera::main();
    eng::Rect world;
    if (!character || !cam || !character->worldBounds(world)) return false;
    // World y runs up, the screen's down: the top-left corner is (x, y + h).
    const eng::Vec2 a = cam->worldToScreen({world.x, world.y + world.h});
    const eng::Vec2 b = cam->worldToScreen({world.x + world.w, world.y});
    out = {a.x, a.y, b.x - a.x, b.y - a.y};
    return true;
}

void TouchControlsFade::update() {
    const eng::Input& in = eng::Engine::instance().service<eng::Input>();
    bool pad = in.leftStick().length() > 0.5f;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && !pad; ++b)
        pad = in.getButtonDown(static_cast<SDL_GameControllerButton>(b));
    // Keys are read before touches, so a touch that begins in the same frame as a key press wins
    // and the controls stay.
    if (in.anyKeyDown() || pad) wanted = false;
    for (const eng::Touch& t : in.touches())
        if (t.phase == eng::TouchPhase::Began) wanted = true;
    // With 0.25 s and a frame of 0.05 s the step is 0.2, so a full fade takes about five frames. A
    // fadeSeconds of 0 or less jumps there in one.
    const float step = fadeSeconds > 0 ? eng::Time::unscaledDeltaTime() / fadeSeconds : 1.f;
    // Stops exactly on the target, so 0.9 with a step of 0.2 becomes 1 and not 1.1, and the next
    // call reports no change.
    auto toward = [step](float& v, float target) {
        if (v == target) return false;
        v = v < target ? std::min(target, v + step) : std::max(target, v - step);
        return true;
    };
    bool changed = toward(shown, wanted ? 1.f : 0.f);
    eng::Rect character;
    const bool onScreen = shown > 0 && characterOnScreen(character);
    const float behind = std::clamp(seeThrough, 0.f, 1.f);
    for (size_t i = 0; i < images_.size(); ++i) {
        const auto* rt = images_[i]->gameObject().getComponent<eng::RectTransform>();
        const bool covered = onScreen && rt && rt->screenRect().overlaps(character);
        // toward() has to run for each image, even when `changed` is already true, or the later
        // ones would lag behind.
        changed |= toward(look_[i], covered ? behind : 1.f);
    }
    if (changed) apply();
}

void TouchControlsFade::apply() {
    // The tint, so the controls' own colour (half see-through) stays as it is.
    for (size_t i = 0; i < images_.size(); ++i) images_[i]->setTint({1, 1, 1, shown * look_[i]});
}

} // namespace game
