// The scenery groups: loading pictures, background layer pairs, level-select pages.
#pragma once

#include <string>

namespace paint {

bool makeLoading(const std::string& assets, std::string& error);
bool makeBackgrounds(const std::string& assets, std::string& error);
bool makePages(const std::string& assets, std::string& error);

// Width the background layers repeat over, and the extra columns that repeat the first
// ones so two copies laid side by side with the game's small overlap show no seam.
constexpr int kLayerPeriod = 1280;
constexpr int kLayerOverlap = 2;
constexpr int kLayerHeight = 576;

}  // namespace paint
