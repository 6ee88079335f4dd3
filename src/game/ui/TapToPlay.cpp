/*
 * Waits on the title screen, pulsing the prompt, until a fresh press starts the game scene. Each
 * update adds unscaled time to one clock that drives both the pulse and the initial deaf period,
 * and then polls the input. Play latches leaving, which ends the pulsing and ignores later
 * presses.
 */
#include "game/ui/TapToPlay.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/UiText.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"

namespace game {

void TapToPlay::describe(eng::Fields<TapToPlay>& f) {
    f.field("prompt", &TapToPlay::prompt)
        .field("level", &TapToPlay::level)
        .field("pulseSeconds", &TapToPlay::pulseSeconds)
        .field("ignoreFirstSeconds", &TapToPlay::ignoreFirstSeconds);
}

bool TapToPlay::pressed() const {
    const eng::Input& in = eng::Engine::instance().service<eng::Input>();
    if (in.anyKeyDown() || in.getMouseButtonDown(SDL_BUTTON_LEFT)) return true;
    for (const eng::Touch& t : in.touches())
        if (t.phase == eng::TouchPhase::Began) return true;
    for (SDL_GameControllerButton b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START})
        if (in.getButtonDown(b)) return true;
    return false;
}

void TapToPlay::update() {
    if (leaving) return;
    shownFor_ += eng::Time::unscaledDeltaTime();
    if (prompt && pulseSeconds > 0) {
        const double phase = std::fmod(shownFor_, static_cast<double>(pulseSeconds)) / pulseSeconds;
        // Alpha swings between 1 and 0.6: with a pulse of 1.4 seconds it is 1 at 0, 0.6 at 0.7 and
        // 1 again at 1.4.
        prompt->setAlpha(static_cast<float>(0.8 + 0.2 * std::cos(2 * std::numbers::pi * phase)));
    }
    if (shownFor_ >= ignoreFirstSeconds && pressed()) Play();
}

void TapToPlay::Play() {
    if (leaving) return;
    leaving = true;
    if (prompt) prompt->setAlpha(1);
    // Set before the scene is requested; a level of 0 or less becomes 1.
    GameManager::Instance().CurrentLevel = level > 0 ? level : 1;
    eng::Engine::instance().loadScene(kGameScene);
}

} // namespace game
