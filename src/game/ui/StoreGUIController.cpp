/*
 * Sells power-ups for coins and pays coins for a watched video. A purchase goes from its button
 * through playerInPlay, which refuses without a level in play, to buy, which checks the purse,
 * applies the effect and takes the price. Purchases and video rewards both end in
 * updateCoinsTexts, which saves the purse and refreshes the texts. The purse itself lives in
 * GameManager, so the store keeps no balance of its own.
 */
#include "game/ui/StoreGUIController.h"

#include <cctype>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/UiButton.h"
#include "engine/UiCanvas.h"
#include "engine/UiText.h"
#include "game/ads/API.h"
#include "game/blocks/Block_Bonus_Hidden.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/player/PlayerController.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/ToastController.h"

namespace game {

namespace {
eng::UiText* textOf(eng::GameObject* o) { return o ? o->getComponent<eng::UiText>() : nullptr; }

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the detour through unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

void StoreGUIController::describe(eng::Fields<StoreGUIController>& f) {
    f.field("background", &StoreGUIController::background)
        .field("toastTemplate", &StoreGUIController::toastTemplate)
        .field("toastParent", &StoreGUIController::toastParent)
        .field("Coins", &StoreGUIController::Coins)
        .field("Strawberry", &StoreGUIController::Strawberry)
        .field("Lollipop", &StoreGUIController::Lollipop)
        .field("Shield", &StoreGUIController::Shield)
        .field("ShowHiddenBlocks", &StoreGUIController::ShowHiddenBlocks)
        .field("WatchVideoCoins", &StoreGUIController::WatchVideoCoins)
        .property<std::string>("lastToast", &StoreGUIController::lastToast, [](StoreGUIController&, const std::string&) {})
        .action("BuyStrawberry", &StoreGUIController::BuyStrawberry)
        .action("BuyLollipop", &StoreGUIController::BuyLollipop)
        .action("BuyShield", &StoreGUIController::BuyShield)
        .action("BuyHiddenBlocks", &StoreGUIController::BuyHiddenBlocks)
        .action("ShowVideoAd", &StoreGUIController::ShowVideoAd);
}

std::string StoreGUIController::priceLine(int coins) {
    return std::to_string(coins) + " " + lower(StaticStrings::StoreCoinsText);
}

std::string StoreGUIController::storeCoinsLine(int coins) {
    return std::string(StaticStrings::coinsText) + " " + std::to_string(coins);
}

std::string StoreGUIController::videoTitle() {
    return std::to_string(StaticStrings::StorePriceCoinsRewardForWatchVideo) + " " + std::string(StaticStrings::StoreCoinsText);
}

// Clears the cell that a pending video callback shares with this store. The callback keeps the
// cell alive through its own shared_ptr, so it can still look there after the store is gone.
StoreGUIController::~StoreGUIController() { *self_ = nullptr; }

// The player of a level in play, or null where there is none: in the menu, and
// once the player is dead or has finished (what is bought would be lost with the
// attempt). Asked for an item, it says so in the log.
PlayerController* StoreGUIController::playerInPlay(std::string_view item) {
    PlayerController* pc = GameManager::Instance().playerController;
    if (pc && !pc->GetDead() && !pc->isLevelFinished()) return pc;
    // An empty name makes this a silent query, which is how onEnable asks; the buy methods pass
    // their item's title and get the log line.
    if (!item.empty()) eng::logInfo("store: no level in play; \"" + std::string(item) + "\" is not sold here");
    return nullptr;
}

void StoreGUIController::onCreate() {
    // Publishes this store's coin line through GameManager; onDestroy takes it back.
    GameManager::Instance().storeCoinsObject = Coins;
    fillItem(Strawberry, StaticStrings::StorePriceStrawberryText, priceLine(StaticStrings::StorePriceStrawberry));
    fillItem(Lollipop, StaticStrings::StorePriceLollipopText, priceLine(StaticStrings::StorePriceLollipop));
    fillItem(Shield, StaticStrings::StorePriceShieldText, priceLine(StaticStrings::StorePriceShield));
    fillItem(ShowHiddenBlocks, StaticStrings::StorePriceShowHiddenText, priceLine(StaticStrings::StorePriceShowHidden));
    fillItem(WatchVideoCoins, videoTitle(), std::string(StaticStrings::StorePriceWatchVideo));
}

void StoreGUIController::onEnable() {
    GameManager& gm = GameManager::Instance();
    if (eng::UiText* t = textOf(Coins)) t->setText(storeCoinsLine(gm.coins));
    // The four items act on a level in play; where there is none (the menu, the
    // end of a life, a finished level) their cards are dimmed and take no coins.
    // The video's coins are good anywhere.
    const bool level = playerInPlay("") != nullptr;
    // Recomputed on each enabling, because the player may have died or finished since the store
    // was last open. Unset cards and cards without a button are passed over.
    for (eng::GameObject* item : {Strawberry, Lollipop, Shield, ShowHiddenBlocks})
        if (auto* b = item ? item->getComponent<eng::UiButton>() : nullptr) b->setInteractable(level);
}

void StoreGUIController::onDestroy() {
    *self_ = nullptr;
    GameManager& gm = GameManager::Instance();
    // Withdraws the line only while it is still this store's; another store may have registered
    // its own since, and that one must stay.
    if (Coins && gm.storeCoinsObject == Coins) gm.storeCoinsObject = nullptr;
}

void StoreGUIController::fillItem(eng::GameObject* item, std::string_view title, const std::string& price) {
    if (!item) return;
    eng::UiText* t = textOf(item->findChild("Title"));
    eng::UiText* p = textOf(item->findChild("Price"));
    // A missing text is only logged: the other one is still filled, and shrinkToWidth accepts
    // null.
    if (!t || !p) eng::logWarning("store: item panel \"" + item->name() + "\" lacks a \"Title\" or \"Price\" text");
    if (t) t->setText(std::string(title));
    if (p) p->setText(price);
    shrinkToWidth(t);
    shrinkToWidth(p);
}

// Titles are not wrapped: a long one gets a smaller font until it fits its line.
void StoreGUIController::shrinkToWidth(eng::UiText* t) {
    auto* rt = t ? t->rectTransform() : nullptr;
    if (!rt) return;
    // The font drops one unit at a time and the text is measured again after each step. From size
    // 20 that is at most 8 steps, as the loop stops at 12 even if the text is still too wide.
    const float width = rt->sizeDelta().x;
    while (t->fontSize() > kSmallestFont && t->preferredSize().x > width) t->setFontSize(t->fontSize() - 1);
}

void StoreGUIController::toast(std::string_view message) {
    lastToast_ = std::string(message);
    ToastController::Show(scene(), toastTemplate, toastParent ? *toastParent : gameObject(), message);
}

// Shared by the four items; each caller passes its effect as a lambda that runs before this
// returns, so the player pointer it captured is not kept. A purse equal to the price is enough:
// 200 coins buy a 200-coin item and leave 0, while 199 get the refusal toast and nothing changes.
// The balance therefore cannot go negative here.
template <class Effect>
void StoreGUIController::buy(int cost, Effect effect) {
    GameManager& gm = GameManager::Instance();
    if (gm.coins < cost) {
        toast(StaticStrings::purchaseFailedText);
        return;
    }
    effect();
    toast(StaticStrings::purchaseCompleteText);
    // The price must come off before updateCoinsTexts, which saves and displays whatever the purse
    // holds at that moment.
    gm.coins -= cost;
    updateCoinsTexts();
}

void StoreGUIController::BuyStrawberry() {
    PlayerController* pc = playerInPlay(StaticStrings::StorePriceStrawberryText);
    if (pc) buy(StaticStrings::StorePriceStrawberry, [pc] { pc->IncreaseLifeTo(2); });
}

void StoreGUIController::BuyLollipop() {
    PlayerController* pc = playerInPlay(StaticStrings::StorePriceLollipopText);
    if (pc) buy(StaticStrings::StorePriceLollipop, [pc] { pc->IncreaseLifeTo(GameMenusController::ShootingPowerLevel); });
}

void StoreGUIController::BuyShield() {
    PlayerController* pc = playerInPlay(StaticStrings::StorePriceShieldText);
    if (pc) buy(StaticStrings::StorePriceShield, [pc] { pc->StartProtectedByStar(0); });
}

void StoreGUIController::BuyHiddenBlocks() {
    // The returned player serves only as the check that a level is in play; the effect works on
    // the store's scene instead.
    if (playerInPlay(StaticStrings::StorePriceShowHiddenText))
        buy(StaticStrings::StorePriceShowHidden, [this] { showHiddenBlocks(scene()); });
}

void StoreGUIController::ShowVideoAd() {
    API* ads = API::Ins();
    if (!ads) {
        eng::logInfo("store: no ad facade; no video for coins");
        return;
    }
    ads->ShowRewardedVideo([self = self_](bool complete) {
        // The facade drops what a scene waited for when it ends; the guard keeps a
        // store that went away out of reach all the same.
        if (*self) (*self)->CallbackVideo(complete);
    });
}

void StoreGUIController::CallbackVideo(bool complete) {
    // A video broken off pays nothing and leaves the purse and the texts as they were. A completed
    // one with a reward of 15 takes a purse of 200 to 215.
    if (!complete) return;
    GameManager& gm = GameManager::Instance();
    const int reward = StaticStrings::StorePriceCoinsRewardForWatchVideo;
    gm.coins += reward;
    eng::Prefs::setInt(StaticStrings::PrefsCoins, gm.coins);
    updateCoinsTexts();
    eng::logInfo("Video completed. User rewarded " + std::to_string(reward) + " credits.");
}

void StoreGUIController::updateCoinsTexts() {
    GameManager& gm = GameManager::Instance();
    // Saved first: whatever happens to the texts, the purchase stands.
    eng::Prefs::setInt(StaticStrings::PrefsCoins, gm.coins);
    if (eng::UiText* t = textOf(Coins)) t->setText(storeCoinsLine(gm.coins));
    // The HUD counter belongs to the level, so a store opened elsewhere may find none; that is
    // logged and the remaining updates go on.
    if (eng::UiText* hud = textOf(gm.gameCoinsObject)) {
        hud->setText(GameMenusController::coinsLine(gm.coins));
    } else {
        eng::logInfo("store: no HUD coin counter in this scene to refresh");
    }
    // This can be the same object as Coins, in which case the same text is simply set again.
    if (eng::UiText* t = textOf(gm.storeCoinsObject)) t->setText(storeCoinsLine(gm.coins));
    // The shot hint follows the purse and the player's power.
    if (gm.gameMenusController) gm.gameMenusController->RefreshCoinShootHint();
}

} // namespace game
