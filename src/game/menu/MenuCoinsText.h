#pragma once
// The menu's coin purse: a text showing the coins the player holds.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class UiText;
}

namespace game {

class MenuCoinsText : public eng::Component {
public:
    const char* typeName() const override { return "MenuCoinsText"; }
    static void describe(eng::Fields<MenuCoinsText>& f);

    eng::UiText* text = nullptr;  // unset: the UiText on this object

    void onStart() override;
    void lateUpdate() override;

private:
    void show(int coins);
    int shown_ = -1;
};

} // namespace game
