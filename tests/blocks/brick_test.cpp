// Bricks and crumbling blocks: bumps, breaking into pieces, content, the coin
// brick's window, and crumbling under the player's feet.
#include <algorithm>

#include "block_world.h"
#include "engine/Sprite.h"
#include "game/blocks/DestroyBlock.h"
#include "game/blocks/Stand_Destroy_Block.h"
#include "game/core/PadRumble.h"

using namespace block_test;
using game::DestroyBlock;
using game::GameMusicManager;
using game::Stand_Destroy_Block;

namespace {
// Drives bricks and crumbling blocks through simulated play: each test builds a small BlockWorld
// level, places the player with standAt, feeds it input or lets frames pass, and then reads the
// block's fields, the item list, the sound counts and the game manager's totals. A block pointer
// is fetched once with w.at and later compared with a fresh lookup, which tells a block that
// survived from one that was removed. Order matters: the player must be standing in place before a
// jump or a timed wait begins, since positions and timings are measured from there.
const eng::Sprite* sprite(const char* name) { return eng::Engine::instance().service<eng::Graphics>().sprite(name); }

// A brick 3 tiles above the ground (world y -5 .. -4), centre x 6.5.
constexpr int kX = 6, kY = 13;

// A short jump against the brick from below; false when the head did not reach it.
void tapJump(BlockWorld& w) {
    // Six frames at 60 a second hold the key for about 0.1 s. Settling before returning lets the
    // next tap start from rest.
    w.press(SDL_SCANCODE_SPACE);
    w.frames(6);
    w.release(SDL_SCANCODE_SPACE);
    w.settle();
}
} // namespace

TEST(Brick, SmallPlayerBumpsItTenTimesAndNeverBreaksIt) {
    BlockWorld w({.objects = {{"destroyable_blocks", {kX, kY}, "1"}}});
    DestroyBlock* b = w.at<DestroyBlock>(kX, kY);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->render->sprite(), sprite("blocks/brick_1"));
    w.standAt(6.5f);
    // The child is the part that moves in a bump, so its resting height is the baseline for
    // spotting one.
    const float rest = b->child->transform().position().y;
    int bumps = 0;
    for (int i = 0; i < 10; ++i) {
        w.press(SDL_SCANCODE_SPACE);
        w.frames(6);
        w.release(SDL_SCANCODE_SPACE);
        bool up = false;
        // By this check six frames of the jump have passed, so standing still on the ground means
        // the player has landed, not that the jump has yet to start. The 60-frame cap keeps a
        // missed landing from hanging the test.
        for (int f = 0; f < 60 && !(w.pc().feetContact > 0 && w.vel().y == 0); ++f) {
            w.frames(1);
            // Latched, so a rise seen in one frame still counts after the child has dropped back,
            // and a jump adds at most one to bumps.
            up = up || b->child->transform().position().y > rest + 0.2f;
        }
        bumps += up;
    }
    EXPECT_EQ(bumps, 10);
    EXPECT_EQ(w.sounds(&GameMusicManager::hitBlockClip), 10);
    EXPECT_EQ(w.sounds(&GameMusicManager::destroyBlockClip), 0);
    EXPECT_EQ(w.at<DestroyBlock>(kX, kY), b);
    EXPECT_TRUE(b->active);
    EXPECT_TRUE(b->render->enabled());
    EXPECT_EQ(b->render->sprite(), sprite("blocks/brick_1"));
    EXPECT_TRUE(w.items().empty());
    // Gives the last bump time to finish before the child is compared with its exact resting
    // height.
    w.seconds(0.4);
    EXPECT_FLOAT_EQ(b->child->transform().position().y, rest);
}

TEST(Brick, GrownPlayerBreaksItIntoFourPieces) {
    BlockWorld w({.objects = {{"destroyable_blocks", {kX, kY}, "2"}}}, "2;1");
    DestroyBlock* b = w.at<DestroyBlock>(kX, kY);
    ASSERT_NE(b, nullptr);
    w.standAt(6.5f);
    w.press(SDL_SCANCODE_SPACE);
    // Stops in the frame the brick turns inactive, so the pieces are measured close to where they
    // start.
    for (int i = 0; i < 40 && b->active; ++i) w.frames(1);
    ASSERT_FALSE(b->active);
    EXPECT_EQ(w.sounds(&GameMusicManager::destroyBlockClip), 1);
    EXPECT_FALSE(b->render->enabled());  // gone from view at once
    std::vector<eng::GameObject*> pieces = w.items("brick_piece");
    ASSERT_EQ(pieces.size(), 4u);
    struct Expect {
        float dx, dy, vy;
    };
    // Offsets from the brick's centre (6.5, -4.5) in the order the pieces are created: upper left,
    // upper right, lower left, lower right. Changing the spawn order breaks the match by index.
    const Expect expect[] = {{-0.5f, 0.5f, 17}, {0.5f, 0.5f, 17}, {-0.5f, -0.5f, 14}, {0.5f, -0.5f, 14}};
    for (size_t i = 0; i < 4; ++i) {
        const eng::Vec3 p = pieces[i]->transform().position();
        EXPECT_NEAR(p.x, 6.5f + expect[i].dx, 0.1f);
        // The height tolerance is wider than the one for x because a piece may already have moved
        // a frame: 17 / 60 is about 0.28.
        EXPECT_NEAR(p.y, -4.5f + expect[i].dy, 0.4f);
        auto* rb = pieces[i]->getComponent<eng::Rigidbody2D>();
        // Sideways speed is four times the offset, so 0.5 gives 2 and -0.5 gives -2.
        EXPECT_NEAR(rb->velocity().x, expect[i].dx * 4, 1e-3f);
        EXPECT_GT(rb->velocity().y, expect[i].vy - 2);
        EXPECT_EQ(pieces[i]->getComponent<eng::SpriteRenderer>()->sprite(), sprite("blocks/brick_2_piece"));
    }
    // The solid brick lasts 0.2 s, the pieces until they fall below -14.
    w.seconds(0.25);
    EXPECT_EQ(w.at<DestroyBlock>(kX, kY), nullptr);
    EXPECT_EQ(w.items("brick_piece").size(), 4u);
    bool above = true;
    for (int i = 0; i < 300 && !w.items("brick_piece").empty(); ++i) {
        // Heights are read before each step, so a piece that outlived the frame in which it passed
        // -14 would be caught here.
        for (eng::GameObject* p : w.items("brick_piece")) above = above && p->transform().position().y > -14;
        w.frames(1);
    }
    EXPECT_TRUE(above);
    EXPECT_TRUE(w.items("brick_piece").empty());
}

// A player on a gamepad feels the bumps and the break in the pad's motors.
TEST(Brick, APadPlayerFeelsTheBumpAndTheBreak) {
    using game::padRumble::Moment;
    constexpr eng::Input::PadId pad = 2;
    auto jumpOnPad = [](BlockWorld& w) {
        w.engine().dispatchEvent(eng::InputEvents::padButton(pad, SDL_CONTROLLER_BUTTON_A, true));
        w.frames(6);
        w.engine().dispatchEvent(eng::InputEvents::padButton(pad, SDL_CONTROLLER_BUTTON_A, false));
        w.settle();
    };
    const struct {
        const char* playerState;  // "" small, "2;1" grown
        Moment felt;
    } cases[] = {{"", Moment::BlockBump}, {"2;1", Moment::BrickBreak}};
    for (const auto& c : cases) {
        BlockWorld w({.objects = {{"destroyable_blocks", {kX, kY}, "1"}}}, c.playerState);
        w.standAt(6.5f);
        const eng::Input& in = w.engine().service<eng::Input>();
        // A frame of -1 stands for no rumble so far, which ties the values read below to this
        // jump.
        EXPECT_EQ(in.lastRumble().frame, -1) << c.playerState;  // nothing felt before the hit
        jumpOnPad(w);
        // The expected strengths come from the game's own table, so retuning a shake needs no
        // change here.
        const game::padRumble::Shake want = game::padRumble::shakeOf(c.felt);
        EXPECT_EQ(in.lastRumble().pads, std::vector<eng::Input::PadId>{pad}) << c.playerState;
        EXPECT_EQ(in.lastRumble().low, want.low) << c.playerState;
        EXPECT_EQ(in.lastRumble().high, want.high) << c.playerState;
        EXPECT_EQ(in.lastRumble().seconds, want.seconds) << c.playerState;
    }
}

// A brick with content gives it to every player and never breaks.
TEST(Brick, ContentForEveryPlayer) {
    struct Case {
        const char* content;
        const char* state;
        const char* item;
    };
    // The same "mush" content gives a mushroom to a small player and a flower to a grown one.
    const Case cases[] = {
        {"mush", "", "item_mushroom"}, {"mush", "2;1", "item_flower"}, {"star", "2;1", "item_star"},
        {"diamond", "", "item_diamond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.content) + " for [" + c.state + "]");
        BlockWorld w({.objects = {{"destroyable_blocks", {kX, kY}, "0", c.content}}}, c.state);
        DestroyBlock* b = w.at<DestroyBlock>(kX, kY);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->hasBonus);
        w.standAt(6.5f);
        tapJump(w);
        EXPECT_FALSE(b->active);
        EXPECT_EQ(w.items(c.item).size(), 1u);
        EXPECT_TRUE(w.items("brick_piece").empty());
        EXPECT_EQ(b->render->sprite(), sprite("blocks/brick_0_spent"));
        EXPECT_TRUE(b->render->enabled());
        EXPECT_EQ(w.sounds(&GameMusicManager::destroyBlockClip), 0);
        // Well past the 0.2 s after which a broken brick is removed, so finding the same block
        // shows it was not broken.
        w.seconds(1);
        EXPECT_EQ(w.at<DestroyBlock>(kX, kY), b);
    }
}

// Five hits in the 3 s from the first (that one included) and one more after: six
// coins, then the spent face.
TEST(Brick, CoinBrickGivesCoinsForThreeSecondsAndOneMore) {
    BlockWorld w({.objects = {{"destroyable_blocks", {kX, kY}, "0", "coin"}}}, "2;1");
    DestroyBlock* b = w.at<DestroyBlock>(kX, kY);
    ASSERT_NE(b, nullptr);
    w.standAt(6.5f);
    // Returns the time of the frame in which the first coin is counted; the window is measured
    // from that hit, not from the key press.
    const double first = [&] {
        w.press(SDL_SCANCODE_SPACE);
        for (int i = 0; i < 30 && w.gm().coins == 0; ++i) w.frames(1);
        return eng::Time::time();
    }();
    w.release(SDL_SCANCODE_SPACE);
    w.settle();
    while (w.gm().coins < 5) {
        tapJump(w);
        ASSERT_LT(eng::Time::time() - first, 3.0) << "too slow for the window";
    }
    EXPECT_TRUE(b->active);
    EXPECT_EQ(b->render->sprite(), sprite("blocks/brick_0"));
    while (eng::Time::time() - first < 3.05) w.frames(1);
    // The first hit after the window still pays a coin, and it is this hit that spends the brick.
    tapJump(w);
    EXPECT_EQ(w.gm().coins, 6);
    // Six coins at 50 points each.
    EXPECT_EQ(w.gm().score, 300);
    EXPECT_FALSE(b->active);
    EXPECT_EQ(b->render->sprite(), sprite("blocks/brick_0_spent"));
    // A hit on the spent brick adds neither a coin nor a hit sound; both counts stay at six.
    tapJump(w);
    w.seconds(1);
    EXPECT_EQ(w.gm().coins, 6);
    EXPECT_EQ(w.sounds(&GameMusicManager::hitBlockClip), 6);
    EXPECT_EQ(w.at<DestroyBlock>(kX, kY), b);  // never broken
}

TEST(Brick, CoinBrickHitOnceStaysFresh) {
    BlockWorld w({.objects = {{"destroyable_blocks", {kX, kY}, "0", "coin"}}});
    DestroyBlock* b = w.at<DestroyBlock>(kX, kY);
    w.standAt(6.5f);
    tapJump(w);
    ASSERT_EQ(w.gm().coins, 1);
    // The window runs out and clears canCoin, but time alone does not spend the brick: it stays
    // active with its fresh face until another hit.
    w.seconds(5);
    EXPECT_FALSE(b->canCoin);
    EXPECT_TRUE(b->active);
    EXPECT_EQ(b->render->sprite(), sprite("blocks/brick_0"));
}

// A crumbling block of four frames: 0.5 s on it shows frames 1 and 2; back on it,
// frame 3 follows 0.3 s later and the block goes 0.3 s after that.
TEST(CrumblingBlock, CrumblesWhileStoodOnAndGoesOnWhereItStopped) {
    // The ground leaves a one-tile gap at x 10, which the crumbling block fills level with its
    // neighbours.
    BlockWorld w({.ground = {{0, 16, 10, 2}, {11, 16, 29, 2}}, .objects = {{"stand_destroy_blocks", {10, 16}}}});
    Stand_Destroy_Block* b = w.at<Stand_Destroy_Block>(10, 16);
    ASSERT_NE(b, nullptr);
    // Makes index 3 the last frame, so the block goes after that one.
    b->sprites.resize(4);
    std::vector<const eng::Sprite*> seen;
    auto watch = [&](double s) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.25 s is 15 frames.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
            w.frames(1);
            // Must come before b is used, because the block may have been removed during the frame
            // just run.
            if (w.at<Stand_Destroy_Block>(10, 16) != b) return;
            const eng::Sprite* now = b->render->sprite();
            if (seen.empty() || seen.back() != now) seen.push_back(now);
        }
    };
    w.standAt(10.5f);
    ASSERT_TRUE(b->collidesWithPlayer);
    seen = {b->render->sprite()};
    watch(0.5);
    w.standAt(4);
    EXPECT_FALSE(b->collidesWithPlayer);
    // Long enough for several more frames if crumbling went on without the player; seen must gain
    // nothing.
    watch(1.5);
    EXPECT_EQ(seen, (std::vector<const eng::Sprite*>{sprite("blocks/crumble_grass_0"), sprite("blocks/crumble_grass_1"),
                                                     sprite("blocks/crumble_grass_2")}));
    // currentFrame is the index to show next: frame 2 is on view while it reads 3.
    EXPECT_EQ(b->currentFrame, 3);
    EXPECT_EQ(w.sounds(&GameMusicManager::iceBlockClip), 2);

    // Back on it: frames count from the moment the feet arrive.
    w.pc().transform().setPosition(eng::Vec3{10.5f, -6.98f, w.pos().z});
    for (int i = 0; i < 30 && !b->collidesWithPlayer; ++i) w.frames(1);
    ASSERT_TRUE(b->collidesWithPlayer);
    const double back = eng::Time::time();
    // Checks either side of the 0.3 s step: at 0.25 s the old frame still shows, at 0.35 s the
    // next one does.
    watch(0.25);
    EXPECT_EQ(seen.back(), sprite("blocks/crumble_grass_2"));
    watch(0.1);
    EXPECT_EQ(seen.back(), sprite("blocks/crumble_grass_3"));
    for (int i = 0; i < 60 && w.at<Stand_Destroy_Block>(10, 16); ++i) w.frames(1);
    EXPECT_EQ(w.at<Stand_Destroy_Block>(10, 16), nullptr);
    EXPECT_NEAR(eng::Time::time() - back, 0.6, 0.05);
}

// Gone under the player's feet, the block takes its contact with it, once.
TEST(CrumblingBlock, GoneUnderThePlayerLeavesNoContact) {
    struct Case {
        const char* where;
        float x;
        int feetAfter;
    };
    // At x 10.5 the feet touch the block alone; at 10.05 they also overlap the ground that ends at
    // x 10.
    const Case cases[] = {{"on it alone", 10.5f, 0}, {"on it and the ground", 10.05f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        BlockWorld w({.ground = {{0, 16, 10, 2}, {11, 16, 29, 2}}, .objects = {{"stand_destroy_blocks", {10, 16}}}});
        Stand_Destroy_Block* b = w.at<Stand_Destroy_Block>(10, 16);
        ASSERT_NE(b, nullptr);
        w.standAt(c.x);
        // One contact more than should remain: 2 - 1 = 1 on the block alone, 2 - 0 = 2 when the
        // ground is touched too.
        ASSERT_EQ(w.pc().feetContact, 2 - (c.feetAfter == 0));
        for (int i = 0; i < 200 && w.at<Stand_Destroy_Block>(10, 16); ++i) w.frames(1);
        ASSERT_EQ(w.at<Stand_Destroy_Block>(10, 16), nullptr);
        EXPECT_EQ(w.pc().feetContact, c.feetAfter);
        // A few more frames would expose a second subtraction arriving late for the same contact.
        w.frames(5);
        EXPECT_EQ(w.pc().feetContact, c.feetAfter);
        if (c.feetAfter == 0) EXPECT_LT(w.vel().y, 0);
        else EXPECT_EQ(w.vel().y, 0);
    }
}
