/*
 * Checks the shared game state and the helpers that name, look up and parse saved values.
 * GameManager::Instance() hands every test the same object, so a test that uses it calls
 * ResetForTests first and does not depend on the order of the tests. The key table and the player
 * state format are checked without an engine. Tests that read stored values or load scenes first
 * build a headless engine over a temporary directory.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/StaticStrings.h"

using namespace game;

TEST(GameManager, StartsWithTheConstructorValues) {
    GameManager& gm = GameManager::Instance();
    gm.ResetForTests();
    EXPECT_EQ(gm.CurrentLevel, 1);
    EXPECT_TRUE(gm.canSlideWorlds);
    EXPECT_TRUE(gm.firstStart);
    EXPECT_EQ(gm.score, 0);
    EXPECT_EQ(gm.coins, 0);
    EXPECT_EQ(gm.maxScore, 0);
    EXPECT_FALSE(gm.checkpointReached);
    EXPECT_FALSE(gm.gameStarted);
    EXPECT_FALSE(gm.IsRevived);
    EXPECT_EQ(gm.player, nullptr);
    EXPECT_EQ(gm.MusicManager, nullptr);
    EXPECT_EQ(&gm, &GameManager::Instance());
}

// Each field first gets a value other than its default, so a field that Reset fails to clear shows
// up, and so does one that it clears by mistake.
TEST(GameManager, ResetClearsOnlyTheAttemptState) {
    GameManager& gm = GameManager::Instance();
    gm.ResetForTests();
    gm.mapBoundsMin = 40;
    gm.mapBoundsMax = 180;
    gm.gameStarted = true;
    gm.score = 1234;
    gm.coins = 17;
    gm.checkpointReached = true;
    gm.CurrentLevel = 12;
    gm.maxScore = 9000;
    gm.Reset();
    EXPECT_EQ(gm.mapBoundsMin, 0);
    EXPECT_FALSE(gm.gameStarted);
    EXPECT_EQ(gm.score, 0);
    EXPECT_FALSE(gm.checkpointReached);
    // Untouched by Reset.
    EXPECT_EQ(gm.mapBoundsMax, 180);
    EXPECT_EQ(gm.coins, 17);
    EXPECT_EQ(gm.CurrentLevel, 12);
    EXPECT_EQ(gm.maxScore, 9000);
}

TEST(SavedKeys, PerLevelKeysHaveNoLeadingZeros) {
    EXPECT_EQ(StaticStrings::levelKey(StaticStrings::PrefsStars, 7), "STARS7");
    EXPECT_EQ(StaticStrings::levelKey(StaticStrings::PrefsUnlockedLevels, 146), "UNLOCKED_LEVELS146");
    EXPECT_EQ(StaticStrings::levelKey(StaticStrings::PrefsPoints, 10), "POINTS10");
}

TEST(SavedKeys, DefaultsOfAFreshInstall) {
    struct Case {
        std::string_view key;
        int def;
        bool isString;
    };
    // The third column is true only for PLAYER_STATE, the one entry in this list held as text.
    // IdPlayer is the only one whose number is not zero.
    const Case cases[] = {
        {"COINS", 0, false},       {"MAX_UNLOCKED_LVL", 0, false}, {"SOUND_ENABLED", 0, false},
        {"IdPlayer", 2, false},    {"GrowEgg", 0, false},          {"BulletEgg", 0, false},
        {"PLAYER_STATE", 0, true}, {"RATE_WAS_DONE", 0, false},    {"RATE_DIALOG_SHOW_COUNT", 0, false},
    };
    for (auto& c : cases) {
        const SavedKey* k = findSavedKey(c.key);
        // Stops the test here if a key is unknown, because the next lines dereference the entry.
        ASSERT_NE(k, nullptr) << c.key;
        EXPECT_EQ(k->intDefault, c.def) << c.key;
        EXPECT_EQ(k->isString, c.isString) << c.key;
    }
    EXPECT_TRUE(findSavedKey("STARS")->perLevel);
    EXPECT_EQ(findSavedKey("NOPE"), nullptr);
}

TEST(SavedKeys, PlayerStateParsing) {
    struct Case {
        const char* text;
        bool valid;
        int lifes, level;
    };
    // Text is valid only as two whole numbers with one semicolon between them and no leading
    // space. Lives run from 1 to 3, so "0;5" and "4;12" are refused, and the level may be 0 but
    // not negative. 99999999999 does not fit a 32-bit int and must give no value rather than a
    // wrapped number.
    const Case cases[] = {
        {"3;12", true, 3, 12}, {"1;0", true, 1, 0},   {"2;145", true, 2, 145}, {"", false, 0, 0},
        {"3", false, 0, 0},    {";12", false, 0, 0},   {"3;", false, 0, 0},     {"x;1", false, 0, 0},
        {"3;12;4", false, 0, 0}, {"4;12", false, 0, 0}, {"0;5", false, 0, 0},    {"2;-1", false, 0, 0},
        {" 2;3", false, 0, 0}, {"99999999999;1", false, 0, 0},
    };
    for (auto& c : cases) {
        auto v = parsePlayerState(c.text);
        EXPECT_EQ(v.has_value(), c.valid) << c.text;
        // An empty optional must not be dereferenced, and the zeros in the invalid rows are only
        // fillers.
        if (v && c.valid) {
            EXPECT_EQ(v->lifes, c.lifes) << c.text;
            EXPECT_EQ(v->level, c.level) << c.text;
        }
    }
    EXPECT_EQ(formatPlayerState(3, 12), "3;12");
}

#include "support/test_support.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"

TEST(SavedKeys, AFreshInstallReadsTheDefaults) {
    testsupport::TempDir dir("leaplands-fresh");
    // Declared after the directory, so the engine is destroyed first and its data directory still
    // exists while it shuts down.
    eng::Engine engine(eng::EngineConfig{.headless = true, .userDataDir = dir.str()});
    EXPECT_EQ(savedInt(StaticStrings::PrefsCoins), 0);
    EXPECT_EQ(savedInt(StaticStrings::PrefsStars, 1), 0);
    EXPECT_EQ(savedInt(StaticStrings::PrefsUnlockedLevels, 2), 0);  // only level 1 is playable
    EXPECT_EQ(savedInt(StaticStrings::PrefsMaxUnlockedLvl), 0);
    // The one default here that is not zero: a lookup that simply fell back to 0 would fail on it.
    EXPECT_EQ(savedInt(StaticStrings::PrefsIdPlayer), 2);
    EXPECT_EQ(savedInt(StaticStrings::PrefsPlayerSoundEnabled), 0);  // sound on
    EXPECT_EQ(savedString(StaticStrings::PrefsPlayerState), "");
    // Written under the finished key, so the read below succeeds only if savedInt joins STARS and
    // 7 in the same way.
    eng::Prefs::setInt("STARS7", 3);
    EXPECT_EQ(savedInt(StaticStrings::PrefsStars, 7), 3);
}

#include "game/Scenes.h"

// Scene A puts a pointer to one of its own objects into the shared state. Loading B ends that
// scene, so a pointer that was kept would refer to an object of a scene that is gone.
TEST(GameManager, ForgetsTheObjectsOfASceneThatEnded) {
    testsupport::TempDir dir("leaplands-unbind");
    eng::Engine engine(eng::EngineConfig{.headless = true, .userDataDir = dir.str()});
    registerGame(engine);
    GameManager& gm = GameManager::Instance();
    gm.ResetForTests();
    engine.registerScene("A", [&](eng::Scene& s) { gm.player = &s.createObject("Player"); });
    engine.registerScene("B", [](eng::Scene&) {});
    engine.loadSceneNow("A");
    // Without this check, the null test after scene B would also pass if scene A had never set the
    // player.
    ASSERT_NE(gm.player, nullptr);
    gm.coins = 12;
    engine.loadSceneNow("B");
    EXPECT_EQ(gm.player, nullptr);
    EXPECT_EQ(gm.coins, 12);  // state that is not a reference survives
}
