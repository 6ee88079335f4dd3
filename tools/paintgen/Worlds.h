// Far and near scenery layers for every look of the game.
#pragma once

#include "Painters.h"

namespace paint {

// variant 0 is the look's daytime mood, 1 its second mood (sunset, dusk, night...).
void paintFar(Canvas& cv, Look look, int variant, uint32_t seed);
void paintNear(Canvas& cv, Look look, int variant, uint32_t seed);

}  // namespace paint
