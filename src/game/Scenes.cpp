#include "game/Scenes.h"

#include "engine/Audio.h"
#include "engine/EngineComponents.h"
#include "engine/Files.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "game/Dump.h"
#include "game/core/DebugOverlay.h"
#include "game/core/GameManager.h"
#include "game/core/Loading.h"
#include "game/level/GameBackground.h"
#include "game/level/MapLoader.h"
#include "game/player/BulletController.h"
#include "game/player/CameraFollowPlayer.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {

// Pictures each scene shows at once; an asynchronous load reads one per frame
// so its progress bar means something.
const std::vector<std::string>& preloadFor(const std::string& scene) {
    static const std::vector<std::string> menu = {"ui_title", "ui_buttons", "ui_icons", "ui_panels", "ui_pages",
                                                  "loading/loading_1"};
    static const std::vector<std::string> game = {"backgrounds/world1_far", "backgrounds/world1_near", "player1",
                                                  "player2", "player3", "blocks", "items", "enemies", "props",
                                                  "ui_controls"};
    static const std::vector<std::string> none;
    if (scene == kMenuScene) return menu;
    if (scene == kGameScene) return game;
    return none;
}

void registerComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::registerEngineComponents();
    eng::ComponentRegistry::add<StartCs>("StartCs");
    eng::ComponentRegistry::add<LoadingInStartGame>("LoadingInStartGame");
    eng::ComponentRegistry::add<LoadingCanvas>("LoadingCanvas");
    eng::ComponentRegistry::add<MapLoader>("MapLoader");
    eng::ComponentRegistry::add<GameBackground>("GameBackground");
    eng::ComponentRegistry::add<BackgroundSpriteMove>("BackgroundSpriteMove");
    eng::ComponentRegistry::add<PlayerController>("PlayerController");
    eng::ComponentRegistry::add<PlayerFeetController>("PlayerFeetController");
    eng::ComponentRegistry::add<PlayerTriggerController>("PlayerTriggerController");
    eng::ComponentRegistry::add<CameraFollowPlayer>("CameraFollowPlayer");
    eng::ComponentRegistry::add<BulletController>("BulletController");
}

// A scene is the object tree of its template.
void buildFromTemplate(eng::Scene& scene, const std::string& templateName) {
    if (!eng::Templates::instantiate(scene, templateName)) {
        eng::logError("scenes: the scene \"" + scene.name() + "\" could not be built from templates/" + templateName +
                      ".json");
        // A broken game scene must not strand the player: go back to the menu.
        if (scene.name() != kMenuScene && eng::Engine::instance().hasScene(kMenuScene))
            eng::Engine::instance().loadScene(kMenuScene);
    }
}

float preloadStep(const std::string& scene, int step) {
    const auto& list = preloadFor(scene);
    if (step < static_cast<int>(list.size()))
        eng::Engine::instance().service<eng::Graphics>().atlas(list[static_cast<size_t>(step)]);
    if (list.empty()) return 1;
    return static_cast<float>(step + 1) / static_cast<float>(list.size());
}

} // namespace

void registerGame(eng::Engine& engine) {
    registerComponents();
    // The services every scene relies on, in the order they see input events.
    engine.service<eng::Input>();
    engine.service<eng::PrefsService>();
    engine.service<eng::Graphics>();
    engine.service<eng::Audio>();
    engine.service<DebugOverlay>();
    for (const char* name : {kStartScene, kMenuScene, kGameScene}) {
        const std::string scene = name;
        const std::string tmpl = scene == kStartScene ? "scene_start" : scene == kMenuScene ? "scene_menu" : "scene_game";
        engine.registerScene(
            scene, [tmpl](eng::Scene& s) { buildFromTemplate(s, tmpl); },
            [scene](int step) { return preloadStep(scene, step); });
    }
}

int runGame(const AppOptions& options) {
    eng::Engine engine(options.config);
    registerGame(engine);
    if (options.colliders) engine.service<DebugOverlay>().setVisible(true);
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
    if (!options.screenshot.empty()) {
        auto& g = engine.service<eng::Graphics>();
        if (!g.headless()) engine.frame();  // a window's shot is taken from the next frame
        if (!g.screenshot(options.screenshot)) status = status ? status : 1;
    }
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
