#pragma once
// Free coins for a video, offered by the menu's free-coins button: "yes" plays a
// rewarded video and a video watched to the end pays CoinReward coins (saved at
// once) and closes the popup; a video cut short pays nothing and leaves the
// popup open. "No" closes it.
#include <memory>

#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class UiText;
} // namespace eng

namespace game {

class PopupGetCoinVideo : public eng::Component {
public:
    ~PopupGetCoinVideo() override;
    const char* typeName() const override { return "PopupGetCoinVideo"; }
    static void describe(eng::Fields<PopupGetCoinVideo>& f);

    int CoinReward = 50;              // coins a watched video pays (set per scene object)
    eng::UiText* TxtCoin = nullptr;   // shows "+" and the reward while the popup is open

    void BtnYesOnClick();
    void CallbackVideo(bool complete);
    void BtnNoOnClick();

    void onEnable() override;
    void onDestroy() override;

private:
    // Cleared when the popup goes, so a video that ends later reaches nothing.
    std::shared_ptr<PopupGetCoinVideo*> self_ = std::make_shared<PopupGetCoinVideo*>(this);
};

} // namespace game
