/*
 * Runs the game loop and owns the scene, the services and the change from one scene to the next.
 * Each frame advances the clock, hands events to the services, runs fixed steps and updates on the
 * scene, moves asynchronous loads along and lets the services finish the frame. A scene change
 * asked for meanwhile waits in pendingScene_ and happens after that, because the code asking
 * usually belongs to the scene being replaced. Services are visited in creation order and
 * destroyed in reverse.
 */
#include "engine/Engine.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"

namespace eng {
namespace {
Engine* g_engine = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;

std::string assetDirFor(const std::string& configured) {
    if (!configured.empty()) return configured;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("LEAPLANDS_ASSETS"); env && *env) return env;
    // Installed layout: assets/ next to the binary.
    if (char* base = SDL_GetBasePath()) {
        std::string beside = std::string(base) + "assets";
        SDL_free(base);
        // The folder beside the program is taken only if it holds templates or maps, so an
        // unrelated assets folder does not hide the fallback below.
        if (Files::exists(beside + "/templates") || Files::exists(beside + "/maps")) return beside;
    }
#ifdef LEAPLANDS_ASSET_DIR
    return LEAPLANDS_ASSET_DIR;
#else
    return "assets";
#endif
}
} // namespace

std::string Engine::findAssetDir(const std::string& configured) { return assetDirFor(configured); }

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (g_engine) logWarning("engine: a second Engine replaces the first as the current one");
    g_engine = this;
    Time::reset();
    Random::seed(config_.seed);
    assetDir_ = assetDirFor(config_.assetDir);
    Files::setAssetDir(assetDir_);
    Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (!config_.headless) flags |= SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
    if (SDL_Init(flags) != 0) {
        // A failed start is logged, not fatal: sdlStarted_ stays false, which skips event polling
        // and SDL_Quit.
        logError(std::string("engine: SDL could not start: ") + SDL_GetError());
    } else {
        sdlStarted_ = true;
    }
    current_ = nullptr;
    scene_ = std::make_unique<Scene>("Empty");
    current_ = scene_.get();
    lastCounter_ = SDL_GetPerformanceCounter();
}

Engine::~Engine() {
    // Services hear of the ending while the scene still exists. current_ is cleared only after the
    // scene is gone, so hooks run by its teardown can still call scene().
    for (auto* s : orderedServices_) s->sceneEnding(*current_);
    scene_.reset();
    current_ = nullptr;
    // Templates were read from this engine's asset folder and hold what its
    // services decoded (pictures, clips); the next engine reads them afresh.
    Templates::clearCache();
    // Services go in reverse order of creation.
    while (!orderedServices_.empty()) {
        EngineService* s = orderedServices_.back();
        orderedServices_.pop_back();
        for (auto it = services_.begin(); it != services_.end(); ++it)
            if (it->second.get() == s) {
                services_.erase(it);
                break;
            }
    }
    if (sdlStarted_) SDL_Quit();
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::instance() {
    if (!g_engine) {
        logError("engine: used before it was created");
        std::abort();
    }
    return *g_engine;
}

bool Engine::exists() { return g_engine != nullptr; }

void Engine::addService(std::type_index type, std::unique_ptr<EngineService> s) {
    // The raw pointer is taken before the move empties s. A service that requests another in its
    // constructor gets registered after it, and so is destroyed before it.
    EngineService* raw = s.get();
    services_.emplace(type, std::move(s));
    orderedServices_.push_back(raw);
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(const std::string& name, SceneBuilder build, ScenePreparer prepare) {
    sceneRegistry_[name] = {std::move(build), std::move(prepare)};
}

bool Engine::hasScene(const std::string& name) const { return sceneRegistry_.count(name) != 0; }

void Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        logError("engine: no scene named \"" + name + "\"");
        return;
    }
    if (framesRun_ == 0 && !inFrame_ && !switching_) {
        switchScene(name);
        return;
    }
    // A later request in the same frame overwrites an earlier one, so the last name wins.
    pendingScene_ = name;
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    if (!hasScene(name)) {
        logError("engine: no scene named \"" + name + "\"");
        // An unknown name gives back a load that is already done, with progress 0, so a caller
        // waiting on isDone() does not hang.
        load->done_ = true;
        return load;
    }
    loads_.push_back(load);
    return load;
}

void Engine::loadSceneNow(const std::string& name) {
    if (!hasScene(name)) {
        logError("engine: no scene named \"" + name + "\"");
        return;
    }
    if (inFrame_ || switching_) {
        pendingScene_ = name;  // the scene running the caller must outlive it
        return;
    }
    switchScene(name);
}

void Engine::switchScene(const std::string& name) {
    const SceneEntry entry = sceneRegistry_.at(name);  // copy: a builder may register scenes
    switching_ = true;
    for (auto* s : orderedServices_) s->sceneEnding(*current_);
    // Objects kept across loads move over before the old scene goes. The old
    // scene stays current while it is torn down, so its onDestroy hooks still
    // see a whole engine.
    auto next = std::make_unique<Scene>(name);
    scene_->handOverKept(*next);
    scene_.reset();
    scene_ = std::move(next);
    current_ = scene_.get();
    // Time left over from the old scene must not trigger a physics step in the new one.
    Time::state().fixedAccumulator = 0;
    entry.build(*scene_);
    switching_ = false;
}

// ---------------------------------------------------------------- frames

void Engine::advanceClock() {
    auto& t = Time::state();
    double dt;
    if (config_.headless) {
        dt = config_.virtualFrameSeconds;
    } else {
        const uint64_t now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
        lastCounter_ = now;
        // At 50 physics steps a second and time scale 1, the 0.1 s limit adds at most 5 steps to a
        // frame, under the cap of 8. At scale 2 it adds 0.2 s, or 10 steps, and the cap applies.
        dt = std::clamp(dt, 0.0, 0.1);  // a stall (window drag, debugger) is not a time warp
    }
    t.unscaledDeltaTime = static_cast<float>(dt);
    t.unscaledTime += dt;
    t.deltaTime = static_cast<float>(dt * t.timeScale);
    t.time += dt * t.timeScale;
    ++t.frameCount;
}

void Engine::dispatchEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) quit_ = true;
    for (auto* s : orderedServices_) s->handleEvent(e);
}

void Engine::pumpEvents() {
    if (!sdlStarted_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) dispatchEvent(e);
}

bool Engine::frame() {
    inFrame_ = true;
    advanceClock();
    for (auto* s : orderedServices_) s->beginFrame();
    pumpEvents();

    // This reference holds for the whole frame because inFrame_ makes every load request wait.
    Scene& sc = *current_;
    sc.runStarts();
    auto& t = Time::state();
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    // The small tolerance keeps rounding in the summed float deltas from pushing a due step into
    // the next frame. The remainder can therefore end up slightly below zero.
    while (t.fixedAccumulator >= Time::kFixedDeltaTime - 1e-7) {
        if (steps == kMaxFixedStepsPerFrame) {
            t.fixedAccumulator = 0;  // far behind: drop time rather than spiral
            break;
        }
        t.inFixedStep = true;
        t.fixedTime += Time::kFixedDeltaTime;
        sc.runFixedStep();
        t.inFixedStep = false;
        t.fixedAccumulator -= Time::kFixedDeltaTime;
        ++steps;
        // Components that became active during the step get their onStart before the next step or
        // update.
        sc.runStarts();
    }
    sc.runUpdate();
    sc.runLateUpdate();
    sc.flushDestroyed();

    // Asynchronous loads: prepare, report progress, switch when allowed.
    for (size_t i = 0; i < loads_.size(); ++i) {
        // Walked by index because a preparer may start another load and grow the vector. The
        // SceneLoad itself lives on the heap, so this reference survives that.
        auto& l = *loads_[i];
        if (l.done_) continue;
        float fraction = 1;
        // Once progress reaches 0.9 the preparer is not called again, and fraction keeps its value
        // of 1 while the load waits for activation.
        if (l.progress_ < 0.9f) {
            // A copy: the preparer may register scenes.
            const ScenePreparer prepare = sceneRegistry_.at(l.name_).prepare;
            if (prepare) fraction = std::clamp(prepare(l.steps_++), 0.f, 1.f);
        }
        // A preparer returning 0.5 gives progress 0.45. Taking the larger value means a lower
        // answer later cannot move progress backwards.
        l.progress_ = std::max(l.progress_, 0.9f * fraction);
        if (fraction >= 1) l.progress_ = 0.9f;
        // A scene already pending goes first; this load keeps its 0.9 and tries again next frame.
        if (l.progress_ >= 0.9f && l.allowActivation && pendingScene_.empty()) pendingScene_ = l.name_;
    }

    for (auto* s : orderedServices_) s->endFrame(sc);
    inFrame_ = false;
    ++framesRun_;

    if (!pendingScene_.empty()) {
        const std::string name = std::move(pendingScene_);
        // Cleared explicitly, as a moved-from string has no guaranteed content, and before the
        // switch, so that a load requested by the scene builder is kept for the end of the next
        // frame.
        pendingScene_.clear();
        switchScene(name);
        // Every prepared load of this name completes, even if loadScene caused the switch. One
        // still preparing carries on.
        for (auto& l : loads_)
            if (!l->done_ && l->name_ == name && l->progress_ >= 0.9f) {
                l->progress_ = 1;
                l->done_ = true;
            }
        std::erase_if(loads_, [](auto& l) { return l->done_; });
    }
    return !quit_;
}

void Engine::run(int64_t maxFrames) {
    int64_t n = 0;
    while (!quit_ && (maxFrames <= 0 || n < maxFrames)) {
        const uint64_t start = SDL_GetPerformanceCounter();
        frame();
        ++n;
        if (!config_.headless && targetFrameRate_ > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                 static_cast<double>(SDL_GetPerformanceFrequency());
            const double budget = 1.0 / targetFrameRate_;
            // At 60 frames a second the budget is about 16.7 ms, so a 10 ms frame sleeps 6 ms. The
            // cast drops the fraction, so the requested delay never exceeds the time left.
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
}

void Engine::setScreenSleepDisabled(bool disabled) {
    screenSleepDisabled_ = disabled;
    if (config_.headless || !sdlStarted_) return;
    if (disabled)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Engine::openURL(const std::string& url) {
    // Recorded before the headless check, so openedURLs() lists the address even when no browser
    // is opened.
    openedUrls_.push_back(url);
    logInfo("engine: open address " + url);
    if (config_.headless) return;
    if (SDL_OpenURL(url.c_str()) != 0) logWarning(std::string("engine: could not open address: ") + SDL_GetError());
}

} // namespace eng
