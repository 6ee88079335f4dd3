#pragma once
// What the end-of-life screen holds besides its restart and menu buttons: a
// video that pays coins (shown only when a video is ready; it may be watched
// again and pays each time), the rate button and the way into the store.
#include <string>

#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
class UiText;
} // namespace eng

namespace game {

class PopupGameOver : public eng::Component {
public:
    const char* typeName() const override { return "PopupGameOver"; }
    static void describe(eng::Fields<PopupGameOver>& f);

    eng::GameObject* VideoButton = nullptr;  // watch a video for coins
    eng::GameObject* StoreGui = nullptr;     // the coin store panel
    eng::UiText* TxtCoin = nullptr;          // the coins the video pays
    std::string toastTemplate = "toast";     // what a paid video shows ("+30 coins")
    eng::GameObject* toastParent = nullptr;  // where it shows; unset: this screen's own object

    void BtnVideoOnClick();
    void CallBackVideo(bool complete);
    void BtnRateOnClick();
    void BtnShopOnClick();

    void onEnable() override;
};

} // namespace game
