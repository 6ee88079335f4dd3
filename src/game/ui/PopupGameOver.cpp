/*
 * Offers a coin video, a rating request and the store from one screen. The amount comes from
 * GameMenusController::levelBandCoins for the current level, both when onEnable labels the button
 * and when CallBackVideo pays, so the two agree as long as CurrentLevel does not change in
 * between.
 */
#include "game/ui/PopupGameOver.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/UiText.h"
#include "game/ads/API.h"
#include "game/audio/GameMusicManager.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/ToastController.h"

namespace game {

void PopupGameOver::describe(eng::Fields<PopupGameOver>& f) {
    f.field("VideoButton", &PopupGameOver::VideoButton)
        .field("StoreGui", &PopupGameOver::StoreGui)
        .field("TxtCoin", &PopupGameOver::TxtCoin)
        .field("toastTemplate", &PopupGameOver::toastTemplate)
        .field("toastParent", &PopupGameOver::toastParent)
        .action("BtnVideoOnClick", &PopupGameOver::BtnVideoOnClick)
        .action("BtnRateOnClick", &PopupGameOver::BtnRateOnClick)
        .action("BtnShopOnClick", &PopupGameOver::BtnShopOnClick);
}

void PopupGameOver::onEnable() {
    // No button where the video pays nothing (the last level).
    API* ads = API::Ins();
    const int coins = GameMenusController::levelBandCoins(GameManager::Instance().CurrentLevel);
    // All three conditions are read once per enable, so a video that becomes ready later shows the
    // button only at the next opening.
    if (VideoButton) VideoButton->setActive(ads && ads->IsRewardVideoAvailable() && coins > 0);
    // With nothing to pay, the label keeps its old text, which does not show because the button is
    // hidden.
    if (TxtCoin && coins > 0) TxtCoin->setText(std::to_string(coins));
}

void PopupGameOver::BtnVideoOnClick() {
    if (API* ads = API::Ins()) ads->ShowRewardedVideo([this](bool complete) { CallBackVideo(complete); });
}

void PopupGameOver::CallBackVideo(bool complete) {
    if (!complete) return;
    GameManager& gm = GameManager::Instance();
    const int paid = GameMenusController::levelBandCoins(gm.CurrentLevel);
    gm.coins += paid;
    // Saved at once, so the coins do not depend on a later screen storing them.
    eng::Prefs::setInt(StaticStrings::PrefsCoins, gm.coins);
    // The screen shows no purse: the player is told what the video paid.
    if (paid > 0)
        ToastController::Show(scene(), toastTemplate, toastParent ? *toastParent : gameObject(),
                              "+" + std::to_string(paid) + " coins");
}

void PopupGameOver::BtnRateOnClick() {
    if (API* ads = API::Ins()) ads->RateApp();
}

void PopupGameOver::BtnShopOnClick() {
    // Checked before the music is muted; otherwise a missing store panel would leave the game
    // silent with nothing opened.
    if (!StoreGui) return;
    if (GameMusicManager* music = GameManager::Instance().MusicManager) music->MuteMusic(true);
    StoreGui->setActive(true);
}

} // namespace game
