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

// What the game's templates decide about a map: the brick styles the breakable
// block draws and the room a finish takes to the right of its pole. The values
// here are the shipped templates'; mapRules() reads them from a game's own.
struct MapRules {
    std::string brickTemplate = "destroy_block";
    int brickStyles = 5;  // the length of the shortest of DestroyBlock's three sprite lists
    std::string finishTemplate = "level_finish";
    // From the pole to the right edge of the rightmost picture of the finish (the castle:
    // 192 px wide at 32 px a unit, centred 14.6 past the pole).
    float finishRoom = 17.6f;
    // From the pole to the castle door, where the player walks after the slide.
    float finishWalk = 14.6f;
};
// The rules as the templates under `assetDir` have them (their templates/ and sprites/
// folders); a value that cannot be read there keeps the one above.
MapRules mapRules(const std::string& assetDir);

std::vector<MapProblem> checkMap(const eng::tmx::Map& map, const MapRules& rules = {});
// Formats one problem as the command line prints it.
std::string formatProblem(const std::string& file, const MapProblem& p);

} // namespace game
