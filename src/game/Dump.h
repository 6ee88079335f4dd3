#pragma once
// The state of a running game as JSON, for the headless runner, tests and
// makers checking their levels from a terminal.
#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace game {

// Everything the level builder created and the game-wide fields it set.
nlohmann::json dumpState(eng::Engine& engine);

} // namespace game
