/*
 * Carries the game from one scene to the next and dresses the loading screen. One component
 * switches to the menu after a one-second delay; another loads a named scene in the background
 * from a routine, feeding its progress to a fill image. The canvas picks its picture from the
 * current level each time it is enabled.
 */
#include "game/core/Loading.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"

namespace game {

void StartCs::onStart() {
    invoke("Load", 1.f, [this] { Load(); });
}

void StartCs::Load() { eng::Engine::instance().loadScene("MenuScene"); }

void LoadingInStartGame::describe(eng::Fields<LoadingInStartGame>& f) {
    f.field("imgLoading", &LoadingInStartGame::imgLoading).field("nameSceneLoad", &LoadingInStartGame::nameSceneLoad);
}

void LoadingInStartGame::onStart() { startRoutine(LoadScene()); }

eng::Routine LoadingInStartGame::LoadScene() {
    co_await eng::NextFrame{};
    load_ = eng::Engine::instance().loadSceneAsync(nameSceneLoad);
    load_->allowActivation = false;
    while (!load_->isDone()) {
        if (imgLoading) imgLoading->setFillAmount(load_->progress());
        // Activation was switched off above, so the scene is held back until progress reaches 0.9;
        // the loop then keeps updating the image until the load is done.
        if (load_->progress() >= 0.9f) load_->allowActivation = true;
        co_await eng::NextFrame{};
    }
}

void LoadingCanvas::describe(eng::Fields<LoadingCanvas>& f) {
    f.field("background", &LoadingCanvas::background)
        .field("text", &LoadingCanvas::text)
        .field("backgrounds", &LoadingCanvas::backgrounds);
}

const eng::Sprite* LoadingCanvas::pictureFor(int level) const {
    // On null, onEnable leaves the image's present sprite alone.
    if (backgrounds.empty()) return nullptr;
    // Levels beyond the last world keep the last picture instead of reading past the list.
    const int index = std::clamp((level - 1) / 20, 0, static_cast<int>(backgrounds.size()) - 1);
    // Twenty levels share a picture: level 20 gives index 0 and level 21 gives 1.
    return backgrounds[static_cast<size_t>(index)];
}

void LoadingCanvas::onEnable() {
    if (background)
        if (auto* img = background->getComponent<eng::UiImage>())
            if (const eng::Sprite* s = pictureFor(GameManager::Instance().CurrentLevel)) img->setSprite(s);
    if (text)
        if (auto* t = text->getComponent<eng::UiText>()) t->setText(std::string(StaticStrings::loadingText));
}

} // namespace game
