// Down a pipe into the hidden bonus area and out again.
#include "player_world.h"

using namespace player_test;

namespace {
int framesIn(double seconds) { return static_cast<int>(seconds * 60); }
constexpr float kViewWidth = 2 * 9 * 19.f / 11.f;

// The area starts at x = 40; its entry point hangs over its exit pipe.
MapSpec bonusMap(const std::string& kind) {
    MapSpec m;
    m.playerX = 10;
    m.playerY = 12;  // over the entrance pipe
    m.bonusKind = kind;
    m.bonus = {{"isHiddenBonus", {40, 0, 1, 1}}, {"enter", {10, 15, 1, 1}}, {"fall", {50, 6, 1, 1}},
               {"exit", {50, 15, 1, 1}},        {"spawn", {20, 15, 1, 1}}};
    return m;
}
} // namespace

TEST(PlayerBonus, DownThePipeAndBack) {
    for (const char* kind : {"underground", "water"}) {
        SCOPED_TRACE(kind);
        const bool water = std::string(kind) == "water";
        PlayerWorld w(bonusMap(kind));
        game::PlayerController& pc = w.pc();
        game::GameManager& gm = game::GameManager::Instance();
        ASSERT_TRUE(w.settle());
        ASSERT_TRUE(pc.collidesWithBonusEnter);
        EXPECT_FLOAT_EQ(gm.mapBoundsMax, 40);

        w.press(SDL_SCANCODE_DOWN);
        EXPECT_TRUE(pc.isEnteringBonus);
        EXPECT_TRUE(pc.isProtected);
        const float top = w.pos().y;
        // Sliding: arrows and jumps are ignored, and sinking below the ground does not kill.
        w.press(SDL_SCANCODE_RIGHT);
        w.press(SDL_SCANCODE_SPACE);
        EXPECT_FALSE(pc.walkActivated);
        w.frames(framesIn(0.75));
        EXPECT_NEAR(w.pos().y, top - 2, 0.25f);
        w.release(SDL_SCANCODE_RIGHT);
        w.release(SDL_SCANCODE_SPACE);
        w.release(SDL_SCANCODE_DOWN);
        w.frames(framesIn(0.75) - 1);

        // Inside: limits of the area, the camera held at its left end.
        EXPECT_FALSE(pc.isEnteringBonus);
        EXPECT_FALSE(pc.exitedBonus);
        EXPECT_FLOAT_EQ(gm.mapBoundsMin, 42);
        EXPECT_FLOAT_EQ(gm.mapBoundsMax, 60);
        EXPECT_NEAR(w.pos().x, gm.bonusFallPosition.x, 0.05f);
        EXPECT_EQ(pc.isSwimming, water);
        if (water) {
            EXPECT_EQ(pc.moveVelocity, 8);  // off the ground
        }
        EXPECT_NEAR(w.camera().transform().position().x, 42 + kViewWidth / 2, 1e-3f);

        ASSERT_TRUE(w.settle(300));
        ASSERT_TRUE(pc.collidesWithBonusExit);
        if (water) {
            EXPECT_EQ(pc.moveVelocity, 5);  // on the ground
        }
        w.press(SDL_SCANCODE_DOWN);
        EXPECT_TRUE(pc.isEnteringBonus);
        w.frames(framesIn(1.5) + 2);
        // Out of the exit pipe at the spawn point, rising back up.
        EXPECT_TRUE(pc.exitedBonus);
        EXPECT_FALSE(pc.isSwimming);
        EXPECT_EQ(pc.moveVelocity, 11);
        EXPECT_FLOAT_EQ(gm.mapBoundsMax, 40);
        EXPECT_NEAR(w.pos().x, gm.bonusSpawnPosition.x, 0.05f);
        EXPECT_LT(w.pos().y, gm.bonusSpawnPosition.y);
        w.frames(framesIn(1.5) + 2);
        EXPECT_FALSE(pc.isEnteringBonus);
        EXPECT_FALSE(pc.isProtected);
        // The left limit went back to 0 and at once to half a view left of the player.
        EXPECT_NEAR(gm.mapBoundsMin, w.pos().x - kViewWidth / 2, 0.05f);
        w.release(SDL_SCANCODE_DOWN);
        w.press(SDL_SCANCODE_RIGHT);
        w.frames(5);
        EXPECT_GT(w.vel().x, 10);
    }
}

// The same for a star running out half-way down the pipe: the slide still
// ends in the area.
TEST(PlayerBonus, AStarEndingInThePipeStillLandsInTheArea) {
    PlayerWorld w(bonusMap("underground"));
    game::PlayerController& pc = w.pc();
    ASSERT_TRUE(w.settle());
    pc.StartProtectedByStar(0);
    w.press(SDL_SCANCODE_DOWN);
    ASSERT_TRUE(pc.isEnteringBonus);
    w.frames(framesIn(0.5));
    pc.DisableProtectedByStar();
    w.release(SDL_SCANCODE_DOWN);
    w.frames(framesIn(1.2));
    EXPECT_FALSE(pc.isEnteringBonus);
    EXPECT_NEAR(w.pos().x, game::GameManager::Instance().bonusFallPosition.x, 0.05f);
    EXPECT_TRUE(w.settle(300));
}

// Out of time half-way down: the player dies in the pipe and is not carried
// into the area (nor its limits and background switched) afterwards.
TEST(PlayerBonus, DyingInThePipeStaysOutOfTheArea) {
    PlayerWorld w(bonusMap("underground"));
    game::PlayerController& pc = w.pc();
    game::GameManager& gm = game::GameManager::Instance();
    ASSERT_TRUE(w.settle());
    pc.time = 1;  // the next beat of the timer ends it
    pc.startTimer();
    w.press(SDL_SCANCODE_DOWN);
    ASSERT_TRUE(pc.isEnteringBonus);
    w.release(SDL_SCANCODE_DOWN);
    w.frames(framesIn(1.5) + 5);
    ASSERT_TRUE(pc.isDead);
    EXPECT_LT(w.pos().x, 40);
    EXPECT_FLOAT_EQ(gm.mapBoundsMax, 40);
}

TEST(PlayerBonus, SquatAwayFromAPipeOnlySquats) {
    MapSpec m = bonusMap("underground");
    m.playerX = 4;
    m.playerY = 15;
    PlayerWorld w(m);
    ASSERT_TRUE(w.settle());
    w.press(SDL_SCANCODE_DOWN);
    EXPECT_FALSE(w.pc().isEnteringBonus);
    w.frames(framesIn(2));
    EXPECT_NEAR(w.pos().y, -7, 0.05f);
}

// The balloon lifts the player into a clouds area; its exit drops the player back at once.
TEST(PlayerBonus, BalloonToTheCloudsAndTheCloudsExit) {
    MapSpec m;
    m.bonusKind = "clouds";
    m.bonus = {{"isHiddenBonus", {40, 0, 1, 1}},
               {"clouds_enter", {50, 6, 1, 1}},
               {"clouds_exit", {48, 14, 4, 1}},
               {"clouds_finish", {20, 10, 1, 1}}};
    PlayerWorld w(m);
    game::PlayerController& pc = w.pc();
    game::GameManager& gm = game::GameManager::Instance();
    ASSERT_TRUE(w.settle());
    eng::GameObject& baloon = w.engine().scene().createObject("Baloon");
    baloon.setTag("BonusBaloon");
    baloon.addComponent<eng::BoxCollider2D>(eng::Vec2{1, 1}).setTrigger(true);
    baloon.transform().setPosition(eng::Vec2{w.pos().x + 0.5f, w.pos().y + 1});
    w.frames(3);
    ASSERT_TRUE(pc.isEnteringBonus);
    EXPECT_EQ(pc.body()->bodyType(), eng::BodyType::Kinematic);
    const float gap = baloon.transform().position().y - w.pos().y;
    w.press(SDL_SCANCODE_LEFT);  // ignored on the ride
    EXPECT_FALSE(pc.walkActivated);
    w.frames(framesIn(1));
    EXPECT_NEAR(baloon.transform().position().y - w.pos().y, gap, 0.05f);  // they rise together
    EXPECT_GT(w.pos().y, 0);
    w.release(SDL_SCANCODE_LEFT);

    // In the clouds, falling onto the exit: back in the level at the clouds spawn.
    bool wasInside = false;
    for (int i = 0; i < 240 && !pc.exitedBonus; ++i) {
        w.frames(1);
        if (!pc.isEnteringBonus && gm.mapBoundsMin == 42) wasInside = true;
    }
    EXPECT_TRUE(wasInside);
    ASSERT_TRUE(pc.exitedBonus);
    EXPECT_EQ(pc.body()->bodyType(), eng::BodyType::Dynamic);
    EXPECT_NEAR(w.pos().x, gm.bonusCloudsSpawn.x, 0.05f);
    EXPECT_FLOAT_EQ(gm.mapBoundsMax, 40);
    ASSERT_TRUE(w.settle());
    EXPECT_NEAR(w.pos().y, -7, 0.05f);
}
