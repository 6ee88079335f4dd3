#pragma once
// Input scripts: the input events of a run, one per line, with the frame they
// count for. The headless runner feeds them (--inputs, --replay) and a
// windowed run can write them (--record):
//
//     # comments run from '#' to the end of the line; blank lines are fine
//     30 down Right          keys by SDL's key name, any case ("Space", "Z", "Left Shift")
//     95 up Right
//     40 touch down 1 0.10 0.85   a finger: id (a whole number), then x and y
//     41 touch move 1 0.12 0.85   normalised to the window, 0..1, from the top-left
//     60 touch up 1 0.12 0.85
//     70 pad down a          gamepad buttons by SDL's names: a b x y back start
//     75 pad up a              leftshoulder rightshoulder dpup dpdown dpleft dpright ...
//     80 pad axis leftx -0.5  a stick or trigger, -1..1
//     90 mouse down left 640 360  mouse buttons (left, middle, right) and moves,
//     91 mouse move 650 360       in window pixels
//     92 mouse up left 650 360
//     99 window focus lost    the window losing the focus (or minimised)
//     99 app background       the app going to the background
//     seed 6                  the random seed the run was made with (at most once)
//
// Frames count from 1, the first frame of the run. An event of frame F is fed
// through Engine::dispatchEvent just before frame F runs, so it counts for
// frame F. Lines may come in any order; events of one frame keep their order.
// Scripted gamepad events come from pad 0.
#include <SDL_events.h>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace game {

struct ScriptedEvent {
    int64_t frame = 0;
    SDL_Event event{};
};

struct InputScript {
    std::vector<ScriptedEvent> events;  // sorted by frame, stable
    // The seed of the random source the run was recorded with: playing the
    // script back with another one lets enemies and the like go other ways.
    std::optional<uint64_t> seed;
    int64_t lastFrame() const { return events.empty() ? 0 : events.back().frame; }
};

// Reads a script; on the first bad line nothing, with `error` = "FILE:LINE: what is wrong".
std::optional<InputScript> parseInputScript(std::string_view text, const std::string& file, std::string& error);
// Reads a script file from anywhere on disk (the command line's choice).
std::optional<InputScript> loadInputScript(const std::string& path, std::string& error);
// One event as a script line (no line break), or "" for events scripts do not carry.
std::string formatInputEvent(int64_t frame, const SDL_Event& e);

// Feeds a script to an engine frame by frame.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}
    // Dispatches every event of `frame` (and any earlier ones not yet fed).
    void feed(eng::Engine& engine, int64_t frame);
    bool finished() const { return next_ >= script_.events.size(); }
    const InputScript& script() const { return script_; }

private:
    InputScript script_;
    size_t next_ = 0;
};

// Writes down every input event the engine dispatches, with the frame it
// counts for: during a frame that frame, between frames the next one.
class InputRecorder : public eng::EngineService {
public:
    // Runs before the other services see an event.
    int order() const override { return -100; }
    void handleEvent(const SDL_Event& e) override;
    void beginFrame() override;
    void endFrame(eng::Scene&) override { inFrame_ = false; }
    // The whole recording as script text, starting with the run's seed.
    std::string text() const;
    void setSeed(uint64_t seed) { seed_ = seed; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    uint64_t seed_ = 1;
    int64_t framesBegun_ = 0;
    bool inFrame_ = false;
    std::vector<std::string> lines_;
};

} // namespace game
