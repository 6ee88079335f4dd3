// What the player and an enemy do to each other: stomps, side touches, the
// star, the player's blinking, stopped shells and the turtle's whole round.
#include "enemies/enemy_world.h"
#include "game/enemies/EnemyBee.h"

namespace enemy_test {
namespace {

enum class Approach { Stomp, Side };
enum class Guard { None, Star, Blinking };

struct ContactCase {
    const char* name;
    const char* templateName;
    std::function<void(game::EnemyControllerBase&)> configure;
    std::function<void(game::EnemyControllerBase&)> before;  // after the enemy started
    Guard guard;
    Approach approach;
    bool enemyDead, enemySliding, playerHurt, bounced;
};

void standStill(game::EnemyControllerBase& e) { e.movementVelocity = 0; }

TEST(PlayerEnemyContact, EveryRowOfTheContactTable) {
    const auto stopShell = [](game::EnemyControllerBase& e) { e.DecreaseLife(); };
    const auto blink = [](game::EnemyControllerBase& e) { e.DecreaseLife(); };
    const auto blinker = [](game::EnemyControllerBase& e) {
        standStill(e);
        e.lifes = 3;
        e.animateWhenDecreaseLife = true;
    };
    const auto spikyHurt = [](game::EnemyControllerBase& e) {
        standStill(e);
        e.decreaseLifeWhenCollidedWithPlayer = true;
    };
    const std::vector<ContactCase> cases = {
        {"stomp on a walker", "enemy_snail", standStill, {}, Guard::None, Approach::Stomp, true, false, false, true},
        {"side touch of a walker", "enemy_snail", standStill, {}, Guard::None, Approach::Side, false, false, true, false},
        {"side touch while blinking", "enemy_snail", standStill, {}, Guard::Blinking, Approach::Side, false, false, false,
         false},
        {"stomp on a spiky one", "enemy_hedgehog", standStill, {}, Guard::None, Approach::Stomp, false, false, true, false},
        {"stomp on a spiky one while blinking still hurts", "enemy_hedgehog", standStill, {}, Guard::Blinking,
         Approach::Stomp, false, false, true, false},
        {"star against a spiky one", "enemy_hedgehog", standStill, {}, Guard::Star, Approach::Side, true, false, false,
         false},
        {"star from above", "enemy_snail", standStill, {}, Guard::Star, Approach::Stomp, true, false, false, false},
        {"side touch of a stopped shell kicks it", "enemy_turtle", {}, stopShell, Guard::None, Approach::Side, false, true,
         false, false},
        {"stomp on a stopped shell kicks it", "enemy_turtle", {}, stopShell, Guard::None, Approach::Stomp, false, true,
         false, true},
        {"a blinking enemy is left alone", "enemy_snail", blinker, blink, Guard::None, Approach::Side, false, false, false,
         false},
        {"one that loses a life when it hurts", "enemy_hedgehog", spikyHurt, {}, Guard::None, Approach::Side, true, false,
         true, false},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        w.settle();
        auto* e = spawn(w, c.templateName, cell(10, 15), c.configure);
        const uint64_t id = e->gameObject().id();
        ASSERT_TRUE(until(w, [&] { return e->Started(); }, 30));
        w.frames(5);
        if (c.before) c.before(*e);
        if (c.guard == Guard::Star) w.pc().StartProtectedByStar(0);
        if (c.guard == Guard::Blinking) w.pc().isProtected = true;
        const eng::Vec2 ec = centre(e->gameObject());
        float topSpeed = 0;
        if (c.approach == Approach::Stomp) {
            w.pc().transform().setPosition(eng::Vec3{ec.x, -3.5f, 0});
            w.pc().body()->setVelocity({0, -8});
            for (int i = 0; i < 25; ++i) {
                w.frames(1);
                topSpeed = std::max(topSpeed, w.vel().y);
            }
        } else {
            w.pc().transform().setPosition(eng::Vec3{ec.x - 3, -7, 0});
            w.key(SDL_SCANCODE_RIGHT, true);
            for (int i = 0; i < 20 && w.pos().x < ec.x - 0.5f; ++i) w.frames(1);
            w.key(SDL_SCANCODE_RIGHT, false);
            w.frames(3);
        }
        game::EnemyControllerBase* now = alive(w, id);
        const bool dead = !now || now->isDead();
        EXPECT_EQ(dead, c.enemyDead);
        if (now) {
            EXPECT_EQ(now->GetSliding(), c.enemySliding);
        }
        // Away from the player: kicked from the left it goes right; stomped dead centre it goes left.
        if (c.enemySliding && now) {
            EXPECT_EQ(now->body()->velocity().x, c.approach == Approach::Side ? 19 : -19);
        }
        EXPECT_EQ(w.pc().GetDead(), c.playerHurt);
        EXPECT_EQ(topSpeed > 15, c.bounced) << topSpeed;
    }
}

// Two lives and a stop at one: stomp stops it, a stomp kicks it into a slide at
// 19, a stomp stops it again, and left alone it walks on after 5 s.
TEST(PlayerEnemyContact, TheTurtlesRound) {
    MapSpec m;
    // A pen two units wide: the turtle paces in it, right under the player.
    m.ground = {{0, 16, 60, 2}, {10, 13, 1, 3}, {13, 13, 1, 3}};
    m.playerX = 12;
    m.playerY = 10;
    PlayerWorld w(m);
    auto* t = spawn(w, "enemy_turtle", cell(11, 15));
    int bounces = 0;
    bool wasRising = false;
    auto watch = [&] {
        const bool rising = w.vel().y > 15;
        if (rising && !wasRising) ++bounces;
        wasRising = rising;
    };
    auto step = [&](const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            w.frames(1);
            watch();
        }
        return done();
    };
    // 1. The first stomp stops it and shows the shell.
    ASSERT_TRUE(step([&] { return t->lifes == 1; }, 300));
    EXPECT_TRUE(t->isPaused());
    EXPECT_EQ(t->shownFrame(), "enemies/turtle_die_0");
    EXPECT_EQ(t->body()->bodyType(), eng::BodyType::Kinematic);
    // 2. Landing on it again kicks it: it slides at 19 and bounces between the walls.
    ASSERT_TRUE(step([&] { return t->GetSliding(); }, 200));
    EXPECT_EQ(std::fabs(t->body()->velocity().x), 19);
    const bool dir = t->isFlipped();
    ASSERT_TRUE(step([&] { return t->isFlipped() != dir || !t->GetSliding(); }, 60));
    // 3. The next stomp stops it again.
    ASSERT_TRUE(step([&] { return !t->GetSliding(); }, 200));
    EXPECT_TRUE(t->isPaused());
    EXPECT_EQ(t->lifes, 1);
    EXPECT_EQ(bounces, 3);
    EXPECT_FALSE(w.pc().GetDead());
    // The player steps away; 5 s later the turtle walks again with both lives.
    w.pc().transform().setPosition(eng::Vec3{3, -7, 0});
    w.pc().body()->setVelocity({0, 0});
    t->Flip(false);  // as it shows after a slide to the right
    const double t0 = eng::Time::time();
    ASSERT_TRUE(step([&] { return !t->isPaused(); }, 400));
    EXPECT_NEAR(eng::Time::time() - t0, 5.0, 0.4);
    EXPECT_EQ(t->lifes, 2);
    EXPECT_FALSE(t->GetSliding());
    // It faces the way it walks off, whichever way it slid last.
    EXPECT_LT(t->body()->velocity().x, 0);
    EXPECT_EQ(t->isFlipped(), t->body()->velocity().x > 0);
    w.frames(10);
    EXPECT_EQ(std::fabs(t->body()->velocity().x), t->movementVelocity);
    EXPECT_NE(t->shownFrame(), "enemies/turtle_die_0");
}

// A shot is no enemy to stomp: landing on a cannon ball hurts like any touch of
// it, and the ball goes at once, without a fade, a frozen ball or points.
TEST(PlayerEnemyContact, LandingOnACannonBallHurtsAndTheBallGoesAtOnce) {
    PlayerWorld w;
    w.settle();
    w.pc().lifes = 2;  // grown: the hurt shrinks the player and play goes on
    auto* ball = spawn(w, "enemy_cannon_ball", eng::Vec3{w.pos().x + 4, -5, 0}, {});
    const uint64_t id = ball->gameObject().id();
    w.frames(2);
    ASSERT_NE(alive(w, id), nullptr);
    ball->body()->setVelocity({0, 0});
    const int before = score();
    w.pc().transform().setPosition(eng::Vec3{centre(ball->gameObject()).x, -4, 0});
    w.pc().body()->setVelocity({0, -8});
    ASSERT_TRUE(until(w, [&] { return w.pc().lifes < 2; }, 30));
    w.frames(2);
    EXPECT_EQ(alive(w, id), nullptr);
    EXPECT_EQ(score(), before);
}

// Cannon balls fly through enemies as through air: a walker does not turn, a
// boss does not turn at its own shot, and a kicked shell is not knocked out.
TEST(PlayerEnemyContact, CannonBallsPassEnemiesByWithoutATouch) {
    PlayerWorld w;
    w.settle();
    auto* snail = spawn(w, "enemy_snail", cell(12, 15), {});
    ASSERT_TRUE(until(w, [&] { return snail->Started(); }, 30));
    w.frames(5);
    const float walking = snail->body()->velocity().x;
    ASSERT_NE(walking, 0);
    const eng::Vec2 at = centre(snail->gameObject());
    spawn(w, "enemy_cannon_ball", eng::Vec3{at.x + 3, at.y, 0}, {});
    w.frames(40);  // the ball has gone through it
    ASSERT_NE(alive(w, snail->gameObject().id()), nullptr);
    EXPECT_EQ(snail->body()->velocity().x, walking);

    auto* shell = spawn(w, "enemy_turtle", cell(20, 15), {});
    ASSERT_TRUE(until(w, [&] { return shell->Started(); }, 30));
    shell->DecreaseLife();
    shell->Slide(false);
    w.frames(2);
    ASSERT_TRUE(shell->GetSliding());
    const eng::Vec2 s = centre(shell->gameObject());
    spawn(w, "enemy_cannon_ball", eng::Vec3{s.x + 6, s.y, 0}, {});
    w.frames(20);
    ASSERT_NE(alive(w, shell->gameObject().id()), nullptr);
    EXPECT_FALSE(shell->isDead());
    EXPECT_TRUE(shell->GetSliding());
}

// Falling is not enough for a stomp: the feet must come down on the enemy's
// top. Into a flyer's side, or up against it from below, hurts the player.
TEST(PlayerEnemyContact, AStompIsComingDownOnTopNotFallingIntoTheSide) {
    struct Case {
        const char* name;
        float dx, feetDy;  // the player's feet from the bee's middle at the start
        eng::Vec2 vel;
        bool stomp;
    };
    const Case cases[] = {
        {"down on its middle", 0, 1.2f, {0, -8}, true},
        {"down on its edge", 0.55f, 1.2f, {0, -8}, true},
        {"fast down on its edge", 0.6f, 1.2f, {0, -33}, true},
        {"falling into its side", -1.3f, -0.45f, {9, -1}, false},
        {"falling past it from just above its middle", -1.3f, 0.1f, {9, -1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        w.settle();
        const auto still = [](game::EnemyControllerBase& e) {
            e.gameObject().getComponent<game::EnemyBee>()->moveDistance = 0;
        };
        auto* bee = spawn(w, "enemy_bee", cell(10, 10), still);
        const uint64_t id = bee->gameObject().id();
        ASSERT_TRUE(until(w, [&] { return bee->Started(); }, 30));
        w.frames(2);
        const eng::Vec2 mid = centre(bee->gameObject());
        w.pc().transform().setPosition(eng::Vec3{mid.x + c.dx, mid.y + c.feetDy, 0});
        w.pc().body()->setVelocity(c.vel);
        float topSpeed = 0;
        for (int i = 0; i < 20; ++i) {
            w.frames(1);
            topSpeed = std::max(topSpeed, w.vel().y);
        }
        game::EnemyControllerBase* now = alive(w, id);
        EXPECT_EQ(!now || now->isDead(), c.stomp);
        EXPECT_EQ(topSpeed > 15, c.stomp) << topSpeed;
        EXPECT_EQ(w.pc().GetDead(), !c.stomp);
    }
}

} // namespace
} // namespace enemy_test
