// The desert levels 21-39 and 101-119: each map is clean and built from its text source, its
// scenery wears its world's look, its hidden bonus area can be entered and left,
// the finish has ground to walk on to the castle door, and the run the level bot
// recorded replays to the finish pole with the player alive.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/TmxMap.h"
#include "support/test_support.h"
#include "support/shipped_levels.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct DesertLevel {
    int number;
    const char* look;   // the scenery of the playable part
    const char* bonus;  // the hidden bonus area's kind, "" for none
};

const DesertLevel kLevels[] = {
    {21, "desert", ""},       {22, "desert", "under"},  {23, "desert", ""},
    {24, "desert", "water"}, {25, "desert", "cloud"},  {26, "desert", "under"},
    {27, "desert", ""},      {28, "desert", "water"}, {29, "desert", ""},
    {30, "castle", ""},      {31, "desert", "cloud"}, {32, "desert", "under"},
    {33, "desert", "water"},  {34, "desert", "under"}, {35, "desert", "cloud"},
    {36, "desert", "water"}, {37, "desert", ""},      {38, "desert", ""},
    {39, "desert", "under"},
    // The second round through the desert.
    {101, "desert", ""},       {102, "desert", "under"},  {103, "desert", ""},
    {104, "desert", "water"}, {105, "desert", ""},      {106, "desert", "cloud"},
    {107, "desert", ""},      {108, "desert", "under"}, {109, "desert", "water"},
    {110, "castle", ""},      {111, "desert", "cloud"}, {112, "desert", "under"},
    {113, "desert", ""},      {114, "desert", "water"},
    {115, "desert", "under"}, {116, "desert", ""},      {117, "desert", "cloud"},
    {118, "desert", "water"}, {119, "desert", "under"},
};

const std::string kSource = LEAPLANDS_SOURCE_DIR;
const std::string kMaps = kSource + "/assets/maps";

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The tile ids the roles file gives each look ("desert.top = 33" puts 33 under "desert").
std::map<std::string, std::set<uint32_t>> tilesByLook() {
    std::map<std::string, std::set<uint32_t>> out;
    std::istringstream in(readText(kSource + "/assets/levels/tile_roles.txt"));
    for (std::string line; std::getline(in, line);) {
        const size_t dot = line.find('.'), eq = line.find('=');
        if (line.empty() || line[0] == '#' || dot == std::string::npos || eq == std::string::npos || dot > eq) continue;
        out[line.substr(0, dot)].insert(static_cast<uint32_t>(std::stoul(line.substr(eq + 1))));
    }
    return out;
}

class DesertLevels : public ::testing::TestWithParam<DesertLevel> {
protected:
    eng::tmx::Map load() const {
        std::string err;
        auto map = eng::tmx::load(kMaps, testsupport::levelStem(GetParam().number) + ".tmx", err);
        if (!map) ADD_FAILURE() << err;
        return map ? std::move(*map) : eng::tmx::Map{};
    }
};

// Objects of a layer whose property "1" is `kind`; x in tiles.
std::vector<float> markers(const eng::tmx::Map& map, const char* layer, const char* kind) {
    std::vector<float> xs;
    if (const auto* g = map.objectLayer(layer))
        for (const auto& o : g->objects)
            if (o.property("1") == kind) xs.push_back(o.x / map.tileWidth);
    return xs;
}

TEST_P(DesertLevels, MapIsCleanAndMadeFromItsTextSource) {
    const std::string name = testsupport::levelStem(GetParam().number);
    std::string out;
    EXPECT_EQ(testsupport::runGame("--check-map " + kMaps + "/" + name + ".tmx", &out), 0) << out;
    EXPECT_EQ(out, "");

    // The committed map is what the text source turns into now.
    testsupport::TempDir dir("desert-level");
    const std::string fresh = dir / "fresh.tmx";
    const std::string cmd = std::string(LEAPLANDS_TOOL_DIR) + "/levelgen --roles " + kSource +
                            "/assets/levels/tile_roles.txt " + kSource + "/assets/levels/" + name + ".txt " + fresh +
                            " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_TRUE(readText(fresh) == readText(kMaps + "/" + name + ".tmx"))
        << name << ".tmx is out of date: run `ninja -C build levels`";
}

TEST_P(DesertLevels, SceneryWearsItsWorldsLookAndTheBonusAreaItsOwn) {
    const DesertLevel& lv = GetParam();
    const eng::tmx::Map map = load();
    const auto* terrain = map.tileLayer("terrain");
    ASSERT_NE(terrain, nullptr);
    const auto looks = tilesByLook();
    const std::vector<float> bonusAt = markers(map, "hidden_bonus_level", "isHiddenBonus");
    const int playableEnd = bonusAt.empty() ? map.width : static_cast<int>(bonusAt[0]);
    const std::string bonusLook = std::string(lv.bonus) == "under"   ? "cave"
                                  : std::string(lv.bonus) == "cloud" ? "clouds"
                                                                     : lv.bonus;
    int drawn = 0;
    for (int y = 0; y < terrain->height; ++y)
        for (int x = 0; x < terrain->width; ++x) {
            const uint32_t gid = terrain->at(x, y) & 0x0fffffffu;
            if (!gid) continue;
            ++drawn;
            const std::string& want = x < playableEnd ? lv.look : bonusLook;
            ASSERT_TRUE(looks.at(want).count(gid - 1)) << "tile " << gid - 1 << " at (" << x << ", " << y
                                                       << ") is not of the " << want << " look";
        }
    EXPECT_GT(drawn, map.width) << "the ground is drawn";
}

TEST_P(DesertLevels, TheBonusAreaCanBeEnteredAndLeft) {
    const DesertLevel& lv = GetParam();
    const eng::tmx::Map map = load();
    const std::vector<float> area = markers(map, "hidden_bonus_level", "isHiddenBonus");
    if (std::string(lv.bonus).empty()) {
        EXPECT_TRUE(area.empty());
        return;
    }
    ASSERT_EQ(area.size(), 1u);
    const float edge = area[0];
    auto oneOn = [&](const char* layer, const char* kind, bool inside) {
        const std::vector<float> xs = markers(map, layer, kind);
        ASSERT_EQ(xs.size(), 1u) << kind;
        EXPECT_EQ(xs[0] >= edge, inside) << kind << " at x " << xs[0] << ", the bonus area begins at " << edge;
    };
    oneOn("hidden_bonus_level", "fall", true);
    if (std::string(lv.bonus) == "cloud") {
        // A balloon carries the player up; the cloud bank at the far end brings it home.
        oneOn("bonus_blocks", "baloon", false);
        oneOn("hidden_bonus_level", "clouds_finish", false);
        EXPECT_EQ(markers(map, "hidden_bonus_level", "clouds_exit").size(), 1u);
        for (float x : markers(map, "hidden_bonus_level", "clouds_exit")) EXPECT_GT(x, edge);
    } else {
        // Down the pipe and out by the pipe at the far end, back up beyond the entrance.
        oneOn("hidden_bonus_level", "enter", false);
        oneOn("hidden_bonus_level", "exit", true);
        oneOn("hidden_bonus_level", "spawn", false);
        EXPECT_GT(markers(map, "hidden_bonus_level", "spawn")[0], markers(map, "hidden_bonus_level", "enter")[0]);
    }
}

TEST_P(DesertLevels, GroundLeadsFromTheFinishPoleToTheCastleDoor) {
    const eng::tmx::Map map = load();
    const auto* finish = map.objectLayer("finish");
    ASSERT_TRUE(finish && finish->objects.size() == 1);
    const float pole = finish->objects[0].x / map.tileWidth;
    const auto* physics = map.objectLayer("physics");
    ASSERT_NE(physics, nullptr);
    // Every column from the pole to past the door (14.6 on) has ground at the floor's height.
    for (int x = static_cast<int>(pole); x <= static_cast<int>(pole + 16); ++x) {
        bool ground = false;
        for (const auto& o : physics->objects) {
            const float x0 = o.x / map.tileWidth, x1 = (o.x + o.width) / map.tileWidth;
            const float top = o.y / map.tileHeight;
            if (x >= x0 && x < x1 && top == 16.0f) ground = true;
        }
        EXPECT_TRUE(ground) << "no floor at column " << x << " (the pole is at " << pole << ")";
    }
}

TEST_P(DesertLevels, RecordedRunGrabsTheFinishPoleAlive) {
    const DesertLevel& lv = GetParam();
    testsupport::TempDir dir("desert-replay");
    const std::string dump = dir / "end.json";
    // The frame the recorded run touches the finish pole, as its closing comment says.
    const testsupport::RecordedRun run = testsupport::recordedRun(lv.number);
    const std::string& replay = run.path;
    ASSERT_GT(run.finishFrame, 0) << replay;
    std::string out;
    ASSERT_EQ(testsupport::runGame("--headless --level " + std::to_string(lv.number) + " --replay " + replay +
                                       " --frames " + std::to_string(run.finishFrame) + " --user-data " +
                                       (dir / "user") + " --dump " + dump,
                                   &out),
              0)
        << out;
    std::ifstream in(dump);
    const json d = json::parse(in, nullptr, false);
    ASSERT_TRUE(d.is_object()) << out;
    EXPECT_EQ(d["gameManager"]["CurrentLevel"], lv.number);
    const json& p = d["player"];
    EXPECT_FALSE(p["isDead"].get<bool>());
    EXPECT_GE(p["lifes"].get<int>(), 1);
    float pole = -1e9f;
    for (const auto& o : d["level"]["objects"])
        if (o["template"] == "level_finish") pole = o["position"][0].get<float>();
    // The player grabbed the pole: the finish has begun, and it holds the player
    // against the pole (0.75 left of it when small, 1 when grown).
    EXPECT_TRUE(p["levelFinished"].get<bool>());
    EXPECT_NEAR(p["position"][0].get<float>(), pole - 0.875f, 0.2f);
    EXPECT_GT(d["gameManager"]["score"].get<int>(), 0) << "coins and enemies on the way";
}

INSTANTIATE_TEST_SUITE_P(DesertWorld, DesertLevels, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<DesertLevel>& i) { return testsupport::levelStem(i.param.number); });

} // namespace
