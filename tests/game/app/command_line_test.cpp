#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "game/App.h"
#include "support/test_support.h"

namespace {
std::optional<game::AppOptions> parse(std::vector<std::string> args, std::string& err) {
    std::vector<char*> argv{const_cast<char*>("leaplands")};
    for (auto& a : args) argv.push_back(a.data());
    return game::parseOptions(static_cast<int>(argv.size()), argv.data(), err);
}

using testsupport::runGame;

} // namespace

TEST(CommandLine, OptionsAreReadStrictly) {
    std::string err;
    auto o = parse({"--headless", "--frames", "120", "--seed", "7", "--size", "640x360", "--level", "12", "--dump",
                    "x.json", "--screenshot", "x.png"},
                   err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->config.headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->config.seed, 7u);
    EXPECT_EQ(o->config.width, 640);
    EXPECT_EQ(o->config.height, 360);
    EXPECT_EQ(o->level, 12);
    EXPECT_EQ(o->dump, "x.json");
    EXPECT_EQ(o->screenshot, "x.png");

    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "0"}, {"--frames", "12x"}, {"--frames", "-3"}, {"--size", "640"},
        {"--size", "10x10"}, {"--level", "abc"}, {"--seed", "1.5"}, {"--bogus"},
    };
    for (auto& b : bad) EXPECT_FALSE(parse(b, err)) << ::testing::PrintToString(b);
}

TEST(CommandLine, CheckMapExitsByWhatItFinds) {
    const std::string assets = std::string(LEAPLANDS_SOURCE_DIR) + "/assets/maps/";
    const std::string fixtures = std::string(LEAPLANDS_FIXTURE_DIR) + "/assets/maps/";
    std::string out;
    EXPECT_EQ(runGame("--check-map " + assets + "level001.tmx", &out), 0) << out;
    EXPECT_EQ(runGame("--check-map " + fixtures + "rows.tmx", &out), 1);
    EXPECT_NE(out.find("rows.tmx:8: unknown enemy kind \"dragon\""), std::string::npos) << out;
    EXPECT_EQ(runGame("--check-map " + fixtures + "broken.tmx", &out), 2);
    EXPECT_EQ(runGame("--check-map " + fixtures + "absent.tmx", &out), 2);
}

TEST(CommandLine, HeadlessLevelRunsDumpTheBuiltLevel) {
    testsupport::TempDir tmp("leaplands-cli");
    const std::string dir = tmp.str();
    std::string out;
    ASSERT_EQ(runGame("--headless --level 1 --frames 3 --user-data " + dir + " --dump " + dir + "/d.json", &out), 0) << out;
    std::ifstream in(dir + "/d.json");
    nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(d.is_discarded());
    EXPECT_EQ(d["scene"], "GameScene");
    EXPECT_EQ(d["gameManager"]["mapWidth"], 236.0);
    EXPECT_EQ(d["gameManager"]["mapBoundsMax"], 200.0);
    EXPECT_GT(d["gameManager"]["maxScore"].get<int>(), 0);
    EXPECT_EQ(d["level"]["map"], "level001.tmx");

    // The same run twice gives the same dump, byte for byte.
    ASSERT_EQ(runGame("--headless --level 1 --frames 3 --user-data " + dir + " --dump " + dir + "/d2.json"), 0);
    std::stringstream a, b;
    a << std::ifstream(dir + "/d.json").rdbuf();
    b << std::ifstream(dir + "/d2.json").rdbuf();
    EXPECT_EQ(a.str(), b.str());

    // A level without a map (past the last level) ends the run with status 2 and one clear
    // line, which tells the real limit: a map file alone does not make a level 146.
    EXPECT_EQ(runGame("--headless --level 146 --frames 3 --user-data " + dir, &out), 2);
    EXPECT_NE(out.find("level 146 has no map: the game has 145 levels (StaticStrings::LevelsCount)"), std::string::npos)
        << out;
}

// --check-map and --map find a map's tilesets alike: beside the map first, then in the
// game's maps folder; a tileset in neither stops both, naming the folders looked in.
TEST(CommandLine, CheckMapAndMapLookForTilesetsAlike) {
    testsupport::TempDir tmp("leaplands-cli");
    const std::string dir = std::filesystem::canonical(tmp.path).string();
    std::filesystem::copy_file(std::string(LEAPLANDS_FIXTURE_DIR) + "/maps/tiny_tiles.png", dir + "/own.png");
    std::ofstream(dir + "/own.tsx")
        << R"(<tileset name="own" tilewidth="32" tileheight="32" tilecount="8" columns="4"><image source="own.png"/></tileset>)";
    std::stringstream clean;
    clean << std::ifstream(std::string(LEAPLANDS_FIXTURE_DIR) + "/maps/check/clean.tmx").rdbuf();
    auto withTileset = [&](const std::string& name, const std::string& tsx) {
        std::string text = clean.str();
        const size_t line = text.find('\n', text.find("<map "));
        text.insert(line + 1, R"( <tileset firstgid="1" source=")" + tsx + "\"/>\n");
        std::ofstream(dir + "/" + name) << text;
        return dir + "/" + name;
    };
    const std::string gameMaps = std::string(LEAPLANDS_SOURCE_DIR) + "/assets/maps";
    struct Case {
        const char* what;
        std::string map;
        int status;
    };
    const Case cases[] = {
        {"its own tileset beside it", withTileset("own.tmx", "own.tsx"), 0},
        {"the game's tileset", withTileset("game.tmx", "tiles.tsx"), 0},
        {"a tileset in neither folder", withTileset("gone.tmx", "gone.tsx"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string checked, played;
        EXPECT_EQ(runGame("--check-map " + c.map, &checked), c.status) << checked;
        EXPECT_EQ(runGame("--headless --map " + c.map + " --frames 3 --user-data " + dir + "/user", &played), c.status)
            << played;
        if (c.status != 2) continue;
        for (const std::string* out : {&checked, &played})
            EXPECT_NE(out->find("tileset \"gone.tsx\" is missing (looked in " + dir + ", then "), std::string::npos)
                << *out;
    }
}

// A map without a player builds (and says so); the bot stops on it at once, saying why,
// instead of waiting for a player forever.
TEST(CommandLine, TheBotStopsOnAMapWithoutAPlayer) {
    testsupport::TempDir tmp("leaplands-cli");
    const std::string map = std::string(LEAPLANDS_FIXTURE_DIR) + "/maps/check/no_player.tmx";
    std::string out;
    // The frame limit only keeps a bot that waits forever from hanging the test.
    EXPECT_EQ(runGame("--headless --map " + map + " --bot --frames 3000 --user-data " + tmp.str(), &out), 1) << out;
    EXPECT_NE(out.find("map: " + map + ": no object in a \"player\" layer: the level has no player"), std::string::npos)
        << out;
    EXPECT_NE(out.find("(why: the level has no player"), std::string::npos) << out;
    EXPECT_EQ(out.find("after 3000 frames"), std::string::npos) << out;
}

// A brick style outside the template's sprite lists is said once, naming the map and the
// object, and the block does not say it again.
TEST(CommandLine, AnUnknownBrickStyleNamesTheMapAndObject) {
    testsupport::TempDir tmp("leaplands-cli");
    const std::string map = std::string(LEAPLANDS_FIXTURE_DIR) + "/maps/check/bricks.tmx";
    std::string out;
    ASSERT_EQ(runGame("--headless --map " + map + " --frames 3 --user-data " + tmp.str(), &out), 0) << out;
    for (const char* id : {"21: brick style 5", "22: brick style -1"})
        EXPECT_NE(out.find("map: " + map + ": object " + id + " is not in the sprite lists of \"destroy_block\" (styles "
                                                              "0 to 4); style 0 is used"),
                  std::string::npos)
            << out;
    size_t said = 0;
    for (size_t at = out.find("brick style"); at != std::string::npos; at = out.find("brick style", at + 1)) ++said;
    EXPECT_EQ(said, 2u) << out;
}

// A map file given by path is built in the game scene with the game's tiles; one
// that is not there ends the run like a missing level.
TEST(CommandLine, MapFileFromTheCommandLine) {
    testsupport::TempDir tmp("leaplands-cli");
    const std::string dir = tmp.str();
    const std::string fixture = std::string(LEAPLANDS_FIXTURE_DIR) + "/levels/every_object.tmx";
    std::string out;
    ASSERT_EQ(runGame("--headless --map " + fixture + " --frames 3 --user-data " + dir + " --dump " + dir + "/d.json", &out), 0)
        << out;
    std::ifstream in(dir + "/d.json");
    nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(d.is_discarded());
    EXPECT_EQ(d["scene"], "GameScene");
    EXPECT_EQ(d["level"]["error"], "");
    EXPECT_GT(d["level"]["objects"].size(), 50u);

    EXPECT_EQ(runGame("--headless --map " + dir + "/none.tmx --frames 3 --user-data " + dir, &out), 2);
    EXPECT_NE(out.find("none.tmx"), std::string::npos) << out;
}

TEST(CommandLine, HeadlessScreenshotOfTheStartScene) {
    testsupport::TempDir tmp("leaplands-shot");
    const std::string dir = tmp.str();
    ASSERT_EQ(runGame("--headless --frames 1 --user-data " + dir + " --screenshot " + dir + "/s.png"), 0);
    EXPECT_GT(std::filesystem::file_size(dir + "/s.png"), 10000u);  // a full picture, not an empty frame
}
