// The level bot, run by the game binary headless (--bot): it plays level 1, a few
// shipped levels that once stopped it and the bot course to their finish, beats
// the bosses of the boss arena and of three boss levels, stops at the edge of a
// pit no jump clears, and its recorded keys replay to the very same place.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/test_support.h"

namespace {

using nlohmann::json;

const std::string kLevels = std::string(LEAPLANDS_FIXTURE_DIR) + "/levels/";

struct BotRun {
    int status = -1;
    std::string out;   // everything the binary printed
    std::string line;  // the bot's own line
    bool finished = false;
    long frames = -1;  // of the finish, or of the whole run
    float x = 0;
    std::string why;
    json dump;
};

// Plays `what` ("--level 1", "--map FILE") with the bot; `extra` adds options.
BotRun playBot(const std::string& what, const testsupport::TempDir& dir, const std::string& extra = "") {
    BotRun r;
    const std::string dump = dir / "dump.json";
    r.status = testsupport::runGame("--headless " + what + " --bot --user-data " + (dir / "user") + " --dump " + dump +
                                        " " + extra,
                                    &r.out);
    std::istringstream lines(r.out);
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("bot: ", 0) == 0) r.line = l;
    static const std::regex finish(R"(^bot: reached the finish at frame (\d+) \(x=(-?[0-9.]+)\)$)");
    static const std::regex stopped(R"(^bot: stopped at x=(-?[0-9.]+) after (\d+) frames \(why: (.+)\)$)");
    std::smatch m;
    if (std::regex_match(r.line, m, finish)) {
        r.finished = true;
        r.frames = std::stol(m[1]);
        r.x = std::stof(m[2]);
    } else if (std::regex_match(r.line, m, stopped)) {
        r.x = std::stof(m[1]);
        r.frames = std::stol(m[2]);
        r.why = m[3];
    }
    std::ifstream in(dump);
    if (in) r.dump = json::parse(in, nullptr, false);
    return r;
}

float finishX(const json& dump) {
    for (const auto& o : dump["level"]["objects"])
        if (o["template"] == "level_finish") return o["position"][0].get<float>();
    return -1e9f;
}

// The boss's object in a dump (null when the level has none).
const json* bossOf(const json& dump) {
    for (const auto& o : dump["level"]["objects"])
        if (o["template"].get<std::string>().rfind("boss", 0) == 0) return &o;
    return nullptr;
}

} // namespace

TEST(LevelBot, PlaysLevelsToTheFinishOrStopsWhereItCannotGoOn) {
    struct Case {
        const char* name;
        std::string what;
        int status;
        bool finishes;
        bool boss;          // finished by beating a boss rather than at a pole
        float xLo, xHi;     // where the player ends up
        const char* why;    // for a stop
    } cases[] = {
        {"level 1", "--level 1 --frames 20000", 0, true, false, 179, 181, ""},
        // Shipped levels that once stopped the bot, one of each kind, each to its pole:
        // a wall with a chain turning over it (70), a pit crossed over stomps (17),
        // a walker met at its present speed (92), a trampoline that throws the player
        // towards spikes (27).
        {"level 70", "--level 70 --frames 20000", 0, true, false, 220, 222, ""},
        {"level 17", "--level 17 --frames 20000", 0, true, false, 209, 211, ""},
        {"level 92", "--level 92 --frames 20000", 0, true, false, 147, 149, ""},
        {"level 27", "--level 27 --frames 20000", 0, true, false, 204, 206, ""},
        // A pit, a three-tile step, a wall, two snails and a trap before the finish at x = 66.
        {"the bot course", "--map " + kLevels + "bot_course.tmx --frames 20000", 0, true, false, 65, 67, ""},
        // A pit only a horizontal platform crosses, set going by the ledge and a little
        // lower: the bot waits until it will be under the landing, whatever its speed.
        {"a platform to wait for", "--map " + kLevels + "bot_platform_gap.tmx --frames 20000", 0, true, false, 54, 56,
         ""},
        {"a platform to wait for, at another speed", "--map " + kLevels + "bot_platform_gap.tmx --seed 8 --frames 20000", 0, true,
         false, 54, 56, ""},
        // Three stomps on the walking boss between the obstacles at x = 13 and 35; no pole.
        {"the boss arena", "--map " + kLevels + "boss_arena.tmx --frames 20000", 0, true, true, 1, 47, ""},
        // The boss levels whose bosses move most their own way, each beaten in its hall:
        // the jumping boss (x 170..204), the cannon boss (174..208), the swooping boss, met
        // from the gallery over its dip (174..206).
        {"level 40", "--level 40 --frames 20000", 0, true, true, 170, 204, ""},
        {"level 60", "--level 60 --frames 20000", 0, true, true, 174, 208, ""},
        {"level 120", "--level 120 --frames 20000", 0, true, true, 174, 206, ""},
        // The boss walled in from x = 22 to 33: the fight begins, no stomp ever comes.
        {"a boss out of reach", "--map " + kLevels + "boss_out_of_reach.tmx", 1, false, true, 2, 21.62f,
         "no stomp on the boss for 1800 frames"},
        // Ground ends at x = 16; the feet (0.7 wide) must still stand on it.
        {"a pit no jump clears", "--map " + kLevels + "bot_wide_pit.tmx", 1, false, false, 14.5f, 16.36f,
         "stuck before a pit too wide to jump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir("level-bot");
        const BotRun r = playBot(c.what, dir);
        EXPECT_EQ(r.status, c.status) << r.out;
        ASSERT_FALSE(r.line.empty()) << r.out;
        EXPECT_EQ(r.finished, c.finishes) << r.line;
        EXPECT_GE(r.x, c.xLo) << r.line;
        EXPECT_LE(r.x, c.xHi) << r.line;
        ASSERT_TRUE(r.dump.is_object()) << r.out;
        const json& player = r.dump["player"];
        // The line tells where the player really is, and it is alive.
        EXPECT_NEAR(player["position"][0].get<float>(), r.x, 0.006f) << r.line;
        EXPECT_FALSE(player["isDead"].get<bool>());
        EXPECT_EQ(r.dump["frame"].get<long>(), r.frames) << "the run ends when the bot does";
        const json* boss = bossOf(r.dump);
        ASSERT_EQ(boss != nullptr, c.boss);
        EXPECT_EQ(player["levelFinished"].get<bool>(), c.finishes);
        if (c.finishes && c.boss) {
            // The boss lies beaten and paid its points; its fight ended the level.
            EXPECT_EQ((*boss)["components"]["EnemyControllerBase"]["lifes"].get<int>(), 0);
            EXPECT_TRUE((*boss)["components"]["EnemyBossBase"]["levelClearShowed"].get<bool>());
            EXPECT_GE(r.dump["gameManager"]["score"].get<int>(), 7000);
        } else if (c.finishes) {
            // Holding the finish's pole: put against it, 0.75 left of it when small, 1 when grown.
            EXPECT_GE(r.x + 1.f, finishX(r.dump)) << r.line;
            EXPECT_LE(r.x + 0.75f, finishX(r.dump)) << r.line;
        } else {
            EXPECT_EQ(r.why, c.why) << r.line;
            EXPECT_GE(player["feetContact"].get<int>(), 1) << "standing, not falling";
            if (c.boss) {
                // It never got at the boss: its fight began, and not one life is gone.
                EXPECT_TRUE((*boss)["components"]["EnemyBossBase"]["TimerStop"].get<bool>());
                EXPECT_EQ((*boss)["components"]["EnemyControllerBase"]["lifes"].get<int>(), 3);
            } else {
                EXPECT_LT(r.x, finishX(r.dump) - 20);
            }
        }
    }
}

// What the bot pressed, written by --record, played back by --inputs, puts the
// player at the very same place: the bot adds nothing a script cannot do. A boss
// fight (jumps left and right, let go of in the air) replays to the same end.
TEST(LevelBot, ItsRecordedRunReplaysToTheSamePlace) {
    for (const char* map : {"bot_course", "boss_arena"}) {
        SCOPED_TRACE(map);
        testsupport::TempDir dir("level-bot-replay");
        const std::string keys = dir / "keys.txt";
        const std::string file = kLevels + map + ".tmx";
        const BotRun bot = playBot("--map " + file, dir, "--record " + keys);
        ASSERT_EQ(bot.status, 0) << bot.out;
        ASSERT_TRUE(bot.finished) << bot.line;

        std::ifstream script(keys);
        std::stringstream text;
        text << script.rdbuf();
        EXPECT_NE(text.str().find(" down Right"), std::string::npos) << text.str();
        EXPECT_NE(text.str().find(" down Space"), std::string::npos) << text.str();

        const std::string dump = dir / "replay.json";
        std::string out;
        const int status = testsupport::runGame("--headless --map " + file + " --inputs " + keys + " --frames " +
                                                    std::to_string(bot.frames) + " --user-data " + (dir / "user2") +
                                                    " --dump " + dump,
                                                &out);
        ASSERT_EQ(status, 0) << out;
        std::ifstream in(dump);
        const json replay = json::parse(in, nullptr, false);
        ASSERT_TRUE(replay.is_object());
        EXPECT_EQ(replay["frame"], bot.dump["frame"]);
        EXPECT_EQ(replay["player"]["position"], bot.dump["player"]["position"]);
        EXPECT_EQ(replay["player"]["velocity"], bot.dump["player"]["velocity"]);
        EXPECT_EQ(replay["player"]["levelFinished"], bot.dump["player"]["levelFinished"]);
        EXPECT_EQ(replay["gameManager"]["score"], bot.dump["gameManager"]["score"]);
    }
}

TEST(LevelBot, SaysSoWhenTheFramesRunOut) {
    testsupport::TempDir dir("level-bot-frames");
    const BotRun r = playBot("--map " + kLevels + "bot_course.tmx --frames 200", dir);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.frames, 200) << r.line;
    EXPECT_EQ(r.why, "out of frames") << r.line;
    // By then it has left the start behind (play begins at about frame 140).
    EXPECT_GT(r.x, 5.f) << r.line;
}

TEST(LevelBot, CommandLineMistakesExitWithTwo) {
    struct Case {
        std::string args;
        const char* message;
    } cases[] = {
        {"--headless --bot", "--bot plays a level"},
        {"--headless --level 1 --bot --inputs " + kLevels + "level001_pipe_run.txt", "not both"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(testsupport::runGame(c.args, &out), 2) << c.args;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
    // A map that cannot be built keeps the runner's own status, with no bot line.
    testsupport::TempDir dir("level-bot-bad-map");
    std::ofstream(dir / "broken.tmx") << "<map";
    std::string out;
    EXPECT_EQ(testsupport::runGame("--headless --bot --map " + (dir / "broken.tmx") + " --user-data " + (dir / "u"), &out),
              2);
    EXPECT_EQ(out.find("bot: "), std::string::npos) << out;
}

// The bot's fixture maps are what the level generator makes of their sources.
TEST(LevelBot, FixtureMapsMatchTheirSources) {
    testsupport::TempDir dir("level-bot-maps");
    for (const char* name : {"bot_course", "bot_wide_pit", "bot_platform_gap", "boss_arena", "boss_out_of_reach"}) {
        SCOPED_TRACE(name);
        const std::string made = dir / (std::string(name) + ".tmx");
        const std::string cmd = std::string(LEAPLANDS_TOOL_DIR) + "/levelgen --roles " + LEAPLANDS_SOURCE_DIR +
                                "/assets/levels/tile_roles.txt " + kLevels + name + ".txt " + made + " > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        auto read = [](const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            return s.str();
        };
        const std::string committed = read(kLevels + name + ".tmx");
        EXPECT_FALSE(committed.empty());
        EXPECT_EQ(read(made), committed) << "regenerate it: levelgen --roles assets/levels/tile_roles.txt "
                                            "tests/fixtures/levels/" << name << ".txt tests/fixtures/levels/"
                                         << name << ".tmx";
    }
}
