#pragma once
// A headless engine for engine tests: every frame is 1/60 s of virtual time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace enginetest {

inline eng::EngineConfig headlessConfig(double frameSeconds = 1.0 / 60.0) {
    eng::EngineConfig c;
    c.headless = true;
    c.virtualFrameSeconds = frameSeconds;
    return c;
}

class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(double frameSeconds = 1.0 / 60.0) : engine(headlessConfig(frameSeconds)) {}
    ~EngineTest() override { eng::Time::setTimeScale(1); }

    eng::Scene& scene() { return engine.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    // Runs frames until game time has passed `seconds` more.
    void runFor(double seconds) {
        const double until = eng::Time::time() + seconds - 1e-9;
        for (int guard = 0; eng::Time::time() < until && guard < 100000; ++guard) engine.frame();
    }

    std::vector<std::string> log;  // for Recorders; outlives the engine's teardown hooks
    eng::Engine engine;
};

// Records every hook as "<id>:<hook>" and runs optional code inside the hooks.
struct Recorder : eng::Component {
    Recorder(std::vector<std::string>& log, std::string id) : log(&log), id(std::move(id)) {}
    std::vector<std::string>* log;
    std::string id;
    std::function<void(Recorder&)> onCreateFn, onEnableFn, onDisableFn, onStartFn, updateFn, lateUpdateFn,
        fixedUpdateFn, onDestroyFn;
    bool logFrames = true;  // update / lateUpdate / fixedUpdate lines

    void add(const char* hook) { log->push_back(id + ":" + hook); }
    void onCreate() override { add("create"); if (onCreateFn) onCreateFn(*this); }
    void onEnable() override { add("enable"); if (onEnableFn) onEnableFn(*this); }
    void onDisable() override { add("disable"); if (onDisableFn) onDisableFn(*this); }
    void onStart() override { add("start"); if (onStartFn) onStartFn(*this); }
    void update() override { if (logFrames) add("update"); if (updateFn) updateFn(*this); }
    void lateUpdate() override { if (logFrames) add("late"); if (lateUpdateFn) lateUpdateFn(*this); }
    void fixedUpdate() override { if (logFrames) add("fixed"); if (fixedUpdateFn) fixedUpdateFn(*this); }
    void onDestroy() override { add("destroy"); if (onDestroyFn) onDestroyFn(*this); }
};

// A component with nothing of its own, to hang delayed calls and routines on.
struct Host : eng::Component {};

// Captures log lines while alive.
struct LogCapture {
    LogCapture() {
        previous = eng::setLogSink([this](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
        eng::setLogEcho(false);
    }
    ~LogCapture() {
        eng::setLogSink(previous);
        eng::setLogEcho(true);
    }
    bool contains(std::string_view part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
    eng::LogSink previous;
};

inline size_t countOf(const std::vector<std::string>& log, const std::string& entry) {
    size_t n = 0;
    for (auto& l : log) n += l == entry;
    return n;
}

} // namespace enginetest
