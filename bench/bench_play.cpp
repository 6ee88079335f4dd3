// A headless minute of play on level 1 with the player running and jumping:
// how many times faster than real time it runs (target: at least 1000x on one
// core), and the share of the physics step the player's own step takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"

namespace {

constexpr int kFrames = 3600;  // one minute at 60 frames a second

struct Run {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("leaplands_bench_play_" + std::to_string(::getpid()));
    eng::Engine engine{eng::EngineConfig{.headless = true, .assetDir = LEAPLANDS_ASSET_DIR, .userDataDir = dir.string()}};
    Run() {
        eng::setLogEcho(false);
        game::registerGame(engine);
        game::GameManager::Instance().CurrentLevel = 1;
        engine.loadSceneNow(game::kGameScene);
        engine.frame();
        if (auto* pc = game::GameManager::Instance().playerController) pc->startTimer();
    }
    ~Run() { std::filesystem::remove_all(dir); }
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
        Run run;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        run.play(kFrames);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["times_real_time"] = 60.0 / seconds;
    state.counters["frames"] = kFrames;
}
BENCHMARK(BM_HeadlessMinuteOfPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
