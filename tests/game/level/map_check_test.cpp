// --check-map's rules for the things that build but break in play: a way into or out
// of the bonus area with nowhere to land, an object layer the builder does not read, a
// brick style the template does not draw, a finish whose castle the view never reaches, a
// finish buried in raised ground.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/TmxMap.h"
#include "game/level/MapCheck.h"
#include "support/test_support.h"

using namespace game;

namespace {
const std::string kFixtures = std::string(LEAPLANDS_FIXTURE_DIR) + "/maps/check";

// "ID: message" for every problem, in the order the check finds them.
std::vector<std::string> problemsOf(const std::string& file, const MapRules& rules = {}) {
    std::string err;
    auto map = eng::tmx::load(kFixtures, file, err);
    EXPECT_TRUE(map) << err;
    std::vector<std::string> out;
    if (map)
        for (const MapProblem& p : checkMap(*map, rules)) out.push_back(std::to_string(p.objectId) + ": " + p.message);
    return out;
}

// Each line begins with its expected start, and there are as many.
void expectProblems(const std::vector<std::string>& lines, const std::vector<std::string>& starts) {
    ASSERT_EQ(lines.size(), starts.size()) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(starts[i], 0), 0u) << lines[i];
}
} // namespace

// Every fixture is a small map that breaks the rules listed for it and no other; the
// clean ones sit at the edge of a rule and keep it.
TEST(MapCheck, EachFixtureBreaksExactlyItsRules) {
    struct Case {
        const char* file;
        std::vector<std::string> problems;  // the start of each "ID: message"
    };
    const Case cases[] = {
        {"clean.tmx", {}},
        {"finish_edge_18.tmx", {}},
        {"no_fall.tmx",
         {"11: a bonus pipe (\"enter\") needs a \"fall\" marker",
          "20: a balloon needs a \"clouds_enter\" (or \"fall\") marker"}},
        {"no_spawn.tmx", {"13: a bonus exit pipe (\"exit\") needs a \"spawn\" marker"}},
        {"no_clouds_finish.tmx", {"15: a cloud exit (\"clouds_exit\") needs a \"clouds_finish\" marker"}},
        {"layers.tmx",
         {"0: object layer \"coin\" is not one the level builder reads (did you mean \"coins\"?): its objects are left out",
          "0: object layer \"Player\" is not one the level builder reads (did you mean \"player\"?)",
          "0: object layer \"decorations\" is not one the level builder reads: its objects are left out",
          "0: a second object layer \"coins\": only the first is read"}},
        {"bricks.tmx",
         {"21: brick style 5 is not one the \"destroy_block\" template draws (0 to 4)",
          "22: brick style -1 is not one the \"destroy_block\" template draws (0 to 4)",
          "24: breakable block needs a whole-number property \"1\" (its style), has \"x\""}},
        {"finish_edge_17.tmx",
         {"2: the finish is 17 tiles from where the view stops (x 57, the map's right edge); the castle past the "
          "pole reaches 17.6"}},
        {"finish_bonus_17.tmx",
         {"2: the finish is 17 tiles from where the view stops (x 57, the \"isHiddenBonus\" marker)"}},
        {"no_player.tmx", {"0: no \"player\" layer with an object"}},
        {"finish_on_ground.tmx", {}},
        {"finish_buried.tmx",
         {"2: ground (physics object 4) reaches above y 16 between the pole and the castle door (x 40 to 54.6)",
          "2: ground (physics object 5) reaches above y 16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        expectProblems(problemsOf(c.file), c.problems);
    }
}

// The check's brick styles and finish room are the game's templates': the built-in
// values are what the shipped templates say, and a game's own templates move them.
TEST(MapCheck, TheRulesComeFromTheGamesTemplates) {
    const MapRules shipped = mapRules(std::string(LEAPLANDS_SOURCE_DIR) + "/assets");
    const MapRules builtIn;
    EXPECT_EQ(shipped.brickStyles, builtIn.brickStyles);
    EXPECT_NEAR(shipped.finishRoom, builtIn.finishRoom, 1e-4);

    testsupport::TempDir dir("leaplands-rules");
    std::filesystem::create_directories(dir.path / "templates");
    std::filesystem::create_directories(dir.path / "sprites");
    // Seven faces but six spent faces: the shortest list decides.
    std::ofstream(dir / "templates/destroy_block.json") << R"({"name":"Brick","children":[{"name":"Block",
        "components":[{"type":"DestroyBlock","normalSprites":["a","b","c","d","e","f","g"],
                       "bonusSprites":["a","b","c","d","e","f"],"destroyedSprites":["a","b","c","d","e","f","g"]}]}]})";
    // A tower 10 + 2 x 5 past the pole at twice its size: 64 px at 32 a unit, pivot a quarter in.
    std::ofstream(dir / "templates/level_finish.json") << R"({"name":"Finish","children":[
        {"name":"Pole","components":[{"type":"SpriteRenderer","sprite":"props/pole"}]},
        {"name":"Far","position":[10,0,0],"scale":[2,2,1],"children":[
            {"name":"Tower","position":[5,-7.8,0],"components":[{"type":"SpriteRenderer","sprite":"props/tower"}]}]}]})";
    std::ofstream(dir / "sprites/props.json") << R"({"pixelsPerUnit":32,"frames":{
        "pole":{"x":0,"y":0,"w":16,"h":64,"pivotX":0.5,"pivotY":0},
        "tower":{"x":0,"y":0,"w":64,"h":64,"pivotX":0.25,"pivotY":0}}})";
    const MapRules own = mapRules(dir.str());
    EXPECT_EQ(own.brickStyles, 6);
    EXPECT_NEAR(own.finishRoom, 10 + 2 * 5 + 0.75f * 2 * 2, 1e-4);
    expectProblems(problemsOf("bricks.tmx", own),
                   {"22: brick style -1 is not one the \"destroy_block\" template draws (0 to 5)",
                    "24: breakable block needs a whole-number property",
                    "2: the finish is 18 tiles from where the view stops (x 58, the \"isHiddenBonus\" marker); the castle "
                    "past the pole reaches 23"});
    expectProblems(problemsOf("finish_edge_18.tmx", own), {"2: the finish is 18 tiles from where the view stops"});

    // Nothing to read: the built-in values stand.
    testsupport::TempDir empty("leaplands-rules");
    const MapRules none = mapRules(empty.str());
    EXPECT_EQ(none.brickStyles, builtIn.brickStyles);
    EXPECT_EQ(none.finishRoom, builtIn.finishRoom);
}

// Every shipped level keeps every rule.
TEST(MapCheck, EveryShippedLevelPasses) {
    const std::string maps = std::string(LEAPLANDS_SOURCE_DIR) + "/assets/maps";
    const MapRules rules = mapRules(std::string(LEAPLANDS_SOURCE_DIR) + "/assets");
    int checked = 0;
    for (auto& e : std::filesystem::directory_iterator(maps)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with("level") || e.path().extension() != ".tmx") continue;
        std::string err;
        auto map = eng::tmx::load(maps, name, err);
        ASSERT_TRUE(map) << err;
        for (const MapProblem& p : checkMap(*map, rules)) ADD_FAILURE() << formatProblem(name, p);
        ++checked;
    }
    EXPECT_GE(checked, 145);
}
