// Lives, deaths and points: the three deaths, shells, the blink after a lost
// life, stopping in mid-air, and sliding shells meeting.
#include "enemies/enemy_world.h"

namespace enemy_test {
namespace {

// One row of the payout table. An empty `configure` leaves the template's settings as they are,
// since `spawn` tests the function before calling it.
struct DeathCase {
    const char* name;
    const char* templateName;
    std::function<void(game::EnemyControllerBase&)> configure;
    bool flip;   // DieFlipVertical, else Die
    // Gain in score from just before the death, not the total.
    int points;
};

TEST(EnemyLife, EachDeathPaysWhatItShould) {
    const std::vector<DeathCase> cases = {
        {"shell by Die pays nothing", "enemy_turtle", {}, false, 0},
        {"shell knocked off pays 100", "enemy_turtle", {}, true, 100},
        {"walker by Die pays 100", "enemy_snail", {}, false, 100},
        {"walker knocked off pays 100", "enemy_snail", {}, true, 100},
        {"knocked off without the flip falls back to Die: 200", "enemy_snail",
         [](auto& e) { e.flipAfterDieByBullet = false; }, true, 200},
        {"removed at once still pays 100", "enemy_snail", [](auto& e) {
             // Starts from the same setting as the row above, which pays 200; with immediate
             // removal on top of it, only 100 is paid.
             e.flipAfterDieByBullet = false;
             e.DestroyImmediatelyAfterDie = true;
         }, true, 100},
        {"a boss pays 7000", "enemy_snail", [](auto& e) { e.isBoss = true; }, false, 7000},
    };
    // Each row gets its own world, so an enemy still dying from one row cannot pay into the next.
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        auto* e = spawn(w, c.templateName, cell(12, 15), c.configure);
        ASSERT_TRUE(until(w, [&] { return e->Started(); }, 30));
        // The score lives in the GameManager singleton, so only the difference is compared,
        // whatever value it holds at this point.
        const int before = score();
        if (c.flip)
            e->DieFlipVertical();
        else
            e->Die();
        w.frames(1);
        EXPECT_EQ(score() - before, c.points);
        // The score stays put while it dies out.
        w.frames(200);
        // Read again 200 frames on, so a second or late payment during the fade or fall would show
        // up here.
        EXPECT_EQ(score() - before, c.points);
    }
}

// Four deaths run side by side in one world, four cells apart, so that their positions and looks
// can be compared at the same moments.
TEST(EnemyLife, HowEachDeathLeaves) {
    PlayerWorld w;
    // A squashed walker stays, then fades out and is removed.
    auto* squashed = spawn(w, "enemy_snail", cell(10, 15));
    // A shell sinks straight down through the ground.
    auto* shell = spawn(w, "enemy_turtle", cell(14, 15));
    // Knocked off: upside down, hops against its way and falls out of the level.
    auto* knocked = spawn(w, "enemy_snail", cell(18, 15));
    // Falls through the ground.
    auto* dropped = spawn(w, "enemy_crab", cell(22, 15));
    // Ids are taken while all four are alive: at the end the enemies are gone and their pointers
    // must not be used, so `alive` looks them up by id.
    const uint64_t ids[] = {squashed->gameObject().id(), shell->gameObject().id(), knocked->gameObject().id(),
                            dropped->gameObject().id()};
    ASSERT_TRUE(until(w, [&] { return dropped->Started(); }, 30));
    const eng::Vec3 squashedAt = squashed->transform().position();
    const float shellX = shell->transform().position().x;
    squashed->Die();
    shell->Die();
    knocked->DieFlipVertical();
    dropped->Die();
    w.frames(2);
    EXPECT_EQ(knocked->body()->velocity().x, 4);  // it walked left, so it hops right
    EXPECT_GT(knocked->body()->velocity().y, 9);
    EXPECT_TRUE(knocked->renderer()->flipY());
    // Exactly -15 even after two frames: the shell sinks at a constant speed instead of speeding
    // up as a falling body would.
    EXPECT_EQ(shell->body()->velocity(), (eng::Vec2{0, -15}));
    EXPECT_EQ(squashed->shownFrame(), "enemies/snail_die_0");
    w.frames(50);  // the squashed one waits a second, visible
    EXPECT_EQ(squashed->transform().position(), squashedAt);
    EXPECT_FLOAT_EQ(squashed->renderer()->color().a, 1);
    EXPECT_EQ(shell->transform().position().x, shellX);
    // Row 15 spans y from -6 (9 - 15) down to -7, so below -7.5 the crab has clearly passed
    // through the row's floor.
    EXPECT_LT(dropped->transform().position().y, -7.5f);
    w.frames(40);
    EXPECT_LT(squashed->renderer()->color().a, 0.8f);
    w.frames(200);
    for (uint64_t id : ids) EXPECT_EQ(alive(w, id), nullptr) << id;
}

TEST(EnemyLife, ABlinkingEnemyIgnoresStompsAndBulletsButUsesThemUp) {
    PlayerWorld w;
    auto* e = spawn(w, "enemy_snail", cell(12, 15), [](auto& e) {
        // Three lives leave room for a hit before and after the blink, `firstBulletKill` off makes
        // a bullet cost one life, and zero speed keeps the snail in the line of fire.
        e.lifes = 3;
        e.animateWhenDecreaseLife = true;
        e.firstBulletKill = false;
        e.movementVelocity = 0;
    });
    ASSERT_TRUE(until(w, [&] { return e->Started(); }, 30));
    e->DecreaseLife();
    EXPECT_EQ(e->lifes, 2);
    EXPECT_TRUE(e->GetProtected());
    w.frames(3);
    EXPECT_LT(e->renderer()->color().a, 1);
    // Fired two units left of the snail's cell, at a height inside row 15 (-6 to -7).
    eng::GameObject* bullet = shoot(w, {10, -6.4f});
    auto* bc = bullet->getComponent<game::BulletController>();
    ASSERT_TRUE(until(w, [&] { return !bc->isActive; }, 30));
    EXPECT_EQ(e->lifes, 2);
    // The player's stomp does nothing either.
    w.pc().transform().setPosition(eng::Vec3{12.5f, -5.0f, 0});
    w.pc().body()->setVelocity({0, -5});
    w.frames(8);
    EXPECT_EQ(e->lifes, 2);
    EXPECT_FALSE(w.pc().GetDead());
    // After 0.8 s it is fully opaque and can be hurt again.
    ASSERT_TRUE(until(w, [&] { return !e->GetProtected(); }, 60));
    EXPECT_FLOAT_EQ(e->renderer()->color().a, 1);
    w.frames(60);
    // The same shot as before now takes a life, 2 to 1, which shows that the first one failed
    // because of the blink and not because of its aim.
    shoot(w, {10, -6.4f});
    ASSERT_TRUE(until(w, [&] { return e->lifes == 1; }, 30));
}

TEST(EnemyLife, AShellStoppedInMidAirHangsThereUntilItWalksAgain) {
    PlayerWorld w;
    auto* e = spawn(w, "enemy_turtle", cell(12, 4));
    ASSERT_TRUE(until(w, [&] { return e->Started(); }, 30));
    w.frames(10);
    // The stop must come during a fall, or the hanging checked below would prove nothing.
    ASSERT_LT(e->body()->velocity().y, 0);  // falling
    e->DecreaseLife();                      // two lives to one: it stops
    ASSERT_TRUE(e->isPaused());
    EXPECT_EQ(e->shownFrame(), "enemies/turtle_die_0");
    const float y = e->transform().position().y;
    const double t0 = eng::Time::time();
    ASSERT_TRUE(until(w, [&] { return !e->isPaused(); }, 400));
    EXPECT_NEAR(eng::Time::time() - t0, 5.0, 0.05);
    // The lost life comes back when the pause ends.
    EXPECT_EQ(e->lifes, 2);
    w.frames(1);
    EXPECT_LT(e->transform().position().y, y + 1e-4f);
    // Half a unit is far less than five seconds of falling would cover, so this bound fails if the
    // shell dropped during the pause.
    EXPECT_GT(e->transform().position().y, y - 0.5f);  // it only starts falling now
    ASSERT_TRUE(until(w, [&] { return e->transform().position().y < -5.9f; }, 200));
    EXPECT_EQ(e->body()->velocity().x, -e->movementVelocity);
}

TEST(EnemyLife, SlidingShellsThatMeetBothDieAndBothPay) {
    PlayerWorld w;
    auto* a = spawn(w, "enemy_turtle", cell(8, 15));
    auto* b = spawn(w, "enemy_turtle", cell(20, 15));
    // Stands to the right of `b`, which slides away from it, so its points stay out of the sum.
    auto* walker = spawn(w, "enemy_snail", cell(28, 15));
    ASSERT_TRUE(until(w, [&] { return a->Started() && b->Started() && walker->Started(); }, 30));
    a->Slide(false);
    // True slides left and false slides right, so the shells close the twelve cells between them
    // at 38 together.
    b->Slide(true);
    EXPECT_EQ(a->body()->velocity().x, 19);
    const int before = score();
    ASSERT_TRUE(until(w, [&] { return a->isDead() || b->isDead(); }, 120));
    // The wait ends as soon as either is dead and no frame runs in between, so both must die in
    // the same frame.
    EXPECT_TRUE(a->isDead());
    EXPECT_TRUE(b->isDead());
    EXPECT_EQ(score() - before, 200);
}

TEST(EnemyLife, ASlidingShellKnocksOffAWalkerAndKeepsItsSpeed) {
    PlayerWorld w;
    auto* shell = spawn(w, "enemy_turtle", cell(8, 15));
    auto* walker = spawn(w, "enemy_snail", cell(16, 15));
    // Only the shell and the nearer walker are waited for below; this one stands last in the
    // shell's path.
    auto* spiky = spawn(w, "enemy_hedgehog", cell(24, 15), [](auto& e) { e.isKillable = false; });
    ASSERT_TRUE(until(w, [&] { return shell->Started() && walker->Started(); }, 30));
    shell->Slide(false);
    const int before = score();
    ASSERT_TRUE(until(w, [&] { return walker->isDead(); }, 120));
    EXPECT_EQ(score() - before, 100);
    w.frames(2);
    // An exact match: the hit must not slow the shell or turn it round.
    EXPECT_EQ(shell->body()->velocity().x, 19);
    // One that cannot be killed knocks the shell off instead.
    ASSERT_TRUE(until(w, [&] { return shell->isDead(); }, 120));
    EXPECT_FALSE(spiky->isDead());
}

TEST(EnemyLife, ABumpFromBelowKnocksAWalkerOff) {
    PlayerWorld w;
    auto* e = spawn(w, "enemy_snail", cell(12, 15));
    ASSERT_TRUE(until(w, [&] { return e->Started(); }, 30));
    const int before = score();
    eng::GameObject& bump = w.engine().scene().createObject("bump");
    bump.setTag("BlockTrigger");
    // Centred 0.1 above the floor of row 15 at -7, so the box reaches the snail's feet. Tag and
    // position are set before the collider is added, so the first contact already finds both in
    // place.
    bump.transform().setPosition(eng::Vec3{centre(e->gameObject()).x, -6.9f, 0});
    bump.addComponent<eng::BoxCollider2D>(eng::Vec2{0.9f, 0.3f}).setTrigger(true);
    ASSERT_TRUE(until(w, [&] { return e->isDead(); }, 10));
    EXPECT_TRUE(e->renderer()->flipY());
    EXPECT_EQ(score() - before, 100);
}

} // namespace
} // namespace enemy_test
