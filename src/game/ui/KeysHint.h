#pragma once
// A line that tells a keyboard or gamepad player the controls (under the pause
// menu, and under the first level's get-ready banner); a touch screen shows its
// own on-screen controls, so there it says nothing. The gamepad's buttons while
// a pad is in use, else the keys.
#include <string>

#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class UiText;
}

namespace game {

class KeysHint : public eng::Component {
public:
    const char* typeName() const override { return "KeysHint"; }
    static void describe(eng::Fields<KeysHint>& f);

    std::string keys = "Arrows walk  \xC2\xB7  Down enters a pipe  \xC2\xB7  Space jumps  \xC2\xB7  Z runs and shoots  \xC2\xB7  Esc resumes";
    std::string pad = "Stick walks  \xC2\xB7  Down enters a pipe  \xC2\xB7  A jumps  \xC2\xB7  X runs and shoots  \xC2\xB7  Start resumes";
    int level = 0;  // shown on this level only (0: on every level)

    void onCreate() override;
    void onEnable() override { refresh(); }
    void update() override { refresh(); }

private:
    void refresh();
    eng::UiText* text_ = nullptr;
};

} // namespace game
