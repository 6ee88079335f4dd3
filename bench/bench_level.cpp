// Reading and building a level: a 220x18 map with about 400 objects, read by
// the tile map reader and built by the level builder with the game's own
// templates, against pugixml alone parsing the same text and walking every
// object and property (measured side by side in one run).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/TmxMap.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/level/MapLoader.h"

namespace {

// A level like the shipped ones: ground pieces, coins, blocks, enemies, platforms.
std::string makeMap(int& objects) {
    std::ostringstream m;
    m << R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="220" height="18" tilewidth="32" tileheight="32" infinite="0">
 <tileset firstgid="1" source="tiles.tsx"/>
 <layer id="1" name="terrain" width="220" height="18"><data encoding="csv">)";
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 220; ++x) m << (y >= 16 ? (y == 16 ? 2 : 6) : 0) << (y == 17 && x == 219 ? "" : ",");
    m << "</data></layer>\n";
    int id = 1;
    objects = 0;
    auto group = [&](const char* name, int count, int y, const char* p1, const char* p2, int w = 32) {
        m << " <objectgroup name=\"" << name << "\">\n";
        for (int i = 0; i < count; ++i, ++objects) {
            m << "  <object id=\"" << id++ << "\" x=\"" << (i * 220 / count) * 32 << "\" y=\"" << y * 32 << "\" width=\"" << w
              << "\" height=\"32\">";
            if (p1) {
                m << "<properties><property name=\"1\" value=\"" << p1 << "\"/>";
                if (p2) m << "<property name=\"2\" value=\"" << p2 << "\"/>";
                m << "</properties>";
            }
            m << "</object>\n";
        }
        m << " </objectgroup>\n";
    };
    group("physics", 30, 16, nullptr, nullptr, 160);
    group("enemies_obstacles", 20, 15, nullptr, nullptr);
    group("player", 1, 15, nullptr, nullptr);
    group("enemies", 40, 15, "snail", nullptr);
    group("bonus_blocks", 40, 12, "coin", nullptr);
    group("destroyable_blocks", 80, 12, "0", "coin");
    group("coins", 160, 10, nullptr, nullptr);
    group("checkpoint", 1, 15, nullptr, nullptr);
    group("finish", 1, 15, nullptr, nullptr);
    group("platform_horizontal", 10, 8, "6", nullptr);
    group("trampoline", 10, 15, nullptr, nullptr);
    m << "</map>\n";
    return m.str();
}

struct Fixture {
    std::string dir;
    std::string text;
    int objects = 0;
    Fixture() {
        namespace fs = std::filesystem;
        dir = (fs::temp_directory_path() / ("leaplands_bench_level_" + std::to_string(::getpid()))).string();
        fs::create_directories(dir + "/maps");
        const std::string assets = LEAPLANDS_ASSET_DIR;
        fs::copy_file(assets + "/maps/tiles.tsx", dir + "/maps/tiles.tsx", fs::copy_options::overwrite_existing);
        fs::copy_file(assets + "/maps/tiles.png", dir + "/maps/tiles.png", fs::copy_options::overwrite_existing);
        text = makeMap(objects);
        std::ofstream(dir + "/maps/bench.tmx") << text;
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
};

Fixture& fixture() {
    static Fixture f;
    eng::setLogEcho(false);  // one line per built map would drown the figures
    return f;
}

// An engine with the game's components registered and an empty scene to build in.
struct BuildRig {
    eng::Engine engine;
    explicit BuildRig(const Fixture& f)
        : engine(eng::EngineConfig{.headless = true, .assetDir = LEAPLANDS_ASSET_DIR, .userDataDir = f.dir}) {
        game::registerGame(engine);
        engine.registerScene("Bench", [](eng::Scene&) {});
    }
    // A fresh scene holding the loader's object; not part of what is measured.
    game::MapLoader& freshLoader() {
        engine.loadSceneNow("Bench");
        return engine.scene().createObject("Map").addComponent<game::MapLoader>();
    }
};

// What is measured: reading the map text and building it. False (with `error`) when unreadable.
bool readAndBuild(const Fixture& f, game::MapLoader& loader, std::string& error) {
    const std::string root = f.dir + "/maps";
    auto map = eng::tmx::parse(f.text, "bench.tmx", root, root, error);
    if (!map) return false;
    loader.OnMapLoaded(*map);
    return true;
}

// pugixml alone: parse the text and walk every object and property, reading
// each attribute's name and value (numbers converted) as a reader must.
[[gnu::noinline]] size_t pugixmlParseAndWalk(const std::string& text) {
    size_t seen = 0;
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    for (pugi::xml_node g : doc.child("map").children("objectgroup"))
        for (pugi::xml_node o : g.children("object")) {
            for (pugi::xml_attribute a : o.attributes()) seen += std::string_view(a.name()).size() + a.as_int();
            for (pugi::xml_node p : o.child("properties").children("property"))
                for (pugi::xml_attribute a : p.attributes())
                    seen += std::string_view(a.name()).size() + std::string_view(a.value()).size();
        }
    return seen;
}

void BM_PugixmlParseAndWalk(benchmark::State& state) {
    const std::string& text = fixture().text;
    size_t seen = 0;
    for (auto _ : state) {
        seen += pugixmlParseAndWalk(text);
        benchmark::DoNotOptimize(seen);
    }
    state.counters["objects"] = fixture().objects;
}
BENCHMARK(BM_PugixmlParseAndWalk)->Unit(benchmark::kMicrosecond);

void BM_ReadAndBuildLevel(benchmark::State& state) {
    Fixture& f = fixture();
    BuildRig rig(f);
    size_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::MapLoader& loader = rig.freshLoader();
        state.ResumeTiming();
        std::string error;
        if (!readAndBuild(f, loader, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        made = loader.created().size();
    }
    state.counters["created"] = static_cast<double>(made);
}
BENCHMARK(BM_ReadAndBuildLevel)->Unit(benchmark::kMicrosecond);

// Both in turn in every iteration, so the ratio holds on a busy machine
// (target: building at most 3x pugixml alone, and at most 5 ms).
void BM_Paired(benchmark::State& state) {
    Fixture& f = fixture();
    BuildRig rig(f);
    double pugiSeconds = 0, buildSeconds = 0;
    size_t seen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::MapLoader& loader = rig.freshLoader();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        seen += pugixmlParseAndWalk(f.text);
        auto t1 = std::chrono::steady_clock::now();
        std::string error;
        seen += readAndBuild(f, loader, error) ? 1 : 0;
        auto t2 = std::chrono::steady_clock::now();
        pugiSeconds += std::chrono::duration<double>(t1 - t0).count();
        buildSeconds += std::chrono::duration<double>(t2 - t1).count();
        benchmark::DoNotOptimize(seen);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pugixml_ms"] = pugiSeconds / n * 1e3;
    state.counters["build_ms"] = buildSeconds / n * 1e3;
    state.counters["ratio"] = buildSeconds / pugiSeconds;
}
BENCHMARK(BM_Paired)->Unit(benchmark::kMillisecond);

// The physics engine's own share of a build: every body and box fixture the
// built level holds, made again in a bare Box2D world (no components, no
// bookkeeping), side by side with pugixml alone. It is the floor under
// BM_Paired that no change to our code can go below.
struct BoxRecord {
    const void* body = nullptr;  // the rigidbody it moves with; null for its own static body
    b2Vec2 bodyAt{};
    b2Vec2 center{};
    float hx = 0, hy = 0, angle = 0;
    bool sensor = false;
};

std::vector<BoxRecord> recordLevelBoxes(int& bodies) {
    Fixture& f = fixture();
    BuildRig rig(f);
    std::string error;
    readAndBuild(f, rig.freshLoader(), error);
    auto& physics = rig.engine.scene().system<eng::PhysicsWorld>();
    bodies = physics.bodyCount();
    std::vector<BoxRecord> out;
    physics.forEachColliderOutline([&](const eng::ColliderOutline& o) {
        if (!o.enabled || !o.closed || o.count != 4) return;
        BoxRecord r;
        const eng::Vec2* p = o.points;
        const eng::Vec2 c{(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2};
        const eng::Vec2 ex{p[1].x - p[0].x, p[1].y - p[0].y}, ey{p[3].x - p[0].x, p[3].y - p[0].y};
        r.hx = std::hypot(ex.x, ex.y) / 2;
        r.hy = std::hypot(ey.x, ey.y) / 2;
        r.angle = std::atan2(ex.y, ex.x);
        r.sensor = o.isTrigger;
        if (const eng::Rigidbody2D* rb = o.collider->attachedRigidbody()) {
            r.body = rb;
            const eng::Vec3 at = rb->gameObject().transform().position();
            r.bodyAt = {at.x, at.y};
        } else {
            r.bodyAt = {c.x, c.y};
        }
        r.center = {c.x - r.bodyAt.x, c.y - r.bodyAt.y};
        out.push_back(r);
    });
    return out;
}

[[gnu::noinline]] size_t makeBoxes(b2World& world, const std::vector<BoxRecord>& boxes) {
    std::unordered_map<const void*, b2Body*> moving;
    for (const BoxRecord& r : boxes) {
        b2Body* body = nullptr;
        if (r.body) {
            auto [it, fresh] = moving.try_emplace(r.body, nullptr);
            if (fresh) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.position = r.bodyAt;
                it->second = world.CreateBody(&def);
            }
            body = it->second;
        } else {
            b2BodyDef def;
            def.position = r.bodyAt;
            body = world.CreateBody(&def);
        }
        b2PolygonShape shape;
        shape.SetAsBox(std::max(r.hx, 0.005f), std::max(r.hy, 0.005f), r.center, r.angle);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.isSensor = r.sensor;
        body->CreateFixture(&fd);
    }
    return static_cast<size_t>(world.GetBodyCount());
}

void BM_PhysicsShare(benchmark::State& state) {
    Fixture& f = fixture();
    int levelBodies = 0;
    const std::vector<BoxRecord> boxes = recordLevelBoxes(levelBodies);
    double pugiSeconds = 0, physicsSeconds = 0, parseSeconds = 0;
    size_t seen = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        seen += pugixmlParseAndWalk(f.text);
        // The world is made and dropped outside the clock, as the scene's is.
        auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        auto t1 = std::chrono::steady_clock::now();
        seen += makeBoxes(*world, boxes);
        auto t2 = std::chrono::steady_clock::now();
        world.reset();
        // The reader cannot skip parsing the text either.
        auto t3 = std::chrono::steady_clock::now();
        {
            pugi::xml_document doc;
            doc.load_buffer(f.text.data(), f.text.size());
            seen += doc.first_child().empty() ? 0 : 1;
        }
        auto t4 = std::chrono::steady_clock::now();
        pugiSeconds += std::chrono::duration<double>(t1 - t0).count();
        physicsSeconds += std::chrono::duration<double>(t2 - t1).count();
        parseSeconds += std::chrono::duration<double>(t4 - t3).count();
        benchmark::DoNotOptimize(seen);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fixtures"] = static_cast<double>(boxes.size());
    state.counters["level_bodies"] = levelBodies;
    state.counters["pugixml_ms"] = pugiSeconds / n * 1e3;
    state.counters["physics_ms"] = physicsSeconds / n * 1e3;
    state.counters["ratio"] = physicsSeconds / pugiSeconds;
    // Parsing the text plus the physics engine's work, against pugixml's parse and walk.
    state.counters["floor_ratio"] = (parseSeconds + physicsSeconds) / pugiSeconds;
}
BENCHMARK(BM_PhysicsShare)->Unit(benchmark::kMillisecond);

} // namespace

// One build, kept out of line so callgrind can count it alone
// (valgrind --tool=callgrind --toggle-collect='*countedBuild*' bench_level --runs=5 build).
[[gnu::noinline]] size_t countedBuild(const Fixture& f, game::MapLoader& loader) {
    std::string error;
    return readAndBuild(f, loader, error) ? loader.created().size() : 0;
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            const long n = std::atol(argv[i] + 7);
            const bool build = i + 1 < argc && std::strcmp(argv[i + 1], "build") == 0;
            Fixture& f = fixture();
            size_t seen = 0;
            if (build) {
                BuildRig rig(f);
                std::string error;
                // One build first, uncounted: templates and sprite atlases are read once and cached.
                readAndBuild(f, rig.freshLoader(), error);
                for (long k = 0; k < n; ++k) seen += countedBuild(f, rig.freshLoader());
            } else {
                for (long k = 0; k < n; ++k) seen += pugixmlParseAndWalk(f.text);
            }
            std::printf("%ld %s runs done (%zu)\n", n, build ? "build" : "pugixml", seen);
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
