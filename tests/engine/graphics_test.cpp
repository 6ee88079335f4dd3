// Drawing checked by reading the pixels of headless frames.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleBurst.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/TileLayerRenderer.h"
#include "engine/TmxMap.h"
#include "engine/Time.h"
#include "render_support.h"
#include "support/test_support.h"

using namespace eng;
using namespace rendertest;

namespace {

SpriteRenderer& place(World& w, const char* frame, Vec2 pos, const char* name = "sprite") {
    auto& o = w.engine.scene().createObject(name);
    o.transform().setPosition(Vec3(pos, 0));
    return o.addComponent<SpriteRenderer>(w.g.sprite("blocks", frame));
}

} // namespace

// The quad frame has red, green / blue, yellow quarters (top row first).
// Each case says where the 16 x 16 picture must land and which colour must
// be in its top-left corner on screen.
TEST(GraphicsDraw, PivotFlipAndScalePlacement) {
    struct Case {
        const char* name;
        const char* frame;
        Vec2 pos;
        Vec3 scale;
        bool flipX, flipY;
        int left, top, size;  // expected screen square
        Rgba8 topLeft, bottomRight;
    };
    const Case cases[] = {
        {"centre pivot", "quad", {0, 0}, {1, 1, 1}, false, false, 152, 72, 16, kRed, kYellow},
        {"flip x", "quad", {0, 0}, {1, 1, 1}, true, false, 152, 72, 16, kGreen, kBlue},
        {"flip y", "quad", {0, 0}, {1, 1, 1}, false, true, 152, 72, 16, kBlue, kGreen},
        {"flip both", "quad", {0, 0}, {1, 1, 1}, true, true, 152, 72, 16, kYellow, kRed},
        {"negative scale mirrors", "quad", {0, 0}, {-1, 1, 1}, false, false, 152, 72, 16, kGreen, kBlue},
        {"negative scale undoes flip", "quad", {0, 0}, {-1, 1, 1}, true, false, 152, 72, 16, kRed, kYellow},
        {"moved", "quad", {2, 1}, {1, 1, 1}, false, false, 184, 56, 16, kRed, kYellow},
        {"corner pivot", "quad_corner", {0, 0}, {1, 1, 1}, false, false, 160, 64, 16, kRed, kYellow},
        // Mirroring happens about the pivot: the picture swings to the left of it.
        {"corner pivot flipped", "quad_corner", {0, 0}, {1, 1, 1}, true, false, 144, 64, 16, kGreen, kBlue},
        {"corner pivot scale 2", "quad_corner", {-1, -1}, {2, 2, 1}, false, false, 144, 64, 32, kRed, kYellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        auto& sr = place(w, c.frame, c.pos);
        sr.transform().setLocalScale(c.scale);
        sr.setFlipX(c.flipX);
        sr.setFlipY(c.flipY);
        w.frame();
        const int r = c.left + c.size - 1, b = c.top + c.size - 1;
        EXPECT_EQ(w.at(c.left, c.top), c.topLeft);
        EXPECT_EQ(w.at(r, b), c.bottomRight);
        // Exactly that square: the pixels just outside are background.
        EXPECT_EQ(w.at(c.left - 1, c.top), kBlack);
        EXPECT_EQ(w.at(c.left, c.top - 1), kBlack);
        EXPECT_EQ(w.at(r + 1, b), kBlack);
        EXPECT_EQ(w.at(r, b + 1), kBlack);
    }
}

TEST(GraphicsDraw, RotationTurnsCounterClockwiseAboutThePivot) {
    World w;
    auto& sr = place(w, "quad", {0, 0});
    sr.transform().setRotation(90);
    w.frame();
    // A quarter turn to the left takes the red top-left quarter to the bottom-left.
    EXPECT_EQ(w.at(155, 85), kRed);
    EXPECT_EQ(w.at(155, 75), kGreen);
    EXPECT_EQ(w.at(165, 85), kBlue);
    EXPECT_EQ(w.at(165, 75), kYellow);
}

TEST(GraphicsDraw, SortingOrderThenDepthThenCreation) {
    struct Case {
        const char* name;
        int orderA;
        float zA;
        int orderB;
        float zB;
        bool aOnTop;
    };
    const Case cases[] = {
        {"same order and depth: later wins", 0, 0, 0, 0, false},
        {"higher sorting order wins", 1, 0, 0, 0, true},
        {"sorting order beats depth", -1, -5, 0, 5, false},
        {"nearer (smaller z) wins at equal order", 0, -1, 0, 0, true},
        {"farther loses even when created later", 0, 0, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        auto& a = place(w, "white", {0, 0}, "A");
        a.setColor(Color::rgba8(230, 59, 59));
        a.setSortingOrder(c.orderA);
        a.transform().setPosition(Vec3(0, 0, c.zA));
        auto& b = place(w, "white", {0.5f, 0}, "B");
        b.setColor(Color::rgba8(63, 143, 216));
        b.setSortingOrder(c.orderB);
        b.transform().setPosition(Vec3(0.5f, 0, c.zB));
        w.frame();
        EXPECT_EQ(w.at(163, 80), c.aOnTop ? kRed : kBlue);  // where both overlap
        // Changing the order between frames takes effect.
        a.setSortingOrder(c.aOnTop ? -10 : 10);
        w.frame();
        EXPECT_EQ(w.at(163, 80), c.aOnTop ? kBlue : kRed);
    }
}

TEST(GraphicsDraw, ColourMultipliesAndAlphaBlends) {
    World w;
    auto& tinted = place(w, "white", {-2, 0});
    tinted.setColor(Color::rgba8(92, 191, 58));
    auto& faded = place(w, "white", {2, 0});
    faded.setColor({1, 1, 1, 0.5f});
    // Two sprites of one texture with different colours in the same frame.
    auto& other = place(w, "white", {0, 2});
    other.setColor(Color::rgba8(63, 143, 216));
    w.frame();
    EXPECT_EQ(w.at(128, 80), kGreen);
    EXPECT_EQ(w.at(160, 48), kBlue);
    const Rgba8 half = w.at(192, 80);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.g, 128, 2);
    EXPECT_NEAR(half.b, 128, 2);
}

TEST(GraphicsDraw, TiledSpriteRepeatsAndCutsTheLastCopy) {
    World w;
    auto& sr = place(w, "quad_corner", {-2, 0});
    sr.setTiled({2.5f, 1});
    w.frame();
    // Copies start at x = 128, 144, 160 (the last one half wide).
    for (int x0 : {128, 144}) {
        EXPECT_EQ(w.at(x0 + 2, 66), kRed) << x0;
        EXPECT_EQ(w.at(x0 + 13, 66), kGreen) << x0;
        EXPECT_EQ(w.at(x0 + 13, 78), kYellow) << x0;
    }
    EXPECT_EQ(w.at(162, 66), kRed);
    EXPECT_EQ(w.at(166, 78), kBlue);
    EXPECT_EQ(w.at(168, 70), kBlack);  // cut after half a copy
    EXPECT_FLOAT_EQ(sr.size().x, 2.5f);
}

TEST(GraphicsDraw, OutOfViewRenderersAreCulled) {
    World w;
    auto& in = place(w, "quad", {0, 0});
    auto& edge = place(w, "quad", {10.4f, 0});  // half a unit past the right edge at 10: still overlaps
    auto& out = place(w, "quad", {40, 0});
    auto& rotatedOut = place(w, "quad", {0, -6});
    rotatedOut.transform().setRotation(45);
    w.frame();
    EXPECT_EQ(w.g.stats().drawn, 2);
    EXPECT_EQ(w.g.stats().culled, 2);
    EXPECT_TRUE(in.isVisible());
    EXPECT_TRUE(edge.isVisible());
    EXPECT_FALSE(out.isVisible());
    // Moving the camera brings it into view.
    w.camera->transform().setPosition(Vec3(40, 0, 0));
    EXPECT_TRUE(out.isVisible());
    w.frame();
    EXPECT_EQ(w.at(155, 75), kRed);
}

TEST(GraphicsDraw, InactiveAndDisabledRenderersAreNotDrawn) {
    World w;
    auto& a = place(w, "quad", {0, 0});
    w.frame();
    EXPECT_EQ(w.g.stats().drawn, 1);
    a.setEnabled(false);
    w.frame();
    EXPECT_EQ(w.g.stats().drawn, 0);
    EXPECT_EQ(w.at(160, 80), kBlack);
    a.setEnabled(true);
    a.gameObject().setActive(false);
    w.frame();
    EXPECT_EQ(w.g.stats().drawn, 0);
    a.gameObject().setActive(true);
    a.gameObject().destroy();
    w.frame();  // destroyed at the end of this frame
    w.frame();
    EXPECT_EQ(w.g.stats().drawn + w.g.stats().culled, 0);
}

TEST(GraphicsDraw, MissingFrameShowsMarkerAndLogsOnce) {
    LogCapture log;
    World w;
    const Sprite* s = w.g.sprite("blocks", "no_such_frame");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->missing);
    EXPECT_EQ(w.g.sprite("blocks/no_such_frame"), s);
    EXPECT_EQ(log.count("no frame \"no_such_frame\""), 1);
    EXPECT_TRUE(w.g.sprite("no_such_sheet", "x")->missing);
    EXPECT_TRUE(w.g.sprite("no_such_sheet", "y")->missing);
    EXPECT_EQ(log.count("sprites/no_such_sheet.json"), 1);

    auto& o = w.engine.scene().createObject("marker");
    o.addComponent<SpriteRenderer>(s);
    w.frame();
    // One world unit of magenta and navy checks.
    EXPECT_EQ(w.at(153, 73), (Rgba8{255, 0, 255, 255}));
    EXPECT_EQ(w.at(157, 73), kNavy);
    EXPECT_EQ(w.at(151, 73), kBlack);
}

TEST(GraphicsDraw, ScreenshotWritesTheFinishedFrame) {
    World w;
    place(w, "quad", {0, 0});
    w.frame();
    const std::string path = testing::TempDir() + "/leaplands_shot.png";
    std::remove(path.c_str());
    ASSERT_TRUE(w.g.screenshot(path));
    SDL_Surface* img = IMG_Load(path.c_str());
    ASSERT_NE(img, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ABGR8888, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 320);
    EXPECT_EQ(rgba->h, 160);
    auto px = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Rgba8{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(px(153, 73), kRed);
    EXPECT_EQ(px(167, 87), kYellow);
    EXPECT_EQ(px(10, 10), kBlack);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(img);
    EXPECT_FALSE(w.g.screenshot("/nonexistent_folder/shot.png"));
}

TEST(GraphicsDraw, LineRendererDrawsThickSegments) {
    World w;
    auto& o = w.engine.scene().createObject("rope");
    auto& line = o.addComponent<LineRenderer>();
    line.setPoints({{-5, 0}, {0, 0}, {0, 3}});
    line.setWidth(0.5f);  // 8 pixels
    line.setColor(Color::rgba8(255, 217, 61));
    w.frame();
    EXPECT_EQ(w.at(100, 80), kYellow);
    EXPECT_EQ(w.at(100, 77), kYellow);
    EXPECT_EQ(w.at(100, 70), kBlack);
    EXPECT_EQ(w.at(160, 40), kYellow);  // the vertical part
    EXPECT_EQ(w.at(170, 40), kBlack);
    // Local points follow the object.
    line.setUseWorldSpace(false);
    line.setPoints({{0, 0}, {1, 0}});
    o.transform().setPosition(Vec3(3, 3, 0));
    w.frame();
    EXPECT_EQ(w.at(208, 32), kYellow);
    EXPECT_EQ(w.at(100, 80), kBlack);
}

TEST(GraphicsDraw, ParticlesAreDeterministicFallAndExpire) {
    auto run = [](uint64_t seed) {
        World w;
        Random::seed(seed);
        auto& o = w.engine.scene().createObject("burst");
        ParticleSettings s;
        s.lifetimeMin = s.lifetimeMax = 0.5f;
        s.speedMin = 1;
        s.speedMax = 3;
        s.angleMin = 80;
        s.angleMax = 100;
        s.startColor = Color::rgba8(255, 217, 61);
        s.endColor = Color::rgba8(255, 217, 61);
        s.startSize = s.endSize = 0.25f;
        auto& p = o.addComponent<ParticleBurst>(s);
        p.emit(20);
        std::vector<Vec2> out;
        for (int i = 0; i < p.aliveCount(); ++i) out.push_back(p.particles()[i].velocity);
        w.frame();
        EXPECT_GT(w.g.stats().drawn, 0);
        EXPECT_EQ(w.at(160, 80 - 1), kYellow);  // at the origin after one short frame
        p.simulate(0.2f);
        float vy = 0;
        for (int i = 0; i < p.aliveCount(); ++i) vy += p.particles()[i].velocity.y;
        EXPECT_LT(vy / p.aliveCount(), 2.0f);  // gravity slowed the upward throw
        p.simulate(0.4f);
        EXPECT_EQ(p.aliveCount(), 0);
        w.frame();
        EXPECT_EQ(w.g.stats().drawn, 0);
        return out;
    };
    const auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), 20u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (const Vec2& v : a) {
        EXPECT_GE(v.y, 0.98f);  // upward throws of speed 1..3 within 80..100 degrees
        EXPECT_LE(v.length(), 3.001f);
    }
}

TEST(GraphicsDraw, ParticleCapacityDropsExtraEmits) {
    World w;
    auto& o = w.engine.scene().createObject("burst");
    ParticleSettings s;
    s.maxParticles = 5;
    auto& p = o.addComponent<ParticleBurst>(s);
    p.emit(3);
    p.emit(4);
    EXPECT_EQ(p.aliveCount(), 5);
}

TEST(GraphicsDraw, OverlaysDrawOnTopAndCanBeRemoved) {
    World w;
    place(w, "white", {0, 0});
    const int id = w.g.addOverlay([](DebugDraw& d) { d.box({-0.25f, -0.25f, 0.5f, 0.5f}, Color::rgba8(230, 59, 59), true); });
    w.frame();
    EXPECT_EQ(w.at(160, 80), kRed);
    EXPECT_EQ(w.at(153, 73), kWhite);
    w.g.removeOverlay(id);
    w.frame();
    EXPECT_EQ(w.at(160, 80), kWhite);
}

TEST(GraphicsDraw, NoCameraClearsToBlackWithoutDrawing) {
    World w;
    place(w, "quad", {0, 0});
    w.camera->gameObject().destroy();
    w.frame();
    w.frame();
    EXPECT_EQ(w.at(160, 80), kBlack);
    EXPECT_EQ(w.g.lastView(), nullptr);
}

// A real window (on SDL's dummy video driver): the
// renderer falls back to software, draws the same, and screenshots wait for
// the next frame's back buffer.
TEST(GraphicsWindow, WindowedModeDrawsAndShootsTheNextFrame) {
    testsupport::DummyVideo video;
    EngineConfig cfg = headlessConfig(320, 160);
    cfg.headless = false;
    LogCapture log;
    Engine engine(cfg);
    auto& g = engine.service<Graphics>();
    ASSERT_FALSE(g.headless()) << (log.lines.empty() ? "" : log.lines.back());
    ASSERT_NE(g.window(), nullptr);
    EXPECT_EQ(g.width(), 320);
    EXPECT_EQ(g.height(), 160);
    auto& cam = engine.scene().createObject("cam").addComponent<Camera>();
    cam.setOrthographicSize(5);
    cam.setBackgroundColor(Color::black());
    engine.scene().createObject("s").addComponent<SpriteRenderer>(g.sprite("blocks", "quad"));
    const std::string path = testing::TempDir() + "/leaplands_window_shot.png";
    std::remove(path.c_str());
    EXPECT_TRUE(g.screenshot(path));
    EXPECT_FALSE(Files::exists(path));  // taken from the next frame
    engine.frame();
    ASSERT_TRUE(Files::exists(path));
    SDL_Surface* img = IMG_Load(path.c_str());
    ASSERT_NE(img, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ABGR8888, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 320);
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + 73 * rgba->pitch + 153 * 4;
    EXPECT_EQ((Rgba8{p[0], p[1], p[2], p[3]}), kRed);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(img);

    // F11 and Alt+Enter switch the full screen on and off; a plain Enter does not.
    auto press = [&](SDL_Scancode key, Uint16 mod) {
        SDL_Event e = InputEvents::key(key, true);
        e.key.keysym.mod = mod;
        engine.dispatchEvent(e);
        engine.dispatchEvent(InputEvents::key(key, false));
        engine.frame();
    };
    ASSERT_FALSE(g.fullscreen());
    press(SDL_SCANCODE_F11, KMOD_NONE);
    EXPECT_TRUE(g.fullscreen());
    press(SDL_SCANCODE_RETURN, KMOD_NONE);
    EXPECT_TRUE(g.fullscreen());
    press(SDL_SCANCODE_RETURN, KMOD_LALT);
    EXPECT_FALSE(g.fullscreen());
}

// The window wears the game's icon; a build without one, or with one that is
// no picture, still opens its window (the latter says so once).
TEST(GraphicsWindow, TheWindowWearsTheIcon) {
    testsupport::DummyVideo video;
    const struct {
        const char* what;
        const char* icon;  // copied in as icon.png; null: none there
        bool shown;
        int warnings;
    } cases[] = {
        {"a picture", "blocks.png", true, 0},
        {"no icon", nullptr, false, 0},
        {"not a picture", "blocks.json", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir assets("leaplands-icon");
        if (c.icon) std::filesystem::copy_file(fixtureAssets() + "/sprites/" + c.icon, assets.path / "icon.png");
        EngineConfig cfg = headlessConfig(160, 90, assets.str());
        cfg.headless = false;
        LogCapture log;
        Engine engine(cfg);
        auto& g = engine.service<Graphics>();
        ASSERT_NE(g.window(), nullptr);
        EXPECT_EQ(g.hasWindowIcon(), c.shown);
        EXPECT_EQ(log.count("window icon"), c.warnings);
    }
}

TEST(HeadlessDrawing, AFrameIsDrawnOnlyWhenSomethingLooksAtIt) {
    World w(64, 64);
    w.g.setRenderEveryFrame(false);
    auto& o = w.engine.scene().createObject("Thing");
    o.addComponent<eng::SpriteRenderer>(w.g.missingSprite());
    for (int i = 0; i < 3; ++i) w.frame();
    // Nothing was drawn during the frames; looking draws the scene as it is now.
    EXPECT_EQ(w.g.stats().drawn, 1);
    const eng::Rgba8 now = w.g.pixel(32, 32);
    o.setActive(false);
    w.frame();
    EXPECT_NE(w.g.pixel(32, 32), now);  // the next look sees the object gone
}

namespace {
// A see-through wash over the whole view, drawn after everything else in the world.
class Wash : public Renderer {
public:
    const char* typeName() const override { return "Wash"; }
    bool worldBounds(Rect& out) const override {
        out = {-100, -100, 200, 200};
        return true;
    }
    void draw(Graphics& g, const CameraView& view) override {
        g.fillRect(view.viewport, {0, 0, 1, 0.5f});
    }
};
} // namespace

TEST(GraphicsDraw, PaintingATileChunkLeavesColourFillsBlending) {
    // The first frame that shows a tile layer paints its chunks; whatever is
    // filled with a colour afterwards must still blend over the picture.
    World w(320, 160, LEAPLANDS_FIXTURE_DIR);
    std::string err;
    const std::string root = std::string(LEAPLANDS_FIXTURE_DIR) + "/maps";
    std::string data;
    for (int i = 0; i < 16; ++i) data += std::string(i ? "," : "") + "1";
    auto map = tmx::parse(R"(<map orientation="orthogonal" width="4" height="4" tilewidth="32" tileheight="32">
 <tileset firstgid="1" source="tiny_tiles.tsx"/>
 <layer name="ground" width="4" height="4"><data encoding="csv">)" + data + R"(</data></layer>
</map>)",
                          "wash.tmx", root, root, err);
    ASSERT_TRUE(map) << err;
    auto& layer = w.engine.scene().createObject("Tiles");
    layer.transform().setPosition({-2, 2, 0});
    layer.addComponent<TileLayerRenderer>().setLayer(*map, map->tileLayers[0]);
    w.frame();
    const Rgba8 tile = w.at(160, 80);
    ASSERT_NE(tile, kBlack);

    auto& wash = w.engine.scene().createObject("Wash").addComponent<Wash>();
    wash.setSortingOrder(100);
    w.frame();
    const Rgba8 washed = w.at(160, 80);
    EXPECT_NE(washed, tile);
    // Half the tile shows through: a fill that painted over it would leave pure blue.
    EXPECT_NEAR(washed.r, tile.r / 2, 2);
    EXPECT_NEAR(washed.g, tile.g / 2, 2);
}
