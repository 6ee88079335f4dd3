#pragma once
// The game's scenes and the run of the whole game.
#include "engine/Engine.h"
#include "game/App.h"

namespace game {

inline constexpr const char* kStartScene = "StartScene";
inline constexpr const char* kMenuScene = "MenuScene";
inline constexpr const char* kGameScene = "GameScene";

// Registers every component type the templates may name and every scene.
void registerGame(eng::Engine& engine);
// Creates the engine, opens the first scene and runs frames.
int runGame(const AppOptions& options);

} // namespace game
