#pragma once
// Keyboard and gamepad on a menu: the arrow keys (a pad's d-pad or left
// stick) move a highlight from button to button, Enter or Space (the pad's
// south button) presses the highlighted one, Escape or Backspace (the pad's
// east button) presses the screen's way back.
//
// Only buttons a pointer could press right now take part: active,
// interactable, on screen and not covered by anything (a panel over the menu,
// a page slid aside). Nothing is highlighted until a key or pad button asks
// for it, and a touch or click puts the highlight away again, so pointer
// players never see it.
//
// Several navigators may share a scene (the menu's and the dialog layer's, or
// one on each screen of a level): the first one a key press does something on
// takes it, so a dialog closed by Escape does not also send the screen below it
// back.
//
// A navigator on a screen that comes and goes (focusOnOpen) puts the highlight
// on its first default as the screen opens, for a player on keys or a pad; a
// player whose latest press was a touch or a click still sees none. It only
// runs while its object is active, so the keys of a level in play are left
// alone.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
class Scene;
class UiButton;
} // namespace eng

namespace game {

class MenuNavigator : public eng::Component {
public:
    const char* typeName() const override { return "MenuNavigator"; }
    static void describe(eng::Fields<MenuNavigator>& f);

    enum class Move { Up, Down, Left, Right };

    // Drawn around the focused button (an element of this canvas).
    eng::GameObject* highlight = nullptr;
    // Tried in order for the first focus: the first one that can be pressed wins.
    std::vector<eng::GameObject*> defaults;
    // Pressed by Escape: the first one that can be pressed (a "back" or "close").
    std::vector<eng::GameObject*> backButtons;
    float highlightMargin = 10;  // reference pixels around the button
    // Each time the object comes on, and each time buttons come after a while
    // with none to press (a dialog of the layer, the screen above closing), the
    // highlight starts on the first default unless the latest press was a
    // pointer's; a covered screen's highlight comes back where it was.
    bool focusOnOpen = false;

    // Put ahead of the defaults (the level to go on with, say).
    void prefer(eng::GameObject* button);

    void onCreate() override { setRunsWhilePaused(true); }
    void onEnable() override;
    void update() override;
    void lateUpdate() override;

    // What a key or pad press does (update() calls these); false when there
    // was nothing to do it on.
    bool move(Move m);
    bool press();
    bool back();

    // The focused button while it can be pressed, else nullptr.
    eng::GameObject* focused() const;
    // Every button below this object that a pointer could press now.
    std::vector<eng::UiButton*> pressable() const;
    bool canPress(const eng::GameObject& button) const;

    // Whether a navigator of `scene` already acted on this frame's key or pad
    // press; anything else that listens to the same keys marks what it used, so
    // one press does one thing (Escape resuming from the pause menu is not also
    // the pause menu's way back).
    static bool keyTaken(const eng::Scene& scene);
    static void takeKey(eng::Scene& scene);

private:
    eng::GameObject* pickDefault() const;
    void focus(eng::GameObject* o);
    static eng::Vec2 centre(const eng::GameObject& o);
    uint64_t focusId_ = 0;
    eng::Vec2 lastCentre_{};
    bool hadFocus_ = false;
    std::vector<uint64_t> preferred_;
    bool stickArmed_ = true;
    bool openPending_ = false;  // focusOnOpen: the first default is still to be focused
    double pulse_ = 0;
};

} // namespace game
