// Costs of the engine services that game code calls often: a saved-value
// write (atomic, flushed to disk), a saved-value read, and a frame of input
// with a few events and queries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Prefs.h"

namespace fs = std::filesystem;

namespace {
struct PrefsFixture {
    fs::path dir;
    std::unique_ptr<eng::Engine> engine;
    PrefsFixture() {
        std::string tmpl = (fs::temp_directory_path() / "leaplands-bench-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        eng::EngineConfig c;
        c.headless = true;
        c.userDataDir = dir.string();
        engine = std::make_unique<eng::Engine>(c);
        // A save of realistic size: progress for a few worlds of levels.
        for (int i = 0; i < 60; ++i) eng::Prefs::setInt("LEVEL_" + std::to_string(i) + "_STARS", i % 4);
    }
    ~PrefsFixture() {
        engine.reset();
        fs::remove_all(dir);
    }
};
} // namespace

static void BM_PrefsSetInt(benchmark::State& state) {
    PrefsFixture f;
    int i = 0;
    for (auto _ : state) eng::Prefs::setInt("COINS", ++i);
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

// The end of a level changes several values at once: inside a frame they are
// written together at its end, outside a frame one by one.
static void BM_PrefsThreeSetsOutsideFrame(benchmark::State& state) {
    PrefsFixture f;
    int i = 0;
    for (auto _ : state) {
        ++i;
        eng::Prefs::setInt("COINS", i);
        eng::Prefs::setInt("STARS", i);
        eng::Prefs::setInt("BEST", i);
    }
}
BENCHMARK(BM_PrefsThreeSetsOutsideFrame)->Unit(benchmark::kMicrosecond);

namespace {
struct ThreeSets : eng::Component {
    int i = 0;
    void update() override {
        ++i;
        eng::Prefs::setInt("COINS", i);
        eng::Prefs::setInt("STARS", i);
        eng::Prefs::setInt("BEST", i);
    }
};
} // namespace

static void BM_PrefsThreeSetsInFrame(benchmark::State& state) {
    PrefsFixture f;
    f.engine->scene().createObject("S").addComponent<ThreeSets>();
    for (auto _ : state) f.engine->frame();
}
BENCHMARK(BM_PrefsThreeSetsInFrame)->Unit(benchmark::kMicrosecond);

static void BM_PrefsGetInt(benchmark::State& state) {
    PrefsFixture f;
    for (auto _ : state) benchmark::DoNotOptimize(eng::Prefs::getInt("LEVEL_30_STARS", 0));
}
BENCHMARK(BM_PrefsGetInt);

static void BM_InputFrame(benchmark::State& state) {
    eng::EngineConfig c;
    c.headless = true;
    eng::Engine engine(c);
    auto& input = engine.service<eng::Input>();
    bool down = false;
    for (auto _ : state) {
        down = !down;
        engine.dispatchEvent(eng::InputEvents::key(SDL_SCANCODE_RIGHT, down));
        engine.dispatchEvent(eng::InputEvents::finger(down ? SDL_FINGERDOWN : SDL_FINGERUP, 1, {0.5f, 0.5f}));
        engine.dispatchEvent(eng::InputEvents::padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, down ? 20000 : 0));
        engine.frame();
        benchmark::DoNotOptimize(input.getKeyDown("Right"));
        benchmark::DoNotOptimize(input.leftStick());
        benchmark::DoNotOptimize(input.touchCount());
    }
}
BENCHMARK(BM_InputFrame);

static void BM_EmptyFrame(benchmark::State& state) {
    eng::EngineConfig c;
    c.headless = true;
    eng::Engine engine(c);
    for (auto _ : state) engine.frame();
}
BENCHMARK(BM_EmptyFrame);
BENCHMARK_MAIN();
