// What the player's body picks up and runs into: coins, traps, checkpoints, items.
#include "engine/AudioSource.h"
#include "game/audio/GameMusicManager.h"
#include "player_world.h"

using namespace player_test;

namespace {
int framesIn(double seconds) { return static_cast<int>(seconds * 60); }

// Walks right until x passes `x` (at most 4 s).
void walkTo(PlayerWorld& w, float x) {
    w.press(SDL_SCANCODE_RIGHT);
    for (int i = 0; i < 240 && w.pos().x < x; ++i) w.frames(1);
    w.release(SDL_SCANCODE_RIGHT);
}
} // namespace

TEST(PlayerContacts, CoinsCountOnceAndAreSavedAtTheCheckpoint) {
    MapSpec m;
    m.objects = {{"coins", {6, 15, 1, 1}}, {"coins", {8, 15, 1, 1}}, {"coins", {9, 15, 1, 1}},
                 {"checkpoint", {24, 15, 1, 1}}};
    PlayerWorld w(m, [] { eng::Prefs::setInt("COINS", 10); });
    game::GameManager& gm = game::GameManager::Instance();
    ASSERT_TRUE(w.settle());
    ASSERT_EQ(w.engine().scene().findAllWithTag("Coin").size(), 3u);
    walkTo(w, 11);
    w.frames(2);
    EXPECT_EQ(gm.coins, 13);
    EXPECT_EQ(gm.score, 150);
    EXPECT_TRUE(w.engine().scene().findAllWithTag("Coin").empty());
    EXPECT_EQ(eng::Prefs::getInt("COINS", -1), 10);  // not yet saved
    EXPECT_FALSE(gm.checkpointReached);

    eng::GameObject* cp = w.engine().scene().findWithTag("Checkpoint");
    ASSERT_NE(cp, nullptr);
    const eng::Vec3 cpPos = cp->transform().position();
    walkTo(w, 20);
    const float limitBefore = gm.mapBoundsMin;
    ASSERT_GT(limitBefore, 0);
    walkTo(w, 26);
    w.frames(2);
    EXPECT_TRUE(gm.checkpointReached);
    EXPECT_EQ(gm.checkpointPosition, (eng::Vec2{cpPos.x, cpPos.y}));
    EXPECT_EQ(gm.scoreCheckpoint, 150);
    EXPECT_FLOAT_EQ(gm.checkpointMaxMapBounds, gm.mapBoundsMax);
    // The limit as it stood at the touch: past where it was before, not past where it is now.
    EXPECT_GT(gm.checkpointMinMapBounds, limitBefore);
    EXPECT_LE(gm.checkpointMinMapBounds, gm.mapBoundsMin);
    EXPECT_EQ(gm.checkpointBackgroundSprites.size(), 2u);
    EXPECT_EQ(eng::Prefs::getInt("COINS", -1), 13);
    EXPECT_EQ(w.engine().scene().findWithTag("Checkpoint"), nullptr);
}

// The checkpoint keeps the piece that is playing, and a level started again
// there (after a revive) plays it once the get-ready intro is over.
TEST(PlayerContacts, TheCheckpointKeepsTheMusicForTheRevive) {
    MapSpec m;
    m.objects = {{"checkpoint", {8, 15, 1, 1}}};
    PlayerWorld w(m);
    game::GameManager& gm = game::GameManager::Instance();
    ASSERT_TRUE(w.settle());
    ASSERT_NE(gm.MusicManager, nullptr);
    gm.MusicManager->PlayUndergroundMusic();  // a piece that is not the level's own
    const eng::AudioClip* playing = gm.MusicManager->GetAudioClip().get();
    ASSERT_NE(playing, nullptr);
    walkTo(w, 10);
    w.frames(2);
    ASSERT_TRUE(gm.checkpointReached);
    EXPECT_EQ(gm.audioClipCheckpoint, playing);

    testsupport::startGameScene(w.engine());
    for (int i = 0; i < 120 && !gm.gameStarted; ++i) w.frames(1);
    ASSERT_TRUE(gm.gameStarted);
    ASSERT_NE(gm.MusicManager, nullptr);
    eng::AudioSource* channel = gm.MusicManager->musicChannel();
    ASSERT_TRUE(channel && channel->clip());
    EXPECT_EQ(channel->clip()->path(), playing->path());
    EXPECT_TRUE(channel->isPlaying());
}

// A trap hurts at the next physics step by the power-up rules.
TEST(PlayerContacts, TrapsHurt) {
    struct Case {
        const char* state;
        int lifesAfter;
        bool dead;
    };
    const Case cases[] = {{"", 0, true}, {"2;1", 1, false}, {"3;1", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("state [") + c.state + "]");
        MapSpec m;
        m.objects = {{"trap", {7, 15, 1, 1}}};
        PlayerWorld w(m, [&] { eng::Prefs::setString("PLAYER_STATE", c.state); });
        ASSERT_TRUE(w.settle());
        walkTo(w, 7.5f);
        w.frames(3);
        EXPECT_EQ(w.pc().lifes, c.lifesAfter);
        EXPECT_EQ(w.pc().isDead, c.dead);
        if (!c.dead) {
            // Protected while blinking; the flag drops once the player is off the trap.
            EXPECT_TRUE(w.pc().isProtected);
            w.frames(framesIn(0.4));
            walkTo(w, 10);
            w.frames(2);
            EXPECT_FALSE(w.pc().collidesWithTrap);
            w.frames(framesIn(2));
            EXPECT_EQ(w.pc().lifes, 1);
        }
    }
}

// Items released by blocks, touched where the player stands.
TEST(PlayerContacts, Items) {
    struct Case {
        const char* tag;
        int points;
        int lifes;
        bool star;
    };
    const Case cases[] = {{"Diamond", 350, 1, false}, {"Mushroom", 100, 2, false}, {"Shield", 250, 1, true},
                          {"Coin", 50, 1, false},     {"Enemy2", 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        PlayerWorld w;
        ASSERT_TRUE(w.settle());
        eng::GameObject& item = w.engine().scene().createObject(c.tag);
        item.setTag(c.tag);
        item.addComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.6f}).setTrigger(true);
        item.transform().setPosition(eng::Vec2{w.pos().x, w.pos().y + 0.4f});
        w.frames(framesIn(0.5));
        EXPECT_EQ(game::GameManager::Instance().score, c.points);
        EXPECT_EQ(w.pc().lifes, c.lifes);
        EXPECT_EQ(w.pc().isProtectedByStar, c.star);
        const bool taken = c.points > 0;
        EXPECT_EQ(w.engine().scene().findWithTag(c.tag) == nullptr, taken);
    }
}

TEST(PlayerContacts, NothingIsTakenOnceDead) {
    PlayerWorld w;
    ASSERT_TRUE(w.settle());
    w.pc().DecreaseLife();  // small: dies, hanging where it stood for 0.8 s
    ASSERT_TRUE(w.pc().isDead);
    eng::GameObject& coin = w.engine().scene().createObject("Coin");
    coin.setTag("Coin");
    coin.addComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.6f}).setTrigger(true);
    coin.transform().setPosition(eng::Vec2{w.pos().x, w.pos().y + 0.4f});
    w.frames(framesIn(0.5));
    EXPECT_EQ(game::GameManager::Instance().coins, 0);
    EXPECT_NE(w.engine().scene().findWithTag("Coin"), nullptr);
}
