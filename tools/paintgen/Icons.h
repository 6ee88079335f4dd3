// Interface icons and small pictures, each drawn centred on (cx, cy) at a given size
// (about the icon's height in output pixels), with the dark-navy outline of the sprites.
#pragma once

#include "Paint.h"

namespace paint {

void coinIcon(Canvas& cv, float cx, float cy, float size);
void starIcon(Canvas& cv, float cx, float cy, float size, bool earned);
void lockIcon(Canvas& cv, float cx, float cy, float size);
void arrowIcon(Canvas& cv, float cx, float cy, float size, float angleDeg, int body, int light);  // 0 = right
void playIcon(Canvas& cv, float cx, float cy, float size, int c);
void pauseIcon(Canvas& cv, float cx, float cy, float size, int c);
void restartIcon(Canvas& cv, float cx, float cy, float size, int c);
void homeIcon(Canvas& cv, float cx, float cy, float size, int c);
void nextIcon(Canvas& cv, float cx, float cy, float size, int c);
void cartIcon(Canvas& cv, float cx, float cy, float size, int c);
void videoIcon(Canvas& cv, float cx, float cy, float size, int c, int inner);
void closeIcon(Canvas& cv, float cx, float cy, float size, int c);
void checkIcon(Canvas& cv, float cx, float cy, float size, int c);
void speakerIcon(Canvas& cv, float cx, float cy, float size, int c, bool on);
void castleIcon(Canvas& cv, float cx, float cy, float size);
void growEggIcon(Canvas& cv, float cx, float cy, float size);
void bulletEggIcon(Canvas& cv, float cx, float cy, float size);
void shieldIcon(Canvas& cv, float cx, float cy, float size);
void revealIcon(Canvas& cv, float cx, float cy, float size);
void heartIcon(Canvas& cv, float cx, float cy, float size);
void clockIcon(Canvas& cv, float cx, float cy, float size);
void giftIcon(Canvas& cv, float cx, float cy, float size);
void moreIcon(Canvas& cv, float cx, float cy, float size, int c);

}  // namespace paint
