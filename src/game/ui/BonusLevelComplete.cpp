/*
 * Spins the marker each time the object is enabled, then lets the player take the coins.
 * WishMachine moves slot_, stores the final slot's coins in CoinSelect and only then shows the
 * buttons. Both buttons end in claim(), one directly and one through the video's callback.
 */
#include "game/ui/BonusLevelComplete.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/UiCanvas.h"
#include "game/ads/API.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/ui/GameMenusController.h"

namespace game {

void BonusLevelComplete::describe(eng::Fields<BonusLevelComplete>& f) {
    f.field("Select", &BonusLevelComplete::Select)
        .field("LstPosSelect", &BonusLevelComplete::LstPosSelect)
        .field("BtnClaim", &BonusLevelComplete::BtnClaim)
        .field("BtnClaimX2", &BonusLevelComplete::BtnClaimX2)
        .field("Menu", &BonusLevelComplete::Menu)
        .field("LstCoinBonus", &BonusLevelComplete::LstCoinBonus)
        .field("CoinSelect", &BonusLevelComplete::CoinSelect)
        .field("GameComplete", &BonusLevelComplete::GameComplete)
        .action("BtnClaimOnclick", &BonusLevelComplete::BtnClaimOnclick)
        .action("BtnClaimX2Onclick", &BonusLevelComplete::BtnClaimX2Onclick);
}

void BonusLevelComplete::onEnable() {
    if (BtnClaim) BtnClaim->setActive(false);
    if (BtnClaimX2) BtnClaimX2->setActive(false);
    // A spin left from an earlier enable would move the same marker and slot_ along with the new
    // one.
    stopAllRoutines();
    // The draw fixes the result: 45 and 48 stop on slot 0, 46 and 49 on slot 1, 47 on slot 2.
    startRoutine(WishMachine(eng::Random::range(45, 50)));
}

// Fast at first (the wait falls by 0.08 s a move to 0.02 s), slowing by 0.05 s a
// move over the last nine; `steps` moves stop on slot steps mod 3.
eng::Routine BonusLevelComplete::WishMachine(int steps) {
    spinning_ = true;
    float wait = 0.5f;
    slot_ = 0;
    const int slots = static_cast<int>(LstPosSelect.size());
    while (steps > 0) {
        slot_ = (slot_ + 1) % 3;
        if (Select && slot_ < slots)
            Select->setAnchoredPosition({LstPosSelect[slot_].x, Select->anchoredPosition().y});
        // The wait goes 0.42, 0.34 and so on to 0.02 by the sixth move, stays there, then climbs
        // to 0.47 on the last.
        if (steps < 10)
            wait += 0.05f;
        else if (wait > 0.05f)
            wait -= 0.08f;
        co_await eng::WaitForSeconds{wait};
        --steps;
    }
    // A slot without an entry pays 0.
    CoinSelect = slot_ < static_cast<int>(LstCoinBonus.size()) ? LstCoinBonus[slot_] : 0;
    spinning_ = false;
    if (BtnClaim) BtnClaim->setActive(true);
    if (BtnClaimX2) BtnClaimX2->setActive(true);
}

void BonusLevelComplete::claim(int coins) {
    GameManager& gm = GameManager::Instance();
    gm.coins += coins;
    eng::Prefs::setInt(StaticStrings::PrefsCoins, gm.coins);
    if (Menu) Menu->LevelFinishShow2(GameComplete);
    gameObject().setActive(false);
}

void BonusLevelComplete::BtnClaimOnclick() {
    if (spinning_) return;
    claim(CoinSelect);
}

void BonusLevelComplete::BtnClaimX2Onclick() {
    if (spinning_) return;
    if (API* ads = API::Ins()) ads->ShowRewardedVideo([this](bool complete) { CalbackVideo(complete); });
}

void BonusLevelComplete::CalbackVideo(bool complete) {
    // An unfinished video pays nothing and leaves the screen open, so either button can still be
    // used.
    if (complete) claim(2 * CoinSelect);
}

} // namespace game
