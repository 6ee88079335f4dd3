// A headless minute of play on level 1 with the player running and jumping:
// how many times faster than real time it runs (target: at least 1000x on one
// core), and the share of the physics step the player's own step takes
// (PlayerController's fixedUpdate and update against the scene systems' fixed
// step, dominated by physics, timed in the same run; target: at most 5 %).
//
//   bench_play                  the benchmark and its figures
//   bench_play --frames=N       N frames of play only (for callgrind:
//                               --toggle-collect='eng::Engine::frame*')
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"

namespace {

constexpr int kFrames = 3600;  // one minute at 60 frames a second

using Clock = std::chrono::steady_clock;

struct StepTimes {
    double player = 0;   // PlayerController fixedUpdate + update
    double systems = 0;  // every scene system's fixed step (the physics step)
    long playerSteps = 0, physicsSteps = 0;
};
StepTimes times;

// The player with a stopwatch around its own steps; registered under the
// player's name so the level builds it from the usual template.
class TimedPlayerController : public game::PlayerController {
public:
    void fixedUpdate() override {
        const auto t0 = Clock::now();
        PlayerController::fixedUpdate();
        times.player += std::chrono::duration<double>(Clock::now() - t0).count();
        ++times.playerSteps;
    }
    void update() override {
        const auto t0 = Clock::now();
        PlayerController::update();
        times.player += std::chrono::duration<double>(Clock::now() - t0).count();
    }
};

// Two scene systems that run first and last in the fixed step: between them
// run the physics world and every other system's fixed step.
Clock::time_point stepStart;
struct StepClockStart : eng::SceneSystem {
    int order() const override { return INT_MIN; }
    void fixedStep() override { stepStart = Clock::now(); }
};
struct StepClockEnd : eng::SceneSystem {
    int order() const override { return INT_MAX; }
    void fixedStep() override {
        times.systems += std::chrono::duration<double>(Clock::now() - stepStart).count();
        ++times.physicsSteps;
    }
};

struct Run {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("leaplands_bench_play_" + std::to_string(::getpid()));
    eng::Engine engine{eng::EngineConfig{.headless = true, .assetDir = LEAPLANDS_ASSET_DIR, .userDataDir = dir.string()}};
    explicit Run(bool timed) {
        eng::setLogEcho(false);
        game::registerGame(engine);
        if (timed) eng::ComponentRegistry::addVariant<TimedPlayerController, game::PlayerController>("PlayerController");
        eng::Templates::clearCache();  // templates made before hold the registered type they saw
        game::GameManager::Instance().CurrentLevel = 1;
        engine.loadSceneNow(game::kGameScene);
        if (timed) {
            engine.scene().system<StepClockStart>();
            engine.scene().system<StepClockEnd>();
        }
        engine.frame();
        if (auto* pc = game::GameManager::Instance().playerController) pc->startTimer();
    }
    ~Run() {
        std::filesystem::remove_all(dir);
        eng::ComponentRegistry::add<game::PlayerController>("PlayerController");
        eng::Templates::clearCache();
    }
    // Runs right with the run button held and jumps every second.
    void play(int frames) {
        engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_RIGHT, true));
        engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_Z, true));
        for (int f = 0; f < frames; ++f) {
            if (f % 60 == 0) engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_SPACE, true));
            if (f % 60 == 20) engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_SPACE, false));
            engine.frame();
        }
    }
};

void BM_HeadlessMinuteOfPlay(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Run run(false);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        run.play(kFrames);
        seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["times_real_time"] = 60.0 / seconds;
    state.counters["frames"] = kFrames;
}
BENCHMARK(BM_HeadlessMinuteOfPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same minute with the player's steps and the fixed step timed.
void BM_PlayerStepShare(benchmark::State& state) {
    times = {};
    for (auto _ : state) {
        state.PauseTiming();
        Run run(true);
        state.ResumeTiming();
        run.play(kFrames);
    }
    if (times.playerSteps == 0 || times.physicsSteps == 0) {
        state.SkipWithError("the player or the physics step never ran");
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["player_us_per_run"] = times.player / n * 1e6;
    state.counters["physics_us_per_run"] = times.systems / n * 1e6;
    state.counters["player_share_pct"] = times.player / times.systems * 100;
}
BENCHMARK(BM_PlayerStepShare)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--frames=", 9) == 0) {
            Run run(false);
            run.play(std::atoi(argv[i] + 9));
            std::printf("%s frames done\n", argv[i] + 9);
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
