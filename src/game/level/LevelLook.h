#pragma once
// The look a place in a level wears: the level's own world look (by its
// number, the same rule for the backgrounds and for anything else that comes
// in one picture set per look), or the kind of the hidden bonus area for what
// lies inside that area.
//
// Components with one picture list per look name them as the backgrounds do:
// world1..world4, castle, bonus1 (underground), bonus2 (clouds), bonus3 (water).
#include <vector>

#include "game/core/Enums.h"

namespace game {

class GameManager;

enum class LevelLook { None, World1, World2, World3, World4, Castle, Underground, Clouds, Water };

// Every level that is a multiple of 10 is a castle; the rest follow the worlds in
// two rounds (1-80, 81-145). Levels above 145 that are not castles have no look.
LevelLook levelLook(int level);
LevelLook bonusLook(Enums::BonusLevelType type);
// What stands at world x in a level: the bonus area begins at bonusStart (0: the
// level has none).
LevelLook lookAt(int level, float x, float bonusStart, Enums::BonusLevelType bonusType);
// The same for the level being played.
LevelLook lookAt(float x, const GameManager& gm);

// The list a component holds for a look, or nullptr for LevelLook::None.
template <class C>
auto listForLook(C& c, LevelLook look) -> decltype(&c.world1) {
    switch (look) {
        case LevelLook::World1: return &c.world1;
        case LevelLook::World2: return &c.world2;
        case LevelLook::World3: return &c.world3;
        case LevelLook::World4: return &c.world4;
        case LevelLook::Castle: return &c.castle;
        case LevelLook::Underground: return &c.bonus1;
        case LevelLook::Clouds: return &c.bonus2;
        case LevelLook::Water: return &c.bonus3;
        case LevelLook::None: break;
    }
    return nullptr;
}

} // namespace game
