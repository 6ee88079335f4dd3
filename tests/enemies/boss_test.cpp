// Bosses: the fight stops the level timer, the death finishes the level (or the
// game), the jumping boss crouches paused, the swooping boss follows its curve.
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "enemy_world.h"
#include "game/core/StaticStrings.h"
#include "game/enemies/EnemyBoss2.h"
#include "game/enemies/EnemyBoss6.h"
#include "game/enemies/EnemyBossBase.h"
#include "game/ui/GameMenusController.h"
#include "support/test_support.h"

using namespace enemy_test;
using game::EnemyBossBase;
using game::EnemyControllerBase;

namespace {

// Collects the log lines of one test.
class LogLines {
public:
    LogLines() {
        previous_ = eng::setLogSink([this](eng::LogLevel, std::string_view l) { lines_.emplace_back(l); });
    }
    ~LogLines() { eng::setLogSink(previous_); }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines_) n += l == line;
        return n;
    }
    bool has(const std::string& line) const { return count(line) > 0; }

private:
    eng::LogSink previous_;
    std::vector<std::string> lines_;
};

EnemyBossBase* bossOf(EnemyControllerBase* e) { return e ? e->gameObject().getComponent<EnemyBossBase>() : nullptr; }

// Play has begun, as at the end of the get-ready intro.
void playing() { game::GameManager::Instance().gameStarted = true; }

// A ground wide enough for any boss, the player at its left end.
MapSpec arena() {
    MapSpec m;
    m.width = 80;
    m.ground = {{0, 16, 80, 2}};
    return m;
}

// A boss of the template ahead of the player, its fight begun (the boss in view,
// the timer stopped); null when it never began.
EnemyControllerBase* fightWith(PlayerWorld& w, const std::string& templateName) {
    playing();
    EnemyControllerBase* e = spawn(w, templateName, cell(20, 15));
    EnemyBossBase* boss = bossOf(e);
    const bool begun = boss && until(w, [&] { return boss->TimerStop; }, 30);
    EXPECT_TRUE(begun) << templateName;
    return begun ? e : nullptr;
}

} // namespace

TEST(Bosses, TemplatesAreBossesAndOnlyTheLastIsFinal) {
    PlayerWorld w(arena());
    playing();
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE("boss" + std::to_string(n));
        EnemyControllerBase* e = spawn(w, "boss" + std::to_string(n), cell(60, 15));
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->isBoss);
        EXPECT_GE(e->lifes, 3);
        EXPECT_TRUE(e->dontDestroyWhenDie) << "the boss must outlive its finish delay";
        EXPECT_FALSE(e->walkSprites.empty());
        EXPECT_GE(e->dieSprites.size(), 2u);
        ASSERT_NE(bossOf(e), nullptr);
        EXPECT_EQ(bossOf(e)->isFinalBoss, n == 8);
        EXPECT_EQ(e->gameObject().getComponent<game::EnemyBoss2>() != nullptr, n == 2);
        EXPECT_EQ(e->gameObject().getComponent<game::EnemyBoss6>() != nullptr, n == 6);
        e->gameObject().destroy();
    }
}

TEST(Bosses, NextWorldFirstLevel) {
    const std::pair<int, int> cases[] = {{1, 21}, {19, 21}, {20, 21}, {21, 41}, {40, 41}, {41, 61}, {140, 141}, {145, 161}};
    for (const auto& [level, next] : cases) EXPECT_EQ(EnemyBossBase::NextWorldFirstLevel(level), next) << level;
}

// The timer runs until the boss is in view, not until it is first hit.
TEST(Bosses, TimerStopsWhenTheBossComesIntoView) {
    PlayerWorld w(arena());
    playing();
    EnemyControllerBase* e = spawn(w, "boss1", cell(70, 15));
    ASSERT_NE(e, nullptr);
    const int lifes = e->lifes;
    w.pc().startTimer();
    w.frames(70);
    const int before = w.pc().time;
    EXPECT_LT(before, game::StaticStrings::TimeForLevel) << "the timer runs";
    EXPECT_FALSE(bossOf(e)->TimerStop);
    EXPECT_FALSE(e->Started());

    // In view before play begins, the fight waits.
    game::GameManager::Instance().gameStarted = false;
    e->gameObject().transform().setPosition(cell(20, 15));
    w.frames(10);
    EXPECT_TRUE(e->Started());
    EXPECT_FALSE(bossOf(e)->TimerStop);
    playing();
    // Into view: next to the player.
    e->gameObject().transform().setPosition(cell(20, 15));
    ASSERT_TRUE(until(w, [&] { return bossOf(e)->TimerStop; }, 10));
    EXPECT_TRUE(e->Started());
    const int atStart = w.pc().time;
    w.frames(120);
    EXPECT_EQ(w.pc().time, atStart);
    EXPECT_EQ(e->lifes, lifes);
}

// Any boss but the last unlocks the first level of the next world, 3 s after it died.
TEST(Bosses, DeathFinishesTheLevelAndUnlocksTheNextWorld) {
    const std::pair<int, int> cases[] = {{1, 21}, {20, 21}, {21, 41}, {40, 41}, {140, 141}};
    for (const auto& [level, unlocked] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        LogLines log;
        PlayerWorld w(arena(), {}, level);
        EnemyControllerBase* e = fightWith(w, "boss1");
        ASSERT_NE(e, nullptr);
        EnemyBossBase* boss = bossOf(e);
        e->DecreaseLifeToZero();
        w.frames(1);
        EXPECT_TRUE(boss->started);
        EXPECT_FLOAT_EQ(e->animationSpeed, boss->dieAnimationSpeed);
        const std::string key = "UNLOCKED_LEVELS" + std::to_string(unlocked);
        w.frames(170);  // 2.85 s: not yet
        EXPECT_FALSE(boss->levelClearShowed);
        EXPECT_FALSE(eng::Prefs::hasKey(key));
        // By then the puff it went up in has thinned away; the object stays for the finish.
        eng::SpriteRenderer* picture = e->renderer();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->sprite(), e->dieSprites.back());
        EXPECT_LT(picture->color().a, 0.01f);
        EXPECT_TRUE(e->gameObject().activeInHierarchy());
        ASSERT_TRUE(until(w, [&] { return boss->levelClearShowed; }, 20));
        EXPECT_EQ(eng::Prefs::getInt(key, 0), 1);
        EXPECT_TRUE(w.pc().levelFinished);
        EXPECT_FALSE(w.pc().gameCompleted);
        ASSERT_NE(game::GameManager::Instance().gameMenusController, nullptr);
        EXPECT_TRUE(game::GameManager::Instance().gameMenusController->levelFinishShown());
        EXPECT_TRUE(log.has("Boss killed, show game finish"));
        EXPECT_FALSE(log.has("Final boss killed"));
        // The boss's 7000 points are in the score that is counted up and saved.
        EXPECT_EQ(eng::Prefs::getInt("POINTS" + std::to_string(level), 0), 7000);
        ASSERT_TRUE(until(w, [&] { return w.pc().finishCountDone; }, 200));
        EXPECT_EQ(w.pc().finishCounter, 7000);
    }
}

// Dying in the wait after the boss's death loses the level: no level-complete
// screen over the end of life, nothing unlocked, no power state saved for the next.
TEST(Bosses, APlayerWhoDiesBeforeTheLevelIsClearHasLostIt) {
    PlayerWorld w(arena(), {}, 20);
    EnemyControllerBase* e = fightWith(w, "boss1");
    ASSERT_NE(e, nullptr);
    EnemyBossBase* boss = bossOf(e);
    e->DecreaseLifeToZero();
    w.frames(60);
    w.pc().DecreaseLife();  // small: a fireball's touch, say
    ASSERT_TRUE(w.pc().GetDead());
    ASSERT_TRUE(until(w, [&] { return boss->levelClearShowed; }, 200));
    w.frames(5);
    EXPECT_FALSE(w.pc().levelFinished);
    EXPECT_FALSE(eng::Prefs::hasKey("UNLOCKED_LEVELS21"));
    EXPECT_EQ(eng::Prefs::getString("PLAYER_STATE"), "");
    EXPECT_FALSE(game::GameManager::Instance().gameMenusController->levelFinishShown());
}

TEST(Bosses, TheFinalBossCompletesTheGameAndUnlocksNothing) {
    LogLines log;
    PlayerWorld w(arena(), [] { eng::Prefs::setInt("MAX_UNLOCKED_LVL", 145); }, 145);
    EnemyControllerBase* e = fightWith(w, "boss8");
    ASSERT_NE(e, nullptr);
    EnemyBossBase* boss = bossOf(e);
    e->DecreaseLifeToZero();
    ASSERT_TRUE(until(w, [&] { return boss->levelClearShowed; }, 200));
    EXPECT_TRUE(w.pc().gameCompleted);
    EXPECT_TRUE(log.has("Final boss killed"));
    EXPECT_FALSE(log.has("Boss killed, show game finish"));
    EXPECT_TRUE(game::GameManager::Instance().gameMenusController->levelFinishShown());
    EXPECT_FALSE(eng::Prefs::hasKey("UNLOCKED_LEVELS161"));
    EXPECT_EQ(eng::Prefs::getInt("MAX_UNLOCKED_LVL", 0), 145);
    // The level-clear step runs once, however often it is asked.
    boss->BossKilled();
    EXPECT_EQ(log.count("Final boss killed"), 1);
}

// Stomped to death by the player through the real contact path: the level ends.
TEST(Bosses, StompedBossEndsTheLevel) {
    PlayerWorld w(arena());
    playing();
    EnemyControllerBase* e = spawn(w, "boss1", cell(6, 15));
    ASSERT_NE(e, nullptr);
    e->movementVelocity = 0;
    EnemyBossBase* boss = bossOf(e);
    ASSERT_TRUE(until(w, [&] { return boss->TimerStop; }, 30));
    const int lifes = e->lifes;
    int stomps = 0;
    // Dropped onto its head, again after each blink.
    for (int i = 0; i < lifes && !e->isDead(); ++i) {
        ASSERT_TRUE(until(w, [&] { return !e->GetProtected(); }, 120));
        const eng::Vec2 c = centre(e->gameObject());
        w.pc().transform().setPosition(eng::Vec3{c.x, c.y + 2.5f, 0});
        w.pc().body()->setPosition({c.x, c.y + 2.5f});
        w.pc().body()->setVelocity({0, -5});
        const int before = e->lifes;
        ASSERT_TRUE(until(w, [&] { return e->lifes < before; }, 60));
        ++stomps;
    }
    EXPECT_EQ(stomps, lifes);
    EXPECT_FALSE(w.pc().GetDead());
    ASSERT_TRUE(until(w, [&] { return boss->levelClearShowed; }, 240));
    EXPECT_TRUE(w.pc().levelFinished);
}

// Crouch (0.5 s, paused, velocity 0, the crouch frame), then the jump the way it faces.
TEST(Bosses, JumpingBossCrouchesPausedThenJumps) {
    PlayerWorld w(arena());
    playing();
    EnemyControllerBase* e = spawn(w, "boss2", cell(20, 15));
    ASSERT_NE(e, nullptr);
    auto* jumper = e->gameObject().getComponent<game::EnemyBoss2>();
    ASSERT_NE(jumper, nullptr);
    ASSERT_TRUE(until(w, [&] { return jumper->started; }, 30));
    EXPECT_FALSE(e->isPaused()) << "walking before the first crouch";
    ASSERT_TRUE(until(w, [&] { return e->isPaused(); }, 100));  // 1.5 s on
    EXPECT_EQ(e->shownFrame(), "bosses/boss2_jump_0");
    EXPECT_FLOAT_EQ(e->body()->velocity().x, 0);
    const bool facingRight = e->isFlipped();
    w.frames(25);  // still crouching: the frame stays, the walk animation is stopped
    EXPECT_TRUE(e->isPaused());
    EXPECT_EQ(e->shownFrame(), "bosses/boss2_jump_0");
    EXPECT_FLOAT_EQ(e->body()->velocity().x, 0);
    ASSERT_TRUE(until(w, [&] { return !e->isPaused(); }, 10));
    EXPECT_FLOAT_EQ(e->body()->velocity().x, facingRight ? jumper->xVel : -jumper->xVel);
    EXPECT_GT(e->body()->velocity().y, 0);
    EXPECT_FLOAT_EQ(e->movementVelocity, jumper->xVel);
    // It lands and walks on at the jump's speed with its walk frames.
    ASSERT_TRUE(until(w, [&] { return e->shownFrame().find("walk") != std::string::npos; }, 200));
    EXPECT_NEAR(std::fabs(e->body()->velocity().x), jumper->xVel, 1e-3f);
}

TEST(Bosses, SwoopingBossFollowsItsCurve) {
    PlayerWorld w(arena());
    playing();
    EnemyControllerBase* e = spawn(w, "boss6", cell(30, 5));
    ASSERT_NE(e, nullptr);
    auto* swooper = e->gameObject().getComponent<game::EnemyBoss6>();
    ASSERT_NE(swooper, nullptr);
    w.frames(1);
    const eng::Vec3 start = e->transform().position();
    ASSERT_EQ(swooper->path1.size(), 9u);
    ASSERT_EQ(swooper->path2.size(), 9u);
    const auto& offsets = game::EnemyBoss6::swoopOffsets();
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(swooper->path1[i].x, start.x + offsets[i].x) << i;
        EXPECT_FLOAT_EQ(swooper->path1[i].y, start.y + offsets[i].y) << i;
        EXPECT_EQ(swooper->path1[i].z, 0);
        EXPECT_EQ(swooper->path2[i], swooper->path1[8 - i]) << i;
    }
    EXPECT_FLOAT_EQ(swooper->path1[4].y, start.y - 10.9375f);
    EXPECT_FLOAT_EQ(swooper->path1[8].x, start.x - 21.875f);

    ASSERT_TRUE(until(w, [&] { return swooper->started; }, 30));
    EXPECT_FALSE(e->isFlipped()) << "two turns at the start: it faces left";
    w.frames(230);  // under 4 s: still waiting where it started
    EXPECT_FLOAT_EQ(e->transform().position().x, start.x);
    // Halfway through the 2 s swoop (the curve is symmetric) it is at the bottom.
    ASSERT_TRUE(until(w, [&] { return e->transform().position().x < start.x; }, 20));
    w.frames(59);  // a frame of travel is about 0.27 units
    EXPECT_NEAR(e->transform().position().x, start.x - 10.9375f, 0.3f);
    EXPECT_NEAR(e->transform().position().y, start.y - 10.9375f, 0.3f);
    // At the far end it turns to face the way back and waits there.
    ASSERT_TRUE(until(w, [&] { return e->isFlipped(); }, 90));
    EXPECT_NEAR(e->transform().position().x, start.x - 21.875f, 1e-3f);
    EXPECT_NEAR(e->transform().position().y, start.y, 1e-3f);
    w.frames(200);
    EXPECT_NEAR(e->transform().position().x, start.x - 21.875f, 1e-3f);
    // Dead, it stops where it is.
    ASSERT_TRUE(until(w, [&] { return e->transform().position().x > start.x - 21.8f; }, 120));
    e->DecreaseLifeToZero();
    w.frames(1);
    const eng::Vec3 at = e->transform().position();
    w.frames(30);
    EXPECT_EQ(e->transform().position(), at);
}

// Through the game binary on the boss fixture: the intro ends, the boss is in
// view from the start, one stomp costs it a life and the timer never ran.
TEST(Bosses, FixtureFightThroughTheBinary) {
    testsupport::TempDir dir("boss_fight");
    const std::string fx = LEAPLANDS_FIXTURE_DIR "/levels/";
    std::string out;
    const int rc = testsupport::runGame("--headless --map " + fx + "boss_arena.tmx --inputs " + fx +
                                            "boss_arena_stomp.txt --frames 300 --user-data " + dir.str() +
                                            " --dump " + (dir / "dump.json"),
                                        &out);
    ASSERT_EQ(rc, 0) << out;
    std::ifstream in(dir / "dump.json");
    const nlohmann::json d = nlohmann::json::parse(in);
    const nlohmann::json* boss = nullptr;
    for (const auto& o : d["level"]["objects"])
        if (o["template"] == "boss1") boss = &o;
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ((*boss)["components"]["EnemyBossBase"]["TimerStop"], true);
    EXPECT_EQ((*boss)["components"]["EnemyControllerBase"]["lifes"], 2);
    EXPECT_EQ(d["player"]["time"], game::StaticStrings::TimeForLevel);
    EXPECT_EQ(d["player"]["isDead"], false);
}
