// Bonus and hidden blocks hit from below: what comes out, what the block looks
// like afterwards, when a contact counts, and the coin store's reveal.
#include <algorithm>

#include "block_world.h"
#include "engine/Animator.h"
#include "engine/Sprite.h"
#include "game/blocks/Baloon_Bonus_Block.h"
#include "game/blocks/Block_Bonus.h"
#include "game/blocks/Block_Bonus_Hidden.h"

using namespace block_test;
using game::Block_Bonus;
using game::Block_Bonus_Hidden;
using game::GameMusicManager;

namespace {
// A block 4 tiles above the ground (world y -4 .. -3, centre x 6.5).
constexpr int kBlockX = 6, kBlockY = 12;

const eng::Sprite* sprite(const char* name) { return eng::Engine::instance().service<eng::Graphics>().sprite(name); }
} // namespace

TEST(BonusBlock, ReleasesItsContentForThePlayersPower) {
    struct Case {
        const char* content;
        const char* state;
        const char* item;
    };
    const Case cases[] = {
        {"coin", "", "item_coin_pop"},      {"mush", "", "item_mushroom"}, {"mush", "2;1", "item_flower"},
        {"mush", "3;1", "item_flower"},     {"star", "", "item_star"},     {"diamond", "", "item_diamond"},
        {"baloon", "2;1", "item_balloon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.content) + " for state [" + c.state + "]");
        BlockWorld w({.objects = {{"bonus_blocks", {kBlockX, kBlockY}, c.content}}}, c.state);
        Block_Bonus* b = w.at<Block_Bonus>(kBlockX, kBlockY);
        ASSERT_NE(b, nullptr);
        w.standAt(6.5f);
        const float rest = b->child->transform().position().y;
        w.press(SDL_SCANCODE_SPACE);
        float top = rest;
        for (int i = 0; i < 40 && b->active; ++i) w.frames(1);
        ASSERT_FALSE(b->active);
        // The item stands where the block is (the balloon high above it) the moment it is made.
        std::vector<eng::GameObject*> items = w.items();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(w.items(c.item).size(), 1u);
        EXPECT_FLOAT_EQ(items[0]->transform().position().x, 6.5f);
        for (int i = 0; i < 30; ++i) {
            w.frames(1);
            top = std::max(top, b->child->transform().position().y);
        }
        w.release(SDL_SCANCODE_SPACE);
        EXPECT_EQ(w.sounds(&GameMusicManager::hitBlockClip), 1);
        EXPECT_EQ(b->render->sprite(), sprite("blocks/bonus_block_spent"));
        EXPECT_FALSE(b->anim->enabled());
        EXPECT_NEAR(top, rest + 0.3f, 0.03f);                         // the bump
        EXPECT_FLOAT_EQ(b->child->transform().position().y, rest);   // and back
    }
}

TEST(BonusBlock, CoinPaysAtOnceAndPopsOut) {
    BlockWorld w({.objects = {{"bonus_blocks", {kBlockX, kBlockY}, "coin"}}});
    Block_Bonus* b = w.at<Block_Bonus>(kBlockX, kBlockY);
    w.standAt(6.5f);
    w.press(SDL_SCANCODE_SPACE);
    for (int i = 0; i < 40 && b->active; ++i) w.frames(1);
    ASSERT_FALSE(b->active);
    w.frames(1);
    // Paid while the coin is still on its way.
    ASSERT_EQ(w.items("item_coin_pop").size(), 1u);
    EXPECT_EQ(w.gm().score, 50);
    EXPECT_EQ(w.gm().coins, 1);
    EXPECT_EQ(w.sounds(&GameMusicManager::coinClip), 1);
    // From two above the block up by 2.8 and back down to there, gone after 0.6 s.
    eng::GameObject* coin = w.items("item_coin_pop")[0];
    float top = coin->transform().position().y, last = top;
    EXPECT_GE(top, -1.5f);
    int alive = 1;
    for (int i = 0; i < 40 && !w.items("item_coin_pop").empty(); ++i, ++alive) {
        last = coin->transform().position().y;
        top = std::max(top, last);
        w.frames(1);
    }
    EXPECT_NEAR(top, -1.5f + 2.8f, 0.05f);
    EXPECT_NEAR(last, -1.5f, 0.16f);  // one frame before the end
    EXPECT_NEAR(alive, 37, 2);  // 0.6 s
    EXPECT_EQ(w.gm().score, 50);
    EXPECT_EQ(w.gm().coins, 1);
}

// A spent block is a plain block: no sound, no item, no points.
TEST(BonusBlock, SpentBlocksDoNothing) {
    const char* layers[] = {"bonus_blocks", "hidden_blocks"};
    for (const char* layer : layers) {
        SCOPED_TRACE(layer);
        BlockWorld w({.objects = {{layer, {kBlockX, kBlockY}, "coin"}}});
        w.standAt(6.5f);
        w.jump();
        w.seconds(1);
        ASSERT_EQ(w.gm().coins, 1);
        ASSERT_EQ(w.sounds(&GameMusicManager::hitBlockClip), 1);
        ASSERT_TRUE(w.items().empty());
        w.standAt(6.5f);
        w.press(SDL_SCANCODE_SPACE);
        bool nothing = true;
        for (int i = 0; i < 60; ++i) {
            w.frames(1);
            nothing = nothing && w.items().empty();
        }
        w.release(SDL_SCANCODE_SPACE);
        EXPECT_TRUE(nothing);
        EXPECT_EQ(w.gm().coins, 1);
        EXPECT_EQ(w.gm().score, 50);
        EXPECT_EQ(w.sounds(&GameMusicManager::hitBlockClip), 1);
    }
}

// The head reaching the underside counts while the player rises; standing still
// (velocity exactly 0) only for the ordinary block; never while falling.
TEST(BonusBlock, WhichHeadContactsCount) {
    struct Case {
        const char* layer;
        float velocity;  // the player's vertical velocity as its head arrives
        bool hit;
    };
    const Case cases[] = {
        {"bonus_blocks", -3, false}, {"bonus_blocks", 3, true},
        {"hidden_blocks", -3, false}, {"hidden_blocks", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + " at " + std::to_string(c.velocity));
        BlockWorld w({.objects = {{c.layer, {kBlockX, kBlockY}, "coin"}}});
        ASSERT_TRUE(w.settle());
        // The head's top at the block's underside, inside its trigger; the body 0.1 below the
        // block (small player: 0.95 tall, the head sensor reaching 0.1 above the body).
        const eng::Vec3 p = w.pos();
        w.pc().transform().setPosition(eng::Vec3{6.5f, -4 - 0.05f - 0.95f - 0.05f, p.z});
        w.pc().body()->setVelocity({0, c.velocity});
        w.frames(3);
        EXPECT_EQ(w.gm().score, c.hit ? 50 : 0);
        EXPECT_EQ(w.sounds(&GameMusicManager::hitBlockClip), c.hit ? 1 : 0);
    }
}

TEST(BonusBlock, WalkingUnderALowBlockHitsOnlyTheOrdinaryOne) {
    struct Case {
        const char* layer;
        bool hit;
    };
    for (const Case& c : {Case{"bonus_blocks", true}, Case{"hidden_blocks", false}}) {
        SCOPED_TRACE(c.layer);
        // One tile above the ground: a small player walks under it with its head in the underside trigger.
        BlockWorld w({.objects = {{c.layer, {8, 14}, "coin"}}});
        ASSERT_TRUE(w.settle());
        w.press(SDL_SCANCODE_RIGHT);
        bool level = true;
        for (int i = 0; i < 90 && w.pos().x < 11; ++i) {
            w.frames(1);
            level = level && w.vel().y == 0;
        }
        w.release(SDL_SCANCODE_RIGHT);
        ASSERT_TRUE(level);
        ASSERT_GT(w.pos().x, 10);
        EXPECT_EQ(w.gm().score, c.hit ? 50 : 0);
    }
}

TEST(HiddenBlock, HitHiddenShowsSpentWithoutBumpRevealedItBumps) {
    for (bool reveal : {false, true}) {
        SCOPED_TRACE(reveal ? "revealed by the store" : "hidden");
        BlockWorld w({.objects = {{"hidden_blocks", {kBlockX, kBlockY}, "coin"}}});
        Block_Bonus_Hidden* b = w.at<Block_Bonus_Hidden>(kBlockX, kBlockY);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->revealed());
        EXPECT_FALSE(b->edges->activeSelf());
        EXPECT_FALSE(b->nearDetectors->activeSelf());
        if (reveal) {
            game::showHiddenBlocks(w.scene());
            w.frames(1);
            EXPECT_TRUE(b->revealed());
            EXPECT_TRUE(b->edges->activeSelf());
            EXPECT_TRUE(b->nearDetectors->activeSelf());
            EXPECT_TRUE(b->active);  // still full
        }
        w.standAt(6.5f);
        const float rest = b->child->transform().position().y;
        w.press(SDL_SCANCODE_SPACE);
        float top = rest;
        for (int i = 0; i < 60; ++i) {
            w.frames(1);
            top = std::max(top, b->child->transform().position().y);
        }
        w.release(SDL_SCANCODE_SPACE);
        EXPECT_FALSE(b->active);
        EXPECT_TRUE(b->revealed());
        EXPECT_EQ(b->render->sprite(), sprite("blocks/bonus_block_spent"));
        EXPECT_TRUE(b->edges->activeSelf());
        EXPECT_TRUE(b->nearDetectors->activeSelf());
        EXPECT_EQ(w.gm().coins, 1);
        EXPECT_EQ(w.sounds(&GameMusicManager::hitBlockClip), 1);
        if (reveal)
            EXPECT_NEAR(top, rest + 0.3f, 0.03f);
        else
            EXPECT_FLOAT_EQ(top, rest);
        // Now solid: the player stands on it.
        w.pc().transform().setPosition(eng::Vec3{6.5f, -2.5f, w.pos().z});
        w.frames(1);
        ASSERT_TRUE(w.settle());
        EXPECT_NEAR(w.pos().y, -3, 0.05f);
    }
}

// A revealed hidden block puts an enemy obstacle on a free side only when the
// other side leans against something.
TEST(HiddenBlock, NearDetectorsGuardTheFreeSide) {
    struct Case {
        const char* what;
        std::vector<Tile> neighbours;
        bool left, right;  // obstacle active
    };
    const Case cases[] = {
        {"alone", {}, false, false},
        {"ground on the left", {{9, 12}}, false, true},
        {"ground on the right", {{11, 12}}, true, false},
        {"ground on both sides", {{9, 12}, {11, 12}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockMap m{.objects = {{"hidden_blocks", {10, 12}, "coin"}}};
        for (const Tile& t : c.neighbours) m.ground.push_back(t);
        BlockWorld w(m);
        Block_Bonus_Hidden* b = w.at<Block_Bonus_Hidden>(10, 12);
        ASSERT_NE(b, nullptr);
        game::showHiddenBlocks(w.scene());
        w.frames(3);
        eng::GameObject* left = b->nearDetectors->findChild("LeftEnemyObstacle");
        eng::GameObject* right = b->nearDetectors->findChild("RightEnemyObstacle");
        ASSERT_TRUE(left && right);
        EXPECT_EQ(left->activeSelf(), c.left);
        EXPECT_EQ(right->activeSelf(), c.right);
        EXPECT_EQ(right->transform().position().x > left->transform().position().x, true);
    }
}

// The balloon comes down from 14, whatever the block's height, to 6 above the
// block in 2 s, and only then can it be grabbed.
TEST(BalloonBlock, SinksFromFourteenAndIsTouchableOnlyOnArrival) {
    for (int row : {12, 5}) {
        SCOPED_TRACE("block in row " + std::to_string(row));
        BlockWorld w({.objects = {{"bonus_blocks", {kBlockX, row}, "baloon"}}}, "2;1");
        Block_Bonus* b = w.at<Block_Bonus>(kBlockX, row);
        ASSERT_NE(b, nullptr);
        const float centre = 9.f - static_cast<float>(row) - 0.5f;
        // Hit it by putting the grown player's head into its underside while rising.
        w.pc().transform().setPosition(eng::Vec3{6.5f, centre - 0.5f - 1.45f, w.pos().z});
        w.pc().body()->setVelocity({0, 3});
        w.frames(2);
        ASSERT_FALSE(b->active);
        std::vector<eng::GameObject*> balloons = w.items("item_balloon");
        ASSERT_EQ(balloons.size(), 1u);
        eng::GameObject* balloon = balloons[0];
        auto* bb = balloon->getComponent<game::Baloon_Bonus_Block>();
        EXPECT_NEAR(balloon->transform().position().y, 14, 0.2f);
        EXPECT_EQ(w.sounds(&GameMusicManager::baloonClip), 1);
        w.seconds(1);
        EXPECT_NEAR(balloon->transform().position().y, (14 + centre + 6) / 2, 0.2f);
        EXPECT_FALSE(bb->collider->enabled());
        // The player put right into it on its way down is not lifted.
        w.pc().transform().setPosition(balloon->transform().position() - eng::Vec3{0, 0.5f, 0});
        w.frames(2);
        EXPECT_FALSE(w.pc().isEnteringBonus);
        w.seconds(1);
        EXPECT_FLOAT_EQ(balloon->transform().position().y, centre + 6);
        EXPECT_TRUE(bb->collider->enabled());
        w.pc().transform().setPosition(balloon->transform().position() - eng::Vec3{0, 0.5f, 0});
        w.frames(2);
        EXPECT_TRUE(w.pc().isEnteringBonus);
    }
}
