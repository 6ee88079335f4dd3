#pragma once
// The bonus-coin wheel between the finish and the level-complete screen: a
// marker runs over three slots, fast and then slowing, and stops on one. The
// player claims its coins, or doubles them by watching a video.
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

class GameMenusController;

class BonusLevelComplete : public eng::Component {
public:
    const char* typeName() const override { return "BonusLevelComplete"; }
    static void describe(eng::Fields<BonusLevelComplete>& f);

    eng::RectTransform* Select = nullptr;    // the marker that runs over the slots
    std::vector<eng::Vec2> LstPosSelect;     // the three slots' positions (the marker takes their x)
    eng::GameObject* BtnClaim = nullptr;
    eng::GameObject* BtnClaimX2 = nullptr;
    GameMenusController* Menu = nullptr;
    std::vector<int> LstCoinBonus;           // the three slots' coins
    int CoinSelect = 0;                      // coins of the slot the marker stopped on
    bool GameComplete = false;               // handed on to the level-complete screen

    void BtnClaimOnclick();
    void BtnClaimX2Onclick();
    void CalbackVideo(bool complete);
    // The spin: `steps` moves of the marker (45 to 49 when drawn).
    eng::Routine WishMachine(int steps);
    bool spinning() const { return spinning_; }
    int slot() const { return slot_; }

    void onEnable() override;

private:
    void claim(int coins);
    int slot_ = 0;
    bool spinning_ = false;
};

} // namespace game
