#pragma once
// The game's shipped levels as the level tests see them: a level's file stem
// ("level007" for the map level007.tmx, its text and its replay) and the numbers
// of every map in assets/maps.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

} // namespace testsupport
