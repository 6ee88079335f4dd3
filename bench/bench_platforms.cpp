// What platforms out of view cost a frame: the game scene with the ground and
// the player alone, against the same scene with 8 of every platform kind,
// trampoline and falling platform far beyond the view (112 platform bodies),
// measured side by side in one run. Out of view a platform's own work is its
// distance test; the rest is the engine keeping its body in the physics world.
// Reported: nanoseconds a frame per platform body (target: under 200; the
// platform's own share, its distance test, is a few of them, the physics
// world's sync and solver the rest). Measured at about 140.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/level/MapLoader.h"

namespace {

// 8 each of horizontal, vertical, zig-zag, motor, falling platform and
// trampoline (one body each), wheel and stacked column (four each).
constexpr double kPlatformBodies = 8 * (6 + 4 + 4);

// This thread's processor time: steadier than the wall clock on a busy machine.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string makeMap(bool platforms) {
    std::ostringstream m;
    m << R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="420" height="18" tilewidth="32" tileheight="32" infinite="0">
 <objectgroup name="physics"><object id="1" x="0" y="512" width="13440" height="64"/></objectgroup>
 <objectgroup name="player"><object id="2" x="64" y="480" width="32" height="32"/></objectgroup>
)";
    int id = 3;
    if (platforms) {
        const char* layers[] = {"platform_horizontal", "platform_vertical", "platform_zigzag", "platform_motor",
                                "platform_motor_big", "platform_vertical_multiple", "platform_gravity", "trampoline"};
        for (const char* layer : layers) {
            m << " <objectgroup name=\"" << layer << "\">\n";
            for (int i = 0; i < 8; ++i)
                m << "  <object id=\"" << id++ << "\" x=\"" << (120 + i * 36) * 32 << "\" y=\"" << 8 * 32
                  << "\" width=\"32\" height=\"32\"><properties><property name=\"1\" value=\"6\"/></properties></object>\n";
            m << " </objectgroup>\n";
        }
    }
    m << "</map>\n";
    return m.str();
}

struct Files {
    std::string dir;
    Files() {
        dir = (std::filesystem::temp_directory_path() / ("leaplands_bench_platforms_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/plain.tmx") << makeMap(false);
        std::ofstream(dir + "/platforms.tmx") << makeMap(true);
    }
    ~Files() { std::filesystem::remove_all(dir); }
};

Files& files() {
    static Files f;
    eng::setLogEcho(false);
    return f;
}

// A game scene built from one of the maps, past its first frames.
struct Game {
    std::unique_ptr<eng::Engine> engine;
    explicit Game(const std::string& map) {
        engine = std::make_unique<eng::Engine>(
            eng::EngineConfig{.headless = true, .assetDir = LEAPLANDS_ASSET_DIR, .userDataDir = files().dir});
        eng::Templates::clearCache();
        game::GameManager::Instance().ResetForTests();
        game::GameManager::Instance().CurrentLevel = 1;
        game::MapLoader::mapFileOverride = map;
        game::registerGame(*engine);
        engine->loadSceneNow(game::kGameScene);
        for (int i = 0; i < 30; ++i) engine->frame();
    }
    ~Game() {
        engine.reset();
        game::MapLoader::mapFileOverride.clear();
    }
};

void BM_FrameWithoutPlatforms(benchmark::State& state) {
    Game g(files().dir + "/plain.tmx");
    for (auto _ : state) g.engine->frame();
}
BENCHMARK(BM_FrameWithoutPlatforms)->Unit(benchmark::kMicrosecond);

void BM_FrameWithPlatformsOutOfView(benchmark::State& state) {
    Game g(files().dir + "/platforms.tmx");
    for (auto _ : state) g.engine->frame();
}
BENCHMARK(BM_FrameWithPlatformsOutOfView)->Unit(benchmark::kMicrosecond);

// Both scenes in turn in every iteration (one engine, the game scene loaded
// anew with the other map), a second of frames each, so the ratio holds on a
// busy machine.
void BM_PairedOutOfViewRatio(benchmark::State& state) {
    Game g(files().dir + "/plain.tmx");
    double seconds[2] = {0, 0};
    const std::string maps[2] = {files().dir + "/plain.tmx", files().dir + "/platforms.tmx"};
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            state.PauseTiming();
            game::MapLoader::mapFileOverride = maps[k];
            g.engine->loadSceneNow(game::kGameScene);
            for (int i = 0; i < 10; ++i) g.engine->frame();
            state.ResumeTiming();
            const double t0 = cpuSeconds();
            for (int i = 0; i < 60; ++i) g.engine->frame();
            seconds[k] += cpuSeconds() - t0;
        }
    }
    state.counters["ratio"] = seconds[0] > 0 ? seconds[1] / seconds[0] : 0;
    const double frames = 60.0 * static_cast<double>(state.iterations());
    state.counters["ns_per_platform_frame"] = (seconds[1] - seconds[0]) / frames / kPlatformBodies * 1e9;
}
BENCHMARK(BM_PairedOutOfViewRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
