/*
 * Follows input scripts from text to a finished game run. The parser turns lines into SDL events
 * sorted by frame, plus an optional seed; a player feeds them to the engine, and a recorder turns
 * dispatched events back into lines, so parsing and writing must undo each other. The first tests
 * check these parts inside the process, with a headless engine where one is needed. The later ones
 * start the game through runGame and compare exit codes, messages and state dumps. Timing is the
 * shared rule: an event for frame N has to be dispatched before frame N runs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/App.h"
#include "support/test_support.h"
#include "game/InputScript.h"

using namespace game;

namespace {

using testsupport::runGame;

// The path depends on the process id alone, and the destructor removes the whole tree, so keep no
// more than one of these alive at a time within a process.
struct TempDir {
    std::string path = (std::filesystem::temp_directory_path() / ("leaplands_inputs_" + std::to_string(::getpid()))).string();
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
    // Returns the full path, ready for a command line. The stream closes before the return, and
    // writing the same name again replaces the file, as the loop over "away.txt" does.
    std::string write(const std::string& name, const std::string& text) const {
        const std::string p = path + "/" + name;
        std::ofstream(p) << text;
        return p;
    }
    // Reads the bytes untranslated, since dumps are compared byte for byte. A file that is not
    // there gives empty text and no failure, so a caller must rule out empty before comparing two
    // results.
    std::string read(const std::string& name) const {
        std::ifstream in(path + "/" + name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

// A failed parse is reported here and an empty script returned, so the caller can go on without
// touching an empty optional. Tests that index the events assert their count first.
InputScript parseOk(const std::string& text) {
    std::string error;
    auto s = parseInputScript(text, "t.txt", error);
    EXPECT_TRUE(s) << error << "\n" << text;
    return s ? *s : InputScript{};
}

// Returns the message for the caller to check. "t.txt" is the name handed to the parser, which is
// why the expected messages begin with it.
std::string parseError(const std::string& text) {
    std::string error;
    auto s = parseInputScript(text, "t.txt", error);
    EXPECT_FALSE(s) << text;
    return error;
}

} // namespace

TEST(InputScript, GoodLinesBecomeTheEventsThePlatformWouldSend) {
    struct Case {
        const char* line;
        int64_t frame;
        uint32_t type;
        std::function<bool(const SDL_Event&)> is;
    };
    // Key names ignore case ("Right", "right") and may hold a space ("Left Shift"), while "#"
    // after an event starts a comment. Stick values are scaled by 32767 and rounded: -1 gives
    // -32767, and 0.5 gives 16383.5, which becomes 16384. Comparing floats with == works because
    // the script's number and the literal both round to the same nearest float.
    const Case cases[] = {
        {"30 down Right", 30, SDL_KEYDOWN, [](auto& e) { return e.key.keysym.scancode == SDL_SCANCODE_RIGHT; }},
        {"31 up right", 31, SDL_KEYUP, [](auto& e) { return e.key.keysym.scancode == SDL_SCANCODE_RIGHT; }},
        {"1 down Space", 1, SDL_KEYDOWN, [](auto& e) { return e.key.keysym.scancode == SDL_SCANCODE_SPACE; }},
        {"2 down z", 2, SDL_KEYDOWN, [](auto& e) { return e.key.keysym.scancode == SDL_SCANCODE_Z && !e.key.repeat; }},
        {"3 down Left Shift", 3, SDL_KEYDOWN, [](auto& e) { return e.key.keysym.scancode == SDL_SCANCODE_LSHIFT; }},
        {"  4\tdown   Return  ", 4, SDL_KEYDOWN, [](auto& e) { return e.key.keysym.scancode == SDL_SCANCODE_RETURN; }},
        {"40 touch down 1 0.1 0.85", 40, SDL_FINGERDOWN,
         [](auto& e) { return e.tfinger.fingerId == 1 && e.tfinger.x == 0.1f && e.tfinger.y == 0.85f; }},
        {"41 touch move 1 0 1", 41, SDL_FINGERMOTION, [](auto& e) { return e.tfinger.x == 0 && e.tfinger.y == 1; }},
        {"42 touch up 7 0.5 0.5", 42, SDL_FINGERUP, [](auto& e) { return e.tfinger.fingerId == 7; }},
        {"70 pad down a", 70, SDL_CONTROLLERBUTTONDOWN,
         [](auto& e) { return e.cbutton.button == SDL_CONTROLLER_BUTTON_A && e.cbutton.which == 0; }},
        {"71 pad up dpleft", 71, SDL_CONTROLLERBUTTONUP,
         [](auto& e) { return e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT; }},
        {"80 pad axis leftx -1", 80, SDL_CONTROLLERAXISMOTION,
         [](auto& e) { return e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX && e.caxis.value == -32767; }},
        {"81 pad axis righttrigger 0.5", 81, SDL_CONTROLLERAXISMOTION, [](auto& e) { return e.caxis.value == 16384; }},
        {"90 mouse down left 640 360", 90, SDL_MOUSEBUTTONDOWN,
         [](auto& e) { return e.button.button == SDL_BUTTON_LEFT && e.button.x == 640 && e.button.y == 360; }},
        {"91 mouse up right 0 0", 91, SDL_MOUSEBUTTONUP, [](auto& e) { return e.button.button == SDL_BUTTON_RIGHT; }},
        {"92 mouse move 12 34", 92, SDL_MOUSEMOTION, [](auto& e) { return e.motion.x == 12 && e.motion.y == 34; }},
        {"93 mouse wheel -2", 93, SDL_MOUSEWHEEL, [](auto& e) { return e.wheel.preciseY == -2.f; }},
        {"94 down Space # jump", 94, SDL_KEYDOWN, [](auto& e) { return e.key.keysym.scancode == SDL_SCANCODE_SPACE; }},
        {"95 window focus lost", 95, SDL_WINDOWEVENT, [](auto& e) { return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST; }},
        {"96 app background", 96, SDL_APP_WILLENTERBACKGROUND, [](auto&) { return true; }},
    };
    for (const Case& c : cases) {
        InputScript s = parseOk(c.line);
        ASSERT_EQ(s.events.size(), 1u) << c.line;
        EXPECT_EQ(s.events[0].frame, c.frame) << c.line;
        EXPECT_EQ(s.events[0].event.type, c.type) << c.line;
        EXPECT_TRUE(c.is(s.events[0].event)) << c.line;
        // What a recording writes for the event reads back as the same event.
        const std::string again = formatInputEvent(c.frame, s.events[0].event);
        InputScript back = parseOk(again);
        ASSERT_EQ(back.events.size(), 1u) << again;
        EXPECT_EQ(back.events[0].event.type, c.type) << again;
        // Uses the same predicate again and not the line's text, because formatting need not keep
        // the spelling: extra blanks, letter case and comments carry no meaning.
        EXPECT_TRUE(c.is(back.events[0].event)) << c.line << " -> " << again;
    }
}

TEST(InputScript, ASeedLineGivesTheSeedTheRunWasMadeWith) {
    InputScript s = parseOk("# a run\nseed 6\n10 down Right\n");
    ASSERT_TRUE(s.seed);
    EXPECT_EQ(*s.seed, 6u);
    EXPECT_EQ(s.events.size(), 1u);
    // No seed line leaves the optional empty, which has to stay distinct from "seed 0" below: zero
    // is a valid seed, not a sign that none was given.
    EXPECT_FALSE(parseOk("10 down Right\n").seed);
    EXPECT_EQ(parseOk("seed 0").seed, std::optional<uint64_t>(0));
}

TEST(InputScript, CommentsBlankLinesAndOrder) {
    // Mixes in what editors leave behind: a "\r\n" ending, an indented comment, a line holding
    // just a tab, and a last line without a newline. Four events must remain.
    InputScript s = parseOk("# a run\n\n20 up Right\r\n10 down Right\n   # indented comment\n10 down Space\n\t\n5 pad down a");
    ASSERT_EQ(s.events.size(), 4u);
    // Sorted by frame; events of one frame keep the order of their lines.
    EXPECT_EQ(s.events[0].frame, 5);
    EXPECT_EQ(s.events[1].frame, 10);
    // Both of these belong to frame 10, and Right was written before Space. A sort that did not
    // keep equal frames in order could swap them and change what the game sees.
    EXPECT_EQ(s.events[1].event.key.keysym.scancode, SDL_SCANCODE_RIGHT);
    EXPECT_EQ(s.events[2].event.key.keysym.scancode, SDL_SCANCODE_SPACE);
    EXPECT_EQ(s.events[3].frame, 20);
    EXPECT_EQ(s.lastFrame(), 20);
    EXPECT_TRUE(parseOk("").events.empty());
    EXPECT_TRUE(parseOk("# nothing\n\n").events.empty());
}

TEST(InputScript, EveryMalformedLineIsNamedWithItsPlace) {
    // Pairs a script with the start of its error. "x" and "1.5" are not frame numbers at all,
    // whereas "0" and "-4" are numbers out of range, so they get different messages.
    const std::pair<const char*, const char*> cases[] = {
        {"x down Space", "t.txt:1: a line starts with a frame number"},
        {"1.5 down Space", "t.txt:1: a line starts with a frame number"},
        {"0 down Space", "t.txt:1: frames count from 1"},
        {"-4 down Space", "t.txt:1: frames count from 1"},
        {"12", "t.txt:1: the frame number is not followed by an event"},
        {"12 # just a comment after", "t.txt:1: the frame number is not followed by an event"},
        {"12 jump", "t.txt:1: unknown event \"jump\""},
        {"12 down", "t.txt:1: a key event needs a key name"},
        {"12 up Nope", "t.txt:1: no key is named \"Nope\""},
        {"12 touch", "t.txt:1: a touch is"},
        {"12 touch press 1 0.5 0.5", "t.txt:1: a touch is"},
        {"12 touch down 1 0.5", "t.txt:1: expected \"FRAME touch down|up|move ID X Y\""},
        {"12 touch down 1 0.5 0.5 9", "t.txt:1: expected \"FRAME touch down|up|move ID X Y\""},
        {"12 touch down a 0.5 0.5", "t.txt:1: the finger id \"a\""},
        {"12 touch down -1 0.5 0.5", "t.txt:1: the finger id \"-1\""},
        {"12 touch move 1 x 0.5", "t.txt:1: the touch position needs two numbers"},
        {"12 touch up 1 1.5 0.5", "t.txt:1: touch positions are fractions of the window"},
        {"12 touch up 1 0.5 -0.1", "t.txt:1: touch positions are fractions of the window"},
        {"12 pad", "t.txt:1: a gamepad event is"},
        {"12 pad down", "t.txt:1: expected \"FRAME pad down|up BUTTON\""},
        {"12 pad down zz", "t.txt:1: no gamepad button is named \"zz\""},
        {"12 pad up a b", "t.txt:1: expected \"FRAME pad down|up BUTTON\""},
        {"12 pad axis leftx", "t.txt:1: expected \"FRAME pad axis AXIS VALUE\""},
        {"12 pad axis sideways 0", "t.txt:1: no gamepad axis is named \"sideways\""},
        {"12 pad axis leftx 2", "t.txt:1: a gamepad axis value is a number from -1 to 1"},
        {"12 pad axis leftx much", "t.txt:1: a gamepad axis value is a number from -1 to 1"},
        {"12 mouse", "t.txt:1: a mouse event is"},
        {"12 mouse down left 1", "t.txt:1: expected \"FRAME mouse down|up BUTTON X Y\""},
        {"12 mouse down thumb 1 1", "t.txt:1: no mouse button is named \"thumb\""},
        {"12 mouse move -1 2", "t.txt:1: mouse positions are window pixels"},
        {"12 mouse move 1.5 2", "t.txt:1: mouse positions are window pixels"},
        {"12 mouse wheel", "t.txt:1: expected \"FRAME mouse wheel DY\""},
        {"12 mouse wheel up", "t.txt:1: the wheel needs a number"},
        {"12 window", "t.txt:1: a window event is \"window focus lost\""},
        {"12 window focus gained", "t.txt:1: a window event is"},
        {"12 window focus lost now", "t.txt:1: a window event is"},
        {"12 app foreground", "t.txt:1: an app event is \"app background\""},
        {"seed", "t.txt:1: a seed line is \"seed N\""},
        {"seed 1 2", "t.txt:1: a seed line is \"seed N\""},
        {"seed six", "t.txt:1: the seed \"six\" is not a whole number of 0 or more"},
        {"seed -1", "t.txt:1: the seed \"-1\" is not a whole number of 0 or more"},
        {"seed 1\n10 down Right\nseed 2", "t.txt:3: the seed is given twice"},
        // The line counts comments, blank lines and good lines before it.
        {"# run\n\n10 down Right\n20 up Rigth\n30 down Space", "t.txt:4: no key is named \"Rigth\""},
        {"1 down Space\r\n2 up Space\r\n3 dwn Space\r\n", "t.txt:3: unknown event \"dwn\""},
    };
    for (auto& [text, want] : cases) {
        const std::string error = parseError(text);
        // Matches the beginning of the message, so the table can stop before the explanatory tail.
        // The file name and line number come first and are therefore checked in every case.
        EXPECT_EQ(error.rfind(want, 0), 0u) << "script: " << text << "\nerror: " << error;
    }
}

TEST(InputScript, ARecorderWritesEachEventWithTheFrameItCountsFor) {
    eng::EngineConfig config;
    config.headless = true;
    eng::Engine engine(config);
    // An empty scene is enough, as the recorder works on dispatched events and needs no game
    // objects.
    engine.registerScene("Empty", [](eng::Scene&) {});
    engine.loadSceneNow("Empty");
    // Asked for before the first dispatch, so that the recorder is in place when the events
    // arrive.
    auto& recorder = engine.service<InputRecorder>();
    // Before the first frame: counts for frame 1.
    engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_SPACE, true));
    engine.frame();
    engine.frame();
    // Between frames 2 and 3: counts for frame 3.
    engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_SPACE, false));
    engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_SPACE, true, /*repeat=*/true));  // repeats are not input
    engine.dispatchEvent(eng::InputEvents::finger(SDL_FINGERDOWN, 3, {0.25f, 0.75f}));
    SDL_Event fromTouch = eng::InputEvents::mouseButton(SDL_BUTTON_LEFT, true, {10, 10});
    // Marks the click as one that SDL derived from a finger. Recording it beside the touch would
    // make a replay deliver the same press twice.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;  // SDL's own copy of the finger: not input of its own
    engine.dispatchEvent(fromTouch);
    engine.frame();
    // The window minimised, then back: the minimising counts as losing the
    // focus (the game pauses for both); getting it back is nothing to replay.
    SDL_Event minimised = eng::InputEvents::focusLost(), restored = minimised;
    // Both events start as copies of a focus loss and differ in the window event code alone, so
    // that code is what the recorder must go by.
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    restored.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    engine.dispatchEvent(minimised);
    engine.dispatchEvent(restored);
    engine.dispatchEvent(eng::InputEvents::appBackground());
    engine.frame();
    // Eight events were dispatched and five lines remain: the key repeat, the mouse copy of the
    // finger and the regained focus are left out. Two frames had run when Space was released,
    // hence the 3.
    const std::vector<std::string> want = {"1 down Space", "3 up Space", "3 touch down 3 0.25 0.75", "4 window focus lost",
                                           "4 app background"};
    EXPECT_EQ(recorder.lines(), want);
    // The whole text is a script that reads back, with the run's seed.
    recorder.setSeed(9);
    const InputScript back = parseOk(recorder.text());
    EXPECT_EQ(back.events.size(), 5u);
    EXPECT_EQ(back.seed, std::optional<uint64_t>(9));
}

namespace {
// Notes, each frame, what game code sees of a few keys.
struct KeyProbe : eng::Component {
    struct Seen {
        int64_t frame;
        bool down, held, up;
    };
    std::vector<Seen> seen;
    // Raised before the note is taken, so the first update is frame 1, in step with the script's
    // own count.
    int64_t frames = 0;
    void update() override {
        auto& in = eng::Engine::instance().service<eng::Input>();
        ++frames;
        seen.push_back({frames, in.getKeyDown("Right"), in.getKey("Right"), in.getKeyUp("Right")});
    }
};
} // namespace

TEST(InputScript, ScriptedKeysReachTheGameOnTheirFrames) {
    eng::EngineConfig config;
    config.headless = true;
    eng::Engine engine(config);
    engine.service<eng::Input>();
    KeyProbe* probe = nullptr;
    // The builder runs inside loadSceneNow, which is when probe gets its value. The component
    // belongs to the scene, so the pointer is good only while the engine keeps that scene.
    engine.registerScene("Probe", [&](eng::Scene& s) { probe = &s.createObject("Probe").addComponent<KeyProbe>(); });
    engine.loadSceneNow("Probe");
    InputScriptPlayer player(parseOk("5 down Right\n9 up Right\n12 down Right\n12 up Right\n"));
    for (int64_t frame = 1; frame <= 14; ++frame) {
        // Must come before engine.frame(): the key has to be in the input state when
        // KeyProbe::update runs. Fed afterwards, the press meant for frame 5 would be seen on
        // frame 6.
        player.feed(engine, frame);
        engine.frame();
    }
    EXPECT_TRUE(player.finished());
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(probe->seen.size(), 14u);
    for (auto& s : probe->seen) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        // Right goes down on 5 and up on 9, so it is held on 5 to 8. On frame 12 both edges arrive
        // together: down and up are true while held is false, since the key is already released
        // when the update looks.
        EXPECT_EQ(s.down, s.frame == 5 || s.frame == 12);
        EXPECT_EQ(s.held, s.frame >= 5 && s.frame < 9);
        EXPECT_EQ(s.up, s.frame == 9 || s.frame == 12);  // a tap within one frame is both
    }
}

TEST(InputScript, TheCommandLineTakesOneScript) {
    auto parse = [](std::vector<std::string> args, std::string& err) {
        std::vector<char*> argv{const_cast<char*>("leaplands")};
        // The pointers lead into args, which lives until parseOptions has returned. argv[0] is the
        // program name, as in a real start.
        for (auto& a : args) argv.push_back(a.data());
        return parseOptions(static_cast<int>(argv.size()), argv.data(), err);
    };
    std::string err;
    auto o = parse({"--inputs", "a.txt", "--record", "b.txt"}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->inputs, "a.txt");
    EXPECT_EQ(o->record, "b.txt");
    o = parse({"--replay", "r.txt"}, err);
    ASSERT_TRUE(o) << err;
    // --replay fills the same field as --inputs, so a run has room for one script and the two
    // options together are refused below.
    EXPECT_EQ(o->inputs, "r.txt");
    EXPECT_FALSE(parse({"--inputs", "a.txt", "--replay", "b.txt"}, err));
    EXPECT_FALSE(parse({"--inputs"}, err));
    EXPECT_FALSE(parse({"--record"}, err));
}

TEST(InputScriptRun, ABadScriptStopsTheRunNamingTheLine) {
    TempDir dir;
    // The touch position 2, 3 lies outside the range from 0 to 1. The fault is on the third line,
    // after a comment and a good event, so the message has to count both.
    const std::string bad = dir.write("bad.txt", "# fine\n10 down Right\n11 touch down 1 2 3\n");
    std::string out;
    EXPECT_EQ(runGame("--headless --level 1 --user-data " + dir.path + " --inputs " + bad + " --dump " + dir.path + "/d.json", &out), 2);
    EXPECT_NE(out.find(bad + ":3: touch positions are fractions of the window"), std::string::npos) << out;
    // The run has to stop before it plays anything, so no dump may appear although one was asked
    // for.
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/d.json"));
    EXPECT_EQ(runGame("--headless --level 1 --user-data " + dir.path + " --inputs " + dir.path + "/absent.txt", &out), 2);
    EXPECT_NE(out.find("absent.txt: cannot read the input script"), std::string::npos) << out;
}

TEST(InputScriptRun, AScriptedRunRepeatsByteForByteAndDrivesTheHud) {
    TempDir dir;
    // After the get-ready intro (about 140 frames): walk right, jump, and press the
    // HUD's pause button with the mouse.
    const std::string script = dir.write("run.txt",
                                         "160 down Right\n190 down Space\n194 up Space\n"
                                         "200 mouse move 1212 52\n201 mouse down left 1212 52\n203 mouse up left 1212 52\n"
                                         "210 touch down 2 0.1 0.8\n220 touch up 2 0.1 0.8\n240 up Right\n");
    // Leaves out --frames on purpose, so the script's last event, on frame 240, decides how long
    // the run lasts.
    const std::string common = "--headless --level 1 --seed 3 --user-data " + dir.path + " --inputs " + script;
    std::string out;
    ASSERT_EQ(runGame(common + " --dump " + dir.path + "/a.json --record " + dir.path + "/rec.txt", &out), 0) << out;
    ASSERT_EQ(runGame(common + " --dump " + dir.path + "/b.json", &out), 0) << out;
    const std::string a = dir.read("a.json"), b = dir.read("b.json");
    // Two missing dumps would both read as empty text and compare equal, so this guard gives the
    // comparison below its meaning.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);

    nlohmann::json d = nlohmann::json::parse(a, nullptr, false);
    ASSERT_FALSE(d.is_discarded());
    EXPECT_EQ(d["frame"], 240);  // without --frames the run lasts to the script's last frame
    // The click goes down on frame 201 and up on frame 203 over the pause button; the touch on 210
    // and the key on 240 come later and must not close the pause screen.
    EXPECT_EQ(d["hud"]["screen"], "pause");
    // The timer has run since the intro ended, and the player walked right.
    EXPECT_LT(d["player"]["time"].get<int>(), 400);
    EXPECT_EQ(d["hud"]["time"], "Time:\n" + std::to_string(d["player"]["time"].get<int>()));
    EXPECT_GT(d["player"]["position"][0].get<float>(), 4.f);
    EXPECT_EQ(d["music"]["clip"], "audio/music/main.ogg");

    // The recording of the run is the script again, event for event.
    std::string error;
    auto original = loadInputScript(script, error);
    auto recorded = loadInputScript(dir.path + "/rec.txt", error);
    ASSERT_TRUE(original && recorded) << error;
    // Asserted, not just expected, because the loop below uses the index of one list for both.
    ASSERT_EQ(recorded->events.size(), original->events.size());
    for (size_t i = 0; i < original->events.size(); ++i) {
        EXPECT_EQ(recorded->events[i].frame, original->events[i].frame) << i;
        // SDL_Event is a union without an equality operator, so the events are compared by their
        // written form. Passing frame 1 for both keeps the frame out of the text; the line above
        // has compared it already.
        EXPECT_EQ(formatInputEvent(1, recorded->events[i].event), formatInputEvent(1, original->events[i].event)) << i;
    }
    // Replaying the recording gives the same state again: it carries its seed.
    EXPECT_EQ(recorded->seed, std::optional<uint64_t>(3));
    // Passes no --seed, so the seed can only come from the recording. The dump includes the seed,
    // and the byte comparison would fail if it were lost.
    ASSERT_EQ(runGame("--headless --level 1 --user-data " + dir.path + " --replay " + dir.path + "/rec.txt --dump " +
                      dir.path + "/c.json",
                  &out),
              0)
        << out;
    EXPECT_EQ(dir.read("c.json"), a);
    EXPECT_EQ(d["seed"], 3);
    // A seed on the command line wins over the script's.
    ASSERT_EQ(runGame("--headless --level 1 --seed 5 --user-data " + dir.path + " --replay " + dir.path + "/rec.txt --dump " +
                      dir.path + "/e.json",
                  &out),
              0)
        << out;
    // Checks the seed alone: a run with another seed has no reason to reach the same state as the
    // first.
    EXPECT_EQ(nlohmann::json::parse(dir.read("e.json"))["seed"], 5);
}

TEST(InputScriptRun, TheWindowGoingAwayInAScriptPausesTheLevelOnItsFrame) {
    TempDir dir;
    for (const char* away : {"window focus lost", "app background"}) {
        // One script serves both runs, so they agree up to frame 199. Each way of losing the
        // window rewrites the file for its own pair of runs.
        const std::string script = dir.write("away.txt", std::string("160 down Right\n200 ") + away + "\n260 up Right\n");
        std::string out;
        // Stops one frame short of the event on 200 and so dumps the last state before the window
        // goes away.
        ASSERT_EQ(runGame("--headless --level 1 --user-data " + dir.path + " --inputs " + script + " --frames 199 --dump " +
                              dir.path + "/before.json",
                          &out),
                  0)
            << out;
        // Without --frames this run goes on to frame 260. Right is held for some sixty frames
        // after the event, time enough for an unpaused player to move well away.
        ASSERT_EQ(runGame("--headless --level 1 --user-data " + dir.path + " --inputs " + script + " --dump " + dir.path +
                              "/after.json",
                          &out),
                  0)
            << out;
        const auto before = nlohmann::json::parse(dir.read("before.json")), after = nlohmann::json::parse(dir.read("after.json"));
        // Shows that the level was not paused beforehand, so the pause in the second dump comes
        // from the scripted event and not from the start of the level.
        EXPECT_NE(before["hud"]["screen"], "pause") << away;
        EXPECT_EQ(after["hud"]["screen"], "pause") << away;
        // Paused from frame 200: Right still held, the player has not gone on.
        EXPECT_NEAR(after["player"]["position"][0].get<float>(), before["player"]["position"][0].get<float>(), 0.5f) << away;
    }
}
