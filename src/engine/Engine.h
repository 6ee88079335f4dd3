#pragma once
// The engine object: owns the current scene, the scene registry and the
// engine-wide services (graphics, audio, input, saved preferences...), and
// advances the game one frame at a time. One Engine exists at a time.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Scene.h"

union SDL_Event;

namespace eng {

struct EngineConfig {
    bool headless = false;      // no window, no audio device, virtual clock
    int width = 1280;           // window or headless frame size in pixels
    int height = 720;
    std::string title = "Leaplands";
    std::string icon = "icon.png";  // the window's icon, an asset path; empty for none
    uint64_t seed = 1;
    std::string assetDir;       // empty: the build's asset folder
    std::string userDataDir;    // empty: the platform's user-data folder
    double virtualFrameSeconds = 1.0 / 60.0;  // headless frame length
    bool fullscreen = false;
};

// An engine-wide service. Created on first use through Engine::service<T>()
// and kept until the engine ends.
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual int order() const { return 0; }
    // Every input event of the frame, before any scene code runs.
    virtual void handleEvent(const SDL_Event&) {}
    // At the start of a frame, before the events.
    virtual void beginFrame() {}
    // After the scene's late update: draw, mix, present.
    virtual void endFrame(Scene&) {}
    // The current scene is about to be replaced.
    virtual void sceneEnding(Scene&) {}
};

// Asynchronous scene load: progress runs 0..0.9 while the new scene is
// prepared and stays at 0.9 until activation is allowed.
class SceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class Engine;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    int steps_ = 0;        // preparation frames taken
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    // Work done during an asynchronous load, one call per frame; returns the
    // fraction done (1 when ready). The default prepares in one frame.
    using ScenePreparer = std::function<float(int step)>;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& instance();
    static bool exists();
    // The asset folder an engine made with `configured` (EngineConfig::assetDir) reads:
    // that folder, else $LEAPLANDS_ASSETS, else assets/ beside the program, else the build's.
    static std::string findAssetDir(const std::string& configured);

    const EngineConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }
    const std::string& assetDir() const { return assetDir_; }

    // --- scenes --------------------------------------------------------------
    void registerScene(const std::string& name, SceneBuilder build, ScenePreparer prepare = nullptr);
    bool hasScene(const std::string& name) const;
    // Replaces the current scene at the end of this frame (or now, before the first frame).
    void loadScene(const std::string& name);
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    Scene& scene() { return *current_; }
    // Builds and switches at once; for tests and the command line. Inside a frame
    // (or a scene builder) it waits for the end of the frame like loadScene.
    void loadSceneNow(const std::string& name);

    // --- frames ----------------------------------------------------------------
    // Advances one frame; false once quit was asked for.
    bool frame();
    // Runs frames until quit (or until maxFrames when > 0).
    void run(int64_t maxFrames = 0);
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Frames per second the game asks for (windowed mode paces to it).
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }
    // Keeps the screen awake (true) or lets it sleep.
    void setScreenSleepDisabled(bool disabled);
    bool screenSleepDisabled() const { return screenSleepDisabled_; }
    // Opens an address in the browser or store; headless runs only log it.
    void openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedUrls_; }

    // --- services --------------------------------------------------------------
    template <class T>
    T& service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>();
        T& ref = *s;
        addService(std::type_index(typeid(T)), std::move(s));
        return ref;
    }
    template <class T>
    T* findService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Lets a service (or test) see every input event.
    void dispatchEvent(const SDL_Event& e);

private:
    void addService(std::type_index type, std::unique_ptr<EngineService> s);
    void switchScene(const std::string& name);
    void advanceClock();
    void pumpEvents();

    EngineConfig config_;
    std::string assetDir_;
    struct SceneEntry {
        SceneBuilder build;
        ScenePreparer prepare;
    };
    std::unordered_map<std::string, SceneEntry> sceneRegistry_;
    std::unique_ptr<Scene> scene_;
    Scene* current_ = nullptr;  // stays on the old scene while it is torn down
    std::string pendingScene_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> orderedServices_;
    bool quit_ = false;
    int targetFrameRate_ = 60;
    bool screenSleepDisabled_ = false;
    std::vector<std::string> openedUrls_;
    uint64_t lastCounter_ = 0;
    bool sdlStarted_ = false;
    bool inFrame_ = false;     // frame() is running: scenes may only change at its end
    bool switching_ = false;   // a scene is being torn down or built
    int64_t framesRun_ = 0;
};

} // namespace eng
