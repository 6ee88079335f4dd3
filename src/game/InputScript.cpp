/*
 * Turns text lines into SDL input events and back, so a run can be recorded and played again.
 * Parsing splits each line into words, checks the frame, hands the rest to readEvent, and then
 * sorts the events by frame. The player depends on that order, because it walks the list once with
 * a cursor that only moves forward. The recorder takes the opposite path: each dispatched event is
 * given a frame number and goes through formatInputEvent, which skips what scripts do not carry
 * and clamps positions and axis values to the ranges readEvent accepts.
 */
#include "game/InputScript.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/Files.h"
#include "engine/Input.h"

namespace game {

namespace {

// The returned views point into the caller's text, so they are valid only as long as that text is.
// Runs of blanks give no empty words: " 30  down" yields "30" and "down".
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

std::optional<int64_t> wholeNumber(std::string_view s) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be used up, so "12x" and "1.5" fail, and so does a value too large for
    // 64 bits. A minus sign is accepted, which is why callers check the range themselves.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> number(std::string_view s) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan", so the finite check keeps them out of positions and
    // axis values.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// to_chars without a precision writes the fewest digits that read back as the same float, so
// number() recovers exactly the recorded value.
std::string shortest(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

const char* mouseButtonName(int b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return "left";
    case SDL_BUTTON_MIDDLE: return "middle";
    case SDL_BUTTON_RIGHT: return "right";
    case SDL_BUTTON_X1: return "x1";
    case SDL_BUTTON_X2: return "x2";
    default: return nullptr;
    }
}
int mouseButtonFromName(std::string_view n) {
    // Every button in this range must have a name in mouseButtonName, since comparing with a null
    // pointer is undefined. Zero can mean "no such button" because SDL numbers its buttons from 1.
    for (int b = SDL_BUTTON_LEFT; b <= SDL_BUTTON_X2; ++b)
        if (n == mouseButtonName(b)) return b;
    return 0;
}

// Reads the event part of a line (everything after the frame). "" on success.
std::string readEvent(const std::vector<std::string_view>& w, std::string_view rest, SDL_Event& out) {
    // parseInputScript has already turned away lines of fewer than two words, so w[1] exists here.
    // Checks on w[2] and beyond must test the size first.
    const std::string_view kind = w[1];
    // The count n includes the frame number: "40 touch down 1 0.10 0.85" is 6 words. It must match
    // exactly, so extra words at the end are an error too.
    auto need = [&](size_t n, const char* form) -> std::string {
        if (w.size() != n) return std::string("expected \"FRAME ") + form + "\"";
        return "";
    };
    if (kind == "down" || kind == "up") {
        // A key name may hold spaces ("Left Shift"): it is the rest of the line.
        const size_t at = rest.find(kind) + kind.size();
        // The search starts after the frame number, so its first hit is the event word itself.
        // From " down Left Shift" this leaves " Left Shift", and the trimming below makes it "Left
        // Shift". Spaces inside the name stay as written.
        std::string name(rest.substr(at));
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name.empty()) return "a key event needs a key name, e.g. \"30 down Space\"";
        const SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
        if (sc == SDL_SCANCODE_UNKNOWN) return "no key is named \"" + name + "\"";
        out = eng::InputEvents::key(sc, kind == "down");
        return "";
    }
    if (kind == "touch") {
        if (w.size() < 3 || (w[2] != "down" && w[2] != "up" && w[2] != "move"))
            return "a touch is \"touch down|up|move ID X Y\"";
        if (auto e = need(6, "touch down|up|move ID X Y"); !e.empty()) return e;
        auto id = wholeNumber(w[3]);
        if (!id || *id < 0) return "the finger id \"" + std::string(w[3]) + "\" is not a whole number of 0 or more";
        auto x = number(w[4]), y = number(w[5]);
        if (!x || !y) return "the touch position needs two numbers";
        if (*x < 0 || *x > 1 || *y < 0 || *y > 1) return "touch positions are fractions of the window, 0 to 1";
        const uint32_t type = w[2] == "down" ? SDL_FINGERDOWN : w[2] == "up" ? SDL_FINGERUP : SDL_FINGERMOTION;
        out = eng::InputEvents::finger(type, *id, {*x, *y});
        return "";
    }
    if (kind == "pad") {
        if (w.size() >= 3 && w[2] == "axis") {
            if (auto e = need(5, "pad axis AXIS VALUE"); !e.empty()) return e;
            // The word is a view into the line with no terminating zero, so it is copied before
            // SDL reads it as a C string.
            const std::string name(w[3]);
            const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
            if (a == SDL_CONTROLLER_AXIS_INVALID) return "no gamepad axis is named \"" + name + "\"";
            auto v = number(w[4]);
            if (!v || *v < -1 || *v > 1) return "a gamepad axis value is a number from -1 to 1";
            // Scales -1..1 to -32767..32767, rounding halves away from zero: -0.5 gives -16383.5,
            // stored as -16384. The range check above keeps the cast to 16 bits from overflowing.
            out = eng::InputEvents::padAxis(0, a, static_cast<int16_t>(std::lround(*v * 32767.f)));
            return "";
        }
        if (w.size() < 3 || (w[2] != "down" && w[2] != "up")) return "a gamepad event is \"pad down|up BUTTON\" or \"pad axis AXIS VALUE\"";
        if (auto e = need(4, "pad down|up BUTTON"); !e.empty()) return e;
        const std::string name(w[3]);
        const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
        if (b == SDL_CONTROLLER_BUTTON_INVALID) return "no gamepad button is named \"" + name + "\"";
        out = eng::InputEvents::padButton(0, b, w[2] == "down");
        return "";
    }
    if (kind == "mouse") {
        if (w.size() >= 3 && w[2] == "move") {
            if (auto e = need(5, "mouse move X Y"); !e.empty()) return e;
            auto x = wholeNumber(w[3]), y = wholeNumber(w[4]);
            // Whole numbers up to 65535 fit a float exactly, so the conversion below loses
            // nothing.
            if (!x || !y || *x < 0 || *y < 0 || *x > 65535 || *y > 65535) return "mouse positions are window pixels, whole numbers of 0 or more";
            out = eng::InputEvents::mouseMotion({static_cast<float>(*x), static_cast<float>(*y)});
            return "";
        }
        if (w.size() >= 3 && w[2] == "wheel") {
            if (auto e = need(4, "mouse wheel DY"); !e.empty()) return e;
            auto dy = number(w[3]);
            if (!dy) return "the wheel needs a number";
            out = eng::InputEvents::mouseWheel(*dy);
            return "";
        }
        if (w.size() < 3 || (w[2] != "down" && w[2] != "up"))
            return "a mouse event is \"mouse down|up BUTTON X Y\", \"mouse move X Y\" or \"mouse wheel DY\"";
        if (auto e = need(6, "mouse down|up BUTTON X Y"); !e.empty()) return e;
        const int b = mouseButtonFromName(w[3]);
        if (!b) return "no mouse button is named \"" + std::string(w[3]) + "\" (left, middle, right, x1, x2)";
        auto x = wholeNumber(w[4]), y = wholeNumber(w[5]);
        if (!x || !y || *x < 0 || *y < 0 || *x > 65535 || *y > 65535) return "mouse positions are window pixels, whole numbers of 0 or more";
        out = eng::InputEvents::mouseButton(b, w[2] == "down", {static_cast<float>(*x), static_cast<float>(*y)});
        return "";
    }
    // The window or the app going away: the game pauses itself, so a replay
    // must see it on the same frame.
    if (kind == "window") {
        if (w.size() != 4 || w[2] != "focus" || w[3] != "lost") return "a window event is \"window focus lost\"";
        out = eng::InputEvents::focusLost();
        return "";
    }
    if (kind == "app") {
        if (w.size() != 3 || w[2] != "background") return "an app event is \"app background\"";
        out = eng::InputEvents::appBackground();
        return "";
    }
    return "unknown event \"" + std::string(kind) + "\" (down, up, touch, pad, mouse, window or app)";
}

} // namespace

std::optional<InputScript> parseInputScript(std::string_view text, const std::string& file, std::string& error) {
    InputScript script;
    size_t lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        // A last line without a line break still counts. pos then passes the end of the text,
        // which also ends the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // The comment is cut before the carriage return is looked for: with a comment on the line,
        // the '\r' of a Windows line ending goes away with it, otherwise the next step removes it.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto w = words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // Returning nullopt drops everything read so far, so a caller gets a complete script or
        // none. The line number counts blank and comment lines too, so it matches what an editor
        // shows.
        auto fail = [&](const std::string& what) {
            error = file + ":" + std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };
        if (w[0] == "seed") {
            if (w.size() != 2) return fail("a seed line is \"seed N\"");
            auto seed = wholeNumber(w[1]);
            if (!seed || *seed < 0) return fail("the seed \"" + std::string(w[1]) + "\" is not a whole number of 0 or more");
            // Tests whether a seed is present, not its value, so "seed 0" followed by another seed
            // line is also refused.
            if (script.seed) return fail("the seed is given twice");
            script.seed = static_cast<uint64_t>(*seed);
            if (end == text.size()) break;
            continue;
        }
        auto frame = wholeNumber(w[0]);
        if (!frame) return fail("a line starts with a frame number, not \"" + std::string(w[0]) + "\"");
        if (*frame < 1) return fail("frames count from 1");
        if (w.size() < 2) return fail("the frame number is not followed by an event");
        ScriptedEvent ev;
        ev.frame = *frame;
        const std::string problem = readEvent(w, line.substr(line.find(w[0]) + w[0].size()), ev.event);
        if (!problem.empty()) return fail(problem);
        script.events.push_back(ev);
        if (end == text.size()) break;
    }
    // The sort must be stable: a press and a release on the same frame would otherwise be able to
    // swap. Frames 95, 30, 30 become 30, 30, 95 with the two 30s in file order.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> loadInputScript(const std::string& path, std::string& error) {
    auto text = eng::Files::read(path, 64u << 20);
    if (!text) {
        error = path + ": cannot read the input script";
        return std::nullopt;
    }
    // The path doubles as the file name in messages, so a parse error reads "PATH:LINE: ...".
    return parseInputScript(*text, path, error);
}

std::string formatInputEvent(int64_t frame, const SDL_Event& e) {
    std::string f = std::to_string(frame) + " ";
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeats of a held key are left out; only the first press and the release are
        // written.
        if (e.key.repeat) return "";
        const char* name = SDL_GetScancodeName(e.key.keysym.scancode);
        // SDL gives an empty name for a key it has no name for, and a line without a key name
        // could not be read back.
        if (!name || !*name) return "";
        return f + (e.type == SDL_KEYDOWN ? "down " : "up ") + name;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return "";  // made up by SDL from the mouse
        const char* what = e.type == SDL_FINGERDOWN ? "down" : e.type == SDL_FINGERUP ? "up" : "move";
        // readEvent takes only ids of 0 or more and positions from 0 to 1, so the sign is dropped
        // and the position clamped.
        return f + "touch " + what + " " + std::to_string(e.tfinger.fingerId < 0 ? -e.tfinger.fingerId : e.tfinger.fingerId) +
               " " + shortest(std::clamp(e.tfinger.x, 0.f, 1.f)) + " " + shortest(std::clamp(e.tfinger.y, 0.f, 1.f));
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        if (!name) return "";
        return f + "pad " + (e.type == SDL_CONTROLLERBUTTONDOWN ? "down " : "up ") + name;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
        if (!name) return "";
        // An axis can report -32768, which divided by 32767 falls just below -1 and would be
        // refused on reading. Raising it to -32767 gives exactly -1.
        const int v = std::max<int>(e.caxis.value, -32767);
        return f + "pad axis " + name + " " + shortest(static_cast<float>(v) / 32767.f);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return "";  // made up by SDL from a finger
        const char* name = mouseButtonName(e.button.button);
        if (!name) return "";
        // Coordinates can be negative when a drag leaves the window; they become 0 because the
        // parser refuses negative positions.
        return f + "mouse " + (e.type == SDL_MOUSEBUTTONDOWN ? "down " : "up ") + name + " " +
               std::to_string(std::max(0, e.button.x)) + " " + std::to_string(std::max(0, e.button.y));
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return "";
        return f + "mouse move " + std::to_string(std::max(0, e.motion.x)) + " " + std::to_string(std::max(0, e.motion.y));
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return "";
        return f + "mouse wheel " + shortest(e.wheel.preciseY);
    case SDL_WINDOWEVENT:
        // Minimising is taken as losing the focus (the game does the same for both).
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            return f + "window focus lost";
        return "";
    // Only this event stands for going to the background. Others of the same change fall to the
    // default case, so one change gives one line.
    case SDL_APP_WILLENTERBACKGROUND:
        return f + "app background";
    default:
        return "";
    }
}

// Call it with rising frame numbers, before the frame runs. The <= also delivers events of skipped
// frames, late but in order, and the cursor moves on before each dispatch, so no event is sent
// twice.
void InputScriptPlayer::feed(eng::Engine& engine, int64_t frame) {
    while (next_ < script_.events.size() && script_.events[next_].frame <= frame)
        engine.dispatchEvent(script_.events[next_++].event);
}

// The first call makes the count 1, matching scripts that number frames from 1. The flag stays set
// until endFrame clears it.
void InputRecorder::beginFrame() {
    ++framesBegun_;
    inFrame_ = true;
}

void InputRecorder::handleEvent(const SDL_Event& e) {
    // An event before the first frame gets 0 + 1 = 1. One during frame 30 gets 30, and one after
    // frame 30 has ended gets 31, the next frame that can react to it.
    const int64_t frame = inFrame_ ? framesBegun_ : framesBegun_ + 1;
    std::string line = formatInputEvent(frame, e);
    if (!line.empty()) lines_.push_back(std::move(line));
}

// The seed is read when the text is made, so setSeed may come at any time before this. With no
// events recorded, the result is still a valid script holding just the seed.
std::string InputRecorder::text() const {
    std::string out = "# input recorded by leaplands --record: FRAME EVENT, frames from 1\n";
    out += "seed " + std::to_string(seed_) + "\n";
    for (auto& l : lines_) out += l + "\n";
    return out;
}

} // namespace game
