#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Templates.h"
#include "game/core/GameManager.h"
#include "game/level/MapCheck.h"
#include "game/level/MapLoader.h"
#include "support/test_support.h"

using namespace game;

namespace {
struct MapLoaderTest : ::testing::Test {
    testsupport::TempDir dir{"leaplands-loader"};
    eng::Engine engine{eng::EngineConfig{
        .headless = true, .assetDir = std::string(LEAPLANDS_FIXTURE_DIR) + "/assets", .userDataDir = dir.str()}};
    std::string failure;
    void SetUp() override {
        eng::Templates::clearCache();
        GameManager::Instance().ResetForTests();
        MapLoader::onLoadFailed = [this](const std::string& why) { failure = why; };
    }
    void TearDown() override { MapLoader::onLoadFailed = nullptr; }
    MapLoader& build(const std::string& map) {
        auto& loader = engine.scene().createObject("Map").addComponent<MapLoader>();
        loader.Maps = {map};
        engine.frame();
        return loader;
    }
};
} // namespace

TEST_F(MapLoaderTest, WalksTheLayersInItsOwnOrderAndSumsThePoints) {
    testsupport::LogCapture logs;
    MapLoader& loader = build("rows.tmx");
    ASSERT_TRUE(failure.empty()) << failure;
    std::vector<std::string> made;
    for (auto& c : loader.created()) made.push_back(c.templateName);
    const std::vector<std::string> expected = {
        "physics", "enemy_obstacle", "player2", "enemy_snail", "enemy_snowman", "enemy_worm", "boss8",
        "bonus_block", "bonus_block", "hidden_block", "destroy_block", "stand_destroy_block", "coin", "coin",
        "trampoline", "trap", "checkpoint", "bonus_enter", "bonus_exit", "bonus_return", "bonus_clouds_exit", "level_finish",
        "platform_motor_big", "platform_motor", "platform_zigzag", "platform_gravity", "platform_vertical",
        "platform_vertical_multiple", "platform_horizontal"};
    EXPECT_EQ(made, expected);
    // The fixture has an object on every layer the builder reads, and those are the
    // layers --check-map knows (it warns about any other).
    std::set<std::string_view> layers;
    for (auto& c : loader.created()) layers.insert(c.layer);
    EXPECT_EQ(layers, std::set<std::string_view>(mapObjectLayers().begin(), mapObjectLayers().end()));

    // What the map configured on each object, whether or not its component is in the template yet.
    auto configured = [&](const std::string& tmpl, int nth) {
        for (auto& c : loader.created())
            if (c.templateName == tmpl && nth-- == 0) return c.configured();
        return nlohmann::json();
    };
    EXPECT_EQ(configured("bonus_block", 0)["Block_Bonus.type"], 0);      // coin
    EXPECT_TRUE(configured("bonus_block", 1).is_null());                  // no content: the template's own
    EXPECT_EQ(configured("hidden_block", 0)["Block_Bonus_Hidden.type"], 2);  // star
    EXPECT_EQ(configured("destroy_block", 0)["DestroyBlock.spriteType"], 0);
    EXPECT_EQ(configured("destroy_block", 0)["DestroyBlock.hasBonus"], true);
    EXPECT_EQ(configured("destroy_block", 0)["DestroyBlock.type"], 0);  // coin
    // The fixture's breakable block has no DestroyBlock: every field is still recorded,
    // and the missing component is said once, naming the first field.
    const auto missing = std::count_if(logs.lines.begin(), logs.lines.end(), [](const std::string& l) {
        return l.find("\"destroy_block\" has no DestroyBlock") != std::string::npos;
    });
    EXPECT_EQ(missing, 1);
    EXPECT_TRUE(logs.contains("\"destroy_block\" has no DestroyBlock to set spriteType on"));
    EXPECT_EQ(configured("platform_horizontal", 0)["MovingPlatformHorizontal.distance"], 7);
    EXPECT_EQ(configured("trap", 0)["BoxCollider2D.size"], nlohmann::json::array({3.f, 1.f}));
    EXPECT_EQ(configured("trap", 0)["BoxCollider2D.offset"], nlohmann::json::array({1.5f, -0.5f}));

    GameManager& gm = GameManager::Instance();
    // snail 100, skeleton "9" 7000 (no boss), snowman 0, worm 100, unknown 0, boss 8 7000;
    // bonus coin 50, bonus without content 0, hidden star 250, breakable coin 500, 2 coins, finish 2500.
    EXPECT_EQ(gm.maxScore, 100 + 7000 + 100 + 7000 + 50 + 250 + 500 + 100 + 2500);
    EXPECT_FLOAT_EQ(gm.mapWidth, 64);
    EXPECT_FLOAT_EQ(gm.bonusMapPosition, 55);
    EXPECT_FLOAT_EQ(gm.mapBoundsMax, 55);
    EXPECT_EQ(gm.BonusLevelType, Enums::BonusLevelType::Water);
    EXPECT_EQ(gm.bonusFallPosition, (eng::Vec2{56, 7}));
    EXPECT_EQ(gm.bonusSpawnPosition, (eng::Vec2{35, -6}));
    // The way back up is a pipe of its own, the top of its rim on the return point.
    for (auto& c : loader.created())
        if (c.templateName == "bonus_return") {
            EXPECT_EQ(engine.scene().findById(c.objectId)->transform().position(), (eng::Vec3{35, -6, 0}));
        }
    EXPECT_EQ(gm.bonusCloudsSpawn, (eng::Vec2{61, -6}));

    // The first player object only; map y turned into world y below the camera's top.
    ASSERT_NE(gm.player, nullptr);
    EXPECT_EQ(gm.player->transform().position(), (eng::Vec3{3, -6, 0}));
    for (auto& c : loader.created()) {
        eng::GameObject* obj = engine.scene().findById(c.objectId);
        ASSERT_NE(obj, nullptr) << c.templateName;
        if (c.templateName == "level_finish") {
            EXPECT_EQ(obj->transform().position(), (eng::Vec3{50, 0.8f, 0}));
        }
        if (c.templateName == "enemy_snail") {
            EXPECT_EQ(obj->transform().position(), (eng::Vec3{12.5f, -6, 0}));
        }
        EXPECT_EQ(obj->parent(), nullptr) << c.templateName;  // top level, not under the loader
    }
}

TEST_F(MapLoaderTest, WithoutABonusAreaTheLimitIsTheMapWidth) {
    build("no_bonus.tmx");
    EXPECT_TRUE(failure.empty()) << failure;
    EXPECT_FLOAT_EQ(GameManager::Instance().mapBoundsMax, 64);
    EXPECT_EQ(GameManager::Instance().maxScore, 0);
}

TEST_F(MapLoaderTest, ABrokenMapBuildsNothingAndSaysWhy) {
    MapLoader& loader = build("broken.tmx");
    EXPECT_NE(failure.find("broken.tmx"), std::string::npos) << failure;
    EXPECT_TRUE(loader.created().empty());
    EXPECT_FALSE(loader.TiledMap.has_value());
}

TEST_F(MapLoaderTest, ALevelWithoutAMapFails) {
    GameManager::Instance().CurrentLevel = 2;  // only one map configured
    build("rows.tmx");
    EXPECT_NE(failure.find("no map"), std::string::npos) << failure;
}

TEST(MapCheck, ListsEveryRuleThatIsBroken) {
    const std::string root = std::string(LEAPLANDS_FIXTURE_DIR) + "/assets/maps";
    std::string err;
    auto map = eng::tmx::load(root, "rows.tmx", err);
    ASSERT_TRUE(map) << err;
    std::vector<std::string> lines;
    for (auto& p : checkMap(*map)) lines.push_back(formatProblem("rows.tmx", p));
    auto has = [&](const std::string& s) {
        for (auto& l : lines)
            if (l.find(s) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("unknown enemy kind \"dragon\"")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("boss number \"9\""));
    EXPECT_TRUE(has("unknown bonus marker \"banana\""));
    EXPECT_TRUE(has("only the first object of the \"player\" layer"));
    EXPECT_TRUE(has("rows.tmx:"));

    // A level ends at its finish or with its boss: a map with neither cannot be finished.
    const std::pair<const char*, bool> ends[] = {{"no_bonus.tmx", false}, {"boss_hall.tmx", true}};
    for (auto& [name, finishable] : ends) {
        SCOPED_TRACE(name);
        auto clean = eng::tmx::load(root, name, err);
        ASSERT_TRUE(clean) << err;
        auto problems = checkMap(*clean);
        ASSERT_EQ(problems.size(), finishable ? 0u : 1u);
        if (!finishable) {
            EXPECT_NE(problems[0].message.find("cannot be finished"), std::string::npos);
        }
    }
}

TEST_F(MapLoaderTest, TheSavedCharacterChoosesThePlayerTemplate) {
    const std::pair<int, const char*> cases[] = {{1, "player1"}, {2, "player2"}, {3, "player3"}, {4, nullptr}, {0, nullptr}};
    for (auto& [id, tmpl] : cases) {
        eng::Prefs::setInt("IdPlayer", id);
        GameManager::Instance().player = nullptr;
        MapLoader& loader = build("no_bonus.tmx");
        std::string made;
        for (auto& c : loader.created())
            if (c.layer == "player") made = c.templateName;
        EXPECT_EQ(made, tmpl ? tmpl : "") << "IdPlayer " << id;
        EXPECT_EQ(GameManager::Instance().player != nullptr, tmpl != nullptr) << "IdPlayer " << id;
        loader.gameObject().destroy();
    }
}
