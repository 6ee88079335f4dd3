// Input: per-frame edges for keys, mouse buttons and pad buttons, touches with
// their phases, and gamepad axes, all fed as synthesized SDL events.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using eng::Input;
using eng::InputEvents;
using eng::TouchPhase;
using eng::Vec2;

namespace {

// Feeds synthesized SDL events to a headless engine and checks what Input then reports. Events
// sent between frames wait until the next engine.frame(), which turns them into held states,
// one-frame edges, touches and axis values, so the tests feed, run a frame and then query. The
// fixture builds a new engine for each test, so no key, finger or pad carries over from another.
// One parameterized test runs a table of key sequences, and a small component looks at the same
// state from inside the frame's updates.
class InputTest : public ::testing::Test {
protected:
    InputTest() : engine(config()), input(engine.service<Input>()) {}
    // Static, so the constructor can call it before any member exists. The 1000 x 500 size makes
    // finger positions easy to check: (0.25, 0.5) becomes pixel (250, 250).
    static eng::EngineConfig config() {
        eng::EngineConfig c;
        c.headless = true;
        c.width = 1000;
        c.height = 500;
        return c;
    }
    void feed(const SDL_Event& e) { engine.dispatchEvent(e); }
    // Puts all the events into one single frame; tests that need them in separate frames call this
    // once for each.
    void frameWith(std::initializer_list<SDL_Event> events) {
        for (const auto& e : events) feed(e);
        engine.frame();
    }
    // Must stay declared above input: members are built in this order, and input refers to a
    // service that this engine owns.
    eng::Engine engine;
    Input& input;
};

// The three are independent: a tap inside one frame gives down and up together while held is
// false.
struct Expect {
    bool held, down, up;
};
// One key sequence. The two lists run side by side, so after[i] is the state once frames[i] has
// been fed and its frame has run.
struct EdgeCase {
    const char* name;
    std::vector<std::vector<SDL_Event>> frames;  // events fed before each frame
    std::vector<Expect> after;                   // state seen after each frame
};

SDL_Event spaceDown() { return InputEvents::key(SDL_SCANCODE_SPACE, true); }
SDL_Event spaceUp() { return InputEvents::key(SDL_SCANCODE_SPACE, false); }

// InputTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class KeyEdges : public InputTest, public ::testing::WithParamInterface<EdgeCase> {};

} // namespace

TEST_P(KeyEdges, DownAndUpLastExactlyOneFrame) {
    const EdgeCase& c = GetParam();
    // Must stop the test here, because the loop uses the same index for both lists.
    ASSERT_EQ(c.frames.size(), c.after.size());
    for (size_t f = 0; f < c.frames.size(); ++f) {
        for (const auto& e : c.frames[f]) feed(e);
        engine.frame();
        const Expect& x = c.after[f];
        EXPECT_EQ(input.getKey(SDL_SCANCODE_SPACE), x.held) << "frame " << f;
        EXPECT_EQ(input.getKeyDown(SDL_SCANCODE_SPACE), x.down) << "frame " << f;
        EXPECT_EQ(input.getKeyUp(SDL_SCANCODE_SPACE), x.up) << "frame " << f;
        // The same key by name, in any case.
        EXPECT_EQ(input.getKey("space"), x.held) << "frame " << f;
        EXPECT_EQ(input.getKeyDown("Space"), x.down) << "frame " << f;
        EXPECT_EQ(input.getKeyUp("SPACE"), x.up) << "frame " << f;
    }
}

// Rows read held, down, up. A release and a new press in one frame give {1, 1, 1}: the key ends up
// held, yet both edges are reported. Losing the focus gives an up edge without a release event,
// and the next press is then a new down. The last argument uses the names as test names, where
// googletest accepts just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeyEdges,
    ::testing::Values(
        EdgeCase{"hold", {{spaceDown()}, {}, {}, {spaceUp()}, {}},
                 {{1, 1, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}}},
        EdgeCase{"tap_within_one_frame", {{spaceDown(), spaceUp()}, {}}, {{0, 1, 1}, {0, 0, 0}}},
        EdgeCase{"release_and_press_within_one_frame", {{spaceDown()}, {spaceUp(), spaceDown()}, {}},
                 {{1, 1, 0}, {1, 1, 1}, {1, 0, 0}}},
        EdgeCase{"key_repeat_is_no_new_press",
                 {{spaceDown()}, {InputEvents::key(SDL_SCANCODE_SPACE, true, true)}, {spaceUp()}},
                 {{1, 1, 0}, {1, 0, 0}, {0, 0, 1}}},
        EdgeCase{"stray_release_without_press", {{spaceUp()}, {}}, {{0, 0, 0}, {0, 0, 0}}},
        EdgeCase{"focus_loss_releases_held_keys", {{spaceDown()}, {InputEvents::focusLost()}, {spaceDown()}},
                 {{1, 1, 0}, {0, 0, 1}, {1, 1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
// Records what game code sees of a key during the frame's updates.
struct KeyWatcher : eng::Component {
    // One entry for each frame, so the index is the frame's number since the component was added.
    std::vector<bool> downInUpdate;
    std::vector<bool> downInLateUpdate;
    // Set by the test to ask for one press from inside the next update; update() clears it again.
    bool pressDuringUpdate = false;
    void update() override {
        if (pressDuringUpdate) {
            // Sent before the query below, so the same update already sees the key go down.
            eng::Engine::instance().dispatchEvent(InputEvents::key(SDL_SCANCODE_Z, true));
            pressDuringUpdate = false;
        }
        downInUpdate.push_back(eng::Engine::instance().service<Input>().getKeyDown(SDL_SCANCODE_Z));
    }
    // Runs after update() in the same frame, which shows that an edge lasts through the whole
    // frame, even one that began halfway.
    void lateUpdate() override {
        downInLateUpdate.push_back(eng::Engine::instance().service<Input>().getKeyDown(SDL_SCANCODE_Z));
    }
};
} // namespace

TEST_F(InputTest, EventsBetweenFramesCountForTheNextFrameAndDuringAFrameForThatFrame) {
    auto& w = engine.scene().createObject("W").addComponent<KeyWatcher>();
    engine.frame();
    feed(InputEvents::key(SDL_SCANCODE_Z, true));  // between frames
    EXPECT_FALSE(input.getKey(SDL_SCANCODE_Z));     // not before its frame
    engine.frame();
    feed(InputEvents::key(SDL_SCANCODE_Z, false));
    engine.frame();
    w.pressDuringUpdate = true;                    // fed by game code mid-frame
    engine.frame();
    engine.frame();
    // The five frames in order: nothing, the press fed before the frame, its release, the press
    // made in update(), and that key merely held.
    EXPECT_EQ(w.downInUpdate, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(w.downInLateUpdate, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(InputTest, KeyNamesAndAnyKey) {
    frameWith({InputEvents::key(SDL_SCANCODE_A, true), InputEvents::key(SDL_SCANCODE_LSHIFT, true),
               InputEvents::key(SDL_SCANCODE_LEFT, true)});
    EXPECT_TRUE(input.getKey("a"));
    EXPECT_TRUE(input.getKeyDown("Left Shift"));
    EXPECT_TRUE(input.getKey("left"));
    EXPECT_FALSE(input.getKey("right"));
    EXPECT_TRUE(input.anyKeyDown());
    engine.frame();
    EXPECT_TRUE(input.anyKey());
    EXPECT_FALSE(input.anyKeyDown());

    std::vector<std::string> lines;
    // The unknown name below is meant to log, so the echo is off while the sink collects the
    // lines.
    eng::setLogEcho(false);
    auto old = eng::setLogSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    EXPECT_FALSE(input.getKey("Banana"));
    // A second query of another kind with the same unknown name: together the two may log only one
    // line.
    EXPECT_FALSE(input.getKeyDown("Banana"));
    // Put back before the ASSERT below, which may leave the test early; the sink refers to the
    // local list and must not outlive it.
    eng::setLogSink(old);
    eng::setLogEcho(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Banana"), std::string::npos);
}

TEST_F(InputTest, MousePositionButtonsAndWheel) {
    frameWith({InputEvents::mouseMotion({100, 50}, {4, 2}), InputEvents::mouseMotion({110, 55}, {10, 5}),
               InputEvents::mouseWheel(2)});
    EXPECT_EQ(input.mousePosition(), Vec2(110, 55));
    // Motions within a frame add up, 4 + 10 and 2 + 5, while the position is simply the latest.
    EXPECT_EQ(input.mouseDelta(), Vec2(14, 7));
    EXPECT_EQ(input.mouseWheel(), Vec2(0, 2));
    // A button event also moves the pointer, here from (110, 55) to (120, 60), but adds nothing to
    // the delta.
    frameWith({InputEvents::mouseButton(SDL_BUTTON_LEFT, true, {120, 60})});
    EXPECT_EQ(input.mouseDelta(), Vec2(0, 0));
    EXPECT_EQ(input.mouseWheel(), Vec2(0, 0));
    EXPECT_EQ(input.mousePosition(), Vec2(120, 60));
    EXPECT_TRUE(input.getMouseButtonDown(SDL_BUTTON_LEFT));
    EXPECT_TRUE(input.getMouseButton(SDL_BUTTON_LEFT));
    EXPECT_FALSE(input.getMouseButton(SDL_BUTTON_RIGHT));
    // The right button goes down and up within this frame, so both of its edges show although it
    // is not held afterwards.
    frameWith({InputEvents::mouseButton(SDL_BUTTON_LEFT, false, {120, 60}),
               InputEvents::mouseButton(SDL_BUTTON_RIGHT, true, {120, 60}),
               InputEvents::mouseButton(SDL_BUTTON_RIGHT, false, {120, 60})});
    EXPECT_TRUE(input.getMouseButtonUp(SDL_BUTTON_LEFT));
    EXPECT_FALSE(input.getMouseButton(SDL_BUTTON_LEFT));
    EXPECT_TRUE(input.getMouseButtonDown(SDL_BUTTON_RIGHT));
    EXPECT_TRUE(input.getMouseButtonUp(SDL_BUTTON_RIGHT));
    // SDL numbers its buttons from 1, so 0 and 99 name no button here; the answer is false.
    EXPECT_FALSE(input.getMouseButton(0));
    EXPECT_FALSE(input.getMouseButton(99));
}

TEST_F(InputTest, FingersCarryIdsPixelPositionsAndPhases) {
    frameWith({InputEvents::finger(SDL_FINGERDOWN, 11, {0.25f, 0.5f}),
               InputEvents::finger(SDL_FINGERDOWN, 22, {0.75f, 0.5f})});
    // An ASSERT, because the lines below index the list.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].id, 11);
    EXPECT_EQ(input.touches()[0].position, Vec2(250, 250));
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[1].id, 22);
    EXPECT_EQ(input.touches()[1].position, Vec2(750, 250));

    // Two motions of one finger merge into one touch. Its delta runs from the last frame's
    // position: x from 250 to 350, y from 250 to 300.
    frameWith({InputEvents::finger(SDL_FINGERMOTION, 11, {0.3f, 0.6f}),
               InputEvents::finger(SDL_FINGERMOTION, 11, {0.35f, 0.6f})});
    ASSERT_EQ(input.touchCount(), 2);
    const eng::Touch* a = input.touch(11);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->phase, TouchPhase::Moved);
    EXPECT_NEAR(a->position.x, 350, 1e-3);
    EXPECT_NEAR(a->deltaPosition.x, 100, 1e-3);
    EXPECT_NEAR(a->deltaPosition.y, 50, 1e-3);
    // A finger that sent no event this frame stays listed, with its phase changed from Began to
    // Stationary.
    EXPECT_EQ(input.touch(22)->phase, TouchPhase::Stationary);

    frameWith({InputEvents::finger(SDL_FINGERUP, 11, {0.35f, 0.6f})});
    // A lifted finger stays for one frame as Ended, so game code can see it go; the next frame
    // drops it.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(11)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(11)->deltaPosition, Vec2(0, 0));
    EXPECT_EQ(input.touch(22)->phase, TouchPhase::Stationary);

    engine.frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(11), nullptr);
    EXPECT_EQ(input.touches()[0].id, 22);
}

TEST_F(InputTest, ATapWithinOneFrameBeginsThenEnds) {
    // One touch has one phase per frame, so the lift is held back: this frame shows Began and the
    // next shows Ended, at the lift position (200, 50).
    frameWith({InputEvents::finger(SDL_FINGERDOWN, 5, {0.1f, 0.1f}), InputEvents::finger(SDL_FINGERUP, 5, {0.2f, 0.1f})});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    engine.frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.touches()[0].position, Vec2(200, 50));
    engine.frame();
    EXPECT_EQ(input.touchCount(), 0);

    // A finger id reused at once after its lift is a new touch.
    frameWith({InputEvents::finger(SDL_FINGERDOWN, 5, {0.1f, 0.1f})});
    // The old touch ends and the new one begins in the same frame, so two entries carry id 5 for
    // that frame.
    frameWith({InputEvents::finger(SDL_FINGERUP, 5, {0.1f, 0.1f}), InputEvents::finger(SDL_FINGERDOWN, 5, {0.9f, 0.9f})});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Began);
    // Compares addresses, since both entries have the same id; the lookup must not simply return
    // the first match.
    EXPECT_EQ(input.touch(5), &input.touches()[1]);  // the finger that is down
    engine.frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touches()[0].position, Vec2(900, 450));
}

TEST_F(InputTest, GamepadButtonsWithoutAnOpenedDevice) {
    // No device is opened for these ids: the first event from a pad is enough to make it count as
    // connected.
    constexpr Input::PadId pad = 7, other = 3;
    frameWith({InputEvents::padButton(pad, SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_TRUE(input.gamepadConnected(pad));
    EXPECT_TRUE(input.getButtonDown(SDL_CONTROLLER_BUTTON_A, pad));
    EXPECT_TRUE(input.getButtonDown(SDL_CONTROLLER_BUTTON_A));  // any pad
    EXPECT_FALSE(input.getButtonDown(SDL_CONTROLLER_BUTTON_A, other));
    EXPECT_FALSE(input.getButton(SDL_CONTROLLER_BUTTON_B));

    frameWith({InputEvents::padButton(other, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
               InputEvents::padButton(other, SDL_CONTROLLER_BUTTON_DPAD_UP, true)});
    // Sorted by id and not by arrival: pad 7 was seen first, yet 3 is listed before it.
    EXPECT_EQ(input.gamepads(), (std::vector<Input::PadId>{other, pad}));
    EXPECT_TRUE(input.getButton(SDL_CONTROLLER_BUTTON_A, pad));
    EXPECT_FALSE(input.getButtonDown(SDL_CONTROLLER_BUTTON_A));
    // Left is -1 in x and up is +1 in y.
    EXPECT_EQ(input.dpad(other), Vec2(-1, 1));
    EXPECT_EQ(input.dpad(pad), Vec2(0, 0));
    EXPECT_EQ(input.dpad(), Vec2(-1, 1));

    frameWith({InputEvents::padButton(pad, SDL_CONTROLLER_BUTTON_A, false),
               InputEvents::padButton(pad, SDL_CONTROLLER_BUTTON_X, true),
               InputEvents::padButton(pad, SDL_CONTROLLER_BUTTON_X, false)});
    EXPECT_TRUE(input.getButtonUp(SDL_CONTROLLER_BUTTON_A, pad));
    EXPECT_FALSE(input.getButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.getButtonDown(SDL_CONTROLLER_BUTTON_X));
    EXPECT_TRUE(input.getButtonUp(SDL_CONTROLLER_BUTTON_X));

    // Headless runs have no controller subsystem: an "added" event opens nothing.
    frameWith({InputEvents::padAdded(0), InputEvents::padRemoved(other)});
    // Removing a pad also drops the buttons it still held, so the any-pad queries below find
    // nothing pressed.
    EXPECT_EQ(input.gamepads(), (std::vector<Input::PadId>{pad}));
    EXPECT_FALSE(input.getButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    EXPECT_EQ(input.dpad(), Vec2(0, 0));
}

TEST_F(InputTest, AxesLoseTheDeadZoneAndKeepTheirFullRange) {
    constexpr Input::PadId pad = 1;
    // What lies beyond the dead zone is stretched back to the full range. 19660 / 32767 is about
    // 0.6, and (0.6 - 0.2) / (1 - 0.2) = 0.5; 6000 is about 0.18 and gives 0.
    input.setDeadZone(0.2f);
    const struct {
        int16_t raw;
        float expected;
    } cases[] = {{0, 0.f}, {6000, 0.f}, {-6000, 0.f}, {19660, 0.5f}, {-19661, -0.5f}, {32767, 1.f}, {-32768, -1.f}};
    for (const auto& c : cases) {
        // The trigger is fed 0 in place of a negative value, as SDL triggers run from 0 up.
        frameWith({InputEvents::padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, c.raw),
                   InputEvents::padAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.raw < 0 ? 0 : c.raw)});
        EXPECT_NEAR(input.axis(SDL_CONTROLLER_AXIS_LEFTX, pad), c.expected, 1e-3) << c.raw;
        EXPECT_NEAR(input.axis(SDL_CONTROLLER_AXIS_LEFTX), c.expected, 1e-3) << c.raw;
        EXPECT_NEAR(input.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, pad), c.expected < 0 ? 0 : c.expected, 1e-3) << c.raw;
    }

    // Sticks: y up, a radial dead zone, never longer than 1.
    frameWith({InputEvents::padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0),
               InputEvents::padAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768)});
    // SDL reports up as negative, and the stick turns it round so that up is +1.
    EXPECT_NEAR(input.leftStick(pad).y, 1, 1e-3);
    EXPECT_NEAR(input.axis(SDL_CONTROLLER_AXIS_LEFTY, pad), -1, 1e-3);  // SDL's own sign
    frameWith({InputEvents::padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 5000),
               InputEvents::padAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 5000)});  // 0.15 each: 0.216 along the diagonal
    // A single axis is judged alone and 0.15 is under 0.2, while the stick is judged by its length
    // and still gets through.
    EXPECT_EQ(input.axis(SDL_CONTROLLER_AXIS_LEFTX, pad), 0);
    const Vec2 diag = input.leftStick(pad);
    EXPECT_GT(diag.x, 0);
    // Positive raw y means down, so the stick's y is negative.
    EXPECT_LT(diag.y, 0);
    EXPECT_NEAR(diag.x, -diag.y, 1e-5);
    frameWith({InputEvents::padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767),
               InputEvents::padAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 32767)});
    // Both axes at full would give a length of about 1.41 without the limit.
    EXPECT_NEAR(input.leftStick(pad).length(), 1, 1e-4);
    EXPECT_EQ(input.rightStick(pad), Vec2(0, 0));

    // The strongest of several pads wins an any-pad query.
    frameWith({InputEvents::padAxis(2, SDL_CONTROLLER_AXIS_RIGHTX, -32768),
               InputEvents::padAxis(1, SDL_CONTROLLER_AXIS_RIGHTX, 19660)});
    // Strength is compared without the sign: -1 from pad 2 beats 0.5 from pad 1, and the winner
    // keeps its sign.
    EXPECT_NEAR(input.axis(SDL_CONTROLLER_AXIS_RIGHTX), -1, 1e-3);
    frameWith({InputEvents::padRemoved(2)});
    // Pad 1 sent nothing new; its last value still stands once the stronger pad is gone.
    EXPECT_NEAR(input.axis(SDL_CONTROLLER_AXIS_RIGHTX), 0.5, 1e-3);
}

// A rumble goes to the pad the player is steering with: one used after the
// last key press. A stick resting inside its dead zone does not count as use.
TEST_F(InputTest, RumbleGoesToThePadInUse) {
    using Pads = std::vector<Input::PadId>;
    constexpr Input::PadId pad = 4, other = 9;
    input.setDeadZone(0.2f);
    // With no pad to shake, the request is still recorded, with 2 cut to 1 and -1 raised to 0.
    input.rumble(2.f, -1.f, 0.3f);  // nothing used yet
    EXPECT_EQ(input.lastRumble().pads, Pads{});
    EXPECT_EQ(input.lastRumble().low, 1.f);  // strengths are kept to 0..1
    EXPECT_EQ(input.lastRumble().high, 0.f);
    EXPECT_FLOAT_EQ(input.lastRumble().seconds, 0.3f);
    EXPECT_EQ(input.lastRumble().frame, input.frame());

    // The steps share one Input and build on each other, so their order matters. In "both pads
    // after the key", the other pad still counts from the step before, because no key has come
    // since. In the last step the order inside the frame decides: the key cancels the X press
    // before it, and only the pad that pressed Y after it is left.
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        Pads inPlay;
    } steps[] = {
        {"a pad button", {InputEvents::padButton(pad, SDL_CONTROLLER_BUTTON_A, true)}, {pad}},
        {"a key after it", {InputEvents::key(SDL_SCANCODE_RIGHT, true)}, {}},
        {"the pad's release is no use", {InputEvents::padButton(pad, SDL_CONTROLLER_BUTTON_A, false)}, {}},
        {"a stick in its dead zone", {InputEvents::padAxis(other, SDL_CONTROLLER_AXIS_LEFTX, 5000)}, {}},
        {"that stick pushed", {InputEvents::padAxis(other, SDL_CONTROLLER_AXIS_LEFTX, 30000)}, {other}},
        {"both pads after the key",
         {InputEvents::padButton(pad, SDL_CONTROLLER_BUTTON_B, true)}, {pad, other}},
        {"a key between them in one frame",
         {InputEvents::padButton(other, SDL_CONTROLLER_BUTTON_X, true), InputEvents::key(SDL_SCANCODE_Z, true),
          InputEvents::padButton(pad, SDL_CONTROLLER_BUTTON_Y, true)},
         {pad}},
    };
    for (const auto& s : steps) {
        for (const SDL_Event& e : s.events) feed(e);
        engine.frame();
        EXPECT_EQ(input.padsInPlay(), s.inPlay) << s.what;
        // Asked after the frame, so the rumble must reach exactly the pads that padsInPlay() has
        // just listed.
        input.rumble(0.5f, 0.5f, 0.1f);
        EXPECT_EQ(input.lastRumble().pads, s.inPlay) << s.what;
    }
}
