/*
 * Holds the table of saved keys and the typed reads built around it. An integer read looks up its
 * key here for the default, then asks the preferences for the plain or the per-level name. The
 * player's state is stored as one string, written by one function and parsed back strictly by
 * another.
 */
#include "game/core/SavedKeys.h"

#include <array>
#include <charconv>

#include "engine/Prefs.h"
#include "game/core/StaticStrings.h"

namespace game {

namespace {
// Each row gives name, isString, intDefault and perLevel. The size is written out, so it must rise
// with each added row or the table does not compile.
constexpr std::array<SavedKey, 16> kKeys{{
    {StaticStrings::PrefsCoins, false, 0, false},
    {StaticStrings::PrefsPoints, false, 0, true},
    {StaticStrings::PrefsStars, false, 0, true},
    {StaticStrings::PrefsUnlockedLevels, false, 0, true},
    {StaticStrings::PrefsMaxUnlockedLvl, false, 0, false},
    {StaticStrings::PrefsPlayerState, true, 0, false},
    {StaticStrings::PrefsPlayerSoundEnabled, false, 0, false},
    {StaticStrings::PrefsRateDialog, false, 0, false},
    {StaticStrings::PrefsRateWasDone, false, 0, false},
    {StaticStrings::PrefsIdPlayer, false, 2, false},
    {StaticStrings::PrefsGrowEgg, false, 0, false},
    {StaticStrings::PrefsBulletEgg, false, 0, false},
    {StaticStrings::PrefsFullscreen, false, 0, false},
    // The ads facade's own counters and date.
    {"APIcountClickBanner", false, 0, false},
    {"APIcountClickInterstitial", false, 0, false},
    {"APIcountClickVideo", false, 0, false},
}};
} // namespace

std::span<const SavedKey> savedKeys() { return kKeys; }

const SavedKey* findSavedKey(std::string_view name) {
    for (auto& k : kKeys)
        if (k.name == name) return &k;
    return nullptr;
}

// The level argument alone picks the stored name: "STARS" with level 7 reads "STARS7", and with
// level 0 it reads "STARS". A key not in the table gets the default 0.
int savedInt(std::string_view key, int level) {
    const SavedKey* k = findSavedKey(key);
    const int def = k ? k->intDefault : 0;
    return level > 0 ? eng::Prefs::getInt(StaticStrings::levelKey(key, level), def) : eng::Prefs::getInt(key, def);
}

std::string savedString(std::string_view key) { return eng::Prefs::getString(key, ""); }

std::optional<PlayerStateValue> parsePlayerState(std::string_view text) {
    const size_t semi = text.find(';');
    if (semi == std::string_view::npos) return std::nullopt;
    auto parseInt = [](std::string_view s, int& out) {
        if (s.empty()) return false;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The number must use up the whole text, or "3x" would pass as 3. This also rejects
        // "3;12;4", whose second part is "12;4".
        return ec == std::errc() && p == s.data() + s.size();
    };
    PlayerStateValue v;
    if (!parseInt(text.substr(0, semi), v.lifes) || !parseInt(text.substr(semi + 1), v.level)) return std::nullopt;
    if (v.lifes < 1 || v.lifes > 3 || v.level < 0) return std::nullopt;
    return v;
}

std::string formatPlayerState(int lifes, int level) { return std::to_string(lifes) + ";" + std::to_string(level); }

} // namespace game
