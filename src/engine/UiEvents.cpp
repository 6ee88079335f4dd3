/*
 * Turns SDL mouse and finger events into calls on PointerHandler components. handleEvent()
 * converts positions to screen pixels and calls pointerDown(), pointerMove() or pointerUp(). Each
 * of these asks target() for the receiver, updates the pointer's record in the scene's UiPointers,
 * and only then calls deliver(). The order matters because handlers run code that may hide objects
 * or change the scene, so the record has to be up to date before the first call.
 */
#include "engine/UiEvents.h"

#include <SDL.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Renderer.h"
#include "engine/UiCanvas.h"

namespace eng {
namespace {

enum class Kind { Down, Up, Enter, Exit, Click, Drag };

// Disabled handlers do not count, so target() goes on to an ancestor that can react.
bool hasHandler(const GameObject& o) {
    for (auto& c : o.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// Accepts null, so callers can pass an old or new target without checking it. The event is taken
// by value because localPosition is filled in for each receiver.
void deliver(GameObject* o, Kind kind, PointerEvent ev) {
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) return;
    if (auto* rt = o->getComponent<RectTransform>()) ev.localPosition = rt->screenToLocal(ev.position);
    const auto& comps = o->components();
    for (size_t i = 0; i < comps.size(); ++i) {  // by index: a handler may add components
        Component* c = comps[i].get();
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (!h || !c->isActiveAndEnabled()) continue;
        switch (kind) {
        case Kind::Down: h->onPointerDown(ev); break;
        case Kind::Up: h->onPointerUp(ev); break;
        case Kind::Enter: h->onPointerEnter(ev); break;
        case Kind::Exit: h->onPointerExit(ev); break;
        case Kind::Click: h->onPointerClick(ev); break;
        case Kind::Drag: h->onPointerDrag(ev); break;
        }
        // A handler may have switched its own object off; the handlers after it then do not hear
        // the event.
        if (!o->activeInHierarchy()) return;
    }
}

Scene* currentScene() { return Engine::exists() ? &Engine::instance().scene() : nullptr; }

} // namespace

// ---------------------------------------------------------------- state

UiPointers::Pointer* UiPointers::find(int64_t id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

// The reference points into a vector: adding or erasing a pointer can invalidate it.
UiPointers::Pointer& UiPointers::get(int64_t id) {
    if (Pointer* p = find(id)) return *p;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

void UiPointers::erase(int64_t id) {
    std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
}

// The record itself stays, including held. If a pressed object is hidden or destroyed, the later
// release finds no pressed target and sends neither up nor click.
void UiPointers::forget(GameObject& o) {
    for (auto& p : pointers_) {
        if (p.over == &o) p.over = nullptr;
        if (p.pressed == &o) p.pressed = nullptr;
    }
}

// ---------------------------------------------------------------- routing

GameObject* UiInput::target(Scene& scene, Vec2 screen, GameObject** hitElement) {
    if (hitElement) *hitElement = nullptr;
    RenderList* list = scene.findSystem<RenderList>();
    if (!list) return nullptr;
    const auto& canvases = list->canvases();
    // Runs from the last canvas in the list to the first; testing before the decrement keeps the
    // unsigned index from wrapping below zero.
    for (size_t i = canvases.size(); i-- > 0;) {
        UiGraphic* hit = canvases[i]->raycast(screen);
        if (!hit) continue;
        if (hitElement) *hitElement = &hit->gameObject();
        // The element, or the nearest ancestor (up to the canvas) that listens.
        for (GameObject* o = &hit->gameObject(); o; o = o->parent()) {
            if (hasHandler(*o)) return o;
            // The canvas object is itself asked for handlers before the search ends there.
            if (o == &canvases[i]->gameObject()) break;
        }
        return nullptr;  // the topmost element blocks what lies below even without a handler
    }
    return nullptr;
}

void UiInput::pointerDown(int64_t id, Vec2 screen) {
    Scene* sc = currentScene();
    if (!sc) return;
    auto& pointers = sc->system<UiPointers>();
    GameObject* t = target(*sc, screen);
    UiPointers::Pointer& p = pointers.get(id);
    PointerEvent ev{id, screen, {}, screen - p.position, true};
    p.position = screen;
    p.held = true;
    GameObject* old = p.over;
    p.over = t;
    // Null when nothing was under the pointer. Sliding onto a button afterwards sends it an enter,
    // but no drag or click.
    p.pressed = t;
    // From here on only local copies are used, since a handler could change the pointer list that
    // p refers to.
    if (old != t) {
        deliver(old, Kind::Exit, ev);
        deliver(t, Kind::Enter, ev);
    }
    deliver(t, Kind::Down, ev);
}

void UiInput::pointerMove(int64_t id, Vec2 screen) {
    Scene* sc = currentScene();
    if (!sc) return;
    auto& pointers = sc->system<UiPointers>();
    // The mouse may hover without a press, so it gets a record on its first move.
    if (id != kMousePointerId && !pointers.find(id)) return;  // a finger we never saw go down
    GameObject* t = target(*sc, screen);
    UiPointers::Pointer& p = pointers.get(id);
    PointerEvent ev{id, screen, {}, screen - p.position, p.held};
    p.position = screen;
    GameObject* old = p.over;
    // Drags go to the object where the press began, even after the pointer has left it.
    GameObject* pressed = p.held ? p.pressed : nullptr;
    p.over = t;
    if (old != t) {
        deliver(old, Kind::Exit, ev);
        deliver(t, Kind::Enter, ev);
    }
    if (pressed && (ev.delta.x != 0 || ev.delta.y != 0)) deliver(pressed, Kind::Drag, ev);
}

void UiInput::pointerUp(int64_t id, Vec2 screen) {
    Scene* sc = currentScene();
    if (!sc) return;
    auto& pointers = sc->system<UiPointers>();
    UiPointers::Pointer* found = pointers.find(id);
    if (!found) return;
    GameObject* t = target(*sc, screen);
    UiPointers::Pointer& p = *found;
    PointerEvent ev{id, screen, {}, screen - p.position, false};
    p.position = screen;
    GameObject* old = p.over;
    GameObject* pressed = p.pressed;
    const bool wasHeld = p.held;
    p.over = t;
    p.held = false;
    p.pressed = nullptr;
    if (old != t) {
        deliver(old, Kind::Exit, ev);
        deliver(t, Kind::Enter, ev);
    }
    // Up comes before click, and deliver() checks the object again each time, so an up handler
    // that hides its object also prevents the click. Pressing A and releasing over B sends up to A
    // and no click.
    if (wasHeld && pressed) {
        deliver(pressed, Kind::Up, ev);
        if (pressed == t) deliver(pressed, Kind::Click, ev);
    }
    if (id != kMousePointerId) {
        // A lifted finger is nowhere any more.
        if (UiPointers::Pointer* q = pointers.find(id)) {
            // Looked up again because the handlers above may have altered the list. If one of them
            // hid the object, forget() has cleared over and no exit follows. The record is erased
            // first, so the exit handler already finds the finger gone.
            GameObject* over = q->over;
            pointers.erase(id);
            deliver(over, Kind::Exit, ev);
        }
    }
}

int UiInput::heldCount() const {
    Scene* sc = currentScene();
    // Uses findSystem so that asking for the count does not need pointer state to exist. A pointer
    // held over empty space counts as well.
    auto* pointers = sc ? sc->findSystem<UiPointers>() : nullptr;
    if (!pointers) return 0;
    int n = 0;
    for (auto& p : pointers->pointers()) n += p.held ? 1 : 0;
    return n;
}

void UiInput::handleEvent(const SDL_Event& e) {
    Graphics* g = Engine::exists() ? Engine::instance().findService<Graphics>() : nullptr;
    // SDL reports the mouse in window coordinates, which differ from pixels on high-density
    // displays. Without a Graphics service they are used as they are.
    auto mouse = [g](int x, int y) {
        const Vec2 p{static_cast<float>(x), static_cast<float>(y)};
        return g ? g->windowToPixels(p) : p;
    };
    // SDL gives finger positions as fractions of the window: 0.5 on a screen 1280 pixels wide is
    // 640.
    auto finger = [](float nx, float ny) {
        int w, h;
        screenSize(w, h);
        return Vec2{nx * static_cast<float>(w), ny * static_cast<float>(h)};
    };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Only the left button presses; other buttons never reach the UI.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            pointerDown(kMousePointerId, mouse(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            pointerUp(kMousePointerId, mouse(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) pointerMove(kMousePointerId, mouse(e.motion.x, e.motion.y));
        break;
    case SDL_FINGERDOWN:
        pointerDown(static_cast<int64_t>(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        pointerMove(static_cast<int64_t>(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        pointerUp(static_cast<int64_t>(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
        break;
    default: break;
    }
}

} // namespace eng
