// The three playable kids, drawn head and shoulders for portraits and icons:
// 1 Tomo (orange fox kid, green scarf), 2 Bibi (blue-violet blob, yellow sprout),
// 3 Rook (kid in a purple knit hat with a white pompom).
#pragma once

#include "Paint.h"

namespace paint {

void drawTomo(Canvas& cv, float cx, float cy, float size);
void drawBibi(Canvas& cv, float cx, float cy, float size);
void drawRook(Canvas& cv, float cx, float cy, float size);
void drawCharacter(Canvas& cv, int id, float cx, float cy, float size);

}  // namespace paint
