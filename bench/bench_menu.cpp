// The menu scene: building it (the level select's eight pages and 145 level
// buttons, read from the saved progress) against building an empty scene in
// the same run, and one keyboard step over the level select's buttons (the
// navigator hit-tests every button on each key press).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/ui/MenuNavigator.h"

namespace {

struct Menu {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("leaplands_bench_menu_" + std::to_string(::getpid()));
    std::unique_ptr<eng::Engine> engine;
    Menu() {
        std::filesystem::create_directories(dir);
        eng::setLogEcho(false);
        engine = std::make_unique<eng::Engine>(eng::EngineConfig{.headless = true, .userDataDir = dir.string()});
        game::registerGame(*engine);
        engine->registerScene("Empty", [](eng::Scene& s) { s.createObject("Nothing"); });
        // Half the game played: stars and unlocks to read on every button.
        eng::Prefs::setInt("MAX_UNLOCKED_LVL", 70);
        for (int l = 1; l <= 70; ++l) {
            eng::Prefs::setInt("UNLOCKED_LEVELS" + std::to_string(l), 1);
            eng::Prefs::setInt("STARS" + std::to_string(l), 1 + l % 3);
        }
    }
    ~Menu() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    void open(const char* scene) {
        game::GameManager::Instance().firstStart = false;
        engine->loadSceneNow(scene);
        engine->frame();
    }
};

void BM_BuildMenuScene(benchmark::State& state) {
    Menu m;
    m.open(game::kMenuScene);  // pictures and templates loaded once, as after the first visit
    for (auto _ : state) m.open(game::kMenuScene);
}
BENCHMARK(BM_BuildMenuScene)->Unit(benchmark::kMillisecond);

void BM_BuildEmptySceneBaseline(benchmark::State& state) {
    Menu m;
    m.open(game::kMenuScene);
    for (auto _ : state) m.open("Empty");
}
BENCHMARK(BM_BuildEmptySceneBaseline)->Unit(benchmark::kMillisecond);

void BM_KeyboardStepOnTheLevelSelect(benchmark::State& state) {
    Menu m;
    m.open(game::kMenuScene);
    auto* nav = m.engine->scene().findComponent<game::MenuNavigator>();
    nav->move(game::MenuNavigator::Move::Down);  // focus the level to go on with
    bool right = true;
    for (auto _ : state) {
        nav->move(right ? game::MenuNavigator::Move::Right : game::MenuNavigator::Move::Left);
        right = !right;
    }
    if (!nav->focused()) state.SkipWithError("nothing focused");
}
BENCHMARK(BM_KeyboardStepOnTheLevelSelect)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
