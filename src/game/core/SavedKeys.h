#pragma once
// Every saved-preference key the game uses, with its type and default.
// Keys marked perLevel are stored as name + level number ("STARS7").
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

struct SavedKey {
    std::string_view name;
    bool isString;
    int intDefault;
    bool perLevel;
};

// The whole table, in the order the game documents them.
std::span<const SavedKey> savedKeys();
const SavedKey* findSavedKey(std::string_view name);

// Reads a saved integer with its documented default (level > 0: the per-level key).
int savedInt(std::string_view key, int level = 0);
std::string savedString(std::string_view key);

// The player's power state carried into the next level: "lifes;level".
struct PlayerStateValue {
    int lifes = 1;
    int level = 0;
};
// Parses "3;12". Anything else (empty, one number, junk, lifes outside 1..3,
// a negative level) is treated as no saved state: the game never writes such
// a value, so a damaged one must not hand out power-ups.
std::optional<PlayerStateValue> parsePlayerState(std::string_view text);
std::string formatPlayerState(int lifes, int level);

} // namespace game
