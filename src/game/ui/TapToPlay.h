#pragma once
// The title screen's way into the game: a gently pulsing "Tap to play" under
// the logo, and a tap, a click, a key or a pad button starts the first level.
// It stands in for the world and level select until that screen is built.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class UiText;
}

namespace game {

class TapToPlay : public eng::Component {
public:
    const char* typeName() const override { return "TapToPlay"; }
    static void describe(eng::Fields<TapToPlay>& f);

    eng::UiText* prompt = nullptr;  // pulses while waiting
    int level = 1;                  // what a tap starts
    float pulseSeconds = 1.4f;      // one fade out and back in
    // A press in the first moments is one carried over from what came before
    // (a finger still on the glass, a key still held), not a choice.
    float ignoreFirstSeconds = 0.3f;

    void onCreate() override { setRunsWhilePaused(true); }  // the menu may open on a frozen clock
    void update() override;
    // Starts the level (once): the answer to a tap.
    void Play();

    bool leaving = false;  // the level is on its way

private:
    bool pressed() const;
    double shownFor_ = 0;
};

} // namespace game
