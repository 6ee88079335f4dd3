// The object templates the level builder creates: every one loads, shows real
// pictures, carries the tags the other objects look for, and stands where the
// map puts it once the physics has run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "support/test_support.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/TmxMap.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/level/MapLoader.h"

using namespace game;
using eng::GameObject;

namespace {
const std::string kAssets = std::string(LEAPLANDS_SOURCE_DIR) + "/assets";

struct TemplatesTest : ::testing::Test {
    testsupport::TempDir dir{"leaplands-templates"};
    eng::Engine engine{eng::EngineConfig{.headless = true, .assetDir = kAssets, .userDataDir = dir.str()}};
    std::vector<std::string> problems;  // warnings and errors logged
    eng::LogSink previous;

    void SetUp() override {
        registerGame(engine);
        eng::Templates::clearCache();
        GameManager::Instance().ResetForTests();
        previous = eng::setLogSink([this](eng::LogLevel level, std::string_view line) {
            if (level != eng::LogLevel::Info) problems.emplace_back(line);
        });
    }
    void TearDown() override {
        eng::setLogSink(previous);
        MapLoader::onLoadFailed = nullptr;
    }

    // Every template name a default level builder uses, read from its own fields.
    static std::vector<std::string> builderTemplates() {
        MapLoader loader;
        std::vector<std::string> names;
        const nlohmann::json fields = eng::ComponentRegistry::dump(loader);
        for (auto& [field, value] : fields.items()) {
            if (field.find("Prefab") == std::string::npos) continue;
            if (value.is_string()) names.push_back(value.get<std::string>());
            if (value.is_array())
                for (auto& v : value) names.push_back(v.get<std::string>());
        }
        return names;
    }

    GameObject& make(const std::string& name) {
        GameObject* o = eng::Templates::instantiate(engine.scene(), name, eng::Vec3{10, 0, 0});
        if (!o) throw std::runtime_error("template " + name + " did not instantiate");
        return *o;
    }

    static void visit(const GameObject& o, const std::function<void(const GameObject&)>& fn) {
        fn(o);
        for (const GameObject* c : o.children()) visit(*c, fn);
    }
};

std::string pathOf(const GameObject& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}
} // namespace

TEST_F(TemplatesTest, EveryBuilderTemplateLoadsWithRealPicturesAndAnimations) {
    const auto names = builderTemplates();
    ASSERT_GE(names.size(), 53u);  // the list is read from the builder itself, so it cannot silently shrink
    auto& graphics = engine.service<eng::Graphics>();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        GameObject& root = make(name);
        int pictures = 0;
        visit(root, [&](const GameObject& o) {
            for (auto* r : o.getComponents<eng::SpriteRenderer>()) {
                ASSERT_NE(r->sprite(), nullptr) << pathOf(o);
                EXPECT_FALSE(r->sprite()->missing) << pathOf(o) << " shows " << r->sprite()->name;
                ++pictures;
            }
            for (auto* a : o.getComponents<eng::SpriteAnimator>()) {
                EXPECT_FALSE(a->states().empty()) << pathOf(o);
                for (auto& s : a->states())
                    for (auto& f : s.frames) EXPECT_FALSE(graphics.sprite(f)->missing) << pathOf(o) << " " << s.name << " " << f;
            }
        });
        // Map-sized pieces are drawn by the tile layers; everything else is seen.
        const bool drawnByTiles = name == "physics" || name == "enemy_obstacle" || name == "trap" || name == "bonus_clouds_exit";
        EXPECT_EQ(pictures > 0, !drawnByTiles);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(TemplatesTest, TheOtherObjectsFindTheirTagsAndNames) {
    struct Case {
        const char* tmpl;
        const char* path;  // "" is the root
        const char* tag;
        int collider;      // 0 solid, 1 a trigger area, -1 none
    };
    const Case cases[] = {
        {"player1", "", "Player", 0},          {"player1", "Feet", "PlayerFeet", 1},
        {"player2", "Head", "PlayerHead", 1},   {"player3", "Feet", "PlayerFeet", 1},
        {"physics", "", "Physics", 0},          {"physics", "LeftEnemyObstacle", "EnemyObstacle", 1},
        {"physics", "RightEnemyObstacle", "EnemyObstacle", 1},
        {"enemy_obstacle", "", "EnemyObstacle", 1}, {"trap", "", "Trap", 1},
        {"bonus_clouds_exit", "", "BonusCloudsExit", 1}, {"coin", "", "Coin", 1},
        {"checkpoint", "", "Checkpoint", 1},     {"bonus_enter", "", "BonusEnter", 1},
        {"bonus_enter", "Rim", "Physics", 0},   {"bonus_exit", "", "BonusExit", 1},
        {"bonus_return", "", "BonusReturn", -1}, {"bonus_return", "Rim", "Physics", 0},
        {"bonus_return", "Body", "Physics", 0},
        {"level_finish", "Pole", "FinishFlag", 1},
        {"bonus_block", "", "Physics", 0},      {"bonus_block", "Block", "BlockTrigger", 1},
        {"destroy_block", "", "Physics", 0},    {"destroy_block", "Block", "BlockTrigger", 1},
        {"stand_destroy_block", "", "Physics", 0},
        {"hidden_block", "", "Bonus_Block_Hidden", -1},
        {"hidden_block", "Bonus_Block_Object", "BlockTrigger", 1},
        {"hidden_block", "Edges", "Physics", 0},
        {"trampoline", "", "Physics", 0},
        {"platform_horizontal", "", "Physics", 0}, {"platform_gravity", "", "Physics", 0},
        {"platform_vertical_multiple", "Platform3", "Physics", 0},
        {"platform_motor_big", "Platform2", "Physics", 0},
        {"enemy_snail", "", "Enemy", 0},        {"enemy_bee", "", "Enemy", 0},
        {"hazard_saw", "", "Enemy", 1},          {"boss6", "", "Enemy", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tmpl) + " " + c.path);
        GameObject& root = make(c.tmpl);
        GameObject* o = *c.path ? root.findChild(c.path) : &root;
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag(), c.tag);
        auto* col = o->getComponent<eng::Collider2D>();
        if (c.collider < 0) {
            EXPECT_EQ(col, nullptr);
        } else {
            ASSERT_NE(col, nullptr);
            EXPECT_EQ(col->isTrigger(), c.collider == 1);
        }
    }
    // Found by name by the finish sequence and the store's reveal; a hidden block starts hidden.
    GameObject& finish = make("level_finish");
    EXPECT_NE(finish.findChild("WavingFlag"), nullptr);
    EXPECT_NE(finish.findChild("FinishScoreText"), nullptr);
    GameObject& hidden = make("hidden_block");
    GameObject* face = hidden.findChild("Bonus_Block_Object");
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->getComponent<eng::SpriteRenderer>()->enabled());
    EXPECT_FALSE(hidden.findChild("Edges")->activeSelf());
    EXPECT_FALSE(hidden.findChild("NearDetectors")->activeSelf());
    // Every enemy, boss and hazard is tagged on its root, where the enemy component goes.
    for (const std::string& name : builderTemplates()) {
        const bool enemy = (name.rfind("enemy_", 0) == 0 && name != "enemy_obstacle") || name.rfind("hazard_", 0) == 0 ||
                           name.rfind("boss", 0) == 0;
        if (enemy) {
            EXPECT_EQ(make(name).tag(), "Enemy") << name;
        }
    }
}

TEST_F(TemplatesTest, MapSizedPiecesCarryTheirBoxOnTheRoot) {
    for (const char* name : {"physics", "enemy_obstacle", "trap", "bonus_clouds_exit"}) {
        GameObject& o = make(name);
        EXPECT_NE(o.getComponent<eng::BoxCollider2D>(), nullptr) << name;
    }
}

// The fixture level holds every legend character; after two seconds of physics
// the player, the walkers and the bosses stand on the ground (top at y = -7)
// and nothing has fallen through it.
TEST_F(TemplatesTest, ObjectsOfEveryKindSettleOnTheGroundOfAMap) {
    std::ifstream in(std::string(LEAPLANDS_FIXTURE_DIR) + "/levels/every_object.tmx");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto map = eng::tmx::parse(text.str(), "every_object.tmx", kAssets + "/maps", kAssets + "/maps", error);
    ASSERT_TRUE(map) << error;

    MapLoader::onLoadFailed = [](const std::string&) {};  // the loader's own start finds no map: ours is built by hand
    eng::Prefs::setInt("IdPlayer", 1);
    auto& loader = engine.scene().createObject("Map").addComponent<MapLoader>();
    loader.Maps.clear();
    loader.OnMapLoaded(*map);
    for (int i = 0; i < 120; ++i) engine.frame();

    int standing = 0;
    for (auto& c : loader.created()) {
        GameObject* o = engine.scene().findById(c.objectId);
        ASSERT_NE(o, nullptr) << c.templateName;
        auto* body = o->getComponent<eng::Rigidbody2D>();
        if (!body || body->bodyType() != eng::BodyType::Dynamic) continue;
        // Dynamic objects of this map all start in the row right above the ground
        // (cell top -6) with their feet at the cell's bottom, or (the player) at the cell's top.
        auto* box = o->getComponent<eng::BoxCollider2D>();
        ASSERT_NE(box, nullptr) << c.templateName;
        const float bottom = o->transform().position().y + (box->offset().y - box->size().y * 0.5f) * o->transform().lossyScale().y;
        EXPECT_NEAR(bottom, -7.f, 0.03f) << c.templateName;
        EXPECT_NEAR(body->velocity().y, 0.f, 0.01f) << c.templateName;
        ++standing;
    }
    EXPECT_GE(standing, 1 + 7 + 7);  // the player, seven walkers, seven walking bosses
}

// The game names its layers; a template naming another (a slip of "Items", say) does not
// load, instead of making a new layer that collides with everything.
TEST_F(TemplatesTest, OnlyTheGamesLayersLoad) {
    const std::pair<const char*, bool> cases[] = {
        {"Items", true}, {"Player", true}, {"Enemy", true}, {"Bullet", true}, {"CameraWall", true}, {"Default", true},
        {"Itemz", false}, {"items", false}, {"Enemies", false},
    };
    for (auto& [layer, loads] : cases) {
        SCOPED_TRACE(layer);
        std::string err;
        const std::string text = std::string(R"({"name":"Box","children":[{"name":"Lid","layer":")") + layer + "\"}]}";
        EXPECT_EQ(eng::Templates::parse(text, "templates/box.json", err).has_value(), loads) << err;
        if (!loads) {
            EXPECT_NE(err.find(std::string("templates/box.json: Box/Lid: unknown layer \"") + layer + "\""), std::string::npos)
                << err;
            EXPECT_NE(err.find("Default, Player, Enemy, Bullet, Items, CameraWall"), std::string::npos) << err;
        }
    }
}

// A picture that is not in its sheet is said once, with the template and field that
// asked for it (or the object and animation state that shows it).
TEST_F(TemplatesTest, AMissingFrameNamesWhoAskedForIt) {
    std::string err;
    auto t = eng::Templates::parse(R"({"name":"Sign","children":[{"name":"Face","components":[
        {"type":"SpriteRenderer","sprite":"items/no_such_coin"},
        {"type":"SpriteAnimator","states":[{"name":"shine","frames":["items/coin_0","items/no_such_shine"],"fps":60}],
         "play":"shine"}]}]})",
                                   "templates/sign.json", err);
    ASSERT_TRUE(t) << err;
    auto said = [&](const std::string& text) {
        return std::count_if(problems.begin(), problems.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(said("no frame \"no_such_coin\" (asked for by templates/sign.json: Sign/Face: SpriteRenderer.sprite)"), 1)
        << ::testing::PrintToString(problems);
    for (int i = 0; i < 2; ++i) t->instantiate(engine.scene());
    engine.run(6);
    EXPECT_EQ(said("no frame \"no_such_shine\" (asked for by object \"Sign/Face\": SpriteAnimator state \"shine\")"), 1)
        << ::testing::PrintToString(problems);
}
