// Hazard pieces of the scenery tileset: each look's row of spikes, painted once in the
// spike's own frame and turned to face up, down, right or left.
#pragma once

#include <string>

namespace paint {

// The hazard pieces in tile order; a look's pieces follow each other.
constexpr int kHazardPieces = 4;
extern const char* const kHazardNames[kHazardPieces];  // spikes, spikes_hanging, spikes_right, spikes_left

// Palette index (or kClear) of the pixel of a hazard piece of `look`. `across` runs along
// the surface the spikes are fixed to (0..31), `height` away from it (0 = on the surface,
// 31 = the far edge of the tile). Smaller `across` is the side the light comes from;
// `farLit` says whether the faces turned away from the surface catch the light too.
int hazardPixel(const std::string& look, int across, int height, bool farLit);

}  // namespace paint
