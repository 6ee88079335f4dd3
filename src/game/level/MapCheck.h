#pragma once
// Checks a level map against the rules the level builder relies on and lists
// every problem as "FILE:OBJECT-ID: message".
#include <string>
#include <vector>

#include "engine/TmxMap.h"

namespace game {

struct MapProblem {
    int objectId;  // 0 when the problem concerns the whole map
    std::string message;
};

std::vector<MapProblem> checkMap(const eng::tmx::Map& map);
// Formats one problem as the command line prints it.
std::string formatProblem(const std::string& file, const MapProblem& p);

} // namespace game
