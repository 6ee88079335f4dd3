// The living enemy kinds as a player meets them: in a headless game scene,
// through whole frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemy_kinds/enemy_world.h"
#include "game/enemies/EnemyBee.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyCactus.h"
#include "game/enemies/EnemyFish.h"
#include "game/enemies/EnemyFlyingFish.h"
#include "game/enemies/EnemyFrog.h"
#include "game/enemies/EnemyGhost.h"
#include "game/enemies/EnemyOctopus.h"
#include "game/enemies/EnemySeaBomb.h"
#include "game/enemies/EnemySpider.h"
#include "game/enemies/EnemyStone.h"

using namespace enemy_test;

namespace {

// One spider setup and its outcome. climbs and drops are never both true; when both are false the
// spider must stay exactly where it was placed.
struct SpiderCase {
    const char* what;
    int lifes;
    int col;  // 10 is in view, 50 is far beyond it
    bool climbs, drops;
};

class SpiderLives : public ::testing::TestWithParam<SpiderCase> {};

TEST_P(SpiderLives, ClimbsOnlyWithTwoLivesAndDropsWithOne) {
    const SpiderCase c = GetParam();
    PlayerWorld w;
    eng::GameObject* s = place(w, "enemy_spider", c.col, 11);
    // Lives are set before the first frame, so the spider's first decision already sees the case's
    // value.
    baseOf(*s).lifes = c.lifes;
    const float y0 = y(*s);
    w.frames(3 * kFps);
    auto& spider = kindOf<game::EnemySpider>(*s);
    auto* web = s->findChild("Web");
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(spider.started, c.climbs);
    EXPECT_EQ(spider.disabledWeb, c.drops);
    EXPECT_EQ(web->activeSelf(), !c.drops);
    // Comparing the test result with drops checks both directions: a dropping spider must have a
    // dynamic body, and a climbing or resting one must not.
    EXPECT_EQ(s->getComponent<eng::Rigidbody2D>()->bodyType() == eng::BodyType::Dynamic, c.drops);
    if (c.climbs) {
        EXPECT_GT(y(*s), y0 + 0.5f);
    } else if (c.drops) {
        EXPECT_LT(y(*s), y0 - 0.5f);
    } else {
        EXPECT_FLOAT_EQ(y(*s), y0);
    }
}

INSTANTIATE_TEST_SUITE_P(Spider, SpiderLives,
                         ::testing::Values(SpiderCase{"two lives climb", 2, 10, true, false},
                                           SpiderCase{"three lives climb", 3, 10, true, false},
                                           SpiderCase{"one life drops in view", 1, 10, false, true},
                                           SpiderCase{"one life drops unseen", 1, 50, false, true},
                                           SpiderCase{"two lives unseen rest", 2, 50, false, false}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in parameter
                             // names, so the spaces of the readable text are replaced.
                             std::string n = info.param.what;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

// Two separate causes must end in the same state: one life left, the web disabled and the spider
// falling.
TEST(Spider, TwoLivesDropsWhenItsWebIsTornOrItIsHitOnce) {
    for (bool tearWeb : {true, false}) {
        SCOPED_TRACE(tearWeb ? "web torn" : "hit once");
        PlayerWorld w;
        eng::GameObject* s = place(w, "enemy_spider", 10, 11);
        w.frames(kFps);
        auto& base = baseOf(*s);
        // The spider must already be climbing; otherwise the later drop could not be put down to
        // the torn web or the hit.
        ASSERT_TRUE(kindOf<game::EnemySpider>(*s).started);
        if (tearWeb) s->findChild("Web")->destroy();
        else base.DecreaseLife();
        // The height is read after the event, so the fall is measured from where the climb ended
        // and not from where the spider was placed.
        const float y0 = y(*s);
        w.frames(kFps);
        EXPECT_EQ(base.lifes, 1);
        EXPECT_TRUE(kindOf<game::EnemySpider>(*s).disabledWeb);
        EXPECT_LT(y(*s), y0 - 1) << "it falls";
    }
}

// A cactus position relative to the player, and whether it may come up there. The limit counts as
// too close: 3 keeps it down, 3.2 lets it rise.
struct CactusCase {
    float sideways;  // cactus x minus player x
    bool rises;
};

TEST(Cactus, NeverRisesWhileThePlayerIsWithinThreeUnitsSideways) {
    for (const CactusCase c : {CactusCase{0, false}, CactusCase{-2.9f, false}, CactusCase{3, false},
                               CactusCase{3.2f, true}, CactusCase{-6, true}}) {
        SCOPED_TRACE(c.sideways);
        MapSpec mid;
        // Starting the player at 20 leaves room on the left for the cactus six units away.
        mid.playerX = 20;
        PlayerWorld w(mid);
        ASSERT_TRUE(w.settle());
        eng::GameObject* k = place(w, "enemy_cactus", 10, 15);
        k->transform().setX(w.pos().x + c.sideways);
        const float y0 = y(*k);
        float top = y0;
        for (int i = 0; i < 8 * kFps; ++i) {
            w.frames(1);
            // The highest point is kept because the cactus may already be on its way down again
            // when the eight seconds end.
            top = std::max(top, y(*k));
        }
        auto& cactus = kindOf<game::EnemyCactus>(*k);
        if (c.rises) {
            EXPECT_NEAR(top, y0 + cactus.moveYDistance, 1e-3);
        } else {
            // Exact equality is meant: a blocked cactus must not move at all, not even by a
            // fraction.
            EXPECT_EQ(top, y0);
        }
    }
}

TEST(Cactus, KeepsCheckingAndRisesOnceThePlayerHasMovedAway) {
    PlayerWorld w;
    ASSERT_TRUE(w.settle());
    eng::GameObject* k = place(w, "enemy_cactus", 10, 15);
    k->transform().setX(w.pos().x + 1);
    const float y0 = y(*k);
    // Ten seconds are long enough for several checks, so a cactus that gave up or rose after its
    // first refusal would be noticed.
    w.frames(10 * kFps);
    ASSERT_EQ(y(*k), y0);
    // The player walks off to the left; within one more check the cactus comes up.
    eng::Vec3 p = w.pos();
    // Eight units is well beyond the limit of three, so the next check has to let the cactus rise.
    p.x = x(*k) + 8;
    w.pc().transform().setPosition(p);
    const int f = framesUntil(w, [&] { return y(*k) > y0 + 0.5f; }, 5 * kFps);
    // The bound is 4.5 * 60 = 270 frames: up to 3 s until the next check, plus 1.5 s to climb the
    // first half unit. The search itself runs to 300 frames, so a late rise is reported with its
    // frame count.
    EXPECT_LE(f, static_cast<int>((3 + 1.5f) * kFps));
}

TEST(FlyingFish, RestsTwoSecondsAfterLandingBeforeItLeapsAgain) {
    PlayerWorld w;
    ASSERT_TRUE(w.settle());
    eng::GameObject* o = place(w, "enemy_flying_fish", cell(0, 16));
    o->transform().setX(w.pos().x + 2);
    auto& fish = kindOf<game::EnemyFlyingFish>(*o);
    // The leap must have begun before initY is used as the bottom and before the flight is timed.
    ASSERT_LE(framesUntil(w, [&] { return fish.started; }, kFps), kFps) << "the player is near: it leaps";
    const float bottom = fish.initY;
    float top = bottom;
    const int flight = framesUntil(
        w,
        [&] {
            // The condition runs once before each frame, so it also serves to record the highest
            // point. The flight ends when started goes back to false.
            top = std::max(top, y(*o));
            return !fish.started;
        },
        10 * kFps);
    EXPECT_NEAR(top, fish.moveTo, 1e-3);
    EXPECT_NEAR(y(*o), bottom, 1e-3);
    // Despite their names, moveSpeedUp and moveSpeedDown act as seconds per unit: the distance is
    // multiplied by both, and the pause at the top is added. With 10 units, 0.1 each way and a
    // pause of 0.5, for example, the flight would take 2.5 s.
    const float expected = std::fabs(fish.moveTo - bottom) * (fish.moveSpeedUp + fish.moveSpeedDown) + fish.delayGoDown;
    EXPECT_NEAR(flight, expected * kFps, 3);
    // Landed: the player still stands beside it, yet it waits 2 s.
    const int rest = framesUntil(w, [&] { return fish.started; }, 5 * kFps);
    // Counting starts at the landing, because the previous wait stopped on the frame where started
    // turned false.
    EXPECT_NEAR(rest, game::EnemyFlyingFish::kRestSeconds * kFps, 2);
}

TEST(FlyingFish, LeapsOnlyWhenThePlayerIsWithinFourUnits) {
    // Both sides of the player are tried, close to the limit of four and far from it. The values
    // avoid exactly 4, where rounding could decide the outcome.
    for (float sideways : {3.9f, -3.9f, 4.3f, -8.f}) {
        SCOPED_TRACE(sideways);
        MapSpec mid;
        mid.playerX = 20;
        PlayerWorld w(mid);
        ASSERT_TRUE(w.settle());
        eng::GameObject* o = place(w, "enemy_flying_fish", cell(0, 16));
        o->transform().setX(w.pos().x + sideways);
        auto& fish = kindOf<game::EnemyFlyingFish>(*o);
        const bool leaps = framesUntil(w, [&] { return fish.started; }, 2 * kFps) <= 2 * kFps;
        EXPECT_EQ(leaps, std::fabs(sideways) <= 4);
    }
}

// The same bump is placed under a frog in the air and under one that has landed; only the airborne
// one may die.
TEST(Frog, AtRestIgnoresABumpFromBelowButNotInTheAir) {
    for (bool inAir : {false, true}) {
        SCOPED_TRACE(inAir ? "jumping" : "resting");
        PlayerWorld w;
        eng::GameObject* f = place(w, "enemy_frog", 10, 15);
        auto& frog = kindOf<game::EnemyFrog>(*f);
        auto& base = baseOf(*f);
        auto* body = f->getComponent<eng::Rigidbody2D>();
        // First jump after 3 s, then the landing pauses it again.
        ASSERT_LE(framesUntil(w, [&] { return body->velocity().y > 1; }, 4 * kFps), 4 * kFps);
        EXPECT_FALSE(base.isPaused());
        if (!inAir) {
            ASSERT_LE(framesUntil(w, [&] { return base.isPaused(); }, 2 * kFps), 2 * kFps) << "lands";
            EXPECT_EQ(base.movementVelocity, 0);
            EXPECT_EQ(body->velocity().x, 0);
        }
        // A block bumped up right under it.
        eng::GameObject& bump = w.engine().scene().createObject("Bump");
        bump.setTag("BlockTrigger");
        // The bump's centre is half a unit right of the frog's position, the middle of its
        // one-unit cell, and 0.6 below it. With a height of 1.2 its upper edge is level with that
        // position, so it overlaps the frog.
        bump.transform().setPosition(eng::Vec2{x(*f) + 0.5f, y(*f) - 0.6f});
        bump.addComponent<eng::BoxCollider2D>(eng::Vec2{1.2f, 1.2f}).setTrigger(true);
        // The contact is only found while frames run, so a few must pass before the result is
        // read.
        w.frames(3);
        EXPECT_EQ(base.isDead(), inAir);
        EXPECT_TRUE(frog.started);
    }
}

TEST(Frog, JumpsTheWayItFacesEveryThreeSeconds) {
    PlayerWorld w;
    eng::GameObject* f = place(w, "enemy_frog", 12, 15);
    auto* body = f->getComponent<eng::Rigidbody2D>();
    auto& frog = kindOf<game::EnemyFrog>(*f);
    std::vector<int> takeOffs;
    std::vector<float> vx;
    bool rising = false;
    for (int i = 0; i < 10 * kFps; ++i) {
        w.frames(1);
        const bool up = body->velocity().y > 1;
        // A jump is counted only on the change from not rising to rising. Without the remembered
        // state, each frame of the same ascent would count as another take-off.
        if (up && !rising) {
            takeOffs.push_back(i);
            vx.push_back(body->velocity().x);
        }
        rising = up;
    }
    // With a jump every three seconds, take-offs come at about 3, 6 and 9 s; the fourth, at 12 s,
    // lies outside the ten seconds watched.
    ASSERT_EQ(takeOffs.size(), 3u);
    EXPECT_NEAR(takeOffs[1] - takeOffs[0], 3 * kFps, 2);
    EXPECT_NEAR(takeOffs[2] - takeOffs[1], 3 * kFps, 2);
    for (float v : vx) EXPECT_FLOAT_EQ(v, -frog.xVel) << "not mirrored: to the left";
}

TEST(Bird, PatrolsFiveUnitsLeftOfWhereItWasMadeAndDropsStones) {
    PlayerWorld w;
    eng::GameObject* b = place(w, "enemy_bird", 14, 8);
    const float x0 = x(*b);
    float lo = x0, hi = x0;
    int stones = 0;
    for (int i = 0; i < 12 * kFps; ++i) {
        w.frames(1);
        lo = std::min(lo, x(*b));
        hi = std::max(hi, x(*b));
        for (auto* s : w.engine().scene().findComponents<game::EnemyStone>())
            if (s->gameObject().getComponent<eng::Rigidbody2D>()->velocity().y == -game::EnemyStone::kSpeed) ++stones;
    }
    // The bird moves in fixed physics steps and can pass a turning point by up to one of them, so
    // that distance is the tolerance.
    const float step = baseOf(*b).movementVelocity * eng::Time::kFixedDeltaTime;
    EXPECT_NEAR(lo, x0 - 5, step + 1e-3);
    EXPECT_NEAR(hi, x0, step + 1e-3);
    EXPECT_GT(stones, 0) << "a bird drops stones on its way";
}

TEST(Bee, BobsOneUnitUpAndDownThreeSecondsEachWay) {
    PlayerWorld w;
    eng::GameObject* b = place(w, "enemy_bee", 12, 10);
    const float y0 = y(*b);
    // The bee is already moving during these two frames. One unit in 180 frames is about 0.006 a
    // frame, which is why the lowest recorded height is only required to be within 0.02 of the
    // start.
    w.frames(2);
    ASSERT_TRUE(kindOf<game::EnemyBee>(*b).started);
    std::vector<float> ys;
    for (int i = 0; i < 6 * kFps; ++i) {
        w.frames(1);
        ys.push_back(y(*b));
    }
    EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), y0 + 1, 1e-3);
    EXPECT_NEAR(*std::min_element(ys.begin(), ys.end()), y0, 0.02f);
    // Index 90 is 1.5 s into the three-second rise, so linear motion must be halfway up.
    EXPECT_NEAR(ys[3 * kFps / 2], y0 + 0.5f, 0.05f) << "linear";
    // The peak may not come before frame 176, which rules out a quicker rise followed by a wait at
    // the top.
    EXPECT_GT(std::max_element(ys.begin(), ys.end()) - ys.begin(), 3 * kFps - 5);
    // A dead bee stops bobbing: it only falls from then on.
    baseOf(*b).DecreaseLife();
    float last = y(*b);
    for (int i = 0; i < kFps; ++i) {
        w.frames(1);
        EXPECT_LE(y(*b), last);
        last = y(*b);
    }
}

TEST(Octopus, HopsTowardThePlayerUnlessThePlayerLeftTheBonusArea) {
    for (bool exited : {false, true}) {
        SCOPED_TRACE(exited ? "after the bonus area" : "normally");
        MapSpec pit;
        // The ground leaves a gap over columns 6 to 13. The octopus is placed at column 8, so it
        // sinks through the gap instead of landing.
        pit.ground = {{0, 16, 6, 2}, {14, 16, 46, 2}};
        PlayerWorld w(pit);
        ASSERT_TRUE(w.settle());
        w.pc().exitedBonus = exited;
        eng::GameObject* o = place(w, "enemy_octopus", 8, 5);
        const uint64_t id = o->id();
        float hop = 0;
        // Starting at 1 makes the later check fail unless at least one sinking frame was really
        // seen.
        float sinkVx = 1;
        for (int i = 0; i < 6 * kFps && hop == 0; ++i) {
            w.frames(1);
            // One that never hops sinks out of the level and is removed.
            if (!w.engine().scene().findById(id)) break;
            const eng::Vec2 v = o->getComponent<eng::Rigidbody2D>()->velocity();
            if (v.y < 0) sinkVx = std::fabs(v.x);
            // Only a strong upward speed counts as a hop. Its sideways speed is stored, and a
            // value other than zero also ends the loop.
            if (v.y > 15) hop = v.x;
        }
        EXPECT_LT(sinkVx, 1e-3) << "it sinks straight down";
        if (exited) {
            EXPECT_EQ(hop, 0);
        } else {
            EXPECT_LT(hop, 0) << "toward the player on its left";
            // The octopus is read only in this branch. One that never hopped may already have been
            // removed, so its pointer must not be used there.
            EXPECT_EQ(kindOf<game::EnemyOctopus>(*o).getCurrentTileIndex(), 1);
        }
    }
}

TEST(SeaBomb, BobsASecondEachWayAndExplodesOnceWhenKilled) {
    PlayerWorld w;
    eng::GameObject* b = place(w, "enemy_sea_bomb", 12, 10);
    const float y0 = y(*b);
    w.frames(kFps + 2);
    EXPECT_NEAR(y(*b), y0 + 1, 0.05f);
    EXPECT_EQ(soundsOf(w, "explosion_clip"), 0);
    baseOf(*b).DecreaseLife();
    // Two frames let the death take effect before the height is read; the ten that follow must not
    // change it.
    w.frames(2);
    const float atDeath = y(*b);
    EXPECT_EQ(soundsOf(w, "explosion_clip"), 1);
    EXPECT_TRUE(kindOf<game::EnemySeaBomb>(*b).stoped);
    w.frames(10);
    EXPECT_EQ(y(*b), atDeath);
    // The count is still one after further frames, so the explosion is not started again while the
    // dead bomb stays in the scene.
    EXPECT_EQ(soundsOf(w, "explosion_clip"), 1);
}

TEST(SeaFish, LeavesWithoutPointsFourUnitsRightOfTheBonusArea) {
    PlayerWorld w;
    // With the bonus area at 20, the fish must leave at 20 + 4 = 24, well after passing the start
    // position of 28.
    game::GameManager::Instance().bonusMapPosition = 20;
    eng::GameObject* f = place(w, "enemy_sea_fish", 28, 12);
    const uint64_t id = f->id();
    const int score = game::GameManager::Instance().score;
    float last = x(*f);
    while (alive(w, id) && w.engine().scene().findById(id)->transform().position().x > 0) {
        // The position is stored before each frame, so after the removal it holds the last place
        // where the fish still existed: just right of 24.
        last = x(*w.engine().scene().findById(id));
        w.frames(1);
        // A failed assertion leaves the test, so a fish that stops moving cannot keep this loop
        // running forever.
        ASSERT_LT(eng::Time::frameCount(), 600);
    }
    EXPECT_FALSE(alive(w, id));
    EXPECT_GT(last, 24);
    EXPECT_LT(last, 24.1f);
    EXPECT_EQ(game::GameManager::Instance().score, score);
}

TEST(Ghost, DriftsDownPerFrameThenSweepsLeftAndIsGone) {
    PlayerWorld w;
    ASSERT_TRUE(w.settle());
    w.pc().isProtected = true;  // the sweep passes through the player
    eng::GameObject* g = place(w, "enemy_ghost", 20, 1);
    const uint64_t id = g->id();
    auto& ghost = kindOf<game::EnemyGhost>(*g);
    ASSERT_LE(framesUntil(w, [&] { return ghost.started; }, 3), 3);
    const float y0 = y(*g);
    w.frames(5);
    // The descent is a fixed amount per frame, so five frames give five steps whatever the frame
    // time.
    EXPECT_NEAR(y(*g), y0 - 5 * game::EnemyGhost::kDescentPerFrame, 1e-4);
    ASSERT_LE(framesUntil(w, [&] { return ghost.startedAttack; }, 2 * kFps), 2 * kFps);
    EXPECT_LT(y(*g), w.pos().y + 1.5f);
    const float atAttack = y(*g), x0 = x(*g);
    // About half a second passes between the start of the attack and the sweep. The height must
    // already be fixed during it.
    w.frames(kFps / 2 + 2);
    EXPECT_EQ(y(*g), atAttack) << "it stops sinking";
    w.frames(2 * kFps);
    // 31 units in two seconds puts the whole sweep of 62 at four seconds, or about 0.26 units a
    // frame, so the tolerance covers roughly two frames.
    EXPECT_NEAR(x(*g), x0 - 31, 0.6f) << "halfway through the 62-unit sweep";
    // The second half of the sweep takes two more seconds; the five extra frames leave time for
    // the removal.
    w.frames(2 * kFps + 5);
    EXPECT_FALSE(alive(w, id));
}

} // namespace
