/*
 * Turns SDL events into the state of keyboard, mouse, touches and gamepads that game code polls
 * each frame. Events that arrive between frames wait in queued_ until beginFrame applies them
 * under a new frame number; those arriving between beginFrame and endFrame are applied at once. A
 * press or release is stored as the number of the frame it happened in, so "went down this frame"
 * is a comparison with frame_ and needs no reset. One counter, useStamp_, orders the last uses of
 * keys, pointer and pads, which tells which device the player is using. The InputEvents builders
 * at the end make the same kinds of SDL event in code.
 */
#include "engine/Input.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace eng {

// Pads known only through their events have an entry but no controller, hence the test.
Input::~Input() {
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

// ---------------------------------------------------------------- frames

void Input::beginFrame() {
    // Must come before any event is applied: press() stamps edges with frame_, so the queued
    // events count as this frame's, while the last frame's edges stop matching by themselves.
    ++frame_;
    inFrame_ = true;
    mouseDelta_ = {};
    mouseWheel_ = {};
    // A lifted finger is listed for one frame; a tap lifted in the frame it
    // began ends now.
    std::erase_if(touchEntries_, [](const TouchEntry& t) { return t.touch.phase == TouchPhase::Ended; });
    // Has to follow the erase above, or lifted fingers would turn Stationary and stay listed. A
    // tap that began and lifted in frame 10 is Began through frame 10, Ended through frame 11, and
    // gone at the start of frame 12. Motion events applied below turn Stationary into Moved again.
    for (auto& t : touchEntries_) {
        t.touch.deltaPosition = {};
        if (t.endPending) {
            t.touch.phase = TouchPhase::Ended;
            t.endPending = false;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
    }
    // Swap so the queue's storage is reused and events fed while applying
    // (none expected) are not lost.
    std::vector<SDL_Event> pending;
    pending.swap(queued_);
    for (const SDL_Event& e : pending) apply(e);
    pending.clear();
    if (queued_.empty()) queued_.swap(pending);
    syncTouchList();
}

// From here on events are queued. Applied now, they would carry the number of a frame that is
// over, and the next frame's down and up queries would miss them.
void Input::endFrame(Scene&) { inFrame_ = false; }

void Input::handleEvent(const SDL_Event& e) {
    if (!inFrame_) {
        queued_.push_back(e);
        return;
    }
    apply(e);
    // Queries read the touches_ copy, not touchEntries_, so a finger event applied in mid-frame
    // has to refresh it; beginFrame does this once for its whole batch.
    if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) syncTouchList();
}

// Only a change of state leaves a stamp, so a second down while held does not count as a new
// press. A key pressed and released within frame 7 ends with held false but down and up both 7, so
// the short tap is still reported.
void Input::press(Edge& edge, bool down) {
    if (down == edge.held) return;
    edge.held = down;
    (down ? edge.down : edge.up) = frame_;
}

// Goes through press(), so whatever was held reports an up edge this frame instead of silently
// going quiet. Pads and touches are left as they are.
void Input::releaseAll() {
    for (auto& k : keys_) press(k, false);
    for (auto& b : mouseButtons_) press(b, false);
}

void Input::apply(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int sc = e.key.keysym.scancode;
        // The scancode becomes an array index, so it is checked first. Auto-repeat is dropped here
        // and so does not count as keyboard use either.
        if (sc <= SDL_SCANCODE_UNKNOWN || sc >= SDL_NUM_SCANCODES || e.key.repeat) break;
        press(keys_[static_cast<size_t>(sc)], e.type == SDL_KEYDOWN);
        // Only presses count as use; letting go of a key does not make the keyboard the latest
        // device.
        if (e.type == SDL_KEYDOWN) lastKeyUse_ = ++useStamp_;
        break;
    }
    case SDL_MOUSEMOTION:
        mousePosition_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        // Several motions can arrive in one frame: their deltas add up, while the position is
        // simply the latest.
        mouseDelta_ += {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)};
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Taken from the click itself, so the position is right even when no motion event came
        // before it.
        mousePosition_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        // SDL numbers buttons from 1 and the number is the index directly, so slot 0 stays unused.
        if (e.button.button < mouseButtons_.size())
            press(mouseButtons_[e.button.button], e.type == SDL_MOUSEBUTTONDOWN);
        if (e.type == SDL_MOUSEBUTTONDOWN) lastPointerUse_ = ++useStamp_;
        break;
    case SDL_MOUSEWHEEL: {
        // With flipped ("natural") scrolling SDL reports the opposite sign; negating it gives the
        // same direction on every setup.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        mouseWheel_ += Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
        break;
    }
    case SDL_WINDOWEVENT:
        // Keys released while another window has focus never reach us.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            releaseAll();
            focusLostFrame_ = frame_;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        releaseAll();
        focusLostFrame_ = frame_;
        break;

    case SDL_FINGERDOWN: {
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) fingersSeen_ = true;  // not SDL's copy of the mouse
        lastPointerUse_ = ++useStamp_;
        const Vec2 p = toPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
        // The finger's jump to the new point is not added to deltaPosition.
        if (TouchEntry* t = liveTouch(e.tfinger.touchId, e.tfinger.fingerId)) {
            // Down again before its lift was seen by a frame: it never left.
            t->touch.position = p;
            t->endPending = false;
            break;
        }
        TouchEntry t;
        t.touch.id = e.tfinger.fingerId;
        t.touch.position = p;
        t.touch.phase = TouchPhase::Began;
        t.touchDevice = e.tfinger.touchId;
        touchEntries_.push_back(t);
        break;
    }
    case SDL_FINGERMOTION: {
        const Vec2 p = toPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
        TouchEntry* t = liveTouch(e.tfinger.touchId, e.tfinger.fingerId);
        if (!t) {  // its down was missed (it began before we listened)
            // The copy keeps the finger, device and position, so the down case adds a Began entry
            // at the current point. That case never calls apply() again, so the recursion is one
            // level deep.
            SDL_Event down = e;
            down.type = SDL_FINGERDOWN;
            apply(down);
            break;
        }
        if (t->endPending) break;
        t->touch.deltaPosition += p - t->touch.position;
        t->touch.position = p;
        // Began outlasts any movement in the same frame, so a poller cannot miss the start of a
        // touch; the movement still shows in deltaPosition.
        if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
        break;
    }
    case SDL_FINGERUP: {
        TouchEntry* t = liveTouch(e.tfinger.touchId, e.tfinger.fingerId);
        if (!t) break;
        const Vec2 p = toPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
        t->touch.deltaPosition += p - t->touch.position;
        t->touch.position = p;
        // Ending the touch now would overwrite Began before a frame could see it, so the lift
        // waits for the next beginFrame.
        if (t->touch.phase == TouchPhase::Began)
            t->endPending = true;
        else
            t->touch.phase = TouchPhase::Ended;
        break;
    }

    // SDL gives a device index when a pad is added but an instance id when it is removed; the two
    // must not be mixed.
    case SDL_CONTROLLERDEVICEADDED: padAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: padRemoved(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
            // Creates the pad on its first event, which is how pads exist without an opened
            // controller.
            Pad& pad = pads_[e.cbutton.which];
            press(pad.buttons[e.cbutton.button], e.type == SDL_CONTROLLERBUTTONDOWN);
            if (e.type == SDL_CONTROLLERBUTTONDOWN) pad.lastUse = ++useStamp_;
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
            Pad& pad = pads_[e.caxis.which];
            pad.axes[e.caxis.axis] = e.caxis.value;
            // A stick pushed past the dead zone is the pad in use; a resting one's jitter is not.
            if (shaped(std::max(-1.f, static_cast<float>(e.caxis.value) / 32767.f)) != 0) pad.lastUse = ++useStamp_;
        }
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- keyboard

bool Input::getKey(SDL_Scancode key) const {
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && keys_[static_cast<size_t>(key)].held;
}
bool Input::getKeyDown(SDL_Scancode key) const {
    // Stays true for the whole frame, even if the key has been released again meanwhile.
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && keys_[static_cast<size_t>(key)].down == frame_;
}
bool Input::getKeyUp(SDL_Scancode key) const {
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && keys_[static_cast<size_t>(key)].up == frame_;
}
bool Input::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Edge& k) { return k.held; });
}
bool Input::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [this](const Edge& k) { return k.down == frame_; });
}

// Failed lookups are cached too, as SDL_SCANCODE_UNKNOWN, so a wrong name warns once rather than
// every frame. The key queries answer false for that value.
SDL_Scancode Input::scancode(std::string_view name) const {
    auto it = names_.find(name);
    if (it != names_.end()) return it->second;
    const std::string key(name);
    const SDL_Scancode sc = SDL_GetScancodeFromName(key.c_str());
    if (sc == SDL_SCANCODE_UNKNOWN) logWarning("input: no key is named \"" + key + "\"");
    names_.emplace(key, sc);
    return sc;
}

// ---------------------------------------------------------------- mouse

bool Input::getMouseButton(int button) const {
    return button > 0 && button < static_cast<int>(mouseButtons_.size()) && mouseButtons_[static_cast<size_t>(button)].held;
}
bool Input::getMouseButtonDown(int button) const {
    return button > 0 && button < static_cast<int>(mouseButtons_.size()) &&
           mouseButtons_[static_cast<size_t>(button)].down == frame_;
}
bool Input::getMouseButtonUp(int button) const {
    return button > 0 && button < static_cast<int>(mouseButtons_.size()) &&
           mouseButtons_[static_cast<size_t>(button)].up == frame_;
}

// ---------------------------------------------------------------- touches

Vec2 Input::toPixels(uint32_t windowId, float nx, float ny) const {
    // SDL gives finger positions as fractions of the window: (0.5, 0.25) in a 1280x720 window
    // becomes (640, 180). Without video, a window id or a known window, the configured size stands
    // in. These are window coordinates like the mouse's, which differ from drawing pixels on
    // high-DPI screens.
    int w = 0, h = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        if (SDL_Window* win = windowId ? SDL_GetWindowFromID(windowId) : nullptr) SDL_GetWindowSize(win, &w, &h);
    if (w <= 0 || h <= 0) {
        const EngineConfig& c = Engine::instance().config();
        w = c.width;
        h = c.height;
    }
    return {nx * static_cast<float>(w), ny * static_cast<float>(h)};
}

// Ended entries are skipped, so a finger that returns in the frame of its lift gets a new entry
// beside the old one. The pointer holds only until touchEntries_ gains or loses an entry.
Input::TouchEntry* Input::liveTouch(int64_t device, int64_t finger) {
    for (auto& t : touchEntries_)
        if (t.touch.id == finger && t.touchDevice == device && t.touch.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

void Input::syncTouchList() {
    touches_.resize(touchEntries_.size());
    for (size_t i = 0; i < touchEntries_.size(); ++i) touches_[i] = touchEntries_[i].touch;
}

// An id can be listed twice when a finger lifts and returns within a frame; the live touch then
// wins over the ended one. Null when the id is not listed.
const Touch* Input::touch(int64_t id) const {
    const Touch* ended = nullptr;
    for (const auto& t : touches_) {
        if (t.id != id) continue;
        if (t.phase != TouchPhase::Ended) return &t;
        ended = &t;
    }
    return ended;
}

// ---------------------------------------------------------------- gamepads

void Input::padAdded(int deviceIndex) {
    // Headless runs have no controller subsystem; their pads exist through
    // their events alone.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        logWarning(std::string("input: a gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    // Later events name the pad by instance id, not by device index, so that is the key. The entry
    // may already exist from an earlier event or a repeated "added".
    const PadId id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    Pad& pad = pads_[id];
    if (pad.controller) {
        SDL_GameControllerClose(gc);  // already open: drop the extra reference
        return;
    }
    pad.controller = gc;
    const char* name = SDL_GameControllerName(gc);
    logInfo(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
}

// The whole entry goes, so buttons held on the pad disappear without an up edge.
void Input::padRemoved(PadId id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    if (it->second.controller) {
        SDL_GameControllerClose(it->second.controller);
        logInfo("input: gamepad disconnected");
    }
    pads_.erase(it);
}

std::vector<Input::PadId> Input::gamepads() const {
    std::vector<PadId> out;
    for (const auto& [id, pad] : pads_) out.push_back(id);
    return out;
}

// Compares stamps: a key at 1 and a click at 2 give true, and a stick pushed at 3 turns it false.
// Equal stamps give false.
bool Input::pointerUsedLast() const {
    uint64_t other = lastKeyUse_;
    for (const auto& [id, pad] : pads_) other = std::max(other, pad.lastUse);
    return lastPointerUse_ > other;
}

// Pads used since the last key press. Pointer use does not matter here, and one key press empties
// the list until a pad is used again.
std::vector<Input::PadId> Input::padsInPlay() const {
    std::vector<PadId> out;
    for (const auto& [id, pad] : pads_)
        if (pad.lastUse > lastKeyUse_) out.push_back(id);
    return out;
}

// The clamped request is recorded even if no pad is in play or none has a motor. Only the pads in
// play shake, so someone at the keyboard does not set off a pad lying on the desk.
void Input::rumble(float low, float high, float seconds) {
    lastRumble_.low = std::clamp(low, 0.f, 1.f);
    lastRumble_.high = std::clamp(high, 0.f, 1.f);
    lastRumble_.seconds = std::clamp(seconds, 0.f, 10.f);
    lastRumble_.frame = frame_;
    lastRumble_.pads = padsInPlay();
    // Scales 0..1 to SDL's 16-bit range: 1 gives 65535 and 0.5 gives 32768. The clamps above keep
    // the cast from overflowing.
    const auto strength = [](float v) { return static_cast<Uint16>(std::lround(v * 65535.f)); };
    const auto ms = static_cast<Uint32>(std::lround(lastRumble_.seconds * 1000.f));
    for (PadId id : lastRumble_.pads) {
        // at() cannot throw: the ids were collected from pads_ just above.
        const Pad& pad = pads_.at(id);
        // Not every pad has motors; one without simply stays still.
        if (pad.controller) SDL_GameControllerRumble(pad.controller, strength(lastRumble_.low), strength(lastRumble_.high), ms);
    }
}

// With a named pad, f decides for that one, and an unknown pad gives false. With kAnyGamepad, one
// pad satisfying f is enough.
template <class F>
bool Input::anyPad(PadId pad, F&& f) const {
    if (pad != kAnyGamepad) {
        auto it = pads_.find(pad);
        return it != pads_.end() && f(it->second);
    }
    return std::any_of(pads_.begin(), pads_.end(), [&](const auto& p) { return f(p.second); });
}

bool Input::getButton(SDL_GameControllerButton b, PadId pad) const {
    // Also catches SDL_CONTROLLER_BUTTON_INVALID, which is -1 and would be a wild index.
    if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return false;
    return anyPad(pad, [&](const Pad& p) { return p.buttons[static_cast<size_t>(b)].held; });
}
bool Input::getButtonDown(SDL_GameControllerButton b, PadId pad) const {
    if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return false;
    return anyPad(pad, [&](const Pad& p) { return p.buttons[static_cast<size_t>(b)].down == frame_; });
}
bool Input::getButtonUp(SDL_GameControllerButton b, PadId pad) const {
    if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return false;
    return anyPad(pad, [&](const Pad& p) { return p.buttons[static_cast<size_t>(b)].up == frame_; });
}

// The upper limit keeps 1 - deadZone_, the divisor in shaped() and stick(), well above zero.
void Input::setDeadZone(float fraction) { deadZone_ = std::clamp(fraction, 0.f, 0.95f); }

float Input::shaped(float v) const {
    const float m = std::fabs(v);
    if (m <= deadZone_) return 0;
    return std::copysign(std::min(1.f, (m - deadZone_) / (1 - deadZone_)), v);
}

namespace {
// The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
float normalizedAxis(int16_t raw) { return std::max(-1.f, static_cast<float>(raw) / 32767.f); }
} // namespace

// Among several pads the strongest deflection wins, whatever its sign, so a resting pad cannot
// mask one in use. The sign stays SDL's: a stick pushed down is positive.
float Input::axis(SDL_GameControllerAxis a, PadId pad) const {
    if (a < 0 || a >= SDL_CONTROLLER_AXIS_MAX) return 0;
    float best = 0;
    for (const auto& [id, p] : pads_) {
        if (pad != kAnyGamepad && id != pad) continue;
        const float v = shaped(normalizedAxis(p.axes[static_cast<size_t>(a)]));
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

// The dead zone applies to the stick's length, not to each axis, which keeps the direction true.
// With a dead zone of 0.2, raw (0.36, 0.48) has length 0.6, is scaled to length 0.5 and gives
// (0.3, 0.4). Corners longer than 1 are cut to length 1. SDL's y is negated so that up is
// positive.
Vec2 Input::stick(SDL_GameControllerAxis ax, SDL_GameControllerAxis ay, PadId pad) const {
    Vec2 best;
    for (const auto& [id, p] : pads_) {
        if (pad != kAnyGamepad && id != pad) continue;
        const Vec2 raw(normalizedAxis(p.axes[static_cast<size_t>(ax)]), -normalizedAxis(p.axes[static_cast<size_t>(ay)]));
        const float m = raw.length();
        // Also keeps a centred stick, with length 0, from reaching the division by m.
        if (m <= deadZone_) continue;
        const Vec2 v = raw * (std::min(1.f, (m - deadZone_) / (1 - deadZone_)) / m);
        if (v.length() > best.length()) best = v;
    }
    return best;
}

Vec2 Input::leftStick(PadId pad) const { return stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, pad); }
Vec2 Input::rightStick(PadId pad) const { return stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, pad); }

// Opposite directions cancel out, and a diagonal is (1, 1), not shortened to length 1. With
// kAnyGamepad the directions of several pads combine.
Vec2 Input::dpad(PadId pad) const {
    auto held = [&](SDL_GameControllerButton b) { return getButton(b, pad) ? 1.f : 0.f; };
    return {held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
            held(SDL_CONTROLLER_BUTTON_DPAD_UP) - held(SDL_CONTROLLER_BUTTON_DPAD_DOWN)};
}

// ---------------------------------------------------------------- synthesized events

namespace {
// SDL_Event is a union, so all of it is cleared first and fields a builder leaves out read as 0. A
// window id of 0, for one, makes toPixels use the configured size.
SDL_Event blank(uint32_t type) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.common.timestamp = SDL_GetTicks();
    return e;
}
} // namespace

// An event marked as a repeat is ignored by Input::apply.
SDL_Event InputEvents::key(SDL_Scancode key, bool down, bool repeat) {
    SDL_Event e = blank(down ? SDL_KEYDOWN : SDL_KEYUP);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_SCANCODE_TO_KEYCODE(key);
    return e;
}

// SDL's fields are whole numbers, so position and delta are each rounded to the nearest.
SDL_Event InputEvents::mouseMotion(Vec2 position, Vec2 delta) {
    SDL_Event e = blank(SDL_MOUSEMOTION);
    e.motion.x = static_cast<Sint32>(std::lround(position.x));
    e.motion.y = static_cast<Sint32>(std::lround(position.y));
    e.motion.xrel = static_cast<Sint32>(std::lround(delta.x));
    e.motion.yrel = static_cast<Sint32>(std::lround(delta.y));
    return e;
}

SDL_Event InputEvents::mouseButton(int button, bool down, Vec2 position) {
    SDL_Event e = blank(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(position.x));
    e.button.y = static_cast<Sint32>(std::lround(position.y));
    return e;
}

// Vertical comes first. The whole-number fields drop the fraction, so 0.5 leaves y at 0; Input
// reads the precise fields and still gets 0.5.
SDL_Event InputEvents::mouseWheel(float dy, float dx) {
    SDL_Event e = blank(SDL_MOUSEWHEEL);
    e.wheel.preciseX = dx;
    e.wheel.preciseY = dy;
    e.wheel.x = static_cast<Sint32>(dx);
    e.wheel.y = static_cast<Sint32>(dy);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// The type chooses down, motion or up, and positions are fractions of the window. All these
// fingers share touch device 1, so the finger id alone tells them apart. Input works out movement
// from successive positions and does not read the delta.
SDL_Event InputEvents::finger(uint32_t type, int64_t fingerId, Vec2 normalized, Vec2 normalizedDelta) {
    SDL_Event e = blank(type);
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = normalized.x;
    e.tfinger.y = normalized.y;
    e.tfinger.dx = normalizedDelta.x;
    e.tfinger.dy = normalizedDelta.y;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.f : 1.f;
    return e;
}

// The pad needs no "added" event first: Input creates its entry when the button event arrives.
SDL_Event InputEvents::padButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e = blank(down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP);
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// The value is raw, -32768 to 32767, with y positive downwards; a negative y therefore comes out
// of leftStick() as up.
SDL_Event InputEvents::padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int16_t value) {
    SDL_Event e = blank(SDL_CONTROLLERAXISMOTION);
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// Takes a device index, unlike padRemoved below, which takes the instance id.
SDL_Event InputEvents::padAdded(int deviceIndex) {
    SDL_Event e = blank(SDL_CONTROLLERDEVICEADDED);
    e.cdevice.which = deviceIndex;
    return e;
}

SDL_Event InputEvents::padRemoved(SDL_JoystickID pad) {
    SDL_Event e = blank(SDL_CONTROLLERDEVICEREMOVED);
    e.cdevice.which = pad;
    return e;
}

// Makes Input release held keys and mouse buttons, as a real loss of focus does; appBackground()
// has the same effect.
SDL_Event InputEvents::focusLost() {
    SDL_Event e = blank(SDL_WINDOWEVENT);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

SDL_Event InputEvents::appBackground() { return blank(SDL_APP_WILLENTERBACKGROUND); }

} // namespace eng
