// Cost of the engine's physics layer over bare Box2D on a level-sized world:
// one player, 40 walking enemies with trigger sensors, 10 moving kinematic
// platforms and 600 static boxes. The same world is stepped through the
// engine (PhysicsWorld and components, contacts delivered) and as a bare
// b2World driven by equivalent code; the ratio is printed at the end.
//
//   bench_physics                       both benchmarks and the ratio
//   bench_physics --steps=N engine|bare N steps of one side only (for callgrind)
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Time.h"

using namespace eng;

namespace {

// ------------------------------------------------------------------ the level

struct BoxSpec {
    // Centre and full size of a box. Box2D wants half sizes, so BareWorld::box halves w and h.
    float x, y, w, h;
};

constexpr int kEnemies = 40;
constexpr int kPlatforms = 10;
// Both worlds run these steps in their constructors, so starting up and the first landings stay
// out of the timed loops.
constexpr int kWarmupSteps = 50;
constexpr float kEnemySpeed = 2, kPlayerSpeed = 6;
constexpr int kEnemyTurnSteps = 75, kJumpSteps = 50;

// Both sides build from this one list, so their static geometry cannot drift apart. It holds 400
// ground tiles plus 40 groups of 2 column and 3 ledge boxes, 400 + 40 * 5 = 600. Ground tops lie
// at -7.5 + 0.5 = -7, the height the starting positions of the enemies and the player are chosen
// for.
std::vector<BoxSpec> staticBoxes() {
    std::vector<BoxSpec> out;
    for (int i = 0; i < 400; ++i) out.push_back({static_cast<float>(i), -7.5f, 1, 1});  // ground tiles
    for (int c = 0; c < 40; ++c) {
        const float x = 8.f + 10.f * c;
        out.push_back({x, -6.5f, 1, 1});  // a two-block column
        out.push_back({x, -5.5f, 1, 1});
        for (int k = 0; k < 3; ++k) out.push_back({x + 3.f + k, -3.5f, 1, 1});  // a floating ledge
    }
    return out;  // 600
}
// Enemies start at 4, 14, 24 and so on, between the columns at 8, 18, 28, with their 0.8 high
// boxes resting on the ground: -6.6 - 0.4 = -7.
float enemyX(int i) { return 4.f + 10.f * i; }
float platformX(int i) { return 20.f + 40.f * i; }
// Depends on nothing but the platform and the step number, so both sides follow the same path
// however they move their bodies. Each platform swings 3 units either way around platformX, and
// adding i to the phase keeps them from moving in unison.
Vec2 platformAt(int i, int64_t step) {
    const float t = static_cast<float>(step) * Time::kFixedDeltaTime;
    return {platformX(i) + 3.f * std::sin(t * 1.5f + static_cast<float>(i)), -1.f};
}

// ------------------------------------------------------------------ engine side

class EnemyWalk : public Component {
public:
    float dir = 1;
    int64_t steps = 0;
    // Null until onStart has run. fixedUpdate uses it unchecked, so the object needs a
    // Rigidbody2D, which buildEngineLevel adds before this component.
    Rigidbody2D* rb = nullptr;
    void onStart() override { rb = gameObject().getComponent<Rigidbody2D>(); }
    void fixedUpdate() override {
        ++steps;
        // Turns on every 75th step, or when the last step left no sideways speed, which means
        // something blocked the way. The steps > 2 guard keeps the zero speed of a body that has
        // only just started from counting as a wall. BareWorld::step repeats this rule and must
        // change with it.
        if (steps % kEnemyTurnSteps == 0 || (steps > 2 && rb->velocity().x == 0)) dir = -dir;
        rb->setVelocityX(dir * kEnemySpeed);
    }
    void onTriggerEnter(Collider2D& other) override {
        if (other.gameObject().compareTag("Player")) ++hits;
    }
    int hits = 0;
};

class PlayerRun : public Component {
public:
    Rigidbody2D* rb = nullptr;
    int64_t steps = 0;
    int feet = 0;
    void onStart() override { rb = gameObject().getComponent<Rigidbody2D>(); }
    void fixedUpdate() override {
        ++steps;
        // Goes back to the start before the ground ends (the last tile is centred at 399), so the
        // run can last for any number of steps.
        if (transform().position().x > 395) rb->setPosition({2, -6.4f});
        rb->setVelocityX(kPlayerSpeed);
        // Vertical speed near zero stands in for being on the ground; the feet count is not
        // consulted. A player still rising or falling on a 50th step misses that jump and waits
        // for the next multiple.
        if (steps % kJumpSteps == 0 && std::fabs(rb->velocity().y) < 0.01f) rb->addForce({0, 9}, ForceMode::Impulse);
    }
    void onTriggerEnter(Collider2D&) override { ++feet; }
    void onTriggerExit(Collider2D&) override { --feet; }
};

class PlatformMove : public Component {
public:
    int index = 0;
    int64_t steps = 0;
    Rigidbody2D* rb = nullptr;
    void onStart() override { rb = gameObject().getComponent<Rigidbody2D>(); }
    // Counts before asking, so the first move aims at step 1; the platform was already placed at
    // step 0.
    void fixedUpdate() override { rb->movePosition(platformAt(index, ++steps)); }
};

// Must describe the same level as the BareWorld constructor: sizes, frictions, positions and
// sensors are written out in both, and a change to one alone makes the ratio compare different
// worlds.
void buildEngineLevel(Scene& scene) {
    for (const BoxSpec& b : staticBoxes()) {
        GameObject& o = scene.createObject("Ground");
        o.transform().setPosition(Vec2{b.x, b.y});
        o.addComponent<BoxCollider2D>(Vec2{b.w, b.h});
    }
    for (int i = 0; i < kEnemies; ++i) {
        GameObject& e = scene.createObject("Enemy");
        e.transform().setPosition(Vec2{enemyX(i), -6.6f});
        auto& rb = e.addComponent<Rigidbody2D>();
        rb.setFixedRotation(true);
        // Without friction a body pushed against a column slides down its side instead of hanging
        // there, since its speed is set anew on each step.
        e.addComponent<BoxCollider2D>(Vec2{0.8f, 0.8f}).setFriction(0);
        e.addComponent<EnemyWalk>();
        // A child object centred on the enemy. At 1.0 against 0.8 it reaches 0.1 beyond the body
        // on each side.
        GameObject& sensor = scene.createObject("Sensor", &e);
        sensor.addComponent<BoxCollider2D>(Vec2{1.0f, 1.0f}).setTrigger(true);
    }
    for (int i = 0; i < kPlatforms; ++i) {
        GameObject& p = scene.createObject("Platform");
        p.transform().setPosition(platformAt(i, 0));
        p.addComponent<Rigidbody2D>(BodyType::Kinematic);
        p.addComponent<BoxCollider2D>(Vec2{3, 0.5f});
        p.addComponent<PlatformMove>().index = i;
    }
    GameObject& player = scene.createObject("Player");
    player.setTag("Player");
    player.transform().setPosition(Vec2{2, -6.4f});
    auto& rb = player.addComponent<Rigidbody2D>();
    rb.setFixedRotation(true);
    player.addComponent<BoxCollider2D>(Vec2{0.8f, 1.0f}).setFriction(0);
    player.addComponent<PlayerRun>();
    GameObject& feet = scene.createObject("Feet", &player);
    // Centred on the lower edge of the 1.0 high body, so it reaches 0.1 below it. Being 0.6 wide
    // against 0.8, it stays clear of walls the body leans on.
    feet.transform().setLocalPosition({0, -0.5f, 0});
    feet.addComponent<BoxCollider2D>(Vec2{0.6f, 0.2f}).setTrigger(true);
}

struct EngineWorld {
    std::unique_ptr<Engine> engine;
    EngineWorld() {
        EngineConfig c;
        c.headless = true;
        // A frame as long as the fixed step gives one physics step per frame, so the warm-up
        // frames below match the bare side's warm-up steps.
        c.virtualFrameSeconds = Time::kFixedDeltaTime;
        engine = std::make_unique<Engine>(c);
        engine->registerScene("level", buildEngineLevel);
        engine->loadSceneNow("level");
        for (int i = 0; i < kWarmupSteps; ++i) engine->frame();
    }
    // One physics step as the frame loop runs it: fixedUpdate, then the world.
    void step() {
        auto& t = Time::state();
        // This bypasses frame(), so the fixed clock and the flag are kept by hand around the
        // scene's step.
        t.inFixedStep = true;
        t.fixedTime += Time::kFixedDeltaTime;
        engine->scene().runFixedStep();
        t.inFixedStep = false;
    }
};

// ------------------------------------------------------------------ bare side

struct BareWorld {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> enemies, platforms;
    // Walking direction, 1 or -1, at the same index as the body in enemies.
    std::vector<float> enemyDir;
    b2Body* player = nullptr;
    int64_t steps = 0;

    // Call it after the last box(): creating a fixture with density recomputes the mass from the
    // shapes. Density 1 would give an enemy 0.64 + 1.0 = 1.64, sensor included; a mass of 1 makes
    // the player's impulse of 9 add exactly 9 to its upward speed.
    static void setMass(b2Body* b) {
        b->ResetMassData();
        b2MassData md;
        b->GetMassData(&md);
        md.I = 0;
        md.mass = 1;
        b->SetMassData(&md);
    }
    // The offset c is relative to the body's origin. The shape may live on the stack because
    // CreateFixture clones it.
    static b2Fixture* box(b2Body* b, float w, float h, b2Vec2 c, bool sensor, float friction) {
        b2PolygonShape s;
        s.SetAsBox(w / 2, h / 2, c, 0);
        b2FixtureDef fd;
        fd.shape = &s;
        fd.density = 1;
        fd.friction = friction;
        fd.isSensor = sensor;
        return b->CreateFixture(&fd);
    }
    BareWorld() {
        for (const BoxSpec& s : staticBoxes()) {
            b2BodyDef bd;
            bd.position.Set(s.x, s.y);
            box(world.CreateBody(&bd), s.w, s.h, {0, 0}, false, 0.4f);
        }
        for (int i = 0; i < kEnemies; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.fixedRotation = true;
            bd.position.Set(enemyX(i), -6.6f);
            b2Body* b = world.CreateBody(&bd);
            box(b, 0.8f, 0.8f, {0, 0}, false, 0);
            box(b, 1.0f, 1.0f, {0, 0}, true, 0.4f);
            setMass(b);
            enemies.push_back(b);
            enemyDir.push_back(1);
        }
        for (int i = 0; i < kPlatforms; ++i) {
            b2BodyDef bd;
            bd.type = b2_kinematicBody;
            const Vec2 p = platformAt(i, 0);
            bd.position.Set(p.x, p.y);
            b2Body* b = world.CreateBody(&bd);
            box(b, 3, 0.5f, {0, 0}, false, 0.4f);
            platforms.push_back(b);
        }
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.fixedRotation = true;
        bd.position.Set(2, -6.4f);
        player = world.CreateBody(&bd);
        box(player, 0.8f, 1.0f, {0, 0}, false, 0);
        box(player, 0.6f, 0.2f, {0, -0.5f}, true, 0.4f);
        setMass(player);
        for (int i = 0; i < kWarmupSteps; ++i) step();
    }
    // Steers everything first and steps the world last, as fixedUpdate runs before the world on
    // the engine side. One counter serves all bodies here, where each engine component keeps its
    // own.
    void step() {
        ++steps;
        for (size_t i = 0; i < enemies.size(); ++i) {
            b2Body* b = enemies[i];
            if (steps % kEnemyTurnSteps == 0 || (steps > 2 && b->GetLinearVelocity().x == 0)) enemyDir[i] = -enemyDir[i];
            b->SetLinearVelocity({enemyDir[i] * kEnemySpeed, b->GetLinearVelocity().y});
        }
        for (size_t i = 0; i < platforms.size(); ++i) {
            const Vec2 target = platformAt(static_cast<int>(i), steps);
            // A kinematic body moves by its velocity, so the remaining distance divided by the
            // step time brings it onto the target at the end of this step.
            const b2Vec2 d = b2Vec2(target.x, target.y) - platforms[i]->GetPosition();
            platforms[i]->SetLinearVelocity((1.f / Time::kFixedDeltaTime) * d);
        }
        if (player->GetPosition().x > 395) player->SetTransform({2, -6.4f}, 0);
        player->SetLinearVelocity({kPlayerSpeed, player->GetLinearVelocity().y});
        if (steps % kJumpSteps == 0 && std::fabs(player->GetLinearVelocity().y) < 0.01f)
            player->ApplyLinearImpulseToCenter({0, 9}, true);
        world.Step(Time::kFixedDeltaTime, 8, 3);
        // The speed was meant for that one step; the next call works out a new one from the new
        // gap.
        for (b2Body* p : platforms) p->SetLinearVelocity({0, 0});
    }
};

// ------------------------------------------------------------------ benchmarks

void BM_BareBox2DStep(benchmark::State& state) {
    // Building and warming up happen here, before the timed loop.
    BareWorld w;
    for (auto _ : state) w.step();
    // 600 static boxes, 40 enemies, 10 platforms and the player make 651. Contacts also include
    // pairs whose bounding boxes merely overlap, so that figure need not equal the engine's pairs.
    state.counters["bodies"] = w.world.GetBodyCount();
    state.counters["contacts"] = w.world.GetContactCount();
}
// The repetitions are what produce the median Capture looks for, and the summary in main says 7
// runs and us in its text, so count and unit must change together with it.
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_EngineStep(benchmark::State& state) {
    EngineWorld w;
    auto& pw = w.engine->scene().system<PhysicsWorld>();
    for (auto _ : state) w.step();
    state.counters["bodies"] = pw.bodyCount();
    state.counters["pairs"] = pw.touchingPairCount();
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

// A whole headless frame with one physics step (adds every component's update
// and lateUpdate, which are not physics).
void BM_EngineFrame(benchmark::State& state) {
    EngineWorld w;
    for (auto _ : state) w.engine->frame();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

class Capture : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The medians of the repetitions (this machine is noisy).
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
            std::string name = r.benchmark_name();
            // The name carries settings and the aggregate's suffix, as in
            // BM_EngineStep/min_time:0.500/repeats:7_median. Cutting at the first slash leaves the
            // plain function name that main looks up.
            name = name.substr(0, name.find('/'));
            times[name] = r.GetAdjustedRealTime();
        }
        // The base class prints the usual table; without this call the results would only be
        // stored.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--steps=", 8) == 0) {
            // Text that is not a number gives 0, so no steps follow the warm-up.
            const long n = std::atol(argv[i] + 8);
            // Anything but the word engine right after the option, or nothing at all, selects the
            // bare side.
            const bool engineSide = i + 1 < argc && std::strcmp(argv[i + 1], "engine") == 0;
            if (engineSide) {
                // The constructor builds the level and runs 50 warm-up steps, which a profile of
                // the whole process includes on top of n.
                EngineWorld w;
                for (long k = 0; k < n; ++k) w.step();
            } else {
                BareWorld w;
                for (long k = 0; k < n; ++k) w.step();
            }
            std::printf("%ld %s steps done\n", n, engineSide ? "engine" : "bare");
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    Capture reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto bare = reporter.times.find("BM_BareBox2DStep");
    const auto eng = reporter.times.find("BM_EngineStep");
    // A benchmark filter on the command line can leave either result out; then no summary is
    // printed. The last test guards the division.
    if (bare != reporter.times.end() && eng != reporter.times.end() && bare->second > 0) {
        // With 100 us bare and 125 us for the engine the overhead is (125 / 100 - 1) * 100 = +25.0
        // %.
        std::printf("\nmedians of 7 runs\nbare Box2D step   %8.1f us\nengine step       %8.1f us\noverhead          %+7.1f %%\n",
                    bare->second, eng->second, (eng->second / bare->second - 1) * 100);
    }
    benchmark::Shutdown();
    return 0;
}
