#pragma once
// Game time and real time. Game time advances by the frame's real delta times
// the global time scale; real (unscaled) time always advances. Physics runs in
// fixed steps of fixedDeltaTime game seconds. At time scale 0 game time stands
// still: no physics steps, no component update / lateUpdate (unless a component
// asks to run while paused), no game-time waits or delayed calls; real-time
// waits and tweens that ignore the time scale go on.
#include <cstdint>

namespace eng {

// Used by the engine's frame loop only.
struct TimeState {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    double fixedAccumulator = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // How much earlier than its due time a timed thing (a delayed call, a wait,
    // a tween) may end. Delays come in as float seconds, so 0.1 arrives as
    // 0.10000000149, and the clock sums frames: without this a wait of exactly
    // six frames at 60 fps would end on the seventh. A microsecond is far below
    // any frame and far above those rounding errors.
    static constexpr double kSlack = 1e-6;

    // Game seconds since the engine started (scaled by timeScale).
    static double time() { return s.time; }
    // Game seconds of this frame, or kFixedDeltaTime while a physics step runs.
    static float deltaTime() { return s.inFixedStep ? kFixedDeltaTime : s.deltaTime; }
    static double unscaledTime() { return s.unscaledTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale() { return s.timeScale; }
    static void setTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return s.frameCount; }
    static bool inFixedStep() { return s.inFixedStep; }
    // Game time of the physics step that is running (or ran last).
    static double fixedTime() { return s.fixedTime; }

    static TimeState& state() { return s; }
    static void reset() { s = TimeState{}; }

private:
    static inline TimeState s{};
};

} // namespace eng
