// Sixty enemies spread over a level 220 tiles long, with the player walking
// right for a headless minute: how many times faster than real time it runs
// (target: at least 300x), and what an enemy that has not come into view costs
// per physics step (one distance test; its body sleeps).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/level/MapLoader.h"
#include "game/player/PlayerController.h"

namespace {

constexpr int kFrames = 3600;  // one minute at 60 frames a second
constexpr int kWidth = 220;
constexpr int kEnemies = 60;

std::string levelText() {
    const char* kinds[] = {"snail", "turtle", "hedgehog", "worm", "crab", "vbird", "snowman"};
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"" +
                    std::to_string(kWidth) +
                    "\" height=\"18\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
                    " <objectgroup name=\"physics\"><object id=\"1\" x=\"0\" y=\"512\" width=\"" +
                    std::to_string(kWidth * 32) + "\" height=\"64\"/></objectgroup>\n"
                    " <objectgroup name=\"player\"><object id=\"2\" x=\"64\" y=\"480\" width=\"32\" height=\"32\"/></objectgroup>\n"
                    " <objectgroup name=\"enemies\">\n";
    for (int i = 0; i < kEnemies; ++i) {
        const int x = 20 + i * (kWidth - 24) / kEnemies;
        const char* kind = kinds[i % 7];
        const int y = std::string(kind) == "vbird" ? 10 : 15;
        s += "  <object id=\"" + std::to_string(10 + i) + "\" x=\"" + std::to_string(x * 32) + "\" y=\"" +
             std::to_string(y * 32) + "\" width=\"32\" height=\"32\"><properties><property name=\"1\" value=\"" + kind +
             "\"/></properties></object>\n";
    }
    s += " </objectgroup>\n</map>\n";
    return s;
}

struct Run {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("leaplands_bench_enemies_" + std::to_string(::getpid()));
    std::unique_ptr<eng::Engine> engine;
    Run() {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "enemies.tmx") << levelText();
        engine = std::make_unique<eng::Engine>(
            eng::EngineConfig{.headless = true, .assetDir = LEAPLANDS_ASSET_DIR, .userDataDir = dir.string()});
        eng::setLogEcho(false);
        game::registerGame(*engine);
        game::MapLoader::mapFileOverride = (dir / "enemies.tmx").string();
        game::GameManager::Instance().CurrentLevel = 1;
        engine->loadSceneNow(game::kGameScene);
        engine->frame();
        if (auto* pc = game::GameManager::Instance().playerController) pc->startTimer();
    }
    ~Run() {
        engine.reset();
        game::MapLoader::mapFileOverride.clear();
        std::filesystem::remove_all(dir);
    }
    // The player walks right for the whole minute (and meets some of them).
    void play(int frames) {
        engine->dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_RIGHT, true));
        for (int f = 0; f < frames; ++f) engine->frame();
    }
    int enemies() { return static_cast<int>(engine->scene().findComponents<game::EnemyControllerBase>().size()); }
    int sleepingWaiting() {
        int n = 0;
        for (auto* e : engine->scene().findComponents<game::EnemyControllerBase>())
            if (!e->Started() && e->body() && (e->body()->isSleeping() || e->body()->bodyType() != eng::BodyType::Dynamic)) ++n;
        return n;
    }
    int waiting() {
        int n = 0;
        for (auto* e : engine->scene().findComponents<game::EnemyControllerBase>()) n += e->Started() ? 0 : 1;
        return n;
    }
};

void BM_HeadlessMinuteWithSixtyEnemies(benchmark::State& state) {
    double seconds = 0;
    int atStart = 0, waitingAtStart = 0, sleeping = 0, waitingThen = 0;
    uint64_t tests = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Run run;
        run.play(120);  // let everything land and fall asleep
        atStart = run.enemies();
        waitingAtStart = run.waiting();
        auto& c = game::EnemyControllerBase::counters();
        const uint64_t t0 = c.viewTests;
        const int64_t s0 = run.engine->scene().system<eng::PhysicsWorld>().stepCount();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        // Bodies that landed in the last steps of the settling time fall asleep
        // half a second later: they are counted one second into the minute.
        run.play(60);
        sleeping = run.sleepingWaiting();
        waitingThen = run.waiting();
        run.play(kFrames - 60);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        tests = c.viewTests - t0;
        steps = static_cast<uint64_t>(run.engine->scene().system<eng::PhysicsWorld>().stepCount() - s0);
    }
    state.counters["times_real_time"] = 60.0 / seconds;
    state.counters["enemies"] = atStart;
    state.counters["waiting_at_start"] = waitingAtStart;
    state.counters["waiting_after_1s"] = waitingThen;
    state.counters["waiting_asleep_after_1s"] = sleeping;
    // Distance tests per physics step: at most one per enemy still waiting.
    state.counters["view_tests_per_step"] = steps ? static_cast<double>(tests) / static_cast<double>(steps) : 0;
}
BENCHMARK(BM_HeadlessMinuteWithSixtyEnemies)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
