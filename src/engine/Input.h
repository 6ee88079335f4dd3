#pragma once
// Keyboard, mouse, touches and gamepads, read as state per frame.
//
// Every SDL event reaches the service through Engine::dispatchEvent. Events
// that arrive between frames (a test, a replay or an input script feeding
// them before calling Engine::frame) count for the next frame; events that
// arrive during a frame count for that frame. "Down" and "up" queries are true
// for exactly one frame, both of them when a press and its release arrive in
// the same frame. InputEvents builds the SDL events a headless run feeds.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int64_t id = 0;           // SDL finger id, stable while the finger is down
    Vec2 position;            // window pixels, origin top-left
    Vec2 deltaPosition;       // pixels moved this frame
    TouchPhase phase = TouchPhase::Began;
};

class Input : public EngineService {
public:
    using PadId = SDL_JoystickID;
    static constexpr PadId kAnyGamepad = -1;

    void handleEvent(const SDL_Event& e) override;
    void beginFrame() override;
    void endFrame(Scene&) override;
    ~Input() override;

    // --- keyboard (physical keys) -----------------------------------------------
    bool getKey(SDL_Scancode key) const;      // held
    bool getKeyDown(SDL_Scancode key) const;  // went down this frame
    bool getKeyUp(SDL_Scancode key) const;    // went up this frame
    // By SDL's key name, any case: "Space", "a", "Left", "Return", "Left Shift".
    // An unknown name is logged once and reads as never pressed.
    bool getKey(std::string_view name) const { return getKey(scancode(name)); }
    bool getKeyDown(std::string_view name) const { return getKeyDown(scancode(name)); }
    bool getKeyUp(std::string_view name) const { return getKeyUp(scancode(name)); }
    bool anyKey() const;
    bool anyKeyDown() const;
    SDL_Scancode scancode(std::string_view name) const;

    // --- mouse -------------------------------------------------------------------
    Vec2 mousePosition() const { return mousePosition_; }   // window pixels
    Vec2 mouseDelta() const { return mouseDelta_; }         // moved this frame
    Vec2 mouseWheel() const { return mouseWheel_; }         // scrolled this frame (y > 0: away from the user)
    // button: SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT, SDL_BUTTON_X1, SDL_BUTTON_X2
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;

    // --- touches -----------------------------------------------------------------
    // Fingers in the order they touched down. A finger lifted this frame is
    // still listed with phase Ended; a tap whose down and up arrive in the same
    // frame is Began for one frame, then Ended for the next.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The finger with this id that is still down (or lifted this frame); null if none.
    const Touch* touch(int64_t id) const;
    // A finger has touched the screen since the start: the game runs on a touch screen.
    bool fingersSeen() const { return fingersSeen_; }
    // The latest press came from a pointer (a mouse button or a finger going
    // down), not from a key or a pad; false before any press.
    bool pointerUsedLast() const;

    // --- gamepads ----------------------------------------------------------------
    // Pads are opened when SDL reports them and closed when they go. State is
    // keyed by the pad's instance id, so events for a pad that was never opened
    // (synthesized ones in a headless run) work the same way.
    std::vector<PadId> gamepads() const;
    bool gamepadConnected(PadId pad) const { return pads_.count(pad) != 0; }
    bool anyGamepad() const { return !pads_.empty(); }
    // With kAnyGamepad: true for any pad.
    bool getButton(SDL_GameControllerButton b, PadId pad = kAnyGamepad) const;
    bool getButtonDown(SDL_GameControllerButton b, PadId pad = kAnyGamepad) const;
    bool getButtonUp(SDL_GameControllerButton b, PadId pad = kAnyGamepad) const;
    // -1..1 for sticks (SDL's signs: +x right, +y down), 0..1 for triggers,
    // with the dead zone taken out and the rest rescaled to the full range.
    // With kAnyGamepad: the value of largest magnitude.
    float axis(SDL_GameControllerAxis a, PadId pad = kAnyGamepad) const;
    // Sticks and d-pad as directions, y up, length at most 1 (radial dead zone).
    Vec2 leftStick(PadId pad = kAnyGamepad) const;
    Vec2 rightStick(PadId pad = kAnyGamepad) const;
    Vec2 dpad(PadId pad = kAnyGamepad) const;
    void setDeadZone(float fraction);
    float deadZone() const { return deadZone_; }

    // --- rumble ------------------------------------------------------------------------
    // Shakes the pad the player is steering with (a pad used more recently than
    // the keyboard): low drives the heavy motor, high the light one (0..1), for
    // `seconds` of real time; a newer rumble replaces a running one. Pads without
    // motors, and headless runs, have nothing to shake; the request is noted all
    // the same (lastRumble).
    struct Rumble {
        float low = 0, high = 0, seconds = 0;
        int64_t frame = -1;           // when it was asked for
        std::vector<PadId> pads;      // the pads it was meant for
    };
    void rumble(float low, float high, float seconds);
    const Rumble& lastRumble() const { return lastRumble_; }
    // The pads a rumble goes to now.
    std::vector<PadId> padsInPlay() const;

    // --- the app ---------------------------------------------------------------------
    // True for the one frame in which the window lost focus, was minimised or the
    // app was sent to the background (a phone call, the home button). Held keys
    // and buttons are released then too, since their releases never reach us.
    bool focusLost() const { return focusLostFrame_ == frame_; }

    // Frames the service has begun (the stamp "down"/"up" edges carry).
    int64_t frame() const { return frame_; }

private:
    struct Edge {
        bool held = false;
        int64_t down = -1, up = -1;
    };
    struct Pad {
        SDL_GameController* controller = nullptr;
        uint64_t lastUse = 0;  // useStamp_ of its last button press or stick push (0: never)
        std::array<Edge, SDL_CONTROLLER_BUTTON_MAX> buttons{};
        std::array<int16_t, SDL_CONTROLLER_AXIS_MAX> axes{};
    };
    struct TouchEntry {
        Touch touch;
        int64_t touchDevice = 0;
        bool endPending = false;  // lifted in the frame it began
    };
    void apply(const SDL_Event& e);
    void press(Edge& edge, bool down);
    void releaseAll();
    Vec2 toPixels(uint32_t windowId, float nx, float ny) const;
    TouchEntry* liveTouch(int64_t device, int64_t finger);
    void syncTouchList();
    void padAdded(int deviceIndex);
    void padRemoved(PadId id);
    Vec2 stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y, PadId pad) const;
    float shaped(float v) const;
    template <class F>
    bool anyPad(PadId pad, F&& f) const;

    int64_t frame_ = 0;
    int64_t focusLostFrame_ = -1;
    uint64_t useStamp_ = 0;    // counts key presses and pad uses, in the order they came
    uint64_t lastKeyUse_ = 0;  // useStamp_ of the last key press
    uint64_t lastPointerUse_ = 0;  // useStamp_ of the last mouse button or finger going down
    Rumble lastRumble_;
    bool fingersSeen_ = false;
    bool inFrame_ = false;
    std::vector<SDL_Event> queued_;

    std::array<Edge, SDL_NUM_SCANCODES> keys_{};
    std::array<Edge, 8> mouseButtons_{};
    Vec2 mousePosition_, mouseDelta_, mouseWheel_;

    std::vector<TouchEntry> touchEntries_;
    std::vector<Touch> touches_;  // mirror of touchEntries_ handed to callers

    std::map<PadId, Pad> pads_;
    float deadZone_ = 0.2f;

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, SDL_Scancode, NameHash, std::equal_to<>> names_;
};

// SDL events as the platform would deliver them, for headless runs and tests:
//     engine.dispatchEvent(InputEvents::key(SDL_SCANCODE_SPACE, true));
struct InputEvents {
    static SDL_Event key(SDL_Scancode key, bool down, bool repeat = false);
    static SDL_Event mouseMotion(Vec2 position, Vec2 delta = {});
    static SDL_Event mouseButton(int button, bool down, Vec2 position);
    static SDL_Event mouseWheel(float dy, float dx = 0);
    // type: SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP; position and
    // delta normalised to the window (0..1), as SDL reports them.
    static SDL_Event finger(uint32_t type, int64_t fingerId, Vec2 normalized, Vec2 normalizedDelta = {});
    static SDL_Event padButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down);
    static SDL_Event padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int16_t value);
    static SDL_Event padAdded(int deviceIndex);
    static SDL_Event padRemoved(SDL_JoystickID pad);
    static SDL_Event focusLost();
    static SDL_Event appBackground();
};

} // namespace eng
