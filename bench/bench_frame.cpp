// One engine frame of a busy scene: many objects with a per-frame behaviour,
// running tweens and pending delayed calls. The baseline is the same per-object
// work called straight from a plain loop, so the ratio shows the engine's own cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace {

// A little work per frame: drift and bob.
struct Drifter : eng::Component {
    eng::Vec2 velocity{0.5f, 0.25f};
    float phase = 0;
    int fired = 0;
    void update() override {
        const float dt = eng::Time::deltaTime();
        phase += dt;
        if (phase > 1) phase -= 1;
        eng::Vec3 p = transform().localPosition();
        p.x += velocity.x * dt;
        p.y += velocity.y * dt * (phase < 0.5f ? 1.f : -1.f);
        transform().setLocalPosition(p);
    }
};

// Only there to own delayed calls.
struct Caller : eng::Component {
    int fired = 0;
};

struct BusyScene {
    std::unique_ptr<eng::Engine> engine;
    std::vector<Drifter*> drifters;

    BusyScene(int objects, int tweens, int calls) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::EngineConfig cfg;
        cfg.headless = true;
        cfg.seed = 7;
        engine = std::make_unique<eng::Engine>(cfg);
        eng::Scene& scene = engine->scene();
        for (int i = 0; i < objects; ++i) {
            eng::GameObject& o = scene.createObject("thing");
            o.transform().setPosition(eng::Vec3{eng::Random::range(-50.f, 50.f), eng::Random::range(-9.f, 9.f), 0});
            drifters.push_back(&o.addComponent<Drifter>());
        }
        // Tweens on objects of their own, so the drifters' numbers stay comparable.
        for (int i = 0; i < tweens; ++i) {
            eng::GameObject& o = scene.createObject("tweened");
            eng::Tween::moveY(o, eng::Random::range(1.f, 4.f), eng::Random::range(0.5f, 2.f))
                .ease(eng::Ease::InOutSine)
                .loops(-1, eng::LoopMode::PingPong);
        }
        // Pending calls: repeating every 1..10 s, so a few fire each frame.
        for (int i = 0; i < calls; ++i) {
            eng::Component* owner;
            int* fired;
            if (drifters.empty()) {
                auto& c = scene.createObject("caller").addComponent<Caller>();
                owner = &c;
                fired = &c.fired;
            } else {
                Drifter* d = drifters[static_cast<size_t>(i) % drifters.size()];
                owner = d;
                fired = &d->fired;
            }
            owner->invokeRepeating(i % 2 ? "spawn" : "blink", eng::Random::range(0.f, 10.f),
                                   eng::Random::range(1.f, 10.f), [fired] { ++*fired; });
        }
        for (int i = 0; i < 30; ++i) engine->frame();  // everything started and warm
    }
};

void BM_EngineFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    const int calls = static_cast<int>(state.range(2));
    BusyScene world(objects, tweens, calls);
    for (auto _ : state) world.engine->frame();
    // Time per unit of the row's main load (shown in seconds with a prefix: "16n" is 16 ns).
    const auto perUnit = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
    if (objects > 0) state.counters["ns_per_object"] = benchmark::Counter(objects, perUnit);
    else if (tweens > 0) state.counters["ns_per_tween"] = benchmark::Counter(tweens, perUnit);
    else if (calls > 0) state.counters["ns_per_call"] = benchmark::Counter(calls, perUnit);
    state.counters["pending_calls"] = static_cast<double>(world.engine->scene().scheduler().pendingCallCount());
    state.counters["tweens"] =
        static_cast<double>(world.engine->scene().system<eng::TweenSystem>().activeCount());
}
BENCHMARK(BM_EngineFrame)
    ->ArgNames({"objects", "tweens", "calls"})
    ->Args({10000, 2000, 5000})  // the target: at most 1 ms
    ->Args({10000, 0, 0})
    ->Args({0, 2000, 0})
    ->Args({0, 0, 5000})
    ->Unit(benchmark::kMicrosecond);

// Routines: half resume every frame, half sleep on a game-time wait.
struct Pulser : eng::Component {
    int beats = 0;
    eng::Routine everyFrame() {
        for (;;) {
            ++beats;
            co_await eng::NextFrame{};
        }
    }
    eng::Routine sleeper() {
        for (;;) {
            ++beats;
            co_await eng::WaitForSeconds{5};
        }
    }
};

void BM_Routines(benchmark::State& state) {
    const int routines = static_cast<int>(state.range(0));
    BusyScene world(0, 0, 0);
    for (int i = 0; i < routines; ++i) {
        auto& p = world.engine->scene().createObject("pulser").addComponent<Pulser>();
        p.startRoutine(i % 2 ? p.everyFrame() : p.sleeper());
    }
    for (auto _ : state) world.engine->frame();
    state.counters["ns_per_routine"] = benchmark::Counter(
        routines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Routines)->ArgName("routines")->Arg(4000)->Unit(benchmark::kMicrosecond);

// The same drifters updated from a plain loop: no engine around them.
void BM_BaselinePlainLoop(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    BusyScene world(objects, 0, 0);
    auto& t = eng::Time::state();
    for (auto _ : state) {
        ++t.frameCount;
        for (Drifter* d : world.drifters) d->update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_object"] = benchmark::Counter(
        objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BaselinePlainLoop)->ArgName("objects")->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
