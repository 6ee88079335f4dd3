// Far and near scenery layers for every look of the game.
#pragma once

#include "Painters.h"

namespace paint {

// variant 0 is the look's daytime mood, 1 its second mood (sunset, dusk, night...).
void paintFar(Canvas& cv, Look look, int variant, uint32_t seed);
void paintNear(Canvas& cv, Look look, int variant, uint32_t seed);
// Darkens what a near layer shows below the level's ground line, where it is seen only
// down a pit: the pit reads as a drop, not as more ground.
void paintPitDepth(Canvas& cv, Look look, float groundY);

}  // namespace paint
