#include "game/Scenes.h"

#include "engine/Log.h"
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
    const std::string first = options.scene.empty() ? kStartScene : options.scene;
    if (!engine.hasScene(first)) {
        eng::logError("leaplands: no scene named \"" + first + "\"");
        return 2;
    }
    engine.loadSceneNow(first);
    engine.run(options.frames);
    return 0;
}

} // namespace game
