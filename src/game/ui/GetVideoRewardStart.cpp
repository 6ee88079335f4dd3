/*
 * Runs a reward wheel from enable to payout. Enabling the object hides both buttons and starts
 * WishMachine, which steps pos and the marker together and brings the buttons back at the end. The
 * claim path then reads pos again when the video ends, so the slot must stay put between the spin
 * and CalbackVideo.
 */
#include "game/ui/GetVideoRewardStart.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/UiCanvas.h"
#include "game/ads/API.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"

namespace game {

void GetVideoRewardStart::describe(eng::Fields<GetVideoRewardStart>& f) {
    // The setters of pos and spinning are empty, so a write through these properties is dropped
    // and cannot change the result.
    f.field("Select", &GetVideoRewardStart::Select)
        .field("LstPosSelect", &GetVideoRewardStart::LstPosSelect)
        .field("BtnClaim", &GetVideoRewardStart::BtnClaim)
        .field("BtnNo", &GetVideoRewardStart::BtnNo)
        .property<int>("pos", &GetVideoRewardStart::slot, [](GetVideoRewardStart&, int) {})
        .property<bool>("spinning", &GetVideoRewardStart::spinning, [](GetVideoRewardStart&, bool) {})
        .action("BtnClaimOnclick", &GetVideoRewardStart::BtnClaimOnclick)
        .action("BtnNoOnclick", &GetVideoRewardStart::BtnNoOnclick);
}

void GetVideoRewardStart::onEnable() {
    if (BtnClaim) BtnClaim->setActive(false);
    if (BtnNo) BtnNo->setActive(false);
    // Without this, a wheel enabled again mid-spin would have two routines advancing the same pos.
    stopAllRoutines();
    // The + 1 lets kMaxSteps itself be drawn, as range leaves out its upper bound.
    startRoutine(WishMachine(eng::Random::range(kMinSteps, kMaxSteps + 1)));
}

void GetVideoRewardStart::moveMarker(int slot) {
    if (Select && slot < static_cast<int>(LstPosSelect.size()))
        Select->setAnchoredPosition({LstPosSelect[slot].x, Select->anchoredPosition().y});
}

// The wait falls by 0.08 s a move down to 0.02 s, then rises by 0.05 s a move over
// the last nine (the bonus-coin wheel's curve). The first move lands on slot 1 and
// counts the slot from 0 again, so the marker rests on slot 1 for two moves.
eng::Routine GetVideoRewardStart::WishMachine(int steps) {
    spinning_ = true;
    float wait = 0.5f;
    auto slowDown = [&wait](int n) {
        if (n < 10)
            wait += 0.05f;
        else if (wait > 0.05f)
            wait -= 0.08f;
    };
    int n = steps;
    pos = 1;
    moveMarker(pos);
    slowDown(n);
    pos = 0;
    co_await eng::WaitForSeconds{wait};
    // Runs steps - 1 times from slot 0: 86 steps give 85 passes and end on slot 0, 88 end on slot
    // 2. The wait reaches 0.02 s on the sixth move and ends at 0.47 s.
    while (--n > 0) {
        pos = (pos + 1) % kSlots;
        moveMarker(pos);
        slowDown(n);
        co_await eng::WaitForSeconds{wait};
    }
    spinning_ = false;
    if (BtnClaim) BtnClaim->setActive(true);
    if (BtnNo) BtnNo->setActive(true);
}

void GetVideoRewardStart::BtnClaimOnclick() {
    // Until the spin ends, pos is only a slot in passing.
    if (spinning_) return;
    if (API* ads = API::Ins()) ads->ShowRewardedVideo([this](bool complete) { CalbackVideo(complete); });
}

void GetVideoRewardStart::CalbackVideo(bool complete) {
    if (!complete) return;
    GameManager& gm = GameManager::Instance();
    if (pos < 3)
        gm.coins += kCoinRewards[pos];
    else if (pos == 3)
        eng::Prefs::setInt(StaticStrings::PrefsGrowEgg, 1);
    else
        eng::Prefs::setInt(StaticStrings::PrefsBulletEgg, 1);
    eng::Prefs::setInt(StaticStrings::PrefsCoins, gm.coins);
    gameObject().setActive(false);
}

void GetVideoRewardStart::BtnNoOnclick() { gameObject().setActive(false); }

} // namespace game
