#pragma once
// The game's shipped levels as the level tests see them: a level's file stem
// ("level007" for the map level007.tmx, its text and its replay), the numbers
// of every map in assets/maps, and what a level's recorded run says of itself.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/InputScript.h"

namespace testsupport {

inline std::string levelStem(int n) {
    char s[16];
    std::snprintf(s, sizeof s, "level%03d", n);
    return s;
}

inline std::vector<int> shippedLevels() {
    std::vector<int> levels;
    for (const auto& e : std::filesystem::directory_iterator(std::string(LEAPLANDS_ASSET_DIR) + "/maps")) {
        const std::string name = e.path().filename().string();
        if (name.size() == 12 && name.rfind("level", 0) == 0 && name.ends_with(".tmx"))
            levels.push_back(std::stoi(name.substr(5, 3)));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// A level's recorded run (tests/fixtures/replays/levelNNN.txt, written by
// scripts/record_replays.sh): where it is, the frame its closing comment says
// it reaches the finish at (-1: none), and the frame of its last input.
struct RecordedRun {
    std::string path;
    long finishFrame = -1;
    long lastInputFrame = 0;
};

inline RecordedRun recordedRun(int n) {
    RecordedRun run;
    run.path = std::string(LEAPLANDS_FIXTURE_DIR) + "/replays/" + levelStem(n) + ".txt";
    std::string error;
    if (auto script = game::loadInputScript(run.path, error)) run.lastInputFrame = static_cast<long>(script->lastFrame());
    std::ifstream in(run.path);
    const std::string mark = "# reaches the finish at frame ";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(mark, 0) == 0) run.finishFrame = std::stol(line.substr(mark.size()));
    return run;
}

} // namespace testsupport
