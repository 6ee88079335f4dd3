// The full screen as the player last chose it comes back at the next start.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "game/core/StaticStrings.h"
#include "game/core/WindowMode.h"
#include "support/test_support.h"

using namespace game;

namespace {
std::unique_ptr<eng::Engine> start(const std::string& dir, bool headless, bool takeSaved = true) {
    auto engine = std::make_unique<eng::Engine>(
        eng::EngineConfig{.headless = headless, .width = 320, .height = 180, .userDataDir = dir});
    engine->service<WindowModeKeeper>().start(takeSaved);
    engine->frame();
    return engine;
}

void press(eng::Engine& engine, SDL_Scancode key) {
    engine.dispatchEvent(eng::InputEvents::key(key, true));
    engine.dispatchEvent(eng::InputEvents::key(key, false));
    engine.frame();
    engine.frame();
}
} // namespace

TEST(WindowMode, TheFullScreenChosenWithF11ComesBackAtTheNextStart) {
    testsupport::DummyVideo video;
    testsupport::LogCapture quiet;  // the dummy driver draws in software, and says so
    testsupport::TempDir dir("leaplands-window");
    {
        auto engine = start(dir.str(), false);
        auto& g = engine->service<eng::Graphics>();
        ASSERT_FALSE(g.headless());
        EXPECT_FALSE(g.fullscreen());  // a first start is windowed
        EXPECT_FALSE(eng::Prefs::hasKey(StaticStrings::PrefsFullscreen));
        press(*engine, SDL_SCANCODE_F11);
        ASSERT_TRUE(g.fullscreen());
        EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsFullscreen), 1);
    }
    {
        auto engine = start(dir.str(), false);
        EXPECT_TRUE(engine->service<eng::Graphics>().fullscreen());
    }
    {
        // A start the command line put in a window keeps the player's choice for later.
        auto engine = start(dir.str(), false, /*takeSaved=*/false);
        EXPECT_FALSE(engine->service<eng::Graphics>().fullscreen());
        EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsFullscreen), 1);
        // Switching back to the window is a choice too.
        press(*engine, SDL_SCANCODE_F11);
        press(*engine, SDL_SCANCODE_F11);
        EXPECT_FALSE(engine->service<eng::Graphics>().fullscreen());
        EXPECT_EQ(eng::Prefs::getInt(StaticStrings::PrefsFullscreen), 0);
    }
    {
        auto engine = start(dir.str(), false);
        EXPECT_FALSE(engine->service<eng::Graphics>().fullscreen());
    }
}

TEST(WindowMode, AHeadlessRunHasNoWindowToKeep) {
    testsupport::TempDir dir("leaplands-window-headless");
    auto engine = start(dir.str(), true);
    press(*engine, SDL_SCANCODE_F11);
    EXPECT_FALSE(eng::Prefs::hasKey(StaticStrings::PrefsFullscreen));
}
