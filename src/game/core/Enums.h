#pragma once
// The game's shared enumerations, stored as 32-bit integers.
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

struct Enums {
    // What a bonus block releases when hit.
    enum class BonusType : int32_t { Coin = 0, Diamond = 1, Star = 2, Mushroom = 3, Baloon = 4 };
    // The kind of a map's hidden bonus area.
    enum class BonusLevelType : int32_t { Underground = 0, Water = 1, Clouds = 2 };
    // The moments at which an advertisement may be shown.
    enum class AdLocation : int32_t { GameStart = 0, GameOver = 1, LevelComplete = 2, Pause = 3 };

    // The bonus marker's property values "under", "water" and "cloud".
    static std::optional<BonusLevelType> bonusLevelTypeFromMarker(std::string_view value) {
        if (value == "under") return BonusLevelType::Underground;
        if (value == "water") return BonusLevelType::Water;
        if (value == "cloud") return BonusLevelType::Clouds;
        return std::nullopt;
    }
};

} // namespace game
