#pragma once
// The first shipped level in the real game scene, its get-ready intro skipped
// and the character landed: the fixture for tests of what a player touches,
// presses and feels.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "support/game_world.h"
#include "support/test_support.h"

namespace testsupport {

struct FirstLevelTest : ::testing::Test {
    TempDir dir{"leaplands-level1"};
    eng::Engine engine{eng::EngineConfig{.headless = true, .userDataDir = dir.str()}};
    game::PlayerController* pc = nullptr;
    void SetUp() override {
        eng::setLogEcho(false);
        game::GameManager::Instance().ResetForTests();
        game::registerGame(engine);
        startGameScene(engine);
        for (int i = 0; i < 40; ++i) engine.frame();  // the player lands
        pc = game::GameManager::Instance().playerController;
        ASSERT_NE(pc, nullptr);
    }
    void TearDown() override { eng::setLogEcho(true); }
};

} // namespace testsupport
