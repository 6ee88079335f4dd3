// Live rebuilding for level makers (--watch): a map saved again is built anew;
// a broken save logs why and waits for the next one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/level/MapLoader.h"
#include "game/level/MapWatcher.h"
#include "support/game_world.h"
#include "support/test_support.h"

using namespace game;

namespace {
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(LEAPLANDS_FIXTURE_DIR) + "/levels/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

TEST(MapWatcher, ASavedMapIsBuiltAgainAndABrokenSaveWaitsForTheNext) {
    testsupport::TempDir dir("leaplands-watch");
    const std::string map = dir / "level.tmx";
    int saves = 0;
    auto save = [&](const std::string& text) {
        std::ofstream(map, std::ios::trunc) << text;
        // Saved later than before, whatever the file system's clock grain.
        namespace fs = std::filesystem;
        fs::last_write_time(map, fs::last_write_time(map) + std::chrono::seconds(++saves * 10));
    };
    save(fixture("blocks.tmx"));

    eng::Engine engine{eng::EngineConfig{.headless = true, .userDataDir = dir.str()}};
    eng::Templates::clearCache();
    GameManager::Instance().ResetForTests();
    registerGame(engine);
    MapLoader::mapFileOverride = map;
    MapLoader::onLoadFailed = [](const std::string&) {};  // as the command line does when watching
    auto& watcher = engine.service<MapWatcher>();
    watcher.setEnabled(true);
    testsupport::startGameScene(engine);
    testsupport::LogCapture logs;

    auto runFor = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.frame();
    };
    auto loader = [&] { return engine.scene().findComponent<MapLoader>(); };
    runFor(1);
    ASSERT_NE(loader(), nullptr);
    const size_t blocks = loader()->created().size();
    EXPECT_GT(blocks, 0u);
    EXPECT_EQ(watcher.rebuilds(), 0);  // nothing saved yet

    save(fixture("enemies.tmx"));
    runFor(1);
    EXPECT_EQ(watcher.rebuilds(), 1);
    ASSERT_NE(loader(), nullptr);
    EXPECT_NE(loader()->created().size(), blocks);
    EXPECT_TRUE(logs.contains("was saved: building the level again"));

    // Saved half-way: the level is not built, the run goes on in the game scene.
    save("<map version=\"1.10\" width=\"20\"");
    runFor(1);
    EXPECT_EQ(watcher.rebuilds(), 2);
    EXPECT_EQ(engine.scene().name(), kGameScene);
    ASSERT_NE(loader(), nullptr);
    EXPECT_FALSE(loader()->loadError().empty());
    EXPECT_TRUE(loader()->created().empty());

    save(fixture("blocks.tmx"));
    runFor(1);
    EXPECT_EQ(watcher.rebuilds(), 3);
    ASSERT_NE(loader(), nullptr);
    EXPECT_TRUE(loader()->loadError().empty());
    EXPECT_EQ(loader()->created().size(), blocks);

    MapLoader::mapFileOverride.clear();
    MapLoader::onLoadFailed = nullptr;
}

TEST(MapWatcher, TheCommandLineWatchesOnlyALevel) {
    std::string out;
    EXPECT_EQ(testsupport::runGame("--headless --watch", &out), 2);
    EXPECT_NE(out.find("--watch follows a level's map"), std::string::npos) << out;
    // With a level it runs as usual.
    testsupport::TempDir dir("leaplands-watch-cli");
    EXPECT_EQ(testsupport::runGame("--headless --level 1 --watch --frames 60 --user-data " + dir.str(), &out), 0) << out;
}
