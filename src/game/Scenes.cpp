#include "game/Scenes.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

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
#include "game/InputScript.h"
#include "game/ads/API.h"
#include "game/audio/AudioComponents.h"
#include "game/bot/LevelBot.h"
#include "game/blocks/BlockComponents.h"
#include "game/core/DebugOverlay.h"
#include "game/core/GameManager.h"
#include "game/core/Loading.h"
#include "game/enemies/LandingTriggers.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyBoss2.h"
#include "game/enemies/EnemyBoss6.h"
#include "game/enemies/EnemyBossBase.h"
#include "game/enemies/EnemyObstacle.h"
#include "game/enemies/EnemyTriggerController.h"
#include "game/enemies/EnemyVerticalPatrol.h"
#include "game/enemies/EnemyKinds.h"
#include "game/level/GameBackground.h"
#include "game/core/WindowMode.h"
#include "game/level/MapLoader.h"
#include "game/level/MapWatcher.h"
#include "game/menu/LevelButton.h"
#include "game/menu/LevelSelectWorldView.h"
#include "game/menu/MenuCoinsText.h"
#include "game/menu/MenuEffect.h"
#include "game/menu/StartGame.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/AnimateStartGame.h"
#include "game/ui/BonusLevelComplete.h"
#include "game/ui/CookiesGUIController.h"
#include "game/ui/DialogGUIController.h"
#include "game/ui/GetVideoRewardStart.h"
#include "game/ui/PopupGameOver.h"
#include "game/ui/PopupLevelComplete.h"
#include "game/ui/PopupRevive.h"
#include "game/ui/MenuNavigator.h"
#include "game/ui/RateGUIController.h"
#include "game/ui/PopupGetCoinVideo.h"
#include "game/menu/PopupPlayer.h"
#include "game/ui/StoreGUIController.h"
#include "game/ui/ToastController.h"
#include "game/player/BulletController.h"
#include "game/player/CameraFollowPlayer.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchControls.h"
#include "game/ui/KeysHint.h"
#include "game/platforms/Platforms.h"

namespace game {

namespace {

// Between two scenes the game-wide state must not point into the one that
// ended: its references are cleared before the next scene binds its own.
class SceneBindings : public eng::EngineService {
public:
    void sceneEnding(eng::Scene&) override { GameManager::Instance().UnbindScene(); }
};

void registerComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    // Every object layer the game's templates and code use. A template naming another
    // one is a load error, not a new layer that collides with everything.
    eng::Layers::declare({"Player", "Enemy", "Bullet", "Items", "CameraWall"});
    eng::registerEngineComponents();
    registerAudioComponents();
    eng::ComponentRegistry::add<StartCs>("StartCs");
    eng::ComponentRegistry::add<LoadingInStartGame>("LoadingInStartGame");
    eng::ComponentRegistry::add<LoadingCanvas>("LoadingCanvas");
    eng::ComponentRegistry::add<MapLoader>("MapLoader");
    eng::ComponentRegistry::add<GameBackground>("GameBackground");
    eng::ComponentRegistry::add<BackgroundSpriteMove>("BackgroundSpriteMove");
    eng::ComponentRegistry::add<GameMenusController>("GameMenusController");
    eng::ComponentRegistry::add<AnimateStartGame>("AnimateStartGame");
    eng::ComponentRegistry::add<PopupRevive>("PopupRevive");
    eng::ComponentRegistry::add<PopupGameOver>("PopupGameOver");
    eng::ComponentRegistry::add<PopupLevelComplete>("PopupLevelComplete");
    eng::ComponentRegistry::add<BonusLevelComplete>("BonusLevelComplete");
    // The coin store, its toasts and the small dialogs.
    eng::ComponentRegistry::add<StoreGUIController>("StoreGUIController");
    eng::ComponentRegistry::add<ToastController>("ToastController");
    eng::ComponentRegistry::add<RateGUIController>("RateGUIController");
    eng::ComponentRegistry::add<CookiesGUIController>("CookiesGUIController");
    eng::ComponentRegistry::add<GetVideoRewardStart>("GetVideoRewardStart");
    eng::ComponentRegistry::add<PlayerController>("PlayerController");
    eng::ComponentRegistry::add<PlayerFeetController>("PlayerFeetController");
    eng::ComponentRegistry::add<PlayerTriggerController>("PlayerTriggerController");
    eng::ComponentRegistry::add<CameraFollowPlayer>("CameraFollowPlayer");
    eng::ComponentRegistry::add<BulletController>("BulletController");
    eng::ComponentRegistry::add<DPadTouchController>("DPadTouchController");
    eng::ComponentRegistry::add<TouchControlsFade>("TouchControlsFade");
    eng::ComponentRegistry::add<KeysHint>("KeysHint");
    eng::ComponentRegistry::add<ABButtonsController>("ABButtonsController");
    eng::ComponentRegistry::add<AB_ButtonClick>("AB_ButtonClick");
    // The common enemy behaviour and its small helpers.
    eng::ComponentRegistry::add<EnemyControllerBase>("EnemyControllerBase");
    eng::ComponentRegistry::add<EnemyTriggerController>("EnemyTriggerController");
    eng::ComponentRegistry::add<EnemyObstacle>("EnemyObstacle");
    eng::ComponentRegistry::add<EnemyFrogTrigger>("EnemyFrogTrigger");
    eng::ComponentRegistry::add<EnemyBossTrigger>("EnemyBossTrigger");
    eng::ComponentRegistry::add<EnemyVerticalPatrol>("EnemyVerticalPatrol");
    // Bosses: the fight as the level's ending, and the two that move their own way.
    eng::ComponentRegistry::add<EnemyBossBase>("EnemyBossBase");
    eng::ComponentRegistry::add<EnemyBoss2>("EnemyBoss2");
    eng::ComponentRegistry::add<EnemyBoss6>("EnemyBoss6");
    // The menu scene: main menu, level select, keyboard and pad on its buttons.
    eng::ComponentRegistry::add<StartGame>("StartGame");
    eng::ComponentRegistry::add<LevelSelectWorldView>("LevelSelectWorldView");
    eng::ComponentRegistry::add<LevelButton>("LevelButton");
    eng::ComponentRegistry::add<MenuEffect>("MenuEffect");
    eng::ComponentRegistry::add<MenuCoinsText>("MenuCoinsText");
    eng::ComponentRegistry::add<MenuNavigator>("MenuNavigator");
    // The menu's character choice and its free coins for a video.
    eng::ComponentRegistry::add<PopupPlayer>("PopupPlayer");
    eng::ComponentRegistry::add<PopupGetCoinVideo>("PopupGetCoinVideo");
    // The dialog layer that outlives every scene.
    eng::ComponentRegistry::add<DialogGUIController>("DialogGUIController");
    // Blocks and the items they release.
    registerBlockComponents();
    // Enemy kinds, hazards and projectiles.
    registerEnemyKinds();
    // Ground pieces, trampolines, falling platforms, bubbles, moving platforms.
    registerPlatformComponents();
}

// A scene is the object tree of its template.
void buildFromTemplate(eng::Scene& scene, const std::string& templateName) {
    // The game scene's music and sound player is a template of its own, so the
    // clips can be tuned without touching the scene.
    if (templateName == "scene_game" && !eng::Templates::instantiate(scene, "music_manager"))
        eng::logError("scenes: the game scene has no music manager (templates/music_manager.json)");
    if (!eng::Templates::instantiate(scene, templateName)) {
        eng::logError("scenes: the scene \"" + scene.name() + "\" could not be built from templates/" + templateName +
                      ".json");
        // A broken game scene must not strand the player: go back to the menu.
        if (scene.name() != kMenuScene && eng::Engine::instance().hasScene(kMenuScene))
            eng::Engine::instance().loadScene(kMenuScene);
    }
}

// An asynchronous load reads the scene's template first (which names every
// picture it shows), then decodes one of those pictures a frame, so the
// loading bar follows real work.
float prepareStep(const std::string& templateName, int step, int& total) {
    auto& g = eng::Engine::instance().service<eng::Graphics>();
    if (step == 0) {
        eng::Templates::get(templateName);
        total = g.pendingTextureCount();
        return total == 0 ? 1.f : 0.05f;
    }
    g.decodeNextPending();
    const int left = g.pendingTextureCount();
    if (left == 0 || total == 0) return 1;
    return std::max(0.05f, 1.f - static_cast<float>(left) / static_cast<float>(total));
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
    engine.service<SceneBindings>();
    for (const char* name : {kStartScene, kMenuScene, kGameScene}) {
        const std::string scene = name;
        const std::string tmpl = scene == kStartScene ? "scene_start" : scene == kMenuScene ? "scene_menu" : "scene_game";
        auto total = std::make_shared<int>(0);
        engine.registerScene(
            scene, [tmpl](eng::Scene& s) { buildFromTemplate(s, tmpl); },
            [tmpl, total](int step) { return prepareStep(tmpl, step, *total); });
    }
}

int runGame(const AppOptions& given) {
    AppOptions options = given;
    std::optional<InputScriptPlayer> inputs;
    long frames = options.frames;
    if (!options.inputs.empty()) {
        std::string error;
        auto script = loadInputScript(options.inputs, error);
        if (!script) {
            eng::logError("leaplands: " + error);
            return 2;
        }
        if (frames == 0 && options.config.headless) frames = static_cast<long>(std::max<int64_t>(1, script->lastFrame()));
        // A recorded run plays back with the seed it was made with.
        if (script->seed && !options.seedGiven) options.config.seed = *script->seed;
        inputs.emplace(std::move(*script));
    }
    eng::Engine engine(options.config);
    registerGame(engine);
    // The ad facade lives as long as the app: made once here, before the first scene.
    API::createForGame(engine);
    // The window as the player left it (unless the command line chose).
    engine.service<WindowModeKeeper>().start(!options.config.fullscreen);
    if (options.colliders) engine.service<DebugOverlay>().setVisible(true);
    if (options.drawEveryFrame) engine.service<eng::Graphics>().setRenderEveryFrame(true);
    std::string first = options.scene.empty() ? kStartScene : options.scene;
    bool levelFailed = false;
    MapLoader::mapFileOverride = options.map;
    if (options.level > 0 || !options.map.empty()) {
        GameManager::Instance().CurrentLevel = options.level > 0 ? options.level : 1;
        if (options.scene.empty()) first = kGameScene;
        // From the command line a map that cannot be built ends the run; when
        // watched, the run waits for the map to be saved again.
        if (options.watch) {
            engine.service<MapWatcher>().setEnabled(true);
            MapLoader::onLoadFailed = [](const std::string&) {};
        } else {
            MapLoader::onLoadFailed = [&](const std::string&) {
                levelFailed = true;
                engine.quit();
            };
        }
    }
    if (!engine.hasScene(first)) {
        eng::logError("leaplands: no scene named \"" + first + "\"");
        return 2;
    }
    InputRecorder* recorder = options.record.empty() ? nullptr : &engine.service<InputRecorder>();
    if (recorder) recorder->setSeed(options.config.seed);
    std::optional<LevelBot> bot;
    if (options.bot) bot.emplace();
    engine.loadSceneNow(first);
    if (inputs || bot) {
        // Each frame's scripted (or the bot's) events go in just before it runs.
        int64_t n = 1;
        for (; !engine.quitRequested() && (frames <= 0 || n <= frames); ++n) {
            if (inputs) inputs->feed(engine, n);
            if (bot) {
                bot->feed(engine, n);
                if (bot->done()) break;
            }
            engine.run(1);
        }
        if (bot && !levelFailed) {
            bot->endOfRun(n - 1);
            std::printf("%s\n", bot->report().c_str());
        }
    } else {
        engine.run(frames);
    }
    MapLoader::onLoadFailed = nullptr;
    MapLoader::mapFileOverride.clear();
    int status = levelFailed ? 2 : 0;
    if (bot && !levelFailed && bot->outcome() != LevelBot::Outcome::Finished) status = 1;
    if (!options.screenshot.empty()) {
        auto& g = engine.service<eng::Graphics>();
        const bool ok = g.screenshot(options.screenshot);
        if (!g.headless()) engine.frame();  // a window's shot is taken from the next frame
        if (!ok || !eng::Files::exists(options.screenshot)) status = status ? status : 1;
    }
    if (recorder) {
        std::string error;
        if (!eng::Files::writeAtomic(options.record, recorder->text(), &error)) {
            eng::logError("leaplands: cannot write " + options.record + ": " + error);
            status = status ? status : 1;
        }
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
