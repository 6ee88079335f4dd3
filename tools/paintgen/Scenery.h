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
// The row of a layer where a level's ground usually begins: the game shows a layer over
// the view's full height, and most of a level stands on two rows of 32 px tiles.
constexpr int kGroundLine = kLayerHeight - 2 * 32;

}  // namespace paint
