#pragma once
// The reward wheel that greets a returning player in the menu: a marker runs
// over five slots, fast and then slowing, and stops on one. A watched video
// claims the slot's reward: 100, 150 or 200 coins, or the growth or bullet egg
// for the next level. Declining closes the wheel without a reward.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Templates.h"

namespace eng {
class GameObject;
class RectTransform;
} // namespace eng

namespace game {

class GetVideoRewardStart : public eng::Component {
public:
    static constexpr int kSlots = 5;
    // Coins of slots 0, 1 and 2; slot 3 is the growth egg, slot 4 the bullet egg.
    static constexpr int kCoinRewards[3] = {100, 150, 200};
    // The drawn step count lies in [kMinSteps, kMaxSteps].
    static constexpr int kMinSteps = 86;
    static constexpr int kMaxSteps = 100;

    const char* typeName() const override { return "GetVideoRewardStart"; }
    static void describe(eng::Fields<GetVideoRewardStart>& f);

    eng::RectTransform* Select = nullptr;  // the marker (takes the slot's x, keeps its y)
    std::vector<eng::Vec2> LstPosSelect;   // the five slots' positions
    eng::GameObject* BtnClaim = nullptr;   // claim with a video
    eng::GameObject* BtnNo = nullptr;      // decline

    void BtnClaimOnclick();
    void BtnNoOnclick();
    void CalbackVideo(bool complete);
    // The spin of `steps` moves (drawn from kMinSteps..kMaxSteps when shown); it
    // stops on slot (steps - 1) mod 5 and then shows both buttons.
    eng::Routine WishMachine(int steps);
    // The slot a spin of `steps` moves stops on.
    static int stopSlot(int steps) { return (steps - 1) % kSlots; }

    int slot() const { return pos; }
    bool spinning() const { return spinning_; }

    void onEnable() override;

private:
    void moveMarker(int slot);
    int pos = 0;  // the slot under the marker
    bool spinning_ = false;
};

} // namespace game
