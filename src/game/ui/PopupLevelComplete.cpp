#include "game/ui/PopupLevelComplete.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/UiText.h"
#include "game/ads/API.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/ui/GameMenusController.h"

namespace game {

void PopupLevelComplete::describe(eng::Fields<PopupLevelComplete>& f) {
    f.field("VideoButton", &PopupLevelComplete::VideoButton)
        .field("Menu", &PopupLevelComplete::Menu)
        .field("TxtCoin", &PopupLevelComplete::TxtCoin);
}

void PopupLevelComplete::onEnable() {
    GameManager& gm = GameManager::Instance();
    eng::Prefs::setInt(StaticStrings::PrefsCoins, gm.coins);
    if (Menu && Menu->TxtCoinComplete)
        Menu->TxtCoinComplete->setText("Coin: " + std::to_string(eng::Prefs::getInt(StaticStrings::PrefsCoins)));
    // Offered whenever there is an ad facade (without a video a press does
    // nothing), but never where the video pays nothing: the last level's
    // button would promise the scene's coins and give none.
    const int coins = GameMenusController::levelBandCoins(gm.CurrentLevel);
    if (VideoButton) VideoButton->setActive(API::Ins() != nullptr && coins > 0);
    if (TxtCoin && coins > 0) TxtCoin->setText(std::to_string(coins));
}

} // namespace game
