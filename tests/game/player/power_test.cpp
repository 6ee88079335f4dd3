// Power-ups, hits, the blink and the star, shots and bullets, the dying routine.
#include "engine/Audio.h"
#include "engine/SpriteRenderer.h"
#include "game/player/BulletController.h"
#include "player_world.h"

using namespace player_test;

namespace {
int framesIn(double seconds) { return static_cast<int>(seconds * 60); }

eng::GameObject* bullet(PlayerWorld& w) { return w.engine().scene().findWithTag("Bullet"); }
int bulletCount(PlayerWorld& w) { return static_cast<int>(w.engine().scene().findAllWithTag("Bullet").size()); }
eng::SpriteRenderer& sprite(PlayerWorld& w) { return *w.pc().spriteObject->getComponent<eng::SpriteRenderer>(); }
} // namespace

TEST(PlayerPower, PowerUpsGrowTheLook) {
    struct Case {
        int from;
        int raiseTo;  // 0: IncreaseLife, else IncreaseLifeTo(raiseTo)
        int lifes;
        int color;
    };
    const Case cases[] = {{1, 0, 2, 0}, {2, 0, 3, 1}, {3, 0, 3, 1}, {1, 3, 3, 1}, {1, 2, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " to " + std::to_string(c.raiseTo));
        const std::string state = std::to_string(c.from) + ";1";
        PlayerWorld w({}, [&] { eng::Prefs::setString("PLAYER_STATE", state); });
        game::PlayerController& pc = w.pc();
        ASSERT_TRUE(w.settle());
        if (c.raiseTo == 0)
            pc.IncreaseLife();
        else
            pc.IncreaseLifeTo(c.raiseTo);
        EXPECT_TRUE(pc.growingUp);
        EXPECT_TRUE(pc.isProtected);
        EXPECT_EQ(pc.body()->bodyType(), eng::BodyType::Kinematic);
        // Arrows are ignored while growing.
        w.press(SDL_SCANCODE_RIGHT);
        EXPECT_FALSE(pc.walkActivated);
        w.frames(framesIn(0.3) + 2);
        EXPECT_FALSE(pc.growingUp);
        EXPECT_FALSE(pc.isProtected);
        EXPECT_EQ(pc.body()->bodyType(), eng::BodyType::Dynamic);
        EXPECT_EQ(pc.lifes, c.lifes);
        EXPECT_EQ(pc.playerColor, c.color);
        EXPECT_EQ(pc.canShot, c.lifes == 3);
        EXPECT_EQ(pc.transform().localScale(), pc.bigScale);
        EXPECT_EQ(pc.spriteObject->transform().localScale(), pc.bigSpriteScale);
        // The shown frame is from the row of the new colour.
        EXPECT_EQ(sprite(w).sprite(), (*pc.currentFrameArray)[static_cast<size_t>(c.color)].array[static_cast<size_t>(pc.currentFrameIndex)]);
    }
}

TEST(PlayerPower, EggsFromTheStoreApplyAtStartOnce) {
    PlayerWorld w({}, [] {
        eng::Prefs::setInt("GrowEgg", 1);
        eng::Prefs::setInt("BulletEgg", 1);
    });
    w.frames(framesIn(0.5));
    EXPECT_EQ(w.pc().lifes, 3);
    EXPECT_TRUE(w.pc().canShot);
    EXPECT_EQ(eng::Prefs::getInt("GrowEgg", -1), 0);
    EXPECT_EQ(eng::Prefs::getInt("BulletEgg", -1), 0);
}

// A hit while grown and shooting drops straight to small, blinks 1.6 s and keeps free shots.
TEST(PlayerPower, HitFromShootingToSmallWithBlink) {
    PlayerWorld w({}, [] { eng::Prefs::setString("PLAYER_STATE", "3;1"); });
    game::PlayerController& pc = w.pc();
    ASSERT_TRUE(w.settle());
    pc.DecreaseLife();
    const double hit = eng::Time::time();
    EXPECT_EQ(pc.lifes, 1);
    EXPECT_EQ(pc.playerColor, 0);
    w.frames(framesIn(0.3) + 2);
    EXPECT_EQ(pc.transform().localScale(), pc.smallScale);
    EXPECT_TRUE(pc.canShot);
    EXPECT_TRUE(pc.isProtected);
    // A trap does not hurt during the blink...
    pc.collidesWithTrap = true;
    w.frames(framesIn(1.0));
    EXPECT_TRUE(pc.isProtected);
    EXPECT_FALSE(pc.isDead);
    EXPECT_LT(sprite(w).color().a, 1.f);
    // ...and does once it is over, 16 blinks of 0.1 s after the hit, ending opaque.
    while (!pc.isDead && eng::Time::time() - hit < 2) w.frames(1);
    EXPECT_TRUE(pc.isDead);
    EXPECT_FALSE(pc.isProtected);
    EXPECT_NEAR(eng::Time::time() - hit, 1.6, 2.5 / 60);
    EXPECT_FLOAT_EQ(sprite(w).color().a, 1.f);
}

// A hit while small: hangs 0.8 s, falls through the ground, the screen 2.8 s after.
TEST(PlayerPower, HitWhileSmallDies) {
    PlayerWorld w;
    game::PlayerController& pc = w.pc();
    ASSERT_TRUE(w.settle());
    pc.time = 123;
    pc.DecreaseLife();
    EXPECT_TRUE(pc.isDead);
    const float y = w.pos().y;
    w.frames(framesIn(0.8) - 2);
    EXPECT_NEAR(w.pos().y, y, 1e-4f);
    w.frames(framesIn(0.5));
    EXPECT_GT(w.pos().y, y);                                   // thrown up
    EXPECT_TRUE(pc.gameObject().getComponent<eng::BoxCollider2D>()->isTrigger());
    w.frames(framesIn(1.5));
    EXPECT_LT(w.pos().y, y - 1);                               // and down through the ground
    EXPECT_EQ(pc.endScreenRequest, "");
    w.frames(framesIn(0.5));
    EXPECT_EQ(pc.endScreenRequest, "GameOver");
}

TEST(PlayerPower, StarLastsAsLongAsItsMusic) {
    PlayerWorld w;
    game::PlayerController& pc = w.pc();
    ASSERT_TRUE(w.settle());
    const auto clip = w.engine().service<eng::Audio>().clip(pc.starMusic);
    ASSERT_TRUE(clip);
    const double length = clip->length();
    ASSERT_GT(length, 1);
    pc.StartProtectedByStar(0);
    EXPECT_TRUE(pc.isProtectedByStar);
    w.frames(framesIn(0.1));
    const eng::Color tinted = sprite(w).color();  // on its way to magenta
    EXPECT_LT(tinted.g, 0.6f);
    EXPECT_FLOAT_EQ(tinted.r, 1);
    EXPECT_FLOAT_EQ(tinted.b, 1);
    pc.collidesWithTrap = true;  // protected: no hit
    w.frames(framesIn(length) - framesIn(0.1) - 4);
    EXPECT_TRUE(pc.isProtectedByStar);
    EXPECT_FALSE(pc.isDead);
    EXPECT_EQ(pc.lifes, 1);
    pc.collidesWithTrap = false;
    w.frames(8);
    EXPECT_FALSE(pc.isProtectedByStar);
    EXPECT_FALSE(pc.isProtected);
    EXPECT_EQ(sprite(w).color(), (eng::Color{1, 1, 1, 1}));
    w.frames(30);
    EXPECT_EQ(sprite(w).color(), (eng::Color{1, 1, 1, 1}));
}

// Shots through the Z key: free in the shooting state, 30 coins otherwise.
TEST(PlayerShot, FreeAndPaidShots) {
    struct Case {
        const char* state;
        int coins;
        int bullets;
        int coinsAfter;
    };
    const Case cases[] = {
        {"3;1", 0, 1, 0},    // free
        {"", 30, 1, 0},      // paid, the last 30 coins
        {"2;1", 75, 1, 45},  // paid
        {"", 29, 0, 29},     // too poor: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " with " + std::to_string(c.coins) + " coins");
        PlayerWorld w({}, [&] {
            eng::Prefs::setString("PLAYER_STATE", c.state);
            eng::Prefs::setInt("COINS", c.coins);
        });
        ASSERT_TRUE(w.settle());
        w.press(SDL_SCANCODE_Z);
        w.frames(1);
        EXPECT_EQ(bulletCount(w), c.bullets);
        EXPECT_EQ(game::GameManager::Instance().coins, c.coinsAfter);
        EXPECT_EQ(eng::Prefs::getInt("COINS", -1), c.coinsAfter);
        if (c.bullets) {
            EXPECT_EQ(sprite(w).sprite(), (*w.pc().shotSet())[static_cast<size_t>(w.pc().playerColor)].array[0]);
            EXPECT_FALSE(w.pc().canShotNow);
        }
    }
}

TEST(PlayerShot, OneShotPerPressOfZ) {
    PlayerWorld w({}, [] { eng::Prefs::setString("PLAYER_STATE", "3;1"); });
    ASSERT_TRUE(w.settle());
    w.press(SDL_SCANCODE_Z);
    w.pc().Shot();  // the button held: no second bullet
    EXPECT_EQ(w.pc().bulletsFired, 1);
    w.release(SDL_SCANCODE_Z);
    EXPECT_TRUE(w.pc().canShotNow);
    w.press(SDL_SCANCODE_Z);
    EXPECT_EQ(w.pc().bulletsFired, 2);
}

// A bullet at a wall bursts at once; on open ground it bounces on at full speed.
TEST(PlayerShot, BulletsBounceAndBurst) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "at a wall" : "open ground");
        MapSpec m;
        if (wall) m.ground.push_back({5, 10, 1, 6});
        PlayerWorld w(m, [] { eng::Prefs::setString("PLAYER_STATE", "3;1"); });
        ASSERT_TRUE(w.settle());
        w.press(SDL_SCANCODE_Z);
        w.frames(1);
        eng::GameObject* b = bullet(w);
        ASSERT_NE(b, nullptr);
        auto* bc = b->getComponent<game::BulletController>();
        if (wall) {
            w.frames(10);
            EXPECT_FALSE(bc->isActive);
            EXPECT_LT(b->transform().position().x, 5);
            w.frames(40);  // the burst is over
            EXPECT_EQ(bullet(w), nullptr);
            continue;
        }
        int bounces = 0;
        float lastVy = 0;
        for (int i = 0; i < 55; ++i) {
            w.frames(1);
            ASSERT_TRUE(bc->isActive);
            const float vy = bc->rigid->velocity().y;
            if (lastVy < 0 && vy > 0) ++bounces;
            lastVy = vy;
            EXPECT_GT(b->transform().position().y, -7.f);
            EXPECT_FLOAT_EQ(bc->rigid->velocity().x, 25);
        }
        EXPECT_GE(bounces, 2);
        // Leaving the view removes it.
        w.frames(20);
        EXPECT_EQ(bullet(w), nullptr);
    }
}
