// Pointer routing: mouse and fingers to the topmost UI element, through real
// SDL events given to the engine.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "engine/UiEvents.h"
#include "engine/UiImage.h"
#include "render_support.h"

using namespace eng;
using namespace rendertest;

namespace {

// Writes every pointer event it hears as "<object>:<kind>#<pointer>".
struct Recorder : Component, PointerHandler {
    // Shared by the recorders of one test, so the lines show the order of events across objects.
    // It is not owned and has to be there for as long as events can arrive.
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void add(const char* kind, const PointerEvent& e) {
        log->push_back(gameObject().name() + ":" + kind + "#" + std::to_string(e.pointerId));
        // Keeps a copy of the newest event, whatever its kind, so a test can check positions that
        // the log leaves out.
        last = e;
    }
    void onPointerDown(const PointerEvent& e) override { add("down", e); }
    void onPointerUp(const PointerEvent& e) override { add("up", e); }
    void onPointerEnter(const PointerEvent& e) override { add("enter", e); }
    void onPointerExit(const PointerEvent& e) override { add("exit", e); }
    void onPointerClick(const PointerEvent& e) override { add("click", e); }
    void onPointerDrag(const PointerEvent& e) override { add("drag", e); }
    PointerEvent last;
};

// 1280 x 720 screen, canvas scale 1.
struct Pointers {
    Engine engine{headlessConfig(1280, 720)};
    Canvas* canvas;
    std::vector<std::string> log;
    Pointers() {
        engine.service<Graphics>();
        canvas = &engine.scene().createObject("Canvas").addComponent<Canvas>();
    }
    // Adds an image at r, under the canvas when parent is null. Inside another box r counts from
    // that box's top-left corner: {50, 50} in a panel at (100, 100) lands on screen (150, 150).
    // With record false the box has no handler of its own.
    GameObject& box(const char* name, Rect r, GameObject* parent = nullptr, bool record = true) {
        auto& o = engine.scene().createObject(name, parent ? parent : &canvas->gameObject());
        // r: screen pixels, top-left origin.
        o.addComponent<RectTransform>().set({0, 1}, {0, 1}, {r.x, -r.y}, {r.w, r.h});
        // Anchor and pivot both at the top left make {r.x, -r.y} the position of the box's
        // top-left corner. The minus turns r's downward y into the layout's upward one.
        o.getComponent<RectTransform>()->setPivot({0, 1});
        o.addComponent<UiImage>();
        if (record) o.addComponent<Recorder>(&log);
        return o;
    }
    // The button also carries a Recorder, as box adds one by default. clicks is captured as a
    // pointer, so the counter has to outlive the button's use.
    UiButton& button(const char* name, Rect r, int* clicks) {
        auto& o = box(name, r);
        auto& b = o.addComponent<UiButton>();
        b.onClick().add([clicks] { ++*clicks; });
        return b;
    }
    void finger(Uint32 type, SDL_FingerID id, float px, float py) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, unlike the mouse, which uses
        // pixels. The divisors have to match the window size the engine is made with.
        e.tfinger.x = px / 1280.f;
        e.tfinger.y = py / 720.f;
        engine.dispatchEvent(e);
    }
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events use different members of the SDL_Event union, so the fields to
        // fill depend on the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        engine.dispatchEvent(e);
    }
    void tap(SDL_FingerID id, float x, float y) {
        finger(SDL_FINGERDOWN, id, x, y);
        finger(SDL_FINGERUP, id, x, y);
    }
};

using Log = std::vector<std::string>;

} // namespace

TEST(UiPointer, MouseClickGoesToTheTopmostElement) {
    Pointers p;
    p.box("back", {100, 100, 300, 300});
    // Added after "back" on the same canvas, which puts it on top where the two overlap, from 200
    // to 400 both ways.
    p.box("front", {200, 200, 300, 300});
    p.mouse(SDL_MOUSEMOTION, 150, 150);
    p.mouse(SDL_MOUSEMOTION, 250, 250);  // the overlap: front is on top
    p.mouse(SDL_MOUSEBUTTONDOWN, 250, 250);
    p.mouse(SDL_MOUSEBUTTONUP, 250, 250);
    // The mouse goes on hovering after its button is released, so the exit comes with this move. A
    // lifted finger exits at once, as the tap tests show. Mouse events carry the pointer id -1,
    // fingers their own id.
    p.mouse(SDL_MOUSEMOTION, 900, 600);
    EXPECT_EQ(p.log, (Log{"back:enter#-1", "back:exit#-1", "front:enter#-1", "front:down#-1", "front:up#-1",
                          "front:click#-1", "front:exit#-1"}));
}

TEST(UiPointer, LocalPositionAndDrag) {
    Pointers p;
    auto& o = p.box("pad", {100, 100, 200, 100});
    auto& rec = *o.getComponent<Recorder>();
    p.finger(SDL_FINGERDOWN, 3, 110, 190);
    // The pivot is the top-left; local y goes up.
    EXPECT_NEAR(rec.last.localPosition.x, 10, 0.1f);
    // The finger is 90 pixels below the top of the pad: 190 - 100, negative because local y goes
    // up.
    EXPECT_NEAR(rec.last.localPosition.y, -90, 0.1f);
    EXPECT_TRUE(rec.last.held);
    p.finger(SDL_FINGERMOTION, 3, 400, 190);  // dragged off: exit, and the drag stays with it
    // The drag is sent after the exit, so it is the event held in last: 400 - 110 = 290.
    EXPECT_NEAR(rec.last.delta.x, 290, 0.1f);
    p.finger(SDL_FINGERUP, 3, 400, 190);
    // Released off the pad, so there is an up but no click, and no second exit.
    EXPECT_EQ(p.log, (Log{"pad:enter#3", "pad:down#3", "pad:exit#3", "pad:drag#3", "pad:up#3"}));
}

TEST(UiPointer, EventsBubbleToTheNearestListeningAncestor) {
    Pointers p;
    auto& panel = p.box("panel", {100, 100, 400, 400});
    auto& icon = p.box("icon", {50, 50, 20, 20}, &panel, false);  // no handler of its own
    (void)icon;
    p.tap(1, 155, 155);
    EXPECT_EQ(p.log, (Log{"panel:enter#1", "panel:down#1", "panel:up#1", "panel:click#1", "panel:exit#1"}));
    GameObject* hit = nullptr;
    // target returns the object that gets the events and stores the topmost element under the
    // point in hit. The two differ here because the icon has no handler and the panel behind it
    // takes over.
    EXPECT_EQ(UiInput::target(p.engine.scene(), {155, 155}, &hit), &panel);
    EXPECT_EQ(hit, &icon);
}

TEST(UiPointer, NonRaycastTargetsAndHiddenElementsLetPointersThrough) {
    Pointers p;
    p.box("back", {100, 100, 300, 300});
    auto& glass = p.box("glass", {100, 100, 300, 300});
    // The glass keeps its Recorder, so it would show up in the log if a pointer still reached it.
    glass.getComponent<UiImage>()->setRaycastTarget(false);
    auto& hidden = p.box("hidden", {100, 100, 300, 300});
    hidden.setActive(false);
    p.tap(1, 150, 150);
    ASSERT_FALSE(p.log.empty());
    EXPECT_EQ(p.log.front(), "back:enter#1");
    // rfind with start 0 can match only at the beginning, so 0 means the line starts with "back:".
    for (auto& l : p.log) EXPECT_EQ(l.rfind("back:", 0), 0u) << l;
}

TEST(UiPointer, HigherCanvasWins) {
    Pointers p;
    p.box("low", {0, 0, 1280, 720});
    auto& top = p.engine.scene().createObject("Top").addComponent<Canvas>();
    // The canvas of "low" keeps its default order, which lies between this -1 and the 1 set later.
    top.setSortingOrder(-1);
    p.box("high", {0, 0, 1280, 720}, &top.gameObject());
    p.tap(1, 640, 360);
    EXPECT_EQ(p.log.front(), "low:enter#1");  // the other canvas is below
    // Empties the log so that front() below belongs to the second tap.
    p.log.clear();
    top.setSortingOrder(1);
    p.tap(1, 640, 360);
    EXPECT_EQ(p.log.front(), "high:enter#1");
}

TEST(UiPointer, ButtonsClickOnlyWhenReleasedOnThem) {
    Pointers p;
    int clicks = 0;
    auto& b = p.button("play", {100, 100, 200, 100}, &clicks);
    p.tap(1, 150, 150);
    EXPECT_EQ(clicks, 1);
    // Down on the button, released elsewhere: no click.
    p.finger(SDL_FINGERDOWN, 2, 150, 150);
    // Pressed follows the finger while it is held: it is lost on leaving the button and comes back
    // on return, without a new down event.
    EXPECT_TRUE(b.isPressed());
    p.finger(SDL_FINGERMOTION, 2, 600, 600);
    EXPECT_FALSE(b.isPressed());
    p.finger(SDL_FINGERMOTION, 2, 160, 160);  // and back on: pressed again
    EXPECT_TRUE(b.isPressed());
    p.finger(SDL_FINGERMOTION, 2, 600, 600);
    p.finger(SDL_FINGERUP, 2, 600, 600);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.isPressed());
    // Calls the callbacks directly, with no pointer involved.
    b.click();
    EXPECT_EQ(clicks, 2);
}

TEST(UiPointer, NonInteractableButtonIgnoresPointersButCoversWhatIsBelow) {
    Pointers p;
    int below = 0, clicks = 0;
    p.button("under", {100, 100, 200, 100}, &below);
    auto& b = p.button("over", {100, 100, 200, 100}, &clicks);
    b.setInteractable(false);
    // Tried with a finger and with the mouse. The disabled button still takes both, so neither
    // counter moves.
    p.tap(1, 150, 150);
    p.mouse(SDL_MOUSEBUTTONDOWN, 150, 150);
    p.mouse(SDL_MOUSEBUTTONUP, 150, 150);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below, 0);
    EXPECT_FALSE(b.isPressed());
    // A click from code is refused as well while the button is disabled.
    b.click();
    EXPECT_EQ(clicks, 0);
    b.setInteractable(true);
    p.tap(1, 150, 150);
    EXPECT_EQ(clicks, 1);
}

TEST(UiPointer, TwoFingersOnTwoButtonsAtOnce) {
    Pointers p;
    int left = 0, right = 0;
    auto& a = p.button("left", {0, 500, 200, 200}, &left);
    auto& b = p.button("right", {1000, 500, 200, 200}, &right);
    p.finger(SDL_FINGERDOWN, 10, 100, 600);
    p.finger(SDL_FINGERDOWN, 11, 1100, 600);
    EXPECT_TRUE(a.isPressed());
    EXPECT_TRUE(b.isPressed());
    // Counts pointers that are down, and drops back to 0 once both have been lifted.
    EXPECT_EQ(p.engine.service<UiInput>().heldCount(), 2);
    p.finger(SDL_FINGERMOTION, 11, 1110, 610);  // one finger moving leaves the other alone
    EXPECT_TRUE(a.isPressed());
    p.finger(SDL_FINGERUP, 10, 100, 600);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    EXPECT_TRUE(b.isPressed());
    p.finger(SDL_FINGERUP, 11, 1110, 610);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(p.engine.service<UiInput>().heldCount(), 0);
    // A second finger landing on a button already held does not click it twice.
    p.finger(SDL_FINGERDOWN, 20, 100, 600);
    // Finger 20 pressed the button first and still holds it, so lifting finger 21 gives no click.
    // The click comes when finger 20 is lifted, taking the count from 1 to 2.
    p.finger(SDL_FINGERDOWN, 21, 150, 600);
    p.finger(SDL_FINGERUP, 21, 150, 600);
    EXPECT_EQ(left, 1);
    p.finger(SDL_FINGERUP, 20, 100, 600);
    EXPECT_EQ(left, 2);
}

TEST(UiPointer, HeldFingerSlidingAcrossButtonsExitsThenEnters) {
    Pointers p;
    p.box("pad_left", {0, 500, 150, 150});
    p.box("pad_right", {150, 500, 150, 150});
    p.finger(SDL_FINGERDOWN, 5, 75, 575);
    // The left pad ends at x = 150, so 140 is still on it and 160 is on the right one.
    p.finger(SDL_FINGERMOTION, 5, 140, 575);  // still on the left: a drag only
    p.finger(SDL_FINGERMOTION, 5, 160, 575);
    p.finger(SDL_FINGERMOTION, 5, 70, 575);
    p.finger(SDL_FINGERUP, 5, 70, 575);
    // Enter and exit follow the finger, while drag and up stay with the pad where it went down. On
    // a crossing the order is exit, enter, drag. The click is given because the finger is back on
    // the first pad when lifted.
    EXPECT_EQ(p.log, (Log{"pad_left:enter#5", "pad_left:down#5", "pad_left:drag#5", "pad_left:exit#5",
                          "pad_right:enter#5", "pad_left:drag#5", "pad_right:exit#5", "pad_left:enter#5",
                          "pad_left:drag#5", "pad_left:up#5", "pad_left:click#5", "pad_left:exit#5"}));
}

TEST(UiPointer, MouseMadeFromTouchIsIgnored) {
    Pointers p;
    p.box("b", {0, 0, 500, 500});
    // SDL marks mouse events it makes from touches with this id. Handling them as well as the
    // finger events would press everything twice.
    p.mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID);
    p.mouse(SDL_MOUSEMOTION, 120, 100, SDL_TOUCH_MOUSEID);
    p.mouse(SDL_MOUSEBUTTONUP, 120, 100, SDL_TOUCH_MOUSEID);
    EXPECT_TRUE(p.log.empty());
    // A finger that moves without ever going down is ignored too.
    p.finger(SDL_FINGERMOTION, 9, 100, 100);
    p.finger(SDL_FINGERUP, 9, 100, 100);
    EXPECT_TRUE(p.log.empty());
}

TEST(UiPointer, DestroyingOrHidingWhatAFingerHoldsIsSafe) {
    Pointers p;
    auto& a = p.box("a", {0, 0, 200, 200});
    p.box("b", {300, 0, 200, 200});
    p.finger(SDL_FINGERDOWN, 1, 100, 100);
    a.setActive(false);
    // The hidden holder hears nothing more: no exit, drag or up. The box now under the finger
    // still gets its enter, and its exit when the finger is lifted.
    p.finger(SDL_FINGERMOTION, 1, 400, 100);
    p.finger(SDL_FINGERUP, 1, 400, 100);
    EXPECT_EQ(p.log, (Log{"a:enter#1", "a:down#1", "b:enter#1", "b:exit#1"}));
    p.log.clear();
    a.setActive(true);
    p.finger(SDL_FINGERDOWN, 2, 100, 100);
    a.destroy();
    // The frame has to run between destroy() and the finger's release, so that the up event
    // arrives when its target is already gone.
    p.engine.frame();  // the object goes
    p.finger(SDL_FINGERUP, 2, 100, 100);
    EXPECT_EQ(p.log, (Log{"a:enter#2", "a:down#2"}));
}

TEST(UiPointer, PressedButtonLooksPressedAndDisabledLooksDimmed) {
    Pointers p;
    int clicks = 0;
    auto& b = p.button("b", {100, 100, 200, 100}, &clicks);
    auto* img = b.gameObject().getComponent<UiImage>();
    img->setColor(Color::rgba8(200, 200, 200));
    auto& g = p.engine.service<Graphics>();
    p.engine.frame();
    const Rgba8 normal = g.pixel(150, 150);
    p.finger(SDL_FINGERDOWN, 1, 150, 150);
    p.engine.frame();
    const Rgba8 pressed = g.pixel(150, 150);
    // The button is judged against its normal look by a margin, 20 steps of red for pressed and 40
    // for disabled, so the exact tints may change without breaking the test.
    EXPECT_LT(pressed.r, normal.r - 20);
    p.finger(SDL_FINGERUP, 1, 150, 150);
    b.setInteractable(false);
    p.engine.frame();
    const Rgba8 dimmed = g.pixel(150, 150);
    EXPECT_LT(dimmed.r, normal.r - 40);
    b.setInteractable(true);
    p.engine.frame();
    EXPECT_EQ(g.pixel(150, 150), normal);
    // A pressed sprite replaces the picture while held.
    b.setPressedSprite(g.missingSprite());
    p.finger(SDL_FINGERDOWN, 1, 150, 150);
    EXPECT_EQ(img->activeSprite(), g.missingSprite());
    p.finger(SDL_FINGERUP, 1, 150, 150);
    // The image was given no sprite of its own, so releasing brings it back to null.
    EXPECT_EQ(img->activeSprite(), nullptr);
}

TEST(UiPointer, CallbacksMayRemoveThemselvesWhileRunning) {
    Callbacks cb;
    int a = 0, b = 0;
    int idA = 0;
    // idA is captured by reference because its value is known only once add returns, which is
    // before the callback first runs. The callback then removes itself and adds another in the
    // middle of invoke.
    idA = cb.add([&] {
        ++a;
        cb.remove(idA);
        cb.add([&] { ++b; });
    });
    cb.add([&] { ++b; });
    cb.invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);  // the callback added while running waits for the next call
    cb.invoke();
    EXPECT_EQ(a, 1);
    // The second call runs two callbacks that count b, the one added below the first and the one
    // added while running: 1 + 2 = 3. Those two are also what size() finds.
    EXPECT_EQ(b, 3);
    EXPECT_EQ(cb.size(), 2u);
}
