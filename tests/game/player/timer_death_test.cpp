// The level timer, the hurry-up, the pit and the dying routine's waits.
#include "player_world.h"

using namespace player_test;

namespace {
// Frames of the 60 Hz headless clock in `seconds`, rounded down.
int framesIn(double seconds) { return static_cast<int>(seconds * 60); }

MapSpec pitMap() {
    MapSpec m;
    m.ground = {{0, 16, 8, 2}};
    return m;
}
} // namespace

TEST(PlayerTimer, CountsDownEveryHalfSecondOfGameTime) {
    PlayerWorld w;
    game::PlayerController& pc = w.pc();
    pc.startTimer();
    w.frames(framesIn(0.5) - 1);
    EXPECT_EQ(pc.time, 400);
    EXPECT_EQ(pc.timeDisplay, "");
    w.frames(2);
    EXPECT_EQ(pc.time, 399);
    EXPECT_EQ(pc.timeDisplay, "Time:\n399");
    w.frames(framesIn(2));
    EXPECT_EQ(pc.time, 395);
    // Paused game time holds the timer.
    eng::Time::setTimeScale(0);
    w.frames(framesIn(3));
    eng::Time::setTimeScale(1);
    EXPECT_EQ(pc.time, 395);
    pc.StopTimer();
    w.frames(framesIn(2));
    EXPECT_EQ(pc.time, 395);
}

TEST(PlayerTimer, HurryUpWhenTheDisplayGoesFrom50To49) {
    PlayerWorld w;
    game::PlayerController& pc = w.pc();
    pc.time = 51;
    pc.startTimer();
    w.frames(framesIn(0.5) + 1);
    EXPECT_EQ(pc.timeDisplay, "Time:\n50");
    EXPECT_EQ(pc.hurryUpShown, 0);
    w.frames(framesIn(0.5));
    EXPECT_EQ(pc.timeDisplay, "Time:\n49");
    EXPECT_EQ(pc.hurryUpShown, 1);
    w.frames(framesIn(2));
    EXPECT_EQ(pc.hurryUpShown, 1);
}

// At 0 the player dies half a second later and the time-out screen follows 2.8 s after that.
TEST(PlayerTimer, TimeOutDeath) {
    PlayerWorld w;
    game::PlayerController& pc = w.pc();
    ASSERT_TRUE(w.settle());
    pc.time = 1;
    pc.startTimer();
    w.frames(framesIn(0.5) + 1);
    EXPECT_EQ(pc.timeDisplay, "Time:\n0");
    EXPECT_FALSE(pc.isDead);
    w.frames(framesIn(0.5));
    EXPECT_TRUE(pc.isDead);
    EXPECT_EQ(pc.lifes, 0);
    EXPECT_EQ(w.camera().followedObject, nullptr);
    w.frames(framesIn(2.8) - 2);
    EXPECT_EQ(pc.endScreenRequest, "");
    w.frames(3);
    EXPECT_EQ(pc.endScreenRequest, "TimeOut");
}

TEST(PlayerDeath, PitKillsExceptWhileInAPipe) {
    for (bool inPipe : {false, true}) {
        SCOPED_TRACE(inPipe ? "sliding through a pipe" : "walking");
        PlayerWorld w(pitMap(), [] { eng::Prefs::setString("PLAYER_STATE", "2;1"); });
        game::PlayerController& pc = w.pc();
        ASSERT_EQ(pc.lifes, 2);
        ASSERT_TRUE(w.settle());
        pc.startTimer();
        w.press(SDL_SCANCODE_RIGHT);
        pc.isEnteringBonus = inPipe;
        int frames = 0;
        while (!pc.isDead && frames++ < 200) w.frames(1);
        if (inPipe) {
            EXPECT_FALSE(pc.isDead);
            EXPECT_LT(w.pos().y, -14);
            continue;
        }
        ASSERT_TRUE(pc.isDead);
        EXPECT_LE(w.pos().y, -14);
        EXPECT_GT(w.pos().y, -15.f);  // stopped at the first step past the bottom
        EXPECT_EQ(pc.lifes, 0);
        EXPECT_EQ(eng::Prefs::getString("PLAYER_STATE", "?"), "");  // the power state is lost
        const int timeAtDeath = pc.time;
        // Hangs where it died, then the game-over screen 1.5 s later.
        const float y = w.pos().y;
        w.frames(framesIn(1.5) - 2);
        EXPECT_NEAR(w.pos().y, y, 1e-4f);
        EXPECT_EQ(pc.endScreenRequest, "");
        w.frames(3);
        EXPECT_EQ(pc.endScreenRequest, "GameOver");
        w.frames(framesIn(2));
        EXPECT_EQ(pc.time, timeAtDeath);  // the timer stopped
        // The body takes no key any more (Space and Enter are the end screen's now: its Restart).
        const float x = w.pos().x;
        for (SDL_Scancode k : {SDL_SCANCODE_Z, SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN}) w.press(k);
        EXPECT_NEAR(w.pos().y, y, 1e-4f);
        EXPECT_NEAR(w.pos().x, x, 1e-4f);
    }
}

// The same inputs give the same state, step for step.
TEST(PlayerDeterminism, SameInputsSameDump) {
    auto play = [] {
        PlayerWorld w(pitMap());
        w.pc().startTimer();
        w.press(SDL_SCANCODE_RIGHT);
        w.frames(10);
        w.press(SDL_SCANCODE_SPACE);
        w.frames(7);
        w.release(SDL_SCANCODE_SPACE);
        w.press(SDL_SCANCODE_Z);
        w.frames(40);
        return game::dumpState(w.engine())["player"].dump();
    };
    const std::string a = play();
    EXPECT_NE(a, "null");
    EXPECT_EQ(a, play());
}
