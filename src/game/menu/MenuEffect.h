#pragma once
// A twinkle on a menu picture: hidden at first, it starts its "Menu_Effect"
// animation after a random moment and at a random pace, so many of them on
// one screen sparkle out of step.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace game {

class MenuEffect : public eng::Component {
public:
    const char* typeName() const override { return "MenuEffect"; }
    static void describe(eng::Fields<MenuEffect>& f);

    void onCreate() override;
    void onDestroy() override;
    void start();

private:
    int listener_ = 0;
};

} // namespace game
