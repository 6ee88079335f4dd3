#pragma once
// The command line and the start of the game, windowed or headless.
#include <optional>
#include <string>

#include "engine/Engine.h"

namespace game {

struct AppOptions {
    eng::EngineConfig config;
    long frames = 0;          // 0: run until the window closes
    std::string screenshot;   // PNG of the last frame
    std::string scene;        // start scene (empty: the normal start)
    int level = 0;            // > 0: build this level in the game scene
    std::string map;          // build this map file in the game scene
    std::string dump;         // JSON state after the last frame
    std::string checkMap;     // validate this map file and exit
    bool colliders = false;   // show the collider overlay from the start
    bool drawEveryFrame = false;  // headless: draw every frame, not only the ones looked at
    std::string inputs;       // input script fed frame by frame (--inputs, --replay)
    std::string record;       // write every input event of the run here
    bool bot = false;         // the level bot plays instead of a script
    bool watch = false;       // rebuild the level whenever its map file changes
    bool seedGiven = false;   // --seed was given (it wins over an input script's seed)
    bool help = false;
};

// Nothing (with `error` set) when the command line is not understood.
std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error);
int runApp(int argc, char** argv);
// Prints every rule a map breaks; 0 when clean, 1 when not, 2 when unreadable. The
// game's data (its maps folder for tilesets, its templates for brick styles and the
// finish) is read from `assetDir` as the game would find it.
int checkMapFile(const std::string& path, const std::string& assetDir = "");

} // namespace game
