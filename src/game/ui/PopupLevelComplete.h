#pragma once
// What the level-complete screen holds besides its buttons: the level's coins
// are saved as it opens, the coin total is shown, and a video for coins is
// offered.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
class UiText;
} // namespace eng

namespace game {

class GameMenusController;

class PopupLevelComplete : public eng::Component {
public:
    const char* typeName() const override { return "PopupLevelComplete"; }
    static void describe(eng::Fields<PopupLevelComplete>& f);

    eng::GameObject* VideoButton = nullptr;  // watch a video for coins
    GameMenusController* Menu = nullptr;
    eng::UiText* TxtCoin = nullptr;          // the coins the video pays

    void onEnable() override;
};

} // namespace game
