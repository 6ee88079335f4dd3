#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
    EXPECT_EQ(map->width, 30);
    EXPECT_EQ(map->height, 18);
    EXPECT_TRUE(game::checkMap(*map).empty());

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
    EXPECT_EQ(terrain->at(27, 16), 6u * 32 + 1 + 1);   // water top
    EXPECT_EQ(terrain->at(29, 16), 6u * 32 + 5 + 1);   // water fill under the bonus room's wall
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
