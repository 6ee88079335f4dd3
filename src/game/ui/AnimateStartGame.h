#pragma once
// The get-ready intro that opens every level: "Get Ready!" and the level number
// sweep in over the frozen level, hold, sweep out, and then play begins — the
// HUD and controls come up, the level timer starts and the level's music plays.
//
// The banner moves on real time because the level under it is frozen (time
// scale 0) from `Begin` until `hide`.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
class UiText;
class RectTransform;
} // namespace eng

namespace game {

class AnimateStartGame : public eng::Component {
public:
    const char* typeName() const override { return "AnimateStartGame"; }
    static void describe(eng::Fields<AnimateStartGame>& f);

    eng::GameObject* loadingCanvas = nullptr;  // the loading overlay, hidden once the intro begins
    eng::UiText* text = nullptr;               // "Get Ready!\nLevel N"
    eng::RectTransform* banner = nullptr;      // what sweeps in and out; the intro's own rect when unset

    // Seconds of real time: the sweep in, the hold, the sweep out.
    float slideInTime = 0.45f;
    float holdTime = 1.1f;
    float slideOutTime = 0.35f;
    // How far left of its place the banner starts and right of it it leaves, in canvas units.
    float slideDistance = 1400;

    // Freezes the level under the intro and starts the sweep.
    void Begin();
    // The end of the sweep: play begins.
    void hide();

    bool started = false;  // the sweep has begun (the level is frozen under it)

    void onCreate() override;
};

} // namespace game
