/*
 * Checks how the game gets from a loading screen to the next scene: which picture is shown for a
 * level, how the bar fills, and that the target scene opens with or without a bar. The fixture
 * resets the shared GameManager and registers the game's scenes before each test. The tests then
 * load a scene and step the engine frame by frame, with a limit on the number of frames so that a
 * load that never ends fails instead of hanging.
 */
#include <gtest/gtest.h>

#include "support/test_support.h"

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/UiImage.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/core/Loading.h"

using namespace game;

namespace {
// Members are built in the order they are declared and destroyed in reverse, so the directory must
// stay above the engine that uses it.
struct LoadingTest : ::testing::Test {
    testsupport::TempDir dir{"leaplands-loading"};
    eng::Engine engine{eng::EngineConfig{.headless = true, .userDataDir = dir.str()}};
    void SetUp() override {
        GameManager::Instance().ResetForTests();
        registerGame(engine);
    }
    // Gives null when the background object is not in the scene, which lets the caller fail with
    // the level number.
    const eng::Sprite* shownPicture() {
        eng::GameObject* bg = engine.scene().find("StartScene/LoadingCanvas/Background");
        return bg ? bg->getComponent<eng::UiImage>()->sprite() : nullptr;
    }
};
} // namespace

TEST_F(LoadingTest, ThePictureFollowsTheWorldOfTheLevel) {
    // The levels sit on the edges of worlds of 20 levels. Counting from zero, (20 - 1) / 20 is 0
    // and gives picture 1, while (21 - 1) / 20 is 1 and gives picture 2. Level 145 falls in the
    // eighth world, which is shorter.
    const std::pair<int, const char*> cases[] = {
        {1, "loading/loading_1/loading_1"}, {20, "loading/loading_1/loading_1"}, {21, "loading/loading_2/loading_2"},
        {140, "loading/loading_7/loading_7"}, {141, "loading/loading_8/loading_8"}, {145, "loading/loading_8/loading_8"},
    };
    for (auto& [level, picture] : cases) {
        GameManager::Instance().CurrentLevel = level;
        engine.loadSceneNow(kStartScene);
        engine.frame();
        const eng::Sprite* s = shownPicture();
        ASSERT_NE(s, nullptr) << level;
        EXPECT_EQ(s->name, picture) << "level " << level;
        EXPECT_FALSE(s->missing) << level;
    }
}

TEST_F(LoadingTest, PicturesPastTheLastWorldKeepTheLastOne) {
    LoadingCanvas canvas;
    eng::Sprite a, b;
    // With two pictures, level 21 already uses the last one. Level 400 would be world 20 and is
    // held at that last picture, level 0 is held at the first, and an empty list gives null.
    canvas.backgrounds = {&a, &b};
    EXPECT_EQ(canvas.pictureFor(1), &a);
    EXPECT_EQ(canvas.pictureFor(21), &b);
    EXPECT_EQ(canvas.pictureFor(400), &b);
    EXPECT_EQ(canvas.pictureFor(0), &a);
    canvas.backgrounds.clear();
    EXPECT_EQ(canvas.pictureFor(5), nullptr);
}

TEST_F(LoadingTest, TheStartSceneFillsItsBarAndOpensTheMenu) {
    engine.loadSceneNow(kStartScene);
    eng::UiImage* fill = engine.scene().find("StartScene/LoadingCanvas/Bar/Fill")->getComponent<eng::UiImage>();
    ASSERT_NE(fill, nullptr);
    float seen = 0;
    int frames = 0;
    while (engine.scene().name() == kStartScene && frames < 120) {
        engine.frame();
        ++frames;
        // The frame just run may have replaced the scene, and the fill image belongs to the start
        // scene, so it is read only while that scene is still open.
        if (engine.scene().name() == kStartScene) {
            EXPECT_GE(fill->fillAmount(), seen);  // the bar never runs backwards
            seen = fill->fillAmount();
        }
    }
    EXPECT_EQ(engine.scene().name(), kMenuScene);
    EXPECT_GT(seen, 0.f);
    // The last fill seen before the scene changed: the bar moves, but is not shown above 0.9 while
    // the start scene is open.
    EXPECT_LE(seen, 0.9f);
    EXPECT_GT(frames, 2);
}

TEST_F(LoadingTest, WithoutAProgressBarTheLoadStillCompletes) {
    engine.registerScene("Target", [](eng::Scene& s) { s.createObject("Here"); });
    engine.registerScene("Loader", [](eng::Scene& s) {
        // Only the target's name is set on the loader, so it has to finish with no bar to update.
        auto& l = s.createObject("Loader").addComponent<LoadingInStartGame>();
        l.nameSceneLoad = "Target";
    });
    engine.loadSceneNow("Loader");
    for (int i = 0; i < 10 && engine.scene().name() != "Target"; ++i) engine.frame();
    EXPECT_EQ(engine.scene().name(), "Target");
    EXPECT_NE(engine.scene().find("Here"), nullptr);
}

TEST_F(LoadingTest, StartCsOpensTheMenuAfterOneSecond) {
    engine.registerScene("Splash", [](eng::Scene& s) { s.createObject("Start").addComponent<StartCs>(); });
    engine.loadSceneNow("Splash");
    // At the headless clock's 60 frames a second, 59 frames are about 0.98 seconds, just short of
    // the delay. Three more make 62 frames, about 1.03 seconds, which leaves a little room for
    // rounding.
    for (int i = 0; i < 59; ++i) engine.frame();
    EXPECT_EQ(engine.scene().name(), "Splash");
    for (int i = 0; i < 3; ++i) engine.frame();
    EXPECT_EQ(engine.scene().name(), kMenuScene);
}
