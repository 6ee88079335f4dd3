/*
 * Turns a level number, a bonus kind or a position into the look used to choose pictures. The
 * position versions build on the other two.
 */
#include "game/level/LevelLook.h"

#include "game/core/GameManager.h"

namespace game {

LevelLook levelLook(int n) {
    // Tested before the ranges, which also contain the multiples of 10: level 20 is a castle,
    // level 19 World1 and level 146 has no look.
    if (n % 10 == 0) return LevelLook::Castle;
    if ((n >= 1 && n <= 20) || (n >= 81 && n <= 100)) return LevelLook::World1;
    if ((n >= 21 && n <= 40) || (n >= 101 && n <= 120)) return LevelLook::World2;
    if ((n >= 41 && n <= 60) || (n >= 121 && n <= 140)) return LevelLook::World3;
    if ((n >= 61 && n <= 80) || (n >= 141 && n <= 145)) return LevelLook::World4;
    return LevelLook::None;
}

LevelLook bonusLook(Enums::BonusLevelType type) {
    switch (type) {
        case Enums::BonusLevelType::Underground: return LevelLook::Underground;
        case Enums::BonusLevelType::Clouds: return LevelLook::Clouds;
        case Enums::BonusLevelType::Water: return LevelLook::Water;
    }
    return LevelLook::None;
}

LevelLook lookAt(int level, float x, float bonusStart, Enums::BonusLevelType bonusType) {
    // With bonusStart 200, x 200 already wears the bonus look.
    if (bonusStart > 0 && x >= bonusStart) return bonusLook(bonusType);
    return levelLook(level);
}

LevelLook lookAt(float x, const GameManager& gm) {
    return lookAt(gm.CurrentLevel, x, gm.bonusMapPosition, gm.BonusLevelType);
}

} // namespace game
