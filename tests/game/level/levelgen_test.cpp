#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "engine/TmxMap.h"
#include "game/level/MapCheck.h"
#include "support/test_support.h"

namespace {
// Runs the level generator on a fixture and reads the map it wrote.
std::optional<eng::tmx::Map> generate(const std::string& source, std::string& err) {
    namespace fs = std::filesystem;
    testsupport::TempDir tmp("leaplands-levelgen");
    const fs::path dir = tmp.path;
    fs::copy_file(std::string(LEAPLANDS_SOURCE_DIR) + "/tests/fixtures/maps/tiny_tiles.png", dir / "tiles.png",
                  fs::copy_options::overwrite_existing);
    // A tileset with the ids the roles file names (it reaches past the tiny fixture's eight).
    FILE* tsx = std::fopen((dir / "tiles.tsx").c_str(), "w");
    std::fputs(R"(<tileset name="t" tilewidth="4" tileheight="4" tilecount="512" columns="32"><image source="tiles.png" width="128" height="64"/></tileset>)",
               tsx);
    std::fclose(tsx);
    const std::string cmd = std::string(LEAPLANDS_TOOL_DIR) + "/levelgen --roles " + LEAPLANDS_SOURCE_DIR +
                            "/assets/levels/tile_roles.txt " + LEAPLANDS_SOURCE_DIR + "/tests/fixtures/levels/" + source +
                            " " + (dir / "out.tmx").string() + " > /dev/null";
    if (std::system(cmd.c_str()) != 0) {
        err = "levelgen failed";
        return std::nullopt;
    }
    return eng::tmx::load(dir.string(), "out.tmx", err);
}

std::string prop(const eng::tmx::ObjectGroup* g, size_t i, const char* name) {
    return g && i < g->objects.size() ? g->objects[i].property(name) : "?";
}
} // namespace

TEST(Levelgen, TextBecomesAMapTheBuilderAccepts) {
    std::string err;
    auto map = generate("small.txt", err);
    ASSERT_TRUE(map) << err;
    EXPECT_EQ(map->width, 43);
    EXPECT_EQ(map->height, 18);
    for (const game::MapProblem& p : game::checkMap(*map)) ADD_FAILURE() << game::formatProblem("small.tmx", p);

    // Solid cells merge into as few rectangles as the greedy merge finds.
    const eng::tmx::ObjectGroup* physics = map->objectLayer("physics");
    ASSERT_NE(physics, nullptr);
    std::vector<eng::Rect> rects;
    for (auto& o : physics->objects) rects.push_back(map->objectRect(o));
    auto has = [&](eng::Rect r) { return std::find(rects.begin(), rects.end(), r) != rects.end(); };
    EXPECT_TRUE(has({0, 16, 7, 2}));   // the first ground piece, two tiles deep
    EXPECT_TRUE(has({11, 14, 1, 2}));  // the stone column
    EXPECT_TRUE(has({10, 16, 11, 2}));  // the second ground piece

    EXPECT_EQ(prop(map->objectLayer("bonus_blocks"), 0, "1"), "coin");
    EXPECT_EQ(prop(map->objectLayer("bonus_blocks"), 1, "1"), "mush");
    EXPECT_EQ(prop(map->objectLayer("destroyable_blocks"), 1, "2"), "coin");
    EXPECT_EQ(prop(map->objectLayer("enemies"), 0, "1"), "turtle");
    EXPECT_EQ(prop(map->objectLayer("platform_horizontal"), 0, "1"), "9");
    const eng::tmx::ObjectGroup* bonus = map->objectLayer("hidden_bonus_level");
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->objects[0].property("1"), "isHiddenBonus");
    EXPECT_EQ(bonus->objects[0].property("2"), "water");
    EXPECT_EQ(map->objectRect(map->objectLayer("player")->objects[0]), (eng::Rect{1, 15, 1, 1}));

    // Snow ground wears snow pieces, the bonus area the water look (ids from the roles file).
    const eng::tmx::TileLayer* terrain = map->tileLayer("terrain");
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->at(0, 16), 64u + 1 + 1);        // snow top (x = 0 continues off the map's edge)
    EXPECT_EQ(terrain->at(6, 16), 64u + 2 + 1);        // snow top_right at the pit
    EXPECT_EQ(terrain->at(40, 16), 6u * 32 + 1 + 1);   // water top
    EXPECT_EQ(terrain->at(42, 16), 6u * 32 + 5 + 1);   // water fill under the bonus room's wall
}

TEST(Levelgen, TrapCellsWearTheLooksSpikesFacingAwayFromWhatHoldsThem) {
    std::string err;
    auto map = generate("traps.txt", err);
    ASSERT_TRUE(map) << err;
    const eng::tmx::TileLayer* hazards = map->tileLayer("hazards");
    ASSERT_NE(hazards, nullptr);
    // Drawn in front of the terrain: the hazard layer comes after it.
    int terrainIndex = -1, hazardIndex = -1;
    for (size_t i = 0; i < map->tileLayers.size(); ++i) {
        if (map->tileLayers[i].name == "terrain") terrainIndex = static_cast<int>(i);
        if (map->tileLayers[i].name == "hazards") hazardIndex = static_cast<int>(i);
    }
    EXPECT_GT(hazardIndex, terrainIndex);
    ASSERT_GE(terrainIndex, 0);

    // gid = 1 + the role's id: grass hazards are 256..259, cave ones 276..279.
    struct Case {
        int x, y;
        uint32_t gid;
        const char* what;
    };
    const Case cases[] = {
        {6, 15, 257, "on the ground"},
        {8, 15, 257, "end of a run on the ground"},
        {13, 12, 258, "under a ceiling"},
        {22, 12, 259, "beside a wall on the left"},
        {22, 13, 259, "beside a wall on the left, lower"},
        {26, 13, 260, "beside a wall on the right"},
        {30, 15, 257, "bottom of a stack"},
        {30, 14, 257, "top of a stack stands on the one below"},
        {36, 15, 277, "in the bonus room, in its cave look"},
        {5, 15, 0, "beside a trap"},
        {2, 15, 0, "the player's cell"},
        {6, 16, 0, "the ground under a trap"},
    };
    for (const Case& c : cases) EXPECT_EQ(hazards->at(c.x, c.y), c.gid) << c.what;
    // The spikes do not replace the terrain, and the trap triggers are still there.
    EXPECT_EQ(map->tileLayer("terrain")->at(6, 15), 0u);
    EXPECT_NE(map->tileLayer("terrain")->at(6, 16), 0u);
    const eng::tmx::ObjectGroup* traps = map->objectLayer("trap");
    ASSERT_NE(traps, nullptr);
    std::vector<eng::Rect> rects;
    for (auto& o : traps->objects) rects.push_back(map->objectRect(o));
    EXPECT_NE(std::find(rects.begin(), rects.end(), eng::Rect{6, 15, 3, 1}), rects.end());

    // A level without traps gets no hazard layer.
    auto small = generate("small.txt", err);
    ASSERT_TRUE(small) << err;
    EXPECT_EQ(small->tileLayer("hazards"), nullptr);
}

// levelgen stamps the maps it writes. A map changed since (in a map editor, say) is left
// as it is, and the run fails naming it, unless --force; levelgen's own maps follow their
// source, and one already what its source makes is not written again.
TEST(Levelgen, AMapChangedSinceItWasWrittenIsNotOverwritten) {
    namespace fs = std::filesystem;
    testsupport::TempDir tmp("leaplands-levelgen");
    const std::string fixtures = std::string(LEAPLANDS_SOURCE_DIR) + "/tests/fixtures/levels/";
    const std::string small = fixtures + "small.txt", traps = fixtures + "traps.txt";
    const std::string out = tmp / "out.tmx", log = tmp / "log.txt";
    auto run = [&](const std::string& args) {
        const std::string cmd = std::string(LEAPLANDS_TOOL_DIR) + "/levelgen --roles " + LEAPLANDS_SOURCE_DIR +
                                "/assets/levels/tile_roles.txt " + args + " > " + log + " 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    auto read = [](const std::string& path) {
        std::stringstream s;
        s << std::ifstream(path).rdbuf();
        return s.str();
    };
    // What each source makes, written afresh.
    ASSERT_EQ(run(small + " " + (tmp / "small.tmx")), 0) << read(log);
    ASSERT_EQ(run(traps + " " + (tmp / "traps.tmx")), 0) << read(log);
    const std::string smallMap = read(tmp / "small.tmx"), trapsMap = read(tmp / "traps.tmx");
    EXPECT_NE(smallMap.find("<property name=\"levelgen\" value=\""), std::string::npos);

    ASSERT_EQ(run(small + " " + out), 0);
    ASSERT_EQ(run(traps + " " + out), 0) << "levelgen's own map follows a new source";
    EXPECT_EQ(read(out), trapsMap);

    std::string edited = trapsMap;
    edited.insert(edited.rfind("</map>"), " <objectgroup id=\"99\" name=\"coins\"/>\n");
    std::ofstream(out) << edited;
    EXPECT_EQ(run(small + " " + out), 1);
    EXPECT_EQ(read(out), edited) << "an edited map is left as it is";
    EXPECT_NE(read(log).find(out + " was changed since levelgen wrote it"), std::string::npos) << read(log);
    EXPECT_NE(read(log).find("carry the change into " + small), std::string::npos) << read(log);
    EXPECT_EQ(run("--force " + small + " " + out), 0);
    EXPECT_EQ(read(out), smallMap);

    // A map without the stamp that is what the source makes (an older levelgen's) takes it.
    std::string unstamped = smallMap;
    const size_t stamp = unstamped.find(" <properties>\n  <property name=\"levelgen\"");
    ASSERT_NE(stamp, std::string::npos);
    unstamped.erase(stamp, unstamped.find("</properties>\n", stamp) + 14 - stamp);
    std::ofstream(out) << unstamped;
    EXPECT_EQ(run(small + " " + out), 0);
    EXPECT_EQ(read(out), smallMap);

    // Already what the source makes: not written again (a watching game sees no save).
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(out, old);
    EXPECT_EQ(run(small + " " + out), 0);
    EXPECT_EQ(fs::last_write_time(out), old);

    // A whole folder: the edited map fails the run, the others are still made.
    fs::create_directories(tmp.path / "levels");
    fs::create_directories(tmp.path / "maps");
    fs::copy_file(small, tmp.path / "levels/level001.txt");
    fs::copy_file(traps, tmp.path / "levels/level002.txt");
    std::ofstream(tmp / "maps/level001.tmx") << edited;
    EXPECT_EQ(run("--all " + (tmp / "levels") + " " + (tmp / "maps")), 1);
    EXPECT_EQ(read(tmp / "maps/level001.tmx"), edited);
    EXPECT_EQ(read(tmp / "maps/level002.tmx"), trapsMap);
}
