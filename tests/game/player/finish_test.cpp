// The end of an ordinary level: the pole bonus, the slide, the walk to the
// castle, what is saved and the level-complete count-up.
#include <cmath>

#include "engine/Tween.h"
#include "engine/WorldText.h"
#include "game/core/StaticStrings.h"
#include "game/ui/GameMenusController.h"
#include "player_world.h"

using namespace player_test;
using game::PlayerController;

namespace {

// Frames until `done` holds, at most `limit`; false when it never did.
template <class F>
bool runUntil(PlayerWorld& w, F&& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        w.frames(1);
    }
    return done();
}

bool countDone(PlayerWorld& w) { return w.pc().finishCountDone; }

} // namespace

TEST(LevelFinish, PoleBonusByGrabHeight) {
    struct Case {
        float h;
        int bonus;
    };
    const float above = 1e-4f;
    const Case cases[] = {
        {12, 2500},        {8.5f + above, 2500}, {8.5f, 2000}, {7 + above, 2000}, {7, 1500},
        {5.5f + above, 1500}, {5.5f, 1000},      {4 + above, 1000}, {4, 500},     {-0.8f, 500},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerController::PoleBonus(c.h), c.bonus) << "h = " << c.h;
    // The first float above the boundary already counts as above it.
    EXPECT_EQ(PlayerController::PoleBonus(std::nextafter(8.5f, 9.f)), 2500);
    EXPECT_EQ(PlayerController::PoleBonus(std::nextafter(4.f, 5.f)), 1000);
}

TEST(LevelFinish, StarsAgainstTheBestPossibleScore) {
    struct Case {
        int score, maxScore, stars;
    };
    const Case cases[] = {
        {750, 1000, 3}, {749, 1000, 2}, {600, 1000, 2}, {599, 1000, 1}, {0, 1000, 1},
        {0, 0, 3},      {5, 0, 3},      {3000, 1000, 3},
        // m·7.5/10 is not a whole number: 8 of 10.
        {8, 10, 3},     {7, 10, 2},     {6, 10, 2},     {5, 10, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerController::StarsFor(c.score, c.maxScore), c.stars) << c.score << " of " << c.maxScore;
}

// The whole sequence on a small map: walk into the pole on the ground, slide,
// walk to the castle, fade, save, count up.
TEST(LevelFinish, WalkingIntoThePoleFinishesAndSaves) {
    MapSpec m;
    m.width = 40;
    m.objects = {{"finish", {10, 15, 1, 1}}};
    PlayerWorld w(m, [] {
        eng::Prefs::setInt("COINS", 4);
        eng::Prefs::setInt("MAX_UNLOCKED_LVL", 1);
    });
    game::GameManager& gm = game::GameManager::Instance();
    ASSERT_TRUE(w.settle());
    eng::Scene& scene = w.engine().scene();
    eng::GameObject* pole = scene.findWithTag("FinishFlag");
    eng::GameObject* flag = scene.find("WavingFlag");
    eng::GameObject* label = scene.find("FinishScoreText");
    ASSERT_TRUE(pole && flag && label);
    const float poleX = pole->transform().position().x;
    const float flagY = flag->transform().position().y;
    gm.score = 300;

    w.press(SDL_SCANCODE_RIGHT);
    ASSERT_TRUE(runUntil(w, [&] { return w.pc().levelFinished; }, 240));
    PlayerController& pc = w.pc();
    // On the ground h is below 4.
    EXPECT_EQ(pc.poleBonus, 500);
    EXPECT_EQ(gm.score, 800);
    EXPECT_EQ(label->getComponent<eng::WorldText>()->text(), "500");
    EXPECT_FLOAT_EQ(w.pos().x, poleX - 0.75f);
    EXPECT_FALSE(pc.walkActivated);
    EXPECT_TRUE(pc.isEnteringBonus);
    EXPECT_EQ(pc.body()->bodyType(), eng::BodyType::Kinematic);
    ASSERT_NE(gm.gameMenusController, nullptr);
    EXPECT_FALSE(gm.gameMenusController->MainGUI && gm.gameMenusController->MainGUI->activeSelf());

    // The timer stopped at the touch; inputs no longer move the player.
    const int timeAtPole = pc.time;
    w.release(SDL_SCANCODE_RIGHT);
    w.press(SDL_SCANCODE_SPACE);
    w.frames(57);  // 59 frames, 0.98 s of the 1.017 s slide
    EXPECT_EQ(pc.time, timeAtPole);
    EXPECT_FLOAT_EQ(w.pos().x, poleX - 0.75f);
    // Walking, the feet were a little below the pole's foot: the "slide" is a small step up.
    EXPECT_GT(std::fabs(w.pos().y + 6.92f), 1e-4f);
    w.frames(3);
    EXPECT_NEAR(w.pos().y, -6.92f, 1e-4f);

    // The walk to the castle door (2 s), then the fade (1 s).
    w.frames(121);
    // The label rose in its first second and faded out in the next 0.3 s.
    EXPECT_EQ(label->getComponent<eng::WorldText>()->color().a, 0.f);
    EXPECT_NEAR(w.pos().x, poleX + 14.6f, 1e-4f);
    EXPECT_NEAR(flag->transform().position().y, flagY - 8.75f, 1e-4f);
    EXPECT_FALSE(gm.gameMenusController->levelFinishShown());
    ASSERT_TRUE(runUntil(w, [&] { return gm.gameMenusController->levelFinishShown(); }, 70));
    EXPECT_EQ(pc.spriteObject->getComponent<eng::SpriteRenderer>()->color().a, 0.f);

    // Saved at once; the count-up then runs on real time while game time stands still.
    EXPECT_EQ(eng::Prefs::getInt("POINTS1", -1), 800);
    EXPECT_EQ(eng::Prefs::getInt("STARS1", -1), PlayerController::StarsFor(800, gm.maxScore));
    EXPECT_EQ(eng::Prefs::getInt("MAX_UNLOCKED_LVL", -1), 2);
    EXPECT_EQ(eng::Prefs::getInt("UNLOCKED_LEVELS2", -1), 1);
    EXPECT_EQ(eng::Prefs::getInt("COINS", -1), gm.coins);
    EXPECT_EQ(eng::Prefs::getString("PLAYER_STATE"), "1;1");
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_FALSE(gm.gameMenusController->levelFinishButtonsEnabled());
    ASSERT_TRUE(runUntil(w, [&] { return countDone(w); }, 200));
    EXPECT_EQ(pc.finishCounter, 800);
    EXPECT_EQ(pc.finishHighscoreLine, "NEW HIGHSCORE!!!");
    EXPECT_TRUE(gm.gameMenusController->levelFinishButtonsEnabled());

    // A headless dump shows where the finish got to.
    const nlohmann::json dump = game::dumpState(w.engine());
    EXPECT_EQ(dump["player"]["levelFinished"], true);
    EXPECT_EQ(dump["player"]["finish"]["counter"], 800);
    EXPECT_EQ(dump["player"]["finish"]["countDone"], true);
    EXPECT_EQ(dump["player"]["finish"]["poleBonus"], 500);
}

// A star running out while the finish plays (its music ends at a time of its
// own) takes the shimmer away and nothing else: the slide, the walk to the
// castle and the fade go on, and the level is finished and saved.
TEST(LevelFinish, AStarEndingOnTheWayToTheCastleStopsNothingButItsShimmer) {
    // Frames after the pole: on the slide, on the walk, in the fade.
    for (int after : {30, 100, 200}) {
        SCOPED_TRACE(after);
        MapSpec m;
        m.width = 40;
        m.objects = {{"finish", {10, 15, 1, 1}}};
        PlayerWorld w(m);
        game::GameManager& gm = game::GameManager::Instance();
        ASSERT_TRUE(w.settle());
        PlayerController& pc = w.pc();
        pc.StartProtectedByStar(0);
        w.press(SDL_SCANCODE_RIGHT);
        ASSERT_TRUE(runUntil(w, [&] { return pc.levelFinished; }, 240));
        ASSERT_TRUE(pc.isProtectedByStar);
        w.frames(after);
        pc.DisableProtectedByStar();
        EXPECT_FALSE(pc.isProtectedByStar);
        ASSERT_TRUE(runUntil(w, [&] { return gm.gameMenusController->levelFinishShown(); }, 300));
        EXPECT_EQ(eng::Prefs::getInt("UNLOCKED_LEVELS2", -1), 1);
        EXPECT_GT(eng::Prefs::getInt("POINTS1", -1), 0);
    }
}

// Dropping onto the pole from high up: the top bonus, and the slide starts no
// higher than 3.25.
TEST(LevelFinish, HighGrabStartsTheSlideAtMostAt325) {
    MapSpec m;
    m.width = 30;
    m.playerX = 10;  // the player's x is its cell's left edge: on the pole
    m.playerY = 1;
    m.objects = {{"finish", {10, 15, 1, 1}}};
    PlayerWorld w(m);
    ASSERT_TRUE(runUntil(w, [&] { return w.pc().levelFinished; }, 120));
    PlayerController& pc = w.pc();
    EXPECT_EQ(pc.poleBonus, 2500);
    EXPECT_FLOAT_EQ(w.pos().y, 3.25f);
    w.frames(30);
    EXPECT_LT(w.pos().y, 3.25f);
    EXPECT_GT(w.pos().y, -6.92f);
}

// The player is put against the pole by its size and at most at 3.25.
TEST(LevelFinish, PlacedAgainstThePole) {
    struct Case {
        const char* state;
        float y, xOffset, yAfter;
    };
    const Case cases[] = {{"", 5, -0.75f, 3.25f}, {"", -2, -0.75f, -2}, {"2;1", 5, -1, 3.25f}, {"3;1", 0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("state '") + c.state + "' y " + std::to_string(c.y));
        PlayerWorld w({}, [&] { eng::Prefs::setString("PLAYER_STATE", c.state); });
        PlayerController& pc = w.pc();
        pc.transform().setPosition(eng::Vec3{20, c.y, 0});
        pc.LevelFinish(30);
        EXPECT_FLOAT_EQ(w.pos().x, 30 + c.xOffset);
        EXPECT_FLOAT_EQ(w.pos().y, c.yAfter);
        EXPECT_FALSE(pc.gameObject().getComponent<eng::BoxCollider2D>()->enabled());
        EXPECT_TRUE(pc.levelFinished);
    }
}

// A grow that was under way at the pole does not hand the body back to gravity.
TEST(LevelFinish, GrowingAtThePoleStillSlides) {
    PlayerWorld w;
    ASSERT_TRUE(w.settle());
    PlayerController& pc = w.pc();
    pc.transform().setPosition(eng::Vec3{20, 2, 0});
    pc.IncreaseLife();
    ASSERT_TRUE(pc.growingUp);
    pc.LevelFinish(21);
    w.frames(30);  // the grow (5 x 0.06 s) is over
    EXPECT_FALSE(pc.growingUp);
    EXPECT_EQ(pc.body()->bodyType(), eng::BodyType::Kinematic);
    EXPECT_TRUE(pc.isProtected);
    // Half the slide from 2 to -6.92 in 1.017 s.
    EXPECT_NEAR(w.pos().y, 2 - 8.92f * 31 / 60 / 1.017f, 0.2f);
}

// What is saved and what the count-up shows, for results handed straight to the finish.
TEST(LevelFinish, SavedResultsAndTheCountUp) {
    struct Case {
        const char* name;
        int level, score, maxScore, savedBest, savedStars, savedMax;
        const char* state;  // the power state the level starts with
        int pointsAfter, starsAfter, maxAfter;  // -1: the key is not written
        const char* stateAfter;
        const char* line;
        int starsShown;
    };
    const Case cases[] = {
        {"a new best", 3, 1200, 2000, 900, 1, 3, "", 1200, 2, 4, "1;3", "NEW HIGHSCORE!!!", 2},
        {"equal to the best", 3, 1200, 2000, 1200, 2, 5, "", 1200, 2, 5, "1;3", "HIGHSCORE: 1200", 2},
        {"below the best", 3, 100, 2000, 1200, 2, 5, "", 1200, 2, 5, "1;3", "HIGHSCORE: 1200", 1},
        {"zero is never stored", 3, 0, 2000, 0, 0, 0, "", -1, -1, 4, "1;3", "HIGHSCORE: 0", 1},
        {"nothing to score: 3 stars", 4, 10, 0, 0, 0, 0, "", 10, 3, 5, "1;4", "NEW HIGHSCORE!!!", 3},
        {"the last level", 145, 500, 1000, 0, 0, 145, "", 500, 1, 145, "1;145", "NEW HIGHSCORE!!!", 1},
        {"a grown player", 7, 100, 1000, 0, 0, 0, "2;6", 100, 1, 8, "2;7", "NEW HIGHSCORE!!!", 1},
        // Counting by 25 would pass 1010 at 1025 and light the third star (1020) unearned.
        {"the count stops on the score", 9, 1010, 1360, 0, 0, 0, "3;8", 1010, 2, 10, "3;9", "NEW HIGHSCORE!!!", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string level = std::to_string(c.level);
        PlayerWorld w(
            {},
            [&] {
                if (c.savedBest) eng::Prefs::setInt("POINTS" + level, c.savedBest);
                if (c.savedStars) eng::Prefs::setInt("STARS" + level, c.savedStars);
                if (c.savedMax) eng::Prefs::setInt("MAX_UNLOCKED_LVL", c.savedMax);
                eng::Prefs::setString("PLAYER_STATE", c.state);
            },
            c.level);
        game::GameManager& gm = game::GameManager::Instance();
        gm.score = c.score;
        gm.maxScore = c.maxScore;
        gm.checkpointReached = true;
        w.pc().LevelFinished(false);
        EXPECT_FALSE(gm.checkpointReached);
        EXPECT_EQ(eng::Prefs::getInt("POINTS" + level, -1), c.pointsAfter);
        EXPECT_EQ(eng::Prefs::getInt("STARS" + level, -1), c.starsAfter);
        EXPECT_EQ(eng::Prefs::getInt("MAX_UNLOCKED_LVL", -1), c.maxAfter);
        EXPECT_EQ(eng::Prefs::getInt("UNLOCKED_LEVELS" + std::to_string(c.level + 1), -1), 1);
        EXPECT_EQ(eng::Prefs::getString("PLAYER_STATE"), c.stateAfter);
        ASSERT_TRUE(runUntil(w, [&] { return countDone(w); }, 200));
        EXPECT_EQ(w.pc().finishCounter, c.score);
        EXPECT_EQ(w.pc().finishHighscoreLine, c.line);
        EXPECT_EQ(w.pc().finishStarsShown, c.starsShown);
    }
}

// The count-up ends on the score whatever its size; below 40 points it counts by
// one, and a score of 0 shows at once.
// Ticks are measured on the headless clock (1/60 s a frame).
TEST(LevelFinish, CountUpEndsOnTheScore) {
    struct Case {
        int score;
        int ticks;  // ticks of 0.05 s until the count ends
    };
    const Case cases[] = {{0, 0}, {1, 1}, {39, 39}, {40, 40}, {79, 79}, {80, 40}, {3999, 41}, {4000, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        PlayerWorld w;
        game::GameManager::Instance().score = c.score;
        const double start = eng::Time::unscaledTime();
        w.pc().LevelFinished(false);
        ASSERT_TRUE(runUntil(w, [&] { return countDone(w); }, 400));
        EXPECT_EQ(w.pc().finishCounter, c.score);
        EXPECT_EQ(std::lround((eng::Time::unscaledTime() - start) / 0.05), c.ticks);
    }
}
