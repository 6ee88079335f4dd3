// The swooping boss's hall in every shipped level that has one: the boss dips 10.9
// below where it waits, so a hall must give it that room. Waiting and all along its
// dip, its picture and its body stay inside the camera's view (the view is the map's
// whole height): a boss that leaves the bottom of the screen can neither be seen nor
// be told apart from the lava it would fall in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/TmxMap.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyBoss6.h"
#include "support/game_world.h"
#include "support/shipped_levels.h"
#include "support/test_support.h"

namespace {

std::string assetDir() { return std::string(LEAPLANDS_SOURCE_DIR) + "/assets"; }

// The shipped levels whose map places boss 6.
std::vector<int> levelsWithTheSwoopingBoss() {
    std::vector<int> out;
    for (int n : testsupport::shippedLevels()) {
        std::string error;
        const auto map = eng::tmx::load(assetDir() + "/maps", testsupport::levelStem(n) + ".tmx", error);
        if (!map) continue;  // reported by the level tests
        const eng::tmx::ObjectGroup* enemies = map->objectLayer("enemies");
        if (!enemies) continue;
        for (const eng::tmx::Object& o : enemies->objects)
            if (o.property("1") == "skeleton" && o.property("2") == "6") {
                out.push_back(n);
                break;
            }
    }
    return out;
}

} // namespace

TEST(SwoopingBossHalls, TheWholeDipStaysInView) {
    const std::vector<int> levels = levelsWithTheSwoopingBoss();
    ASSERT_FALSE(levels.empty()) << "no shipped level has the swooping boss";
    for (int n : levels) {
        SCOPED_TRACE("level " + std::to_string(n));
        testsupport::LogCapture log;
        testsupport::TempDir user("boss-halls");
        eng::Templates::clearCache();
        game::GameManager::Instance().ResetForTests();
        game::GameManager::Instance().CurrentLevel = n;
        auto engine = std::make_unique<eng::Engine>(
            eng::EngineConfig{.headless = true, .seed = 7, .assetDir = assetDir(), .userDataDir = user.str()});
        game::registerGame(*engine);
        testsupport::startGameScene(*engine);
        engine->frame();
        engine->frame();

        const eng::Camera* camera = eng::mainCamera();
        ASSERT_NE(camera, nullptr);
        const float top = camera->transform().position().y + camera->orthographicSize();
        const float bottom = camera->transform().position().y - camera->orthographicSize();
        const auto bosses = engine->scene().findComponents<game::EnemyBoss6>();
        ASSERT_FALSE(bosses.empty());
        for (const game::EnemyBoss6* boss : bosses) {
            ASSERT_EQ(boss->path1.size(), 9u) << "the dip is not laid out yet";
            const eng::Vec3 at = boss->transform().position();
            // The picture and the body where it waits, as offsets from its position.
            const auto* sprite = boss->gameObject().getComponentInChildren<eng::SpriteRenderer>();
            const auto* body = boss->gameObject().getComponent<eng::BoxCollider2D>();
            ASSERT_NE(sprite, nullptr);
            ASSERT_NE(body, nullptr);
            eng::Rect picture;
            ASSERT_TRUE(sprite->worldBounds(picture));
            const eng::Rect box = body->bounds();
            // It glides in straight lines between the points of its path, so its lowest
            // and highest are at points of it.
            for (const eng::Vec3& p : boss->path1) {
                const float dy = p.y - at.y;
                SCOPED_TRACE("at " + std::to_string(p.x) + ", " + std::to_string(p.y));
                EXPECT_GE(picture.y + dy, bottom) << "its picture goes below the view's bottom at y " << bottom;
                EXPECT_LE(picture.y + picture.h + dy, top) << "its picture goes above the view's top at y " << top;
                EXPECT_GE(box.y + dy, bottom) << "its body goes below the view's bottom";
            }
        }
        engine.reset();
        eng::Templates::clearCache();
    }
}
