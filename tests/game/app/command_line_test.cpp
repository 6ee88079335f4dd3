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

    // A level without a map (past the last level) ends the run with status 2 and one clear line.
    EXPECT_EQ(runGame("--headless --level 146 --frames 3 --user-data " + dir, &out), 2);
    EXPECT_NE(out.find("level 146 has no map"), std::string::npos) << out;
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
