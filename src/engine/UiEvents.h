#pragma once
// Pointers on the UI: the mouse and every finger on a touch screen, each
// tracked on its own. SDL mouse and finger events become pointer down, up,
// enter, exit, click and drag on the topmost raycast-target element under the
// pointer (top canvas first). The event goes to the PointerHandler components
// on that element's object, or on its nearest ancestor that has any.
//
// - down: enter (when the pointer was not over the target yet), then down.
// - move: exit from the old target then enter on the new one when the target
//   under the pointer changes (also while held: a finger sliding from one
//   d-pad button onto the next); drag to the pressed target while held.
// - up: up to the pressed target, click when released over that same target;
//   a finger that lifts also exits.
// Mouse events that SDL makes up from touches are ignored (the fingers
// already count).
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Scene.h"

namespace eng {

constexpr int64_t kMousePointerId = -1;

struct PointerEvent {
    int64_t pointerId = kMousePointerId;  // the mouse, or the finger's id
    Vec2 position;       // screen pixels, top-left origin
    Vec2 localPosition;  // in the receiving element, reference units from its pivot, y up
    Vec2 delta;          // pixels moved since this pointer's last event
    bool held = false;   // mouse button or finger down
};

// Mix into a Component to hear pointers on its object.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
};

// Per-scene pointer state (what each pointer is over and pressed on).
class UiPointers : public SceneSystem {
public:
    struct Pointer {
        int64_t id = 0;
        Vec2 position;
        bool held = false;
        GameObject* over = nullptr;
        GameObject* pressed = nullptr;
    };
    Pointer* find(int64_t id);
    Pointer& get(int64_t id);
    void erase(int64_t id);
    const std::vector<Pointer>& pointers() const { return pointers_; }
    void objectDestroyed(GameObject& o) override { forget(o); }
    void objectActiveChanged(GameObject& o, bool active) override {
        if (!active) forget(o);
    }

private:
    void forget(GameObject& o);
    std::vector<Pointer> pointers_;
};

class UiInput : public EngineService {
public:
    void handleEvent(const SDL_Event& e) override;

    // The same steps the SDL events take, in screen pixels.
    void pointerDown(int64_t id, Vec2 screen);
    void pointerMove(int64_t id, Vec2 screen);
    void pointerUp(int64_t id, Vec2 screen);

    // The object that would receive a pointer at this screen point, and the
    // topmost element hit (which may have no handler); nullptr when none.
    static GameObject* target(Scene& scene, Vec2 screen, GameObject** hitElement = nullptr);
    // Pointers now held down in the current scene.
    int heldCount() const;
};

} // namespace eng
