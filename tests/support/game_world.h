#pragma once
// Shared pieces of the headless gameplay test worlds: a temporary asset folder
// holding the game's own templates, pictures, fonts and sounds beside a maps
// folder with one test map, and the start of the game scene straight into play.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "game/core/GameManager.h"
#include "game/Scenes.h"
#include "game/ui/AnimateStartGame.h"

namespace testsupport {

class GameAssetDir {
public:
    // `tmx` becomes maps/levelNNN.tmx for `level`; `tag` names the folder.
    GameAssetDir(const std::string& tag, const std::string& tmx, int level = 1) {
        namespace fs = std::filesystem;
        static int counter = 0;
        root_ = fs::temp_directory_path() / (tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(root_ / "maps");
        fs::create_directories(root_ / "user");
        const fs::path assets = fs::path(LEAPLANDS_SOURCE_DIR) / "assets";
        for (const char* d : {"templates", "sprites", "fonts", "audio"}) fs::create_directory_symlink(assets / d, root_ / d);
        char name[32];
        std::snprintf(name, sizeof name, "level%03d.tmx", level);
        std::ofstream(root_ / "maps" / name) << tmx;
    }
    ~GameAssetDir() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    GameAssetDir(const GameAssetDir&) = delete;
    GameAssetDir& operator=(const GameAssetDir&) = delete;

    std::string path() const { return root_.string(); }
    std::string user() const { return (root_ / "user").string(); }

private:
    std::filesystem::path root_;
};

// Loads the game scene and, unless `playIntro`, ends the get-ready intro at once
// (play starts as it does when the intro is over).
inline void startGameScene(eng::Engine& engine, bool playIntro = false) {
    engine.loadSceneNow(game::kGameScene);
    if (!playIntro)
        if (auto* intro = engine.scene().findComponent<game::AnimateStartGame>()) intro->hide();
}

// A headless engine playing one test map in the game scene, with fresh game state
// and templates. `prefs` runs once the saved preferences exist and before the level
// is built; the get-ready intro is skipped unless `playIntro`.
class GameSession {
public:
    GameSession(const std::string& tag, const std::string& tmx, int level = 1, const std::function<void()>& prefs = {},
                bool playIntro = false)
        : assets_(tag, tmx, level),
          engine_(std::make_unique<eng::Engine>(eng::EngineConfig{
              .headless = true, .seed = 7, .assetDir = assets_.path(), .userDataDir = assets_.user()})) {
        eng::Templates::clearCache();
        game::GameManager::Instance().ResetForTests();
        game::GameManager::Instance().CurrentLevel = level;
        game::registerGame(*engine_);
        if (prefs) prefs();
        startGameScene(*engine_, playIntro);
    }
    ~GameSession() {
        engine_.reset();
        eng::Templates::clearCache();
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    eng::Engine& engine() { return *engine_; }
    const GameAssetDir& assets() const { return assets_; }

private:
    GameAssetDir assets_;
    std::unique_ptr<eng::Engine> engine_;
};

} // namespace testsupport
