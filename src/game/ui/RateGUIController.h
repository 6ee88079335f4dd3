#pragma once
// The rate-the-game dialog: "OK" opens this game's page in the store and never
// asks again, "Later" just closes it (the level-complete screen offers it again
// on every third completed level), "Never" closes it for good. "For good" is the
// saved "RATE_WAS_DONE" = 1.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
class UiText;
} // namespace eng

namespace game {

class RateGUIController : public eng::Component {
public:
    const char* typeName() const override { return "RateGUIController"; }
    static void describe(eng::Fields<RateGUIController>& f);

    eng::UiText* text = nullptr;            // the message
    eng::GameObject* okButton = nullptr;    // each button's first text element below it carries its label
    eng::GameObject* laterButton = nullptr;
    eng::GameObject* neverButton = nullptr;
    eng::GameObject* gui = nullptr;         // the dialog's panel, hidden by every button

    void OpenStore();
    void LaterShow();
    void NeverShow();

    void onCreate() override;
};

} // namespace game
