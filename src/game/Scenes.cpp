#include "game/Scenes.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "game/Dump.h"
#include "game/level/MapLoader.h"
#include "game/core/GameManager.h"

namespace game {

void registerGame(eng::Engine& engine) {
    engine.registerScene(kStartScene, [](eng::Scene&) {});
    engine.registerScene(kMenuScene, [](eng::Scene&) {});
    engine.registerScene(kGameScene, [](eng::Scene&) {});
}

int runGame(const AppOptions& options) {
    eng::Engine engine(options.config);
    registerGame(engine);
    std::string first = options.scene.empty() ? kStartScene : options.scene;
    bool levelFailed = false;
    if (options.level > 0) {
        GameManager::Instance().CurrentLevel = options.level;
        if (options.scene.empty()) first = kGameScene;
        // From the command line a map that cannot be built ends the run.
        MapLoader::onLoadFailed = [&](const std::string&) {
            levelFailed = true;
            engine.quit();
        };
    }
    if (!engine.hasScene(first)) {
        eng::logError("leaplands: no scene named \"" + first + "\"");
        return 2;
    }
    engine.loadSceneNow(first);
    engine.run(options.frames);
    MapLoader::onLoadFailed = nullptr;
    int status = levelFailed ? 2 : 0;
    if (!options.dump.empty()) {
        std::string error;
        if (!eng::Files::writeAtomic(options.dump, dumpState(engine).dump(1) + "\n", &error)) {
            eng::logError("leaplands: cannot write " + options.dump + ": " + error);
            status = status ? status : 1;
        }
    }
    return status;
}

} // namespace game
