/*
 * Pays a fixed coin reward through a video callback that may come after the popup is gone. The
 * callback goes through the shared cell self_, which onDestroy and the destructor both clear;
 * clearing it twice does no harm.
 */
#include "game/ui/PopupGetCoinVideo.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/UiText.h"
#include "game/ads/API.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"

namespace game {

void PopupGetCoinVideo::describe(eng::Fields<PopupGetCoinVideo>& f) {
    f.field("CoinReward", &PopupGetCoinVideo::CoinReward)
        .field("TxtCoin", &PopupGetCoinVideo::TxtCoin)
        .action("BtnYesOnClick", &PopupGetCoinVideo::BtnYesOnClick)
        .action("BtnNoOnClick", &PopupGetCoinVideo::BtnNoOnClick);
}

PopupGetCoinVideo::~PopupGetCoinVideo() { *self_ = nullptr; }

void PopupGetCoinVideo::onDestroy() { *self_ = nullptr; }

void PopupGetCoinVideo::onEnable() {
    if (TxtCoin) TxtCoin->setText("+" + std::to_string(CoinReward));
}

void PopupGetCoinVideo::BtnYesOnClick() {
    API* ads = API::Ins();
    if (!ads) {
        eng::logInfo("free coins: no ad facade; no video to watch");
        return;
    }
    // The lambda copies the shared pointer, not this, so the cell outlives the popup and can still
    // be tested; once it holds null, the result is dropped and no coins are added.
    ads->ShowRewardedVideo([self = self_](bool complete) {
        if (*self) (*self)->CallbackVideo(complete);
    });
}

void PopupGetCoinVideo::CallbackVideo(bool complete) {
    if (!complete) return;
    GameManager& gm = GameManager::Instance();
    gm.coins += CoinReward;
    eng::Prefs::setInt(StaticStrings::PrefsCoins, gm.coins);
    gameObject().setActive(false);
}

void PopupGetCoinVideo::BtnNoOnClick() { gameObject().setActive(false); }

} // namespace game
