// Interface building blocks: panels, buttons, ribbons and bars drawn as shapes.
#pragma once

#include "Paint.h"

#include <functional>
#include <string>

namespace paint {

struct Tint {
    int body, light, dark;  // face, highlight, shade/lip
};
Tint tint(const char* name);  // "green", "blue", "orange", "red", "purple", "gold", "grey", "cream", "pink"

// Rounded panel: navy outline, coloured rim, cream face with a lit top and shaded base.
void panel(Canvas& cv, float x, float y, float w, float h, float radius, const Tint& rim);
// Darker inset area inside a panel (for lists, slots, counters).
void inset(Canvas& cv, float x, float y, float w, float h, float radius, int face, int shade);
// Rounded button with a lip underneath; pressed sinks it onto the lip.
void pillButton(Canvas& cv, float x, float y, float w, float h, const Tint& t, bool pressed);
// Round button; the icon painter gets the face centre and a size.
void roundButton(Canvas& cv, float cx, float cy, float d, const Tint& t, bool pressed,
                 const std::function<void(Canvas&, float, float, float)>& icon);
// Title ribbon with folded ends.
void ribbon(Canvas& cv, float cx, float cy, float w, float h, const Tint& t);
// Text in a colour with a navy outline (for the few words baked into pictures).
void outlinedText(Canvas& cv, const std::string& text, int pt, float cx, float cy, int face, int shade, float outline);

}  // namespace paint
