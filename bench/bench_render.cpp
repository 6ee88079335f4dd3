// One 1280 x 720 software-rendered frame: two full-screen backgrounds and 400
// sprites, drawn through the engine (Graphics + SpriteRenderer, the whole
// engine frame) and, in the same run, by bare SDL2 calls making the same
// draws. Prints both and their ratio, and the heap allocations per engine frame.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/SpriteRenderer.h"

// Every heap allocation in the process, to check the frame makes none.
static std::atomic<long> g_allocations{0};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Counts each allocation before making it. The standard library's default array and nothrow forms
// of new call this one, so they are counted too, while memory that a C library takes with malloc
// directly is not. The count is relaxed because only the total matters, not its order against
// other memory.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Both forms must use free, since the memory came from malloc above; the sized form is the one a
// compiler may call when it knows the object's size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int kW = 1280, kH = 720, kSprites = 400;

// A scratch asset folder with a sprite sheet and two backgrounds.
std::string makeAssets() {
    static std::string dir;
    // The files are written on the first call only; the engine side and the bare side then load
    // the same images from the same folder.
    if (!dir.empty()) return dir;
    dir = (std::filesystem::temp_directory_path() / "leaplands_bench_render").string();
    std::filesystem::create_directories(dir + "/sprites/backgrounds");
    auto save = [](const std::string& path, int w, int h, auto pixel) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows are stepped by pitch, not w * 4, because a surface may pad its rows. On a
                // little-endian machine ABGR8888 lies in memory as the bytes r, g, b, a, the order
                // written below.
                uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                const SDL_Color c = pixel(x, y);
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    };
    // Sheet: 8 frames of 32 x 32 with see-through corners.
    save(dir + "/sprites/things.png", 256, 32, [](int x, int y) {
        // A disc of radius 15 about the middle of each 32-pixel frame: at x = 16, y = 16 the
        // distance is 0 and the pixel is opaque, at x = 0 it is at least 16 and the pixel is
        // clear. The colours stay within a byte for x up to 255: red at most 239, green at least
        // 73.
        const int lx = x % 32 - 16, ly = y - 16;
        const bool inside = lx * lx + ly * ly < 15 * 15;
        return inside ? SDL_Color{static_cast<Uint8>(40 + x % 200), static_cast<Uint8>(200 - x / 2), 90, 255}
                      : SDL_Color{0, 0, 0, 0};
    });
    std::string json = R"({"image": "things.png", "pixelsPerUnit": 32, "frames": {)";
    // Frame i starts at x = i * 32, and its name is the one EngineScene asks for; BareScene cuts
    // the same rectangles by number.
    for (int i = 0; i < 8; ++i)
        json += (i ? "," : "") + std::string("\"thing_") + std::to_string(i) + "\": {\"x\": " + std::to_string(i * 32) +
                ", \"y\": 0, \"w\": 32, \"h\": 32, \"pivotX\": 0.5, \"pivotY\": 0}";
    json += "}}";
    eng::Files::writeAtomic(dir + "/sprites/things.json", json);
    // Backgrounds: an opaque sky and a see-through hills layer, 1280 x 720 at 40 px a unit.
    save(dir + "/sprites/backgrounds/sky.png", kW, kH, [](int, int y) {
        return SDL_Color{static_cast<Uint8>(120 + y / 12), static_cast<Uint8>(190 + y / 20), 248, 255};
    });
    eng::Files::writeAtomic(dir + "/sprites/backgrounds/sky.json",
                            R"({"image": "sky.png", "pixelsPerUnit": 40, "frames": {"sky": {"x": 0, "y": 0, "w": 1280, "h": 720}}})");
    save(dir + "/sprites/backgrounds/hills.png", kW, kH, [](int x, int y) {
        // The edge of the hills waves between y = 360 and y = 480, so the layer has large clear
        // and large opaque areas to blend.
        const bool hill = y > 420 + 60 * std::sin(x / 90.0);
        return hill ? SDL_Color{92, 191, 58, 255} : SDL_Color{0, 0, 0, 0};
    });
    eng::Files::writeAtomic(dir + "/sprites/backgrounds/hills.json",
                            R"({"image": "hills.png", "pixelsPerUnit": 40, "frames": {"hills": {"x": 0, "y": 0, "w": 1280, "h": 720}}})");
    return dir;
}

// Where sprite i goes: spread over the view (world x -16..16, y -9..9).
struct Placement {
    float x, y;
    int frame;
    bool flip;
};
// Depends on i alone, so both scenes get the same layout. 31 columns and 17 rows share no factor
// and 31 * 17 = 527 exceeds 400, so no two sprites land on the same spot. For i = 7: 259 % 31 = 11
// gives x = -4.5, 91 % 17 = 6 plus a quarter gives y = -2.25, frame 7, not flipped.
Placement placement(int i) {
    return {-15.5f + static_cast<float>((i * 37) % 31), -8.5f + static_cast<float>((i * 13) % 17) + (i % 3) * 0.25f,
            i % 8, (i % 5) == 0};
}

// The pixel rectangle the engine gives a 1-unit sprite with its pivot at the
// bottom centre (40 px a unit, world origin at the screen centre).
SDL_FRect dstFor(const Placement& p) {
    const float w = 40, h = 40;
    // World y grows upwards and screen y downwards, hence 9 - p.y. Sprite 7 at (-4.5, -2.25) has
    // its pivot at pixel (460, 450) and fills x 440 to 480, y 410 to 450.
    const float ax = (p.x + 16) * 40, ay = (9 - p.y) * 40;
    // The edges are rounded and the size is taken from their difference, so the rectangle always
    // ends on whole pixels.
    const float x0 = std::round(ax - 0.5f * w), y0 = std::round(ay - h);
    return {x0, y0, std::round(ax - 0.5f * w + w) - x0, std::round(ay) - y0};
}

// The scene drawn through the engine.
struct EngineScene {
    // Must be declared before g: members are initialised in this order, and g refers to a service
    // of this engine.
    eng::Engine engine;
    eng::Graphics& g;
    explicit EngineScene(const eng::EngineConfig& cfg) : engine(cfg), g(engine.service<eng::Graphics>()) {
        auto& sc = engine.scene();
        auto& cam = sc.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<eng::Camera>();
        auto background = [&](const char* path, int order) {
            auto& o = sc.createObject(path);
            auto& r = o.addComponent<eng::SpriteRenderer>(g.sprite(path));
            // Sky below hills, the order in which BareScene copies them.
            r.setSortingOrder(order);
        };
        background("backgrounds/sky", -20);
        background("backgrounds/hills", -10);
        for (int i = 0; i < kSprites; ++i) {
            const Placement p = placement(i);
            auto& o = sc.createObject("thing");
            o.transform().setPosition(eng::Vec3(p.x, p.y, 0));
            auto& r = o.addComponent<eng::SpriteRenderer>(g.sprite("things", "thing_" + std::to_string(p.frame)));
            r.setFlipX(p.flip);
        }
        g.setRenderEveryFrame(true);  // measure the drawing of every frame, as in a window
        for (int i = 0; i < 3; ++i) engine.frame();  // warm up: starts, sorting, caches
    }
    // Kept out of line, as in BareScene, so that both sides pay for a real call.
    __attribute__((noinline)) void frame() { engine.frame(); }
};

eng::EngineConfig benchConfig() {
    eng::EngineConfig cfg;
    cfg.headless = true;
    cfg.width = kW;
    cfg.height = kH;
    cfg.assetDir = makeAssets();
    return cfg;
}

// The same draws made with bare SDL2 calls.
struct BareScene {
    SDL_Surface* target;
    SDL_Renderer* r;
    SDL_Texture *sky, *hills, *things;
    // dst, src and flip run in parallel: entry i of each belongs to sprite i.
    std::vector<SDL_FRect> dst;
    std::vector<SDL_Rect> src;
    std::vector<SDL_RendererFlip> flip;
    BareScene() {
        const std::string dir = makeAssets();
        // SDL reads this hint when a texture is created, so it has to come before the loads. "0"
        // is nearest-pixel scaling, which matters as 32-pixel frames are drawn 40 pixels wide.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        r = SDL_CreateSoftwareRenderer(target);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        auto load = [&](const std::string& rel) {
            SDL_Surface* s = IMG_Load((dir + "/" + rel).c_str());
            SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            // The texture holds its own copy of the pixels, so the surface can go.
            SDL_FreeSurface(s);
            return t;
        };
        sky = load("sprites/backgrounds/sky.png");
        hills = load("sprites/backgrounds/hills.png");
        things = load("sprites/things.png");
        for (int i = 0; i < kSprites; ++i) {
            const Placement p = placement(i);
            dst.push_back(dstFor(p));
            src.push_back({p.frame * 32, 0, 32, 32});
            flip.push_back(p.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    }
    ~BareScene() {
        // Destroying the renderer also frees its textures. It goes before the target surface,
        // which it draws into.
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
    }
    __attribute__((noinline)) void frame() {
        static const SDL_Rect full{0, 0, kW, kH};
        static const SDL_FRect fullF{0, 0, kW, kH};
        // Has no effect at an angle of 0.
        static const SDL_FPoint centre{0, 0};
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderCopyExF(r, sky, &full, &fullF, 0, &centre, SDL_FLIP_NONE);
        SDL_RenderCopyExF(r, hills, &full, &fullF, 0, &centre, SDL_FLIP_NONE);
        for (int i = 0; i < kSprites; ++i) SDL_RenderCopyExF(r, things, &src[i], &dst[i], 0, &centre, flip[i]);
        // SDL may queue draws until the present, so it belongs to the timed frame.
        SDL_RenderPresent(r);
    }
};

void BM_BareSdlFrame(benchmark::State& state) {
    BareScene bare;
    for (auto _ : state) bare.frame();
}

void BM_EngineFrame(benchmark::State& state) {
    EngineScene scene(benchConfig());
    // Read after the scene is built and warmed up, so loading and first frames are not counted.
    const long before = g_allocations.load();
    for (auto _ : state) scene.frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["drawn"] = scene.g.stats().drawn;
}

// Both, one frame each in turn, so that load from other programs on the
// machine falls on both alike; the ratio comes from here.
void BM_Paired(benchmark::State& state) {
    EngineScene scene(benchConfig());
    BareScene bare;
    double bareNs = 0, engineNs = 0;
    const double toNs = 1e9 / static_cast<double>(SDL_GetPerformanceFrequency());
    for (auto _ : state) {
        const uint64_t t0 = SDL_GetPerformanceCounter();
        bare.frame();
        // Ends the bare frame and starts the engine's, so nothing is left untimed between them.
        const uint64_t t1 = SDL_GetPerformanceCounter();
        scene.frame();
        const uint64_t t2 = SDL_GetPerformanceCounter();
        bareNs += static_cast<double>(t1 - t0) * toNs;
        engineNs += static_cast<double>(t2 - t1) * toNs;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bareNs / n / 1e6;
    state.counters["engine_ms"] = engineNs / n / 1e6;
    // A ratio of the summed times, so one slow frame weighs only by its length.
    state.counters["ratio"] = bareNs > 0 ? engineNs / bareNs : 0;
}

BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Paired)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's time per frame for the summary.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> paired;
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the library also reports aggregates such as the mean under the same
        // function name; only real runs are kept, and a later one replaces an earlier one.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.run_name.function_name == "BM_Paired")
                for (auto& [name, c] : r.counters) paired[name] = c.value;
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    // The last argument 0 leaves a driver already set in the environment in place. Both must be
    // set before a benchmark starts SDL.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Empty when a filter on the command line leaves BM_Paired out; the summary is then skipped.
    if (reporter.paired.count("ratio")) {
        std::printf("\nframe, 2 backgrounds + %d sprites, 1280x720 software, frames taken in turn: "
                    "bare SDL %.3f ms, engine %.3f ms, ratio %.3fx (target <= 1.2x)\n",
                    kSprites, reporter.paired["bare_ms"], reporter.paired["engine_ms"], reporter.paired["ratio"]);
    }
    benchmark::Shutdown();
    return 0;
}
