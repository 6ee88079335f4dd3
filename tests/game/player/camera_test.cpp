// The camera on the player: one view width, the limits, the parallax layers.
#include <vector>

#include "engine/Camera.h"
#include "engine/DrawPoses.h"
#include "engine/Graphics.h"
#include "player_world.h"

using namespace player_test;

namespace {
constexpr float kViewWidth = 2 * 9 * 19.f / 11.f;

MapSpec wideMap(int width) {
    MapSpec m;
    m.width = width;
    m.ground = {{0, 16, width, 2}};
    return m;
}
float camX(PlayerWorld& w) { return w.camera().transform().position().x; }
} // namespace

TEST(CameraFollow, OneViewWidthAndTheLeftEdgeAtZero) {
    PlayerWorld w;
    EXPECT_NEAR(w.camera().screenWidth, kViewWidth, 1e-4f);
    EXPECT_NEAR(game::GameManager::Instance().cameraWidth, kViewWidth, 1e-4f);
    EXPECT_NEAR(camX(w), kViewWidth / 2, 1e-4f);
    EXPECT_TRUE(w.camera().gameObject().getComponent<eng::Camera>()->hasCustomProjection());
    EXPECT_EQ(w.camera().followedObject, &w.pc().gameObject());
}

// Where the camera stands once the player has walked right to `walkTo`.
TEST(CameraFollow, LimitsWhileWalkingRight) {
    struct Case {
        const char* name;
        int mapWidth;
        float walkTo;
        float cameraX;  // < 0: on the player
    };
    const Case cases[] = {
        {"left of the view's centre the camera waits", 60, 12, kViewWidth / 2},
        {"past the centre it follows", 60, 30, -1},
        {"near the right end it stops", 60, 55, 60 - kViewWidth / 2},
        {"a map narrower than the view", 20, 18, kViewWidth / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w(wideMap(c.mapWidth));
        ASSERT_TRUE(w.settle());
        w.press(SDL_SCANCODE_RIGHT);
        for (int i = 0; i < 400 && w.pos().x < c.walkTo; ++i) w.frames(1);
        ASSERT_GE(w.pos().x, c.walkTo);
        EXPECT_NEAR(camX(w), c.cameraX < 0 ? w.pos().x : c.cameraX, 1e-3f);
    }
}

TEST(CameraFollow, NeverScrollsBackAndTheWallHoldsThePlayer) {
    PlayerWorld w(wideMap(80));
    ASSERT_TRUE(w.settle());
    w.press(SDL_SCANCODE_RIGHT);
    while (w.pos().x < 35) w.frames(1);
    w.release(SDL_SCANCODE_RIGHT);
    w.frames(3);  // the limit follows in the physics step after the last move
    const float limit = game::GameManager::Instance().mapBoundsMin;
    EXPECT_NEAR(limit, w.pos().x - kViewWidth / 2, 0.5f);
    const float cam = camX(w);
    w.press(SDL_SCANCODE_LEFT);
    w.frames(120);
    EXPECT_NEAR(camX(w), cam, 1e-3f);
    EXPECT_FLOAT_EQ(game::GameManager::Instance().mapBoundsMin, limit);
    EXPECT_GT(w.pos().x, limit);          // stopped at the invisible wall
    EXPECT_LT(w.pos().x, limit + 1);
}

// The far layer keeps 10 % of the camera's motion, the near one 50 %; a jump of
// more than 5 units re-centres both on the camera.
TEST(CameraFollow, ParallaxAndTeleport) {
    PlayerWorld w(wideMap(120));
    ASSERT_TRUE(w.settle());
    game::CameraFollowPlayer& cam = w.camera();
    ASSERT_NE(cam.background1, nullptr);
    ASSERT_NE(cam.background2, nullptr);
    const float far0 = cam.background1->transform().position().x;
    const float near0 = cam.background2->transform().position().x;
    const float cam0 = camX(w);
    w.press(SDL_SCANCODE_RIGHT);
    while (w.pos().x < 40) w.frames(1);
    w.release(SDL_SCANCODE_RIGHT);
    const float moved = camX(w) - cam0;
    ASSERT_GT(moved, 10);
    EXPECT_NEAR(cam.background1->transform().position().x - far0, 0.1f * moved, 1e-2f);
    EXPECT_NEAR(cam.background2->transform().position().x - near0, 0.5f * moved, 1e-2f);

    // A bonus-area move: the player is carried far to the right at once.
    w.pc().transform().setX(80);
    w.frames(1);
    EXPECT_NEAR(camX(w), 80, 1e-3f);
    EXPECT_NEAR(cam.background1->transform().position().x, 80, 1e-3f);
    EXPECT_NEAR(cam.background2->transform().position().x, 80, 1e-3f);
}

TEST(CameraFollow, StandsStillWhilePausedAndAfterDeath) {
    PlayerWorld w(wideMap(80));
    ASSERT_TRUE(w.settle());
    w.press(SDL_SCANCODE_RIGHT);
    while (w.pos().x < 25) w.frames(1);
    eng::Time::setTimeScale(0);
    w.pc().transform().setX(30);
    w.frames(5);
    EXPECT_NEAR(camX(w), 25, 0.5f);
    eng::Time::setTimeScale(1);
    w.frames(1);
    EXPECT_GT(camX(w), 29);
    w.engine().scene().findComponent<game::PlayerController>()->startRoutine(w.pc().Die(false));
    const float x = camX(w);
    w.pc().transform().setX(40);
    w.frames(5);
    EXPECT_FLOAT_EQ(camX(w), x);
}

// Drawn between physics steps, the running player moves on every frame; the
// camera and its layers go along for the draw, the game's camera stays put.
TEST(CameraFollow, TheDrawnViewScrollsOnEveryFrameWithTheDrawnPlayer) {
    PlayerWorld w(wideMap(120));
    ASSERT_TRUE(w.settle());
    w.engine().service<eng::Graphics>().setRenderEveryFrame(true);
    game::CameraFollowPlayer& cam = w.camera();
    struct Drawn {
        float player, camera, far;
    };
    std::vector<Drawn> drawn;
    // Registered after the camera: sees the frame as it is drawn.
    w.engine().scene().system<eng::DrawPoses>().follow(&drawn, [&](eng::DrawPoses&) {
        drawn.push_back({w.pc().transform().position().x, camX(w), cam.background1->transform().position().x});
    });
    w.press(SDL_SCANCODE_RIGHT);
    w.press(SDL_SCANCODE_Z);
    while (w.pos().x < 30) w.frames(1);  // up to speed, the camera following
    drawn.clear();
    std::vector<float> gameCamera, gameFar;
    for (int i = 0; i < 60; ++i) {
        w.frames(1);
        gameCamera.push_back(camX(w));
        gameFar.push_back(cam.background1->transform().position().x);
    }
    ASSERT_EQ(drawn.size(), 60u);
    int gameStalls = 0;
    for (size_t i = 1; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(drawn[i].camera, drawn[i].player);
        EXPECT_GT(drawn[i].camera - drawn[i - 1].camera, 0.05f);
        gameStalls += gameCamera[i] == gameCamera[i - 1];
        // The far layer keeps its share of the camera's extra way.
        EXPECT_NEAR(drawn[i].far - gameFar[i], 0.1f * (drawn[i].camera - gameCamera[i]), 1e-4f);
    }
    EXPECT_GE(gameStalls, 8);
}
