// Reusable scenery painters: skies, ridges, clouds, trees and the like. Each paints onto a
// canvas in output pixels; positions scale with the canvas so the same painter serves a
// 576 px background layer and a 720 px loading picture.
#pragma once

#include "Paint.h"

#include <utility>
#include <vector>

namespace paint {

struct Stop {
    float y;  // fraction of the canvas height where this colour's band begins
    int c;
};
// Horizontal colour bands with short dithered transitions.
void sky(Canvas& cv, const std::vector<Stop>& stops, float transitionPx = 18);

struct RidgeStyle {
    int body, rim, shade;   // main colour, lit rim, darker shading colour
    int rimPx = 3;          // rim thickness
    float shadeFrom = 0.5f; // share of the depth (to canvas bottom) after which shading dithers in
    int spots = kSkip;      // colour of texture patches, or kSkip
    float spotScale = 0.03f;
    int fadeTo = kSkip;     // colour the ridge melts into further down (haze), or kSkip
    float fadeStart = 60, fadeEnd = 160;  // depth in px where the haze begins and is complete
    bool faces = false;     // shade the faces turned away from the light (upper left)
};
// Height of a ridge at x: base - amp * shaped periodic noise (cells across the width).
struct Ridge {
    float base, amp;
    int cells, octaves;
    uint32_t seed;
    float sharp = 0;  // 0 rolling hills .. 1 sharp peaks
    float width;      // canvas width the noise repeats over
    float at(float x) const;
};
void ridge(Canvas& cv, const Ridge& r, const RidgeStyle& s);

void cloud(Canvas& cv, float cx, float cy, float size, int body, int shade, int rim = kSkip, uint32_t seed = 1);
void sun(Canvas& cv, float cx, float cy, float r, int body, int ring, int halo);
void moon(Canvas& cv, float cx, float cy, float r, int body, int crater);
void starsDots(Canvas& cv, float yMax, int count, uint32_t seed, int c1, int c2);

void roundTree(Canvas& cv, float x, float groundY, float size, int leaf, int leafLight, int leafDark, int trunk);
void pineTree(Canvas& cv, float x, float groundY, float size, int leaf, int leafDark, int snowCap, int trunk);
void cactus(Canvas& cv, float x, float groundY, float size, int body, int light, int dark, uint32_t seed);
void bush(Canvas& cv, float x, float groundY, float size, int body, int light, int dark);
void flowerDots(Canvas& cv, const Ridge& r, int count, float depth, uint32_t seed, std::vector<int> colours);
void rock(Canvas& cv, float x, float groundY, float size, int body, int light, int dark);
void stalactite(Canvas& cv, float x, float topY, float len, float w, int body, int light, bool up);
void crystal(Canvas& cv, float x, float baseY, float size, float tilt, int body, int light, int dark);
void seaweed(Canvas& cv, float x, float baseY, float len, int body, int dark, uint32_t seed);
void coral(Canvas& cv, float x, float baseY, float size, int body, int dark, uint32_t seed);
void bubble(Canvas& cv, float x, float y, float r, int ring, int shine);
void lightShaft(Canvas& cv, float x, float w, float slant, int c, float density);
void brickWall(Canvas& cv, float x0, float y0, float x1, float y1, int body, int mortar, int light, int dark, float bw,
               float bh, uint32_t seed);
void castleTower(Canvas& cv, float x, float groundY, float w, float h, int body, int dark, int window, int roof);
void torch(Canvas& cv, float x, float y, float size, int metal, int flame1, int flame2, int flame3);
void banner(Canvas& cv, float x, float y, float w, float h, int cloth, int dark, int emblem);

// The cheerful foreground strip of ground used on loading and page pictures.
enum class Look { Grass, Desert, Snow, Lava, Castle, Cave, Water, Clouds };
void groundStrip(Canvas& cv, float topY, Look look, uint32_t seed);

}  // namespace paint
