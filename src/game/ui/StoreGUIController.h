#pragma once
// The coin store: four power-ups bought with coins and free coins for a
// rewarded video. The items act at once on the running level: the player grows,
// gains the shot or is protected, or the level's hidden bonus blocks show.
// Every purchase and every refusal is confirmed by a toast.
//
// The purse is GameManager::coins; every change is saved under "COINS" at once
// and shown on the store's own coin line ("Coins: 215") and on the HUD's coin
// counter ("Coins:\n215"), which it reaches through GameManager::gameCoinsObject.
//
// The four items need a running level: where none runs (the menu's store) their
// cards are dimmed and nothing is sold; the video's coins are paid anywhere.
//
// Each item panel (a card the player presses) has two text children, "Title" and
// "Price", filled when the store is first shown (a text too long for its line
// gets a smaller font). Closing the store is wired in the scene
// (GameMenusController.ResumeGame in a level).
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
class UiText;
} // namespace eng

namespace game {

class PlayerController;

class StoreGUIController : public eng::Component {
public:
    ~StoreGUIController() override;
    const char* typeName() const override { return "StoreGUIController"; }
    static void describe(eng::Fields<StoreGUIController>& f);

    // --- set per scene object -----------------------------------------------------
    eng::GameObject* background = nullptr;     // the panel's backdrop
    std::string toastTemplate = "toast";       // template of the confirmation toast
    eng::GameObject* toastParent = nullptr;    // where toasts appear; unset: the store's own object
    eng::GameObject* Coins = nullptr;          // the store's coin line (holds a UiText)
    eng::GameObject* Strawberry = nullptr;     // "Growth egg": the player grows
    eng::GameObject* Lollipop = nullptr;       // "Bullet egg": grown and able to shoot
    eng::GameObject* Shield = nullptr;         // the star protection
    eng::GameObject* ShowHiddenBlocks = nullptr;  // every hidden bonus block of the level shows
    eng::GameObject* WatchVideoCoins = nullptr;   // free coins for a watched video

    // --- operations (the item panels' buttons) ---------------------------------------
    void BuyStrawberry();
    void BuyLollipop();
    void BuyShield();
    void BuyHiddenBlocks();
    // A rewarded video; a completed one pays StorePriceCoinsRewardForWatchVideo coins.
    void ShowVideoAd();
    void CallbackVideo(bool complete);
    // Saves the purse and writes it on the store's line and the HUD's counter.
    void updateCoinsTexts();

    // The texts the panels and lines carry.
    static std::string priceLine(int coins);     // "200 coins"
    static std::string storeCoinsLine(int coins);  // "Coins: 215"
    static std::string videoTitle();             // "15 Coins"

    // The message of the last toast this store made ("" before any).
    const std::string& lastToast() const { return lastToast_; }

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    // Takes `cost` coins after `effect` when the purse holds them; a toast either way.
    template <class Effect>
    void buy(int cost, Effect effect);
    void toast(std::string_view message);
    static PlayerController* playerInPlay(std::string_view item);
    void fillItem(eng::GameObject* item, std::string_view title, const std::string& price);
    static constexpr float kSmallestFont = 12;
    static void shrinkToWidth(eng::UiText* t);
    std::string lastToast_;
    // Cleared when the store goes, so a video that ends later pays without touching it.
    std::shared_ptr<StoreGUIController*> self_ = std::make_shared<StoreGUIController*>(this);
};

} // namespace game
