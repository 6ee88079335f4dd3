// The bot's model of the player's movement against the real player: jumps of
// every height at walking and running speed, foreseen from the ground, land
// where and when the real ones do, reach the same height, and a jump against a
// wall is stopped by it the same way. The bot's margins are a few tenths of a
// unit, so a model that drifts from the game (a changed boost, pull or drag)
// fails here before the bot starts missing its landings.
#include <gtest/gtest.h>

#include <SDL_scancode.h>
#include <algorithm>

#include "game/bot/LevelBot.h"
#include "game/player/player_world.h"

namespace {

using game::LevelBot;

struct Real {
    float x = 0, topY = -1e9f;
    int frames = 0;
    bool landed = false;
};

// Presses Space for the next frame and lets go after `holdFrames` frames, running
// until the player stands again.
Real jump(player_test::PlayerWorld& w, int holdFrames) {
    Real r;
    w.key(SDL_SCANCODE_SPACE, true);
    bool airborne = false;
    for (int f = 1; f <= 240; ++f) {
        if (f == holdFrames + 1) w.key(SDL_SCANCODE_SPACE, false);
        w.frames(1);
        r.topY = std::max(r.topY, w.pos().y);
        if (w.pc().feetContact == 0) airborne = true;
        if (airborne && w.pc().feetContact > 0 && w.vel().y <= 0) {
            r.x = w.pos().x;
            r.frames = f;
            r.landed = true;
            break;
        }
    }
    if (holdFrames > 240) w.key(SDL_SCANCODE_SPACE, false);
    return r;
}

} // namespace

TEST(BotMovementModel, ForeseesJumpsOfEveryHeightAtBothSpeeds) {
    struct Case {
        int boost;  // physics steps of held jump
        bool fast;
    } cases[] = {{0, false}, {4, false}, {9, false}, {16, false}, {0, true}, {6, true}, {16, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boost " << c.boost << (c.fast ? ", running" : ", walking"));
        player_test::MapSpec flat;
        flat.width = 80;
        flat.ground = {{0, 16, 80, 2}};
        player_test::PlayerWorld w(flat);
        ASSERT_TRUE(w.settle());
        if (c.fast) w.key(SDL_SCANCODE_Z, true);
        w.press(SDL_SCANCODE_RIGHT);
        w.frames(20);
        ASSERT_TRUE(w.settle());
        const float startX = w.pos().x, startY = w.pos().y;

        LevelBot bot;
        const LevelBot::Plan plan = LevelBot::jumpPlan(c.boost, c.fast);
        const LevelBot::Prediction p = bot.foresee(w.engine().scene(), plan, 1, true);
        ASSERT_EQ(p.end, LevelBot::End::Landed);

        const Real r = jump(w, LevelBot::holdFrames(c.boost));
        ASSERT_TRUE(r.landed);
        const float realDistance = r.x - startX;
        EXPECT_GT(realDistance, 3.f) << "a real jump, not a hop on the spot";
        // Within a step's way at running speed, and the very same height.
        EXPECT_NEAR(p.pos.x - startX, realDistance, 0.4f);
        EXPECT_NEAR(p.topY - startY, r.topY - startY, 0.1f);
        EXPECT_NEAR(p.pos.y, startY, 0.05f) << "back on the same ground";
        // Steps are 1/50 s, frames 1/60 s.
        EXPECT_NEAR(p.steps * 0.02f, r.frames / 60.f, 0.04f);
    }
}

// A wall three tiles high four tiles ahead: a low jump is stopped by it and comes down
// in front of it; a high one goes over; the model tells which.
TEST(BotMovementModel, KnowsWhichJumpsClearAWall) {
    struct Case {
        int boost;
        bool clears;
    } cases[] = {{0, false}, {16, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boost " << c.boost);
        player_test::MapSpec walled;
        walled.width = 40;
        walled.ground = {{0, 16, 40, 2}, {9, 13, 1, 3}};
        player_test::PlayerWorld w(walled);
        ASSERT_TRUE(w.settle());
        w.press(SDL_SCANCODE_RIGHT);
        w.frames(8);
        ASSERT_TRUE(w.settle());
        ASSERT_LT(w.pos().x, 8.f);

        LevelBot bot;
        const LevelBot::Plan plan = LevelBot::jumpPlan(c.boost, false);
        const LevelBot::Prediction p = bot.foresee(w.engine().scene(), plan, 1, true);
        ASSERT_EQ(p.end, LevelBot::End::Landed);
        EXPECT_EQ(p.pos.x > 10, c.clears) << p.pos.x;

        const Real r = jump(w, LevelBot::holdFrames(c.boost));
        ASSERT_TRUE(r.landed);
        EXPECT_EQ(r.x > 10, c.clears) << r.x;
        EXPECT_NEAR(p.pos.x, r.x, 0.4f);
    }
}
