#pragma once
// The dialog layer: the rate and cookie dialogs on a canvas of their own that
// lives for the whole run of the app. The first layer created becomes
// `instance` and is kept across scene loads; every later one (the menu scene
// builds one each time it opens) destroys its own object, so there is only
// ever one. Screens reach the dialogs through the live layer.
#include "engine/Component.h"

namespace eng {
class GameObject;
} // namespace eng

namespace game {

class CookiesGUIController;
class RateGUIController;

class DialogGUIController : public eng::Component {
public:
    const char* typeName() const override { return "DialogGUIController"; }

    // The single dialog layer, or null before the first one was created.
    static inline DialogGUIController* instance = nullptr;

    void onCreate() override;
    void onDestroy() override;

    // The dialogs on this layer (null when the layout has none).
    RateGUIController* rateDialog() const;
    CookiesGUIController* cookiesDialog() const;

    // The live layer's rate dialog panel, or null when there is no layer or it has none.
    static eng::GameObject* liveRateGUI();
};

} // namespace game
