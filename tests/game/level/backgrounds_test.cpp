#include <gtest/gtest.h>

#include "support/test_support.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/level/GameBackground.h"
#include "game/player/CameraFollowPlayer.h"

using namespace game;

namespace {
struct BackgroundsTest : ::testing::Test {
    testsupport::TempDir dir{"leaplands-bg"};
    eng::Engine engine{eng::EngineConfig{.headless = true, .userDataDir = dir.str()}};
    void SetUp() override {
        GameManager::Instance().ResetForTests();
        registerGame(engine);
    }

    // The game scene's camera with its backgrounds, without the level.
    GameBackground& start(int level) {
        GameManager::Instance().CurrentLevel = level;
        engine.registerScene("Backdrop", [](eng::Scene& s) {
            eng::GameObject* root = eng::Templates::instantiate(s, "scene_game");
            root->findChild("Map")->destroy();
        });
        engine.loadSceneNow("Backdrop");
        engine.frame();
        return *engine.scene().findComponent<GameBackground>();
    }
    static std::string name(const eng::Sprite* s) { return s ? s->name : "none"; }
};
} // namespace

TEST_F(BackgroundsTest, EachLevelShowsItsWorldsPair) {
    const std::pair<int, const char*> cases[] = {
        {1, "world1"}, {20, "castle"}, {21, "world2"}, {40, "castle"}, {41, "world3"}, {61, "world4"},
        {81, "world1"}, {100, "castle"}, {101, "world2"}, {121, "world3"}, {141, "world4"}, {145, "world4"},
    };
    for (auto& [level, world] : cases) {
        GameBackground& bg = start(level);
        const std::string far = std::string("backgrounds/") + world + "_far/" + world + "_far";
        const std::string near = std::string("backgrounds/") + world + "_near/" + world + "_near";
        EXPECT_EQ(name(bg.back1), far) << "level " << level;
        EXPECT_EQ(name(bg.back2), near) << "level " << level;
    }
    // Above the last level, not a castle level: the pair set on the object stays.
    GameBackground& beyond = start(147);
    EXPECT_EQ(name(beyond.back1), "backgrounds/world1_far/world1_far");
}

TEST_F(BackgroundsTest, BonusAreasSwapThePairAndTheResetBringsItBack) {
    GameBackground& bg = start(1);
    const eng::Sprite* own1 = bg.back1;
    const std::pair<Enums::BonusLevelType, const char*> kinds[] = {
        {Enums::BonusLevelType::Underground, "bonus_underground"},
        {Enums::BonusLevelType::Clouds, "bonus_clouds"},
        {Enums::BonusLevelType::Water, "bonus_water"},
    };
    for (auto& [kind, pic] : kinds) {
        bg.setBonusBackground(kind);
        EXPECT_EQ(name(bg.back1), std::string("backgrounds/") + pic + "_far/" + pic + "_far");
        bg.resetBackground();
        EXPECT_EQ(bg.back1, own1);
    }
    // Two switches in a row: the first bonus pair is kept as the level's own.
    bg.setBonusBackground(Enums::BonusLevelType::Water);
    const eng::Sprite* water = bg.back1;
    bg.setBonusBackground(Enums::BonusLevelType::Clouds);
    bg.resetBackground();
    EXPECT_EQ(bg.back1, water);

    // The copies show the new picture at once, so the frame that moves the
    // player into the area already shows its own; not while paused, but from
    // the first frame after.
    auto* copy = engine.scene().find("GameScene/Main Camera/Background1/Copy1")->getComponent<eng::SpriteRenderer>();
    EXPECT_EQ(copy->sprite(), water);
    bg.resetBackground();
    EXPECT_EQ(copy->sprite(), bg.back1);
    bg.setBonusBackground(Enums::BonusLevelType::Water);
    ASSERT_EQ(copy->sprite(), water);
    eng::Time::setTimeScale(0);
    bg.setBonusBackground(Enums::BonusLevelType::Underground);
    engine.frame();
    EXPECT_EQ(copy->sprite(), water);
    eng::Time::setTimeScale(1);
    engine.frame();
    EXPECT_EQ(copy->sprite(), bg.back1);
    EXPECT_EQ(bg.GetSprites(), (std::vector<const eng::Sprite*>{bg.back1, bg.back2}));
}

TEST_F(BackgroundsTest, CopiesLeapfrogOnlyPastTheirWidth) {
    start(1);
    eng::GameObject* cam = engine.scene().find("GameScene/Main Camera");
    eng::GameObject* copy1 = cam->findChild("Background1/Copy1");
    eng::GameObject* copy2 = cam->findChild("Background1/Copy2");
    const float width = copy1->getComponent<BackgroundSpriteMove>()->width();
    ASSERT_NEAR(width, 1282.f / 32.f, 1e-4);
    // Leave the camera where it is and move the copy so the distance is exactly its width.
    const float camX = cam->transform().position().x;
    copy1->transform().setX(camX - width);
    engine.frame();
    EXPECT_FLOAT_EQ(copy1->transform().position().x, camX - width);  // exactly the width: no jump
    copy1->transform().setX(camX - width - 0.01f);
    engine.frame();
    // Past it: the copy jumps to the far side of the other one, overlapping by 0.0625.
    EXPECT_FLOAT_EQ(copy1->transform().position().x, copy2->transform().position().x + width - 0.0625f);
}

TEST_F(BackgroundsTest, AJumpOfTheCameraShowsBothLayersInTheSameFrame) {
    // Into a bonus area and back the camera crosses most of a map at once. The
    // copies may already have had their turn in that frame, so the camera's jump
    // must bring them along: the backdrop is there in that frame, not one later.
    start(1);
    eng::GameObject* cam = engine.scene().find("GameScene/Main Camera");
    auto* follow = cam->getComponent<CameraFollowPlayer>();
    ASSERT_NE(follow, nullptr);
    eng::GameObject& target = engine.scene().createObject("Followed");
    follow->followedObject = &target;
    GameManager& gm = GameManager::Instance();
    gm.mapBoundsMin = 0;
    gm.mapBoundsMax = 500;
    // A walk first, so the layers have drifted under the camera and their copies leapfrogged, as in play.
    for (float x = 10; x < 200; x += 0.2f) {
        target.transform().setX(x);
        engine.frame();
    }
    for (float x : {480.f, 20.f, 300.f, 260.f}) {
        SCOPED_TRACE(x);
        target.transform().setX(x);
        follow->lateUpdate();  // the jump, after the copies' own turn
        const float camX = cam->transform().position().x;
        ASSERT_FLOAT_EQ(camX, x);
        for (const char* layer : {"Background1", "Background2"}) {
            SCOPED_TRACE(layer);
            float nearest = 1e9f;
            for (const char* copy : {"Copy1", "Copy2"}) {
                eng::GameObject* c = cam->findChild(std::string(layer) + "/" + copy);
                nearest = std::min(nearest, std::fabs(c->transform().position().x - camX));
            }
            EXPECT_LE(nearest, cam->findChild(std::string(layer) + "/Copy1")->getComponent<BackgroundSpriteMove>()->width());
        }
        engine.frame();
    }
}
