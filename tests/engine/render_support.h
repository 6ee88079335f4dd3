#pragma once
// Shared set-up for the drawing tests: a headless engine drawing into a small
// frame, with the test sheets under tests/fixtures/render as its asset folder.
#include <SDL.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Log.h"

namespace rendertest {

inline std::string fixtureAssets() { return std::string(LEAPLANDS_FIXTURE_DIR) + "/render"; }

inline eng::EngineConfig headlessConfig(int w, int h, std::string assets = fixtureAssets()) {
    eng::EngineConfig c;
    c.headless = true;
    c.width = w;
    c.height = h;
    c.assetDir = std::move(assets);
    return c;
}

// Collects log lines while alive.
struct LogCapture {
    std::vector<std::string> lines;
    eng::LogSink previous;
    LogCapture() {
        previous = eng::setLogSink([this](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
        eng::setLogEcho(false);
    }
    ~LogCapture() {
        eng::setLogSink(previous);
        eng::setLogEcho(true);
    }
    int count(std::string_view needle) const {
        int n = 0;
        for (auto& l : lines) n += l.find(needle) != std::string::npos;
        return n;
    }
};

// 320 x 160 pixels, camera at the origin showing 10 units of height: 16
// pixels per unit, so the 16-pixel test frames land on whole pixels. World
// (0, 0) is pixel (160, 80).
struct World {
    eng::Engine engine;
    eng::Graphics& g;
    eng::Camera* camera;
    explicit World(int w = 320, int h = 160, std::string assets = fixtureAssets())
        : engine(headlessConfig(w, h, std::move(assets))), g(engine.service<eng::Graphics>()) {
        g.setRenderEveryFrame(true);  // drawing tests look at every frame, as a window shows it
        auto& cam = engine.scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<eng::Camera>();
        camera->setOrthographicSize(5);
        camera->setBackgroundColor(eng::Color::black());
    }
    void frame() { engine.frame(); }
    eng::Rgba8 at(int x, int y) const { return g.pixel(x, y); }
};

constexpr eng::Rgba8 kRed{230, 59, 59, 255}, kGreen{92, 191, 58, 255}, kBlue{63, 143, 216, 255},
    kYellow{255, 217, 61, 255}, kWhite{255, 255, 255, 255}, kNavy{27, 31, 59, 255}, kBlack{0, 0, 0, 255};

} // namespace rendertest

namespace eng {
inline std::ostream& operator<<(std::ostream& os, const Rgba8& p) {
    return os << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}
} // namespace eng
