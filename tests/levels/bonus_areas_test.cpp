// Every shipped level's hidden bonus area, played in and out for real: the level
// built from its map in the game scene, the player brought to the way in (beside
// the entrance pipe, or under the block that frees the balloon) and moved only by
// key presses from there. Inside, the player stands in the area with the area's
// limits, background and music; the way out brings it back into the level on
// solid ground, free to walk on (out of a pipe of its own, standing on its rim).
// Down and up the pipes the player is drawn in front of the backgrounds and behind
// the pipe and the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/TileLayerRenderer.h"
#include "game/Scenes.h"
#include "game/audio/GameMusicManager.h"
#include "game/blocks/Baloon_Bonus_Block.h"
#include "game/blocks/Block_Bonus.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyChain.h"
#include "game/enemies/EnemyFallingBlock.h"
#include "game/enemies/EnemyFireball.h"
#include "game/enemies/EnemySaw.h"
#include "game/level/GameBackground.h"
#include "game/player/PlayerController.h"
#include "support/game_world.h"
#include "support/test_support.h"
#include "support/shipped_levels.h"

namespace fs = std::filesystem;
using game::Enums;

namespace {

std::string assetDir() { return std::string(LEAPLANDS_SOURCE_DIR) + "/assets"; }

// The shipped levels whose map marks a hidden bonus area.
std::vector<int> levelsWithABonusArea() {
    std::vector<int> out;
    for (int n : testsupport::shippedLevels()) {
        std::ifstream in(assetDir() + "/maps/" + testsupport::levelStem(n) + ".tmx");
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("value=\"isHiddenBonus\"") != std::string::npos) out.push_back(n);
    }
    return out;
}

constexpr int kSecond = 60;  // frames
constexpr float kRunUp = 4;  // tiles of safe ground the player gets back on

// One shipped level in the game scene, headless, the get-ready intro skipped.
class LevelPlay {
public:
    explicit LevelPlay(int level) {
        eng::Templates::clearCache();
        game::GameManager::Instance().ResetForTests();
        game::GameManager::Instance().CurrentLevel = level;
        engine_ = std::make_unique<eng::Engine>(eng::EngineConfig{
            .headless = true, .seed = 7, .assetDir = assetDir(), .userDataDir = user_.str()});
        game::registerGame(*engine_);
        testsupport::startGameScene(*engine_);
        frames(2);
    }
    ~LevelPlay() {
        engine_.reset();
        eng::Templates::clearCache();
    }

    eng::Scene& scene() { return engine_->scene(); }
    game::PlayerController& pc() { return *game::GameManager::Instance().playerController; }
    eng::Vec3 pos() { return pc().transform().position(); }
    // Where the player is, for messages.
    std::string where() {
        return "the player at " + std::to_string(pos().x) + ", " + std::to_string(pos().y) +
               (pc().GetDead() ? ", dead" : "");
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame();
    }
    void key(SDL_Scancode k, bool down) { engine_->dispatchEvent(eng::InputEvents::key(k, down)); }
    // Down for one frame, then up.
    void tap(SDL_Scancode k) {
        key(k, true);
        frames(1);
        key(k, false);
        frames(1);
    }
    // Runs frames until `done` holds, at most `limit`; whether it came to hold.
    template <class F>
    bool until(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine_->frame();
        }
        return done();
    }
    // Standing: feet on something, no vertical motion.
    bool standing() { return pc().feetContact > 0 && std::fabs(pc().body()->velocity().y) < 1e-3f; }
    // Frames until the player has stood still for a few frames in a row, at most `limit`.
    bool settle(int limit = 3 * kSecond) {
        int still = 0;
        return until([&] { return (still = standing() ? still + 1 : 0) >= 5 || pc().GetDead(); }, limit) &&
               !pc().GetDead();
    }
    // The player put down at rest, feet at `at` (taking it to the way in or out).
    void place(eng::Vec2 at) {
        pc().transform().setPosition(at);
        pc().body()->setPosition(at);
        pc().body()->setVelocity({0, 0});
        frames(1);
    }
    // This is about the ways in and out and the ground at their ends: the walking,
    // flying and swimming enemies are the player's to deal with as anywhere else in
    // the level, and they go (wherever they would have wandered by then). The
    // hazards that keep their place (saws, chains, fireballs, falling blocks) stay.
    void removeCreatures() {
        for (eng::GameObject* e : scene().findAllWithTag("Enemy"))
            if (!e->getComponent<game::EnemySaw>() && !e->getComponent<game::EnemyChain>() &&
                !e->getComponent<game::EnemyFireball>() && !e->getComponent<game::EnemyFallingBlock>())
                e->setActive(false);
    }
    // A static solid collider overlapping the player's box (shrunk by a small skin).
    bool insideSolid() {
        auto* box = pc().gameObject().getComponent<eng::BoxCollider2D>();
        const eng::Rect b = box->bounds();
        auto& physics = scene().system<eng::PhysicsWorld>();
        const int layer = pc().gameObject().layer();
        const uint32_t mask = physics.collisionMask(layer) & ~(1u << static_cast<unsigned>(layer));
        std::vector<eng::Collider2D*> hits;
        physics.overlapBoxAll({b.x + b.w / 2, b.y + b.h / 2}, {b.w - 0.1f, b.h - 0.1f}, 0, hits, mask, false);
        for (eng::Collider2D* h : hits) {
            const eng::Rigidbody2D* rb = h->attachedRigidbody();
            if (!rb || rb->bodyType() == eng::BodyType::Static) return true;
        }
        return false;
    }

private:
    testsupport::LogCapture log_;  // the level builder's notes stay off the terminal
    testsupport::TempDir user_{"bonus-areas"};
    std::unique_ptr<eng::Engine> engine_;
};

const char* kindName(Enums::BonusLevelType k) {
    switch (k) {
        case Enums::BonusLevelType::Underground: return "underground";
        case Enums::BonusLevelType::Water: return "water";
        case Enums::BonusLevelType::Clouds: return "clouds";
    }
    return "?";
}

// Going down a pipe or coming up out of one, the player is seen: drawn after both
// background layers and before the pipe's rim and body and every tile layer, so the
// pipe's mouth and the ground cover only the part of it that is already in the pipe.
// `inView`: while some of it is above the rim, it is inside the camera's view.
void expectDrawnInPipe(LevelPlay& p, const eng::GameObject& pipe, const std::string& when, bool inView) {
    SCOPED_TRACE(when + ", " + p.where());
    auto& list = p.scene().system<eng::RenderList>();
    list.sort();  // the order the next frame draws in
    const std::vector<eng::Renderer*>& order = list.renderers();
    auto place = [&](const eng::Renderer* r) {
        const auto it = std::find(order.begin(), order.end(), r);
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    };
    ASSERT_NE(p.pc().spriteObject, nullptr);
    const auto* sprite = p.pc().spriteObject->getComponent<eng::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    const int player = place(sprite);
    ASSERT_GE(player, 0) << "the player's sprite is not drawn at all";
    EXPECT_NE(sprite->sprite(), nullptr);
    if (inView) {
        EXPECT_TRUE(sprite->isVisible()) << "the player is out of view";
    }

    const eng::GameObject* camera = p.scene().findWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    const auto backgrounds = camera->getComponentsInChildren<eng::SpriteRenderer>();
    ASSERT_GE(backgrounds.size(), 2u) << "the two background layers";
    for (const eng::SpriteRenderer* b : backgrounds) {
        ASSERT_GE(place(b), 0) << b->gameObject().name() << " is not drawn";
        EXPECT_LT(place(b), player) << "the player is drawn behind background " << b->gameObject().parent()->name();
    }
    const auto pieces = pipe.getComponentsInChildren<eng::SpriteRenderer>();
    ASSERT_EQ(pieces.size(), 2u) << "the pipe's rim and body";
    for (const eng::SpriteRenderer* piece : pieces)
        EXPECT_GT(place(piece), player) << "the player is drawn in front of the pipe's " << piece->gameObject().name();
    const auto tiles = p.scene().findComponents<eng::TileLayerRenderer>();
    ASSERT_FALSE(tiles.empty());
    for (const eng::TileLayerRenderer* t : tiles)
        EXPECT_GT(place(t), player) << "the player is drawn in front of " << t->gameObject().name();
}

// Down the entrance pipe: stand on it and squat.
void enterByPipe(LevelPlay& p, float area) {
    const auto pipes = p.scene().findAllWithTag("BonusEnter");
    ASSERT_EQ(pipes.size(), 1u) << "one entrance pipe";
    const eng::Vec3 pipe = pipes[0]->transform().position();
    ASSERT_LT(pipe.x, area) << "the entrance pipe stands in the level";
    p.place({pipe.x, pipe.y + 1});
    ASSERT_TRUE(p.settle()) << "no footing on the entrance pipe at x " << pipe.x;
    ASSERT_TRUE(p.pc().collidesWithBonusEnter) << "standing on the pipe at x " << p.pos().x << " misses its mouth";
    p.tap(SDL_SCANCODE_DOWN);
    ASSERT_TRUE(p.pc().isEnteringBonus) << "squatting on the pipe does not take the player down";
    // Still above the rim at first, then half into the pipe.
    expectDrawnInPipe(p, *pipes[0], "setting off down the entrance pipe", true);
    p.frames(kSecond / 2);
    expectDrawnInPipe(p, *pipes[0], "a third of the way down the entrance pipe", true);
    ASSERT_TRUE(p.until([&] { return !p.pc().isEnteringBonus; }, 2 * kSecond)) << "still sliding down";
}

// Up to the clouds: bump the balloon out of its block from below, climb onto the
// block and jump at the balloon.
void enterByBalloon(LevelPlay& p) {
    game::Block_Bonus* block = nullptr;
    for (game::Block_Bonus* b : p.scene().findComponents<game::Block_Bonus>())
        if (b->type == Enums::BonusType::Baloon) {
            ASSERT_EQ(block, nullptr) << "two balloon blocks";
            block = b;
        }
    ASSERT_NE(block, nullptr) << "no balloon block";
    const eng::Vec3 corner = block->transform().position();  // the block's top-left corner
    const eng::Vec2 centre{corner.x + 0.5f, corner.y - 0.5f};
    ASSERT_LT(centre.x, game::GameManager::Instance().bonusMapPosition);

    p.place({centre.x, centre.y - 2});
    ASSERT_TRUE(p.settle()) << "no ground under the balloon block at x " << centre.x;
    ASSERT_LT(p.pos().y, centre.y - 1) << "nothing to stand on under the balloon block";
    p.key(SDL_SCANCODE_SPACE, true);
    const bool bumped = p.until([&] { return !block->active; }, kSecond);
    p.key(SDL_SCANCODE_SPACE, false);
    ASSERT_TRUE(bumped) << "jumping under the balloon block at x " << centre.x << " does not hit it";

    game::Baloon_Bonus_Block* balloon = nullptr;
    ASSERT_TRUE(p.until(
        [&] {
            balloon = p.scene().findComponent<game::Baloon_Bonus_Block>();
            return balloon && balloon->collider && balloon->collider->enabled();
        },
        3 * kSecond))
        << "the balloon never comes within reach";
    ASSERT_TRUE(p.settle()) << "no footing after the bump: " << p.where();

    p.place({centre.x, centre.y + 0.55f});
    ASSERT_TRUE(p.settle()) << "cannot stand on the balloon block";
    p.key(SDL_SCANCODE_SPACE, true);
    const bool caught = p.until([&] { return p.pc().isEnteringBonus; }, kSecond);
    p.key(SDL_SCANCODE_SPACE, false);
    ASSERT_TRUE(caught) << "a full jump from the block does not reach the balloon at y "
                        << balloon->transform().position().y;
    ASSERT_TRUE(p.until([&] { return !p.pc().isEnteringBonus; }, 3 * kSecond)) << "the balloon never arrives";
}

// Out through the exit pipe: stand on it and squat; the player rises out of the
// level's return pipe, whose rim's top is the return point, and stays standing on it.
void leaveByPipe(LevelPlay& p, float area) {
    const auto pipes = p.scene().findAllWithTag("BonusExit");
    ASSERT_EQ(pipes.size(), 1u) << "one exit pipe";
    const eng::Vec3 pipe = pipes[0]->transform().position();
    ASSERT_GT(pipe.x, area + 2) << "the exit pipe stands in the area";
    const auto returns = p.scene().findAllWithTag("BonusReturn");
    ASSERT_EQ(returns.size(), 1u) << "one pipe back up into the level";
    const eng::Vec2 spawn = game::GameManager::Instance().bonusSpawnPosition;
    EXPECT_FLOAT_EQ(returns[0]->transform().position().x, spawn.x);
    EXPECT_FLOAT_EQ(returns[0]->transform().position().y, spawn.y);
    ASSERT_LT(spawn.x, area) << "the pipe back stands in the level";
    // Its rim stands free: no ground or block inside it (the map's marker has room beside it).
    {
        const eng::GameObject* rim = returns[0]->findChild("Rim");
        ASSERT_NE(rim, nullptr);
        const eng::Rect box = rim->getComponent<eng::BoxCollider2D>()->bounds();
        std::vector<eng::Collider2D*> hits;
        p.scene().system<eng::PhysicsWorld>().overlapBoxAll({box.x + box.w / 2, box.y + box.h / 2},
                                                            {box.w - 0.1f, box.h - 0.1f}, 0, hits, eng::kAllLayers, false);
        for (const eng::Collider2D* h : hits) {
            const eng::Rigidbody2D* rb = h->attachedRigidbody();
            const bool solid = !rb || rb->bodyType() == eng::BodyType::Static;
            EXPECT_FALSE(solid && &h->gameObject() != rim && h->gameObject().parent() != returns[0])
                << "the pipe back's rim at x " << spawn.x << " is inside " << h->gameObject().name();
        }
    }

    p.place({pipe.x, pipe.y + 1});
    ASSERT_TRUE(p.settle(5 * kSecond)) << "no footing on the exit pipe at x " << pipe.x;
    ASSERT_TRUE(p.pc().collidesWithBonusExit) << "standing on the exit pipe misses its mouth: " << p.where();
    p.tap(SDL_SCANCODE_DOWN);
    ASSERT_TRUE(p.pc().isEnteringBonus) << "squatting on the exit pipe does not take the player down";
    expectDrawnInPipe(p, *pipes[0], "setting off down the exit pipe", true);
    ASSERT_TRUE(p.until([&] { return p.pc().exitedBonus; }, 2 * kSecond)) << "never leaves the area";
    // The 1.5 s rise: deep in the pipe, half-way, and with the head out of it.
    int risen = 0;
    for (int frame : {1, 45, 80}) {
        p.frames(frame - risen);
        risen = frame;
        ASSERT_TRUE(p.pc().isEnteringBonus) << "out of the pipe early";
        EXPECT_NEAR(p.pos().x, spawn.x, 0.05f);
        expectDrawnInPipe(p, *returns[0], "rising out of the pipe back, frame " + std::to_string(frame), frame == 80);
    }
    ASSERT_TRUE(p.until([&] { return !p.pc().isEnteringBonus; }, kSecond)) << "never comes out of the pipe";
    EXPECT_NEAR(p.pos().x, spawn.x, 0.05f);
    EXPECT_NEAR(p.pos().y, spawn.y, 0.1f);
    ASSERT_TRUE(p.settle()) << "no footing on the pipe back: " << p.where();
    EXPECT_NEAR(p.pos().y, spawn.y, 0.05f) << "not standing on the pipe it came out of";
}

// Out of the clouds: into the lowest part of the way out (the player drops into it
// from the clouds above), which lets the player down at once.
void leaveTheClouds(LevelPlay& p, float area) {
    const eng::Collider2D* lowest = nullptr;
    for (eng::GameObject* o : p.scene().findAllWithTag("BonusCloudsExit"))
        if (auto* c = o->getComponent<eng::BoxCollider2D>())
            if (!lowest || c->bounds().y < lowest->bounds().y) lowest = c;
    ASSERT_NE(lowest, nullptr) << "no way out of the clouds";
    const eng::Rect exit = lowest->bounds();
    ASSERT_GT(exit.x + exit.w, area + 2) << "the clouds' way out lies in the area";
    const float x = std::clamp(p.pos().x, std::max(exit.x, area + 3) + 0.5f, exit.x + exit.w - 0.5f);
    p.place({x, exit.y + exit.h / 2});
    ASSERT_TRUE(p.until([&] { return p.pc().exitedBonus; }, 3)) << "touching the way out at x " << x
                                                                << " does not leave the clouds";
    const eng::Vec2 spawn = game::GameManager::Instance().bonusCloudsSpawn;
    EXPECT_NEAR(p.pos().x, spawn.x, 0.3f);
}

class BonusArea : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(BonusArea, ThePlayerGetsInAndBackOutOntoSolidGround) {
    LevelPlay p(GetParam());
    game::GameManager& gm = game::GameManager::Instance();
    game::PlayerController& pc = p.pc();
    const float area = gm.bonusMapPosition;
    const Enums::BonusLevelType kind = gm.BonusLevelType;
    SCOPED_TRACE(std::string(kindName(kind)) + " area from x " + std::to_string(area));
    ASSERT_GT(area, 0);
    ASSERT_FLOAT_EQ(gm.mapBoundsMax, area);
    auto* music = p.scene().findComponent<game::GameMusicManager>();
    ASSERT_NE(music, nullptr);
    game::GameBackground* background = pc.backgroundObject ? pc.backgroundObject->getComponent<game::GameBackground>()
                                                           : nullptr;
    ASSERT_NE(background, nullptr);
    p.removeCreatures();
    ASSERT_TRUE(p.settle());
    const eng::AudioClipPtr levelMusic = music->GetAudioClip();
    const eng::Sprite* levelBack = background->back1;

    // In.
    if (kind == Enums::BonusLevelType::Clouds)
        enterByBalloon(p);
    else
        enterByPipe(p, area);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(pc.GetDead());
    EXPECT_FALSE(pc.exitedBonus);
    EXPECT_GT(p.pos().x, area + 2) << "put in at the area's left limit";
    EXPECT_FLOAT_EQ(gm.mapBoundsMin, area + 2);
    EXPECT_FLOAT_EQ(gm.mapBoundsMax, gm.mapWidth);
    EXPECT_EQ(pc.isSwimming, kind == Enums::BonusLevelType::Water);
    const eng::AudioClipPtr& areaMusic = kind == Enums::BonusLevelType::Clouds  ? music->CloudsMusic
                                         : kind == Enums::BonusLevelType::Water ? music->WaterMusic
                                                                                : music->UndergroundMusic;
    EXPECT_EQ(music->GetAudioClip(), areaMusic);
    const auto& areaBacks = kind == Enums::BonusLevelType::Clouds  ? background->bonus2
                            : kind == Enums::BonusLevelType::Water ? background->bonus3
                                                                   : background->bonus1;
    ASSERT_FALSE(areaBacks.empty());
    EXPECT_EQ(background->back1, areaBacks[0]);
    ASSERT_TRUE(p.settle(5 * kSecond)) << "nothing to land on below the entry point " << gm.bonusFallPosition.x << ", "
                                       << gm.bonusFallPosition.y << " (the player is at y " << p.pos().y << ")";
    EXPECT_GT(p.pos().x, area + 2) << "landed at x " << p.pos().x;
    EXPECT_FALSE(p.insideSolid()) << "inside a wall at " << p.pos().x << ", " << p.pos().y;

    // Out.
    if (kind == Enums::BonusLevelType::Clouds)
        leaveTheClouds(p, area);
    else
        leaveByPipe(p, area);
    if (HasFatalFailure()) return;
    EXPECT_FLOAT_EQ(gm.mapBoundsMax, area);
    EXPECT_LT(gm.mapBoundsMin, p.pos().x);
    EXPECT_EQ(music->GetAudioClip(), levelMusic);
    EXPECT_EQ(background->back1, levelBack);
    EXPECT_FALSE(pc.isSwimming);
    ASSERT_TRUE(p.settle(5 * kSecond)) << "nothing to land on after leaving the area (the player is at "
                                       << p.pos().x << ", " << p.pos().y << ")";
    EXPECT_FALSE(p.insideSolid()) << "back inside a wall at " << p.pos().x << ", " << p.pos().y;
    EXPECT_LT(p.pos().x, area);

    // On: the player comes back with room to look about. Walking right (jumping
    // where a wall holds it up) takes it 4 tiles on within a second, alive; what
    // lies further on is the level's ordinary business.
    const float from = p.pos().x;
    p.key(SDL_SCANCODE_RIGHT, true);
    float last = from;
    int still = 0;
    for (int i = 0; i < kSecond && !pc.GetDead() && p.pos().x < from + kRunUp; ++i) {
        p.frames(1);
        still = p.pos().x - last < 0.01f ? still + 1 : 0;
        last = p.pos().x;
        if (still == 6) {
            p.key(SDL_SCANCODE_SPACE, true);
            p.frames(20);
            p.key(SDL_SCANCODE_SPACE, false);
        }
    }
    p.key(SDL_SCANCODE_RIGHT, false);
    EXPECT_FALSE(pc.GetDead()) << "dies within " << kRunUp << " tiles of walking on from x " << from << ": "
                               << p.where();
    if (!pc.GetDead()) {
        EXPECT_GE(p.pos().x, from + kRunUp) << "stuck: " << p.where();
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BonusArea, ::testing::ValuesIn(levelsWithABonusArea()),
                         [](const ::testing::TestParamInfo<int>& i) { return testsupport::levelStem(i.param); });
