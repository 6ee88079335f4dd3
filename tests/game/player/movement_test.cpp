// Walking, running, jumping, the ledge hop, the seams and the start-up states,
// played through the keyboard and the gamepad.
#include <cmath>

#include "player_world.h"

using namespace player_test;

namespace {
constexpr float kGroundTop = -7;

// The speed the body keeps after a step on the ground: the controller sets it and
// the drag of 3 it holds while not falling takes its share within the step.
float afterStep(float v) { return v / (1 + eng::Time::kFixedDeltaTime * 3); }

// A ground piece from x = 0 to `edge`, then nothing (a pit).
MapSpec ledgeMap(int edge) {
    MapSpec m;
    m.ground = {{0, 16, edge, 2}};
    return m;
}
} // namespace

TEST(PlayerStart, StandsOnTheGroundSmallWithTheFullTimer) {
    PlayerWorld w;
    game::PlayerController& pc = w.pc();
    ASSERT_TRUE(w.settle());
    EXPECT_NEAR(w.pos().y, kGroundTop, 0.05f);
    EXPECT_EQ(pc.lifes, 1);
    EXPECT_EQ(pc.time, 400);
    EXPECT_EQ(pc.timeDisplay, "");  // the timer waits for the intro
    w.frames(60);
    EXPECT_EQ(pc.time, 400);
    EXPECT_EQ(pc.moveVelocity, 11);
    EXPECT_EQ(pc.transform().localScale(), pc.smallScale);
    EXPECT_EQ(pc.spriteObject->transform().localScale(), pc.smallSpriteScale);
    EXPECT_EQ(game::GameManager::Instance().player, &pc.gameObject());
}

// Saved power state "lifes;level" is honoured up to one level past the one it was saved on.
TEST(PlayerStart, SavedPowerStateByLevel) {
    struct Case {
        const char* state;
        int level;
        int lifes;
        bool big;
        int color;
    };
    const Case cases[] = {
        {"3;12", 13, 3, true, 1}, {"3;12", 12, 3, true, 1}, {"3;12", 14, 1, false, 0},
        {"2;5", 6, 2, true, 0},   {"", 1, 1, false, 0},     {"3;x", 1, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " on level " + std::to_string(c.level));
        PlayerWorld w({}, [&] { eng::Prefs::setString("PLAYER_STATE", c.state); }, c.level);
        game::PlayerController& pc = w.pc();
        EXPECT_EQ(pc.lifes, c.lifes);
        EXPECT_EQ(pc.playerColor, c.color);
        EXPECT_EQ(pc.canShot, c.lifes == 3);
        EXPECT_EQ(pc.transform().localScale(), c.big ? pc.bigScale : pc.smallScale);
    }
}

// A revive starts small at the checkpoint, with its limits and score.
TEST(PlayerStart, ReviveAtTheCheckpoint) {
    PlayerWorld w({}, [] {
        eng::Prefs::setString("PLAYER_STATE", "3;1");
        eng::Prefs::setInt("COINS", 42);
        game::GameManager& gm = game::GameManager::Instance();
        gm.checkpointReached = true;
        gm.checkpointPosition = {30, -5};
        gm.checkpointMinMapBounds = 12;
        gm.checkpointMaxMapBounds = 50;
        gm.scoreCheckpoint = 1234;
    });
    game::GameManager& gm = game::GameManager::Instance();
    EXPECT_NEAR(w.pos().x, 30, 1e-4f);
    EXPECT_EQ(w.pc().lifes, 1);
    EXPECT_EQ(gm.score, 1234);
    EXPECT_EQ(gm.coins, 42);
    EXPECT_FLOAT_EQ(gm.mapBoundsMax, 50);
    // The limit starts at the checkpoint's and trails the player by half a view at once.
    EXPECT_NEAR(gm.mapBoundsMin, 30 - gm.cameraWidth / 2, 1e-3f);
    ASSERT_NE(w.pc().cameraCollider, nullptr);
    EXPECT_FLOAT_EQ(w.pc().cameraCollider->transform().position().x, gm.mapBoundsMin);
}

// What the arrows do depends on what the player is already doing.
TEST(PlayerWalk, ReversalRule) {
    struct Case {
        const char* name;
        std::vector<SDL_Scancode> held;  // pressed one per frame, in order, never released
        int frames;                      // then played for this many frames
        float vx;                        // horizontal speed at the end
        bool facingLeft;
    };
    const Case cases[] = {
        {"right walks", {SDL_SCANCODE_RIGHT}, 10, 11, false},
        {"left reverses a right walk at once", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT}, 2, -11, true},
        {"right reverses a left walk", {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 2, 11, false},
        {"Z runs", {SDL_SCANCODE_Z, SDL_SCANCODE_RIGHT}, 10, 18, false},
        {"Z switches a walk to running", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_Z}, 2, 18, false},
        // Pinned against the left wall the velocity is 0: the other arrow is no reversal.
        {"pinned at the wall", {SDL_SCANCODE_LEFT}, 40, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        ASSERT_TRUE(w.settle());
        for (SDL_Scancode k : c.held) w.press(k);
        w.frames(c.frames);
        EXPECT_NEAR(w.vel().x, afterStep(c.vx), 1e-4f);
        EXPECT_EQ(w.pc().isFlipped(), c.facingLeft);
    }
}

TEST(PlayerWalk, AnArrowWhilePinnedAtTheWallDoesNothingAndReleaseStops) {
    PlayerWorld w;
    ASSERT_TRUE(w.settle());
    w.press(SDL_SCANCODE_LEFT);
    w.frames(40);
    const float wallX = w.pos().x;
    EXPECT_LT(wallX, 1.f);           // stopped by the invisible wall at x = 0
    EXPECT_GT(wallX, 0.f);
    w.press(SDL_SCANCODE_RIGHT);     // no reversal: the player is not moving
    w.frames(20);
    EXPECT_NEAR(w.pos().x, wallX, 1e-3f);
    EXPECT_TRUE(w.pc().isFlipped());
    w.release(SDL_SCANCODE_LEFT);    // any arrow release ends the walk
    w.frames(20);
    EXPECT_FALSE(w.pc().walkActivated);
    EXPECT_NEAR(w.pos().x, wallX, 1e-3f);
}

// Twenty one-unit boxes side by side: walking and running never catch on a seam.
TEST(PlayerWalk, SeamsBetweenGroundBoxesNeverSlowThePlayer) {
    for (bool run : {false, true}) {
        SCOPED_TRACE(run ? "running" : "walking");
        MapSpec m;
        m.width = 80;
        m.ground.clear();
        for (int i = 0; i < 20; ++i) m.ground.push_back({i, 16, 1, 2});
        m.ground.push_back({20, 16, 60, 2});
        PlayerWorld w(m);
        ASSERT_TRUE(w.settle());
        if (run) w.press(SDL_SCANCODE_Z);
        w.press(SDL_SCANCODE_RIGHT);
        w.frames(2);  // at 60 frames a second a frame may hold no physics step
        const float speed = afterStep(run ? 18.f : 11.f);
        int frames = 0;
        while (w.pos().x < 20 && frames++ < 200) {
            w.frames(1);
            ASSERT_FLOAT_EQ(w.vel().x, speed) << "at x = " << w.pos().x;
            ASSERT_NEAR(w.pos().y, kGroundTop, 0.05f) << "at x = " << w.pos().x;
            ASSERT_GT(w.pc().feetContact, 0) << "at x = " << w.pos().x;
        }
        EXPECT_GE(w.pos().x, 20);
    }
}

// Held: the upward speed stays at 20 until 5.1 above the start. Tapped: gravity alone.
TEST(PlayerJump, HeldAndTappedHeights) {
    struct Case {
        const char* name;
        int holdFrames;  // frames the space key stays down
        float minRise, maxRise;
    };
    const Case cases[] = {
        {"held", 90, 7, 10},
        {"released on the next frame", 1, 1, 3.5f},
        {"released after a quarter second", 15, 3.5f, 7},
    };
    float held = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        ASSERT_TRUE(w.settle());
        const float start = w.pos().y;
        w.press(SDL_SCANCODE_SPACE);
        EXPECT_FLOAT_EQ(w.vel().y, 20);
        const float topWhileHeld = w.peakOver(c.holdFrames - 1);
        w.release(SDL_SCANCODE_SPACE);
        EXPECT_FALSE(w.pc().canIncreaseJump);
        const float rise = std::max(topWhileHeld, w.peakOver(90)) - start;
        EXPECT_GE(rise, c.minRise);
        EXPECT_LE(rise, c.maxRise);
        if (c.holdFrames == 90) held = rise;
        if (c.holdFrames == 1) {
            EXPECT_LT(rise, held / 2);
        }
        EXPECT_TRUE(w.settle());
        EXPECT_NEAR(w.pos().y, kGroundTop, 0.05f);
    }
}

// A key that goes down and up between two frames is a press and then its release,
// whatever order the two are read in.
TEST(PlayerInput, ATapWithinOneFrameIsAPressThenARelease) {
    {
        SCOPED_TRACE("space: a short jump");
        PlayerWorld w;
        ASSERT_TRUE(w.settle());
        const float start = w.pos().y;
        w.key(SDL_SCANCODE_SPACE, true);
        w.key(SDL_SCANCODE_SPACE, false);
        w.frames(1);
        EXPECT_GT(w.vel().y, 0);
        EXPECT_FALSE(w.pc().canIncreaseJump);
        EXPECT_LE(w.peakOver(90) - start, 3.5f);
    }
    {
        SCOPED_TRACE("right: one step, then standing");
        PlayerWorld w;
        ASSERT_TRUE(w.settle());
        w.key(SDL_SCANCODE_RIGHT, true);
        w.key(SDL_SCANCODE_RIGHT, false);
        w.frames(30);
        EXPECT_NEAR(w.vel().x, 0, 1e-4f);
    }
    {
        SCOPED_TRACE("Z: every quick tap shoots");
        PlayerWorld w;
        ASSERT_TRUE(w.settle());
        game::GameManager::Instance().coins = 100;  // a small player pays for its shots
        for (int i = 0; i < 2; ++i) {
            w.key(SDL_SCANCODE_Z, true);
            w.key(SDL_SCANCODE_Z, false);
            w.frames(1);
            EXPECT_EQ(w.pc().bulletsFired, i + 1) << "tap " << i;
            EXPECT_TRUE(w.pc().canShotNow) << "tap " << i;
        }
    }
}

// Wherever the body rests on a ledge, the player can jump from there: the feet
// are as wide as the body but for a hair, and a body held up by the ledge's
// corner alone (shapes keep a thin skin, so a box can rest on another's corner
// with no overlap at all) is eased onto the ledge until the feet are on it.
TEST(PlayerJump, FromTheVeryEdgeOfALedge) {
    // How far the body's side reaches over the ledge (negative: short of it, on the skin).
    for (bool ledgeOnLeft : {true, false})
        for (float over : {0.04f, 0.02f, 0.005f, 0.0f, -0.005f, -0.011f}) {
            SCOPED_TRACE(std::string(ledgeOnLeft ? "ledge on the left, " : "ledge on the right, ") +
                         std::to_string(over));
            MapSpec spec;
            spec.ground = {{0, 16, 10, 2}, {20, 16, 40, 2}};  // ledges end at x = 10 and start at x = 20
            PlayerWorld w(spec);
            ASSERT_TRUE(w.settle());
            const float floor = w.pos().y;
            const float halfBody = w.pc().gameObject().getComponent<eng::BoxCollider2D>()->bounds().w / 2;
            const float x = ledgeOnLeft ? 10 + halfBody - over : 20 - halfBody + over;
            w.pc().transform().setPosition(eng::Vec3{x, floor, w.pos().z});
            w.frames(10);
            ASSERT_NEAR(w.pos().y, floor, 0.02f);  // held up by the ledge
            ASSERT_TRUE(w.settle(20));
            if (ledgeOnLeft)
                EXPECT_LT(w.pos().x - halfBody, 10);  // standing on it now
            else
                EXPECT_GT(w.pos().x + halfBody, 20);
            EXPECT_NEAR(w.pos().x, x, 0.1f);  // moved no more than a hair
            w.press(SDL_SCANCODE_SPACE);
            EXPECT_FLOAT_EQ(w.vel().y, 20);
        }
}

// ... and a wall the body presses against is no ground for them.
TEST(PlayerJump, AWallBesideTheBodyIsNoGround) {
    MapSpec spec;
    spec.ground = {{0, 16, 60, 2}, {8, 6, 2, 10}};  // a wall from x = 8 to 10, ten tiles high
    PlayerWorld w(spec);
    ASSERT_TRUE(w.settle());
    w.press(SDL_SCANCODE_RIGHT);
    w.frames(40);
    ASSERT_NEAR(w.vel().x, 0, 1e-4f);  // pinned against the wall
    const float floor = w.pos().y;
    w.press(SDL_SCANCODE_SPACE);
    bool touched = false;
    float top = floor;
    for (int i = 0; i < 30; ++i) {
        w.frames(1);
        top = std::max(top, w.pos().y);
        if (w.pos().y > floor + 0.5f) touched = touched || w.pc().feetContact > 0;  // clear of the floor
    }
    ASSERT_GT(top, floor + 2);
    EXPECT_FALSE(touched);
    EXPECT_LT(w.vel().y, 20);  // no second jump from the wall either
}

TEST(PlayerJump, NoJumpInTheAir) {
    PlayerWorld w;
    ASSERT_TRUE(w.settle());
    w.press(SDL_SCANCODE_SPACE);
    w.release(SDL_SCANCODE_SPACE);
    w.frames(5);
    ASSERT_EQ(w.pc().feetContact, 0);
    const float vy = w.vel().y;
    w.press(SDL_SCANCODE_SPACE);
    EXPECT_LT(w.vel().y, vy);  // still slowing down: the second press did nothing
}

TEST(PlayerJump, SwimStrokeWorksAtAnyHeight) {
    PlayerWorld w;
    ASSERT_TRUE(w.settle());
    w.pc().isSwimming = true;
    w.press(SDL_SCANCODE_SPACE);
    w.release(SDL_SCANCODE_SPACE);
    w.frames(10);
    ASSERT_EQ(w.pc().feetContact, 0);
    w.press(SDL_SCANCODE_SPACE);
    EXPECT_NEAR(w.vel().y, 17, 1.5f);  // set to 17, then one frame of gravity and drag
}

// Leaving a ledge at running speed gives a small hop; at walking speed it does not.
TEST(PlayerJump, LedgeHopOnlyWhenRunning) {
    for (bool run : {false, true}) {
        SCOPED_TRACE(run ? "running" : "walking");
        PlayerWorld w(ledgeMap(12));
        ASSERT_TRUE(w.settle());
        if (run) w.press(SDL_SCANCODE_Z);
        w.press(SDL_SCANCODE_RIGHT);
        float maxVy = 0, top = w.pos().y;
        bool left = false;
        for (int i = 0; i < 120 && w.pos().y > -10; ++i) {
            w.frames(1);
            if (w.pc().feetContact == 0 && w.pos().x > 12) left = true;
            if (left) {
                maxVy = std::max(maxVy, w.vel().y);
                top = std::max(top, w.pos().y);
            }
        }
        ASSERT_TRUE(left);
        if (run) {
            EXPECT_GT(maxVy, 2.f);
            EXPECT_GT(top, kGroundTop + 0.1f);
        } else {
            EXPECT_LE(maxVy, 0.f);
            EXPECT_LE(top, kGroundTop + 0.05f);
        }
    }
}

TEST(PlayerInput, GamepadWalksRunsAndJumps) {
    PlayerWorld w;
    ASSERT_TRUE(w.settle());
    auto pad = [&](SDL_GameControllerButton b, bool down) {
        w.engine().dispatchEvent(eng::InputEvents::padButton(0, b, down));
        w.frames(1);
    };
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    w.frames(5);
    EXPECT_FLOAT_EQ(w.vel().x, afterStep(11));
    pad(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_FLOAT_EQ(w.vel().x, 18);  // set in the frame update, after this frame's steps
    w.frames(1);
    EXPECT_FLOAT_EQ(w.vel().x, afterStep(18));
    pad(SDL_CONTROLLER_BUTTON_X, false);
    EXPECT_FLOAT_EQ(w.vel().x, 11);
    pad(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(w.pc().feetContact, 1);  // contacts are counted after the step
    w.frames(3);
    EXPECT_GT(w.vel().y, 15);
    pad(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_FALSE(w.pc().canIncreaseJump);
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_FALSE(w.pc().walkActivated);
    EXPECT_FLOAT_EQ(w.vel().x, 0);
    // The left stick walks too, and letting it go stops.
    w.engine().dispatchEvent(eng::InputEvents::padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, -30000));
    w.frames(2);
    EXPECT_FLOAT_EQ(w.vel().x, afterStep(-11));
    w.engine().dispatchEvent(eng::InputEvents::padAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0));
    w.frames(1);
    EXPECT_FLOAT_EQ(w.vel().x, 0);
}

TEST(PlayerInput, SquatOnlyFromStandstill) {
    PlayerWorld w;
    ASSERT_TRUE(w.settle());
    const auto& squat = (*w.pc().squatSet())[0].array[0];
    w.press(SDL_SCANCODE_RIGHT);
    w.frames(3);
    w.press(SDL_SCANCODE_DOWN);
    EXPECT_NE(w.pc().spriteObject->getComponent<eng::SpriteRenderer>()->sprite(), squat);
    w.release(SDL_SCANCODE_RIGHT);
    w.release(SDL_SCANCODE_DOWN);
    ASSERT_TRUE(w.settle());
    w.press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(w.pc().spriteObject->getComponent<eng::SpriteRenderer>()->sprite(), squat);
}
