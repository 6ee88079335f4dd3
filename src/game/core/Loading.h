#pragma once
// Getting from the start scene to the menu, and the loading screens shown
// while a scene loads.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineComponents.h"
#include "engine/Templates.h"

namespace eng {
struct Sprite;
class UiImage;
class UiText;
class SceneLoad;
} // namespace eng

namespace game {

// Waits one second, then loads the menu.
class StartCs : public eng::Component {
public:
    const char* typeName() const override { return "StartCs"; }
    void onStart() override;
    void Load();
};

// Loads a scene in the background and shows its progress on a bar.
class LoadingInStartGame : public eng::Component {
public:
    const char* typeName() const override { return "LoadingInStartGame"; }
    eng::UiImage* imgLoading = nullptr;  // may be absent
    std::string nameSceneLoad = "MenuScene";

    void onStart() override;
    eng::Routine LoadScene();
    // The load in progress (for checks); empty before the routine starts it.
    const std::shared_ptr<eng::SceneLoad>& load() const { return load_; }

    static void describe(eng::Fields<LoadingInStartGame>& f);

private:
    std::shared_ptr<eng::SceneLoad> load_;
};

// Dresses a loading screen with the picture of the world being loaded.
class LoadingCanvas : public eng::Component {
public:
    const char* typeName() const override { return "LoadingCanvas"; }
    eng::GameObject* background = nullptr;  // has a UiImage
    eng::GameObject* text = nullptr;        // has a UiText
    std::vector<const eng::Sprite*> backgrounds;  // one per world of twenty levels

    // Dressed each time the screen is shown: a level is chosen just before its
    // loading screen appears, and the screen is drawn before the next frame starts.
    void onEnable() override;
    // The picture for a level: entry (level - 1) / 20, kept inside the list.
    const eng::Sprite* pictureFor(int level) const;

    static void describe(eng::Fields<LoadingCanvas>& f);
};

} // namespace game
