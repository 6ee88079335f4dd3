// The lava world's levels (61-79 with 70 the castle, and the last stretch 141-144 before
// the final keep): each shipped map is what levelgen
// makes of its text, passes the map check, wears its world's look, keeps its hidden
// bonus area reachable beyond the finish, turns its chains on the tops of their posts,
// and its recorded bot run, replayed, grabs the finish pole alive.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/TmxMap.h"
#include "support/test_support.h"
#include "support/shipped_levels.h"

namespace {

using nlohmann::json;

const std::string kSource = LEAPLANDS_SOURCE_DIR;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value of a `key: value` header line of a level text ("" when it has none).
std::string header(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line) && line != "map:";)
        if (line.rfind(key + ":", 0) == 0) {
            std::string v = line.substr(key.size() + 1);
            v.erase(0, v.find_first_not_of(' '));
            return v;
        }
    return "";
}

struct Level {
    int number;
    const char* look;
    const char* bonus;  // "" for none
};

const Level kLevels[] = {
    {61, "lava", "under"},  {62, "lava", ""},      {63, "lava", "water"},
    {64, "lava", "cloud"},  {65, "lava", "under"}, {66, "lava", ""},
    {67, "lava", "cloud"},  {68, "lava", "under"}, {69, "lava", "water"},
    {70, "castle", ""},     {71, "lava", "under"}, {72, "lava", "cloud"},
    {73, "lava", "under"},  {74, "lava", "water"}, {75, "lava", ""},
    {76, "lava", "cloud"},  {77, "lava", "under"}, {78, "lava", "water"},
    {79, "lava", "under"},
    {141, "lava", "under"}, {142, "lava", "cloud"}, {143, "lava", "under"},
    {144, "lava", "water"},
};

// The last stretch is written by a script beside its sources.
constexpr int kStretchFirst = 141, kStretchLast = 144;

const json* firstOf(const json& dump, const std::string& templ) {
    for (const auto& o : dump["level"]["objects"])
        if (o["template"] == templ) return &o;
    return nullptr;
}

} // namespace

TEST(LavaLevels, EachMapIsItsTextTurnedIntoAMapAndPassesTheCheck) {
    testsupport::TempDir dir("lava-maps");
    for (const Level& l : kLevels) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        const std::string name = testsupport::levelStem(l.number);
        const std::string text = readText(kSource + "/assets/levels/" + name + ".txt");
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(header(text, "look"), l.look);
        EXPECT_EQ(header(text, "bonus"), l.bonus);

        const std::string made = dir / (name + ".tmx");
        const std::string cmd = std::string(LEAPLANDS_TOOL_DIR) + "/levelgen --roles " + kSource +
                                "/assets/levels/tile_roles.txt " + kSource + "/assets/levels/" + name + ".txt " + made +
                                " > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        EXPECT_EQ(readText(made), readText(kSource + "/assets/maps/" + name + ".tmx"))
            << "the map is out of date: run `ninja -C build levels`";

        std::string out;
        EXPECT_EQ(testsupport::runGame("--check-map " + kSource + "/assets/maps/" + name + ".tmx", &out), 0) << out;
        EXPECT_EQ(out, "");
    }
}

// A chain turns about its object's top-left corner, so one drawn in the cell above its
// post would turn a tile over the stone: a chain over ground has that point on the
// ground's top (the last stretch also hangs chains in the open air, with no post).
TEST(LavaLevels, EveryChainOnAPostTurnsOnItsTop) {
    int onPosts = 0;
    for (const Level& l : kLevels) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        std::string err;
        const auto map = eng::tmx::load(kSource + "/assets/maps", testsupport::levelStem(l.number) + ".tmx", err);
        ASSERT_TRUE(map) << err;
        const eng::tmx::ObjectGroup* enemies = map->objectLayer("enemies");
        const eng::tmx::ObjectGroup* physics = map->objectLayer("physics");
        if (!enemies || !physics) continue;
        for (const eng::tmx::Object& o : enemies->objects) {
            const std::string kind = o.property("1");
            if (kind != "chain" && kind != "chain2") continue;
            const auto hub = map->objectRect(o);
            bool onTop = false, aTileOver = false;
            for (const eng::tmx::Object& g : physics->objects) {
                const auto r = map->objectRect(g);
                if (r.x > hub.x - 1e-3f || hub.x > r.x + r.w - 1e-3f) continue;  // not under the hub
                onTop = onTop || std::abs(r.y - hub.y) < 1e-3f;
                aTileOver = aTileOver || std::abs(r.y - (hub.y + 1)) < 1e-3f;
            }
            EXPECT_TRUE(onTop || !aTileOver) << kind << " " << o.id << " at (" << hub.x << ", " << hub.y
                                             << ") turns a tile over the ground: put it in the post's top cell";
            onPosts += onTop;
        }
    }
    EXPECT_GT(onPosts, 0);
}

TEST(LavaLevels, TheRecordedRunReachesThePoleAliveAndTheBonusAreaLiesBeyondIt) {
    for (const Level& l : kLevels) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        testsupport::TempDir dir("lava-replay");
        const std::string dump = dir / "end.json";
        // The recorded run grabs the pole by the frame its closing comment says.
        const testsupport::RecordedRun run = testsupport::recordedRun(l.number);
        ASSERT_GT(run.finishFrame, 0) << run.path;
        std::string out;
        const int status = testsupport::runGame("--headless --level " + std::to_string(l.number) + " --replay " + run.path +
                                                    " --frames " + std::to_string(run.finishFrame) + " --user-data " +
                                                    (dir / "user") + " --dump " + dump,
                                                &out);
        ASSERT_EQ(status, 0) << out;
        std::ifstream in(dump);
        const json d = json::parse(in, nullptr, false);
        ASSERT_TRUE(d.is_object()) << out;
        EXPECT_TRUE(d["player"]["levelFinished"].get<bool>());
        EXPECT_FALSE(d["player"]["isDead"].get<bool>());

        const json* finish = firstOf(d, "level_finish");
        ASSERT_NE(finish, nullptr);
        const float finishX = (*finish)["position"][0].get<float>();
        const json& gm = d["gameManager"];
        const float width = gm["mapWidth"].get<float>();
        if (std::string(l.bonus).empty()) {
            EXPECT_EQ(gm["mapBoundsMax"].get<float>(), width);
            continue;
        }
        // The area starts past the castle door (14.6 beyond the pole); the player drops in
        // inside it and comes back out before the finish.
        const float area = gm["bonusMapPosition"].get<float>();
        EXPECT_GT(area, finishX + 14.6f);
        EXPECT_GT(gm["bonusFallPosition"][0].get<float>(), area + 1);
        EXPECT_LT(gm["bonusFallPosition"][0].get<float>(), width - 1);
        const bool clouds = std::string(l.bonus) == "cloud";
        const json& back = clouds ? gm["bonusCloudsSpawn"] : gm["bonusSpawnPosition"];
        EXPECT_GT(back[0].get<float>(), 2);
        EXPECT_LT(back[0].get<float>(), finishX);
        EXPECT_EQ(gm["BonusLevelType"].get<int>(), clouds ? 2 : std::string(l.bonus) == "water" ? 1 : 0);
        if (clouds) {
            // A balloon in a bonus block is the way up, and the clouds have a way home.
            bool balloon = false;
            for (const auto& o : d["level"]["objects"])
                if (o["template"] == "bonus_block" && o["configured"].value("Block_Bonus.type", -1) == 4) balloon = true;
            EXPECT_TRUE(balloon);
            EXPECT_NE(firstOf(d, "bonus_clouds_exit"), nullptr);
        } else {
            // The pipe in lies before the pipe back out comes up, and the pipe out is in the area.
            const json* enter = firstOf(d, "bonus_enter");
            const json* exit = firstOf(d, "bonus_exit");
            ASSERT_NE(enter, nullptr);
            ASSERT_NE(exit, nullptr);
            EXPECT_LT((*enter)["position"][0].get<float>(), back[0].get<float>());
            EXPECT_GT((*exit)["position"][0].get<float>(), area);
        }
    }
}

// The last stretch's sources are what lava_last_stretch.py writes, and it writes only
// those: a source edited by hand would be lost the next time the script runs.
TEST(LavaLevels, TheLastStretchIsWhatItsScriptWrites) {
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 on this machine";
    testsupport::TempDir dir("lava-stretch");
    const std::string cmd =
        "python3 " + kSource + "/assets/levels/lava_last_stretch.py --out " + dir.str() + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) files += e.is_regular_file();
    EXPECT_EQ(files, size_t(kStretchLast - kStretchFirst + 1));
    for (int n = kStretchFirst; n <= kStretchLast; ++n) {
        const std::string name = testsupport::levelStem(n) + ".txt";
        const std::string written = readText(dir / name);
        EXPECT_FALSE(written.empty()) << name;
        EXPECT_TRUE(written == readText(kSource + "/assets/levels/" + name)) << name << " is not what the script writes";
    }
}
