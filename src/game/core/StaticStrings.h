/*
 * Keeps in one place the numbers, player-facing texts and preference keys that other code refers
 * to by name. They are compile-time constants, so changing one means rebuilding the code that uses
 * it. The key names are also the format of existing saves: the table in SavedKeys pairs them with
 * defaults, and other code reads and writes the preferences through them.
 */
#pragma once
// Tunables, the game's own texts and the names of the saved-preference keys.
// Nothing writes these after start-up.
#include <string>
#include <string_view>

namespace game {

// It has only static members, so it is used through its name and needs no object. The texts are
// views of string literals, which live for the whole run. A view has to become a std::string
// before it is joined to another string with +, as levelKey does.
struct StaticStrings {
    // --- numbers ---------------------------------------------------------------
    static constexpr float UI_Alpha = 0.5f;                 // alpha of the on-screen control buttons
    static constexpr int ProtectLoops = 16;                 // blink cycles of the short protection after a hit
    static constexpr int TargetFrameRate = 60;
    // At that rate a full count lasts 200 seconds (400 x 0.5).
    static constexpr int TimeForLevel = 400;                // timer start; counts down 1 every 0.5 s
    // On the same timer, 50 is reached after 175 seconds, with 25 seconds left.
    static constexpr int PlayHurryUpSoundWhenTime = 50;
    static constexpr bool EnableRateDialog = true;
    static constexpr int ShowRateDialogEvery = 3;
    // With worlds of 20 levels, as the loading pictures and the boss's unlock count them, 145
    // gives seven full worlds and a last one of five levels, 141 to 145.
    static constexpr int LevelsCount = 145;
    static constexpr bool UnlockAllLevels = false;
    static constexpr int StorePriceCoinsRewardForWatchVideo = 15;
    static constexpr int StorePriceStrawberry = 200;        // "Growth egg"
    static constexpr int StorePriceLollipop = 300;          // "Bullet egg"
    static constexpr int StorePriceShield = 250;
    static constexpr int StorePriceShowHidden = 300;

    // --- texts -------------------------------------------------------------------
    static constexpr std::string_view StoreCoinsText = "Coins";
    static constexpr std::string_view StorePriceWatchVideo = "Watch Video";
    static constexpr std::string_view StorePriceStrawberryText = "Growth egg";
    static constexpr std::string_view StorePriceLollipopText = "Bullet egg";
    static constexpr std::string_view StorePriceShieldText = "Shield";
    static constexpr std::string_view StorePriceShowHiddenText = "Show hidden blocks";
    static constexpr std::string_view getReadyText = "Get Ready!\nLevel";
    static constexpr std::string_view loadingText = "Loading...";
    static constexpr std::string_view pauseText = "PAUSED";
    static constexpr std::string_view timeoutText = "TIMEOUT";
    static constexpr std::string_view gameOverText = "YOU DIED !";
    static constexpr std::string_view levelCompleteText = "LEVEL COMPLETE";
    static constexpr std::string_view gameFinishedText = "GAME FINISHED";
    static constexpr std::string_view scoreLevelCompleteText = "Score:";
    static constexpr std::string_view highscoreText = "HIGHSCORE:";
    static constexpr std::string_view newHighscoreText = "NEW HIGHSCORE!!!";
    static constexpr std::string_view scoreText = "Score:";
    static constexpr std::string_view timeText = "Time:";
    static constexpr std::string_view coinsText = "Coins:";
    static constexpr std::string_view purchaseCompleteText = "Purchase complete!";
    static constexpr std::string_view purchaseFailedText = "Not enought coins!";
    static constexpr std::string_view hurryUpText = "Hurry Up!!!";
    static constexpr std::string_view RateDialogText = "Do you like this game?\nPlease rate it 5 stars :-)";
    static constexpr std::string_view RateDialogOkText = "OK";
    static constexpr std::string_view RateDialogLaterText = "Later";
    static constexpr std::string_view RateDialogNeverText = "Never";

    // --- saved-preference keys ------------------------------------------------------
    static constexpr std::string_view PrefsCoins = "COINS";
    // Changing the text of a key leaves the value saved under the old text unread, so players
    // would fall back to the default.
    static constexpr std::string_view PrefsPoints = "POINTS";                 // + level
    static constexpr std::string_view PrefsStars = "STARS";                   // + level
    // Beating the boss of level 20 stores 1 under "UNLOCKED_LEVELS21", the first level of the next
    // world.
    static constexpr std::string_view PrefsUnlockedLevels = "UNLOCKED_LEVELS"; // + level
    // Holds lifes and level in one string such as "3;12", so it is read with savedString and
    // parsePlayerState, not savedInt.
    static constexpr std::string_view PrefsPlayerState = "PLAYER_STATE";
    static constexpr std::string_view PrefsMaxUnlockedLvl = "MAX_UNLOCKED_LVL";
    static constexpr std::string_view PrefsPlayerSoundEnabled = "SOUND_ENABLED";
    static constexpr std::string_view PrefsRateDialog = "RATE_DIALOG_SHOW_COUNT";
    static constexpr std::string_view PrefsRateWasDone = "RATE_WAS_DONE";
    // Keys the game writes under their own names.
    static constexpr std::string_view PrefsIdPlayer = "IdPlayer";
    static constexpr std::string_view PrefsFullscreen = "FULLSCREEN";  // 1: the player last chose the full screen
    static constexpr std::string_view PrefsGrowEgg = "GrowEgg";
    static constexpr std::string_view PrefsBulletEgg = "BulletEgg";

    // A per-level key: the name followed by the level in decimal ("STARS7").
    static std::string levelKey(std::string_view name, int level) { return std::string(name) + std::to_string(level); }
};

} // namespace game
