/*
 * Builds the large scenic images and writes them out: numbered loading pictures, far and near
 * background layers, and one sheet of level-select pages. Loading pictures and pages share
 * paintWorldPicture, which lays down the far view, near view, ground strip, decorations and
 * optional coins in that order. The background layers call the same far and near painters
 * directly, on a canvas sized to the repeat period. Seeds are computed from fixed numbers, so
 * changing one, or the order of the random draws, rearranges the art. Each maker returns false as
 * soon as a write fails.
 */
#include "Scenery.h"

#include "Icons.h"
#include "Worlds.h"

#include <cmath>
#include <cstdio>

namespace paint {

namespace {

constexpr float kPi = 3.14159265f;

Look pageLook(int page) {
    // Pages run through the four worlds and start again, so page 5 is Desert. page must not be
    // negative, as the remainder would then index before the array.
    static const Look looks[] = {Look::Grass, Look::Desert, Look::Snow, Look::Lava};
    return looks[page % 4];
}

// Small things standing on the foreground strip of a loading or page picture.
void stripDecor(Canvas& cv, float groundY, Look look, uint32_t seed, float keepClearFrom, float keepClearTo) {
    Rng rng(seed);
    const float w = static_cast<float>(cv.width());
    for (int i = 0; i < 9; ++i) {
        // Nine equal slots, with a random spot in the middle 70% of each, so neighbours stay at
        // least 0.3 of a slot apart.
        const float x = (static_cast<float>(i) + rng.range(0.15f, 0.85f)) * w / 9;
        // The position has already been drawn from rng, but a skipped slot draws no size, so
        // moving the clear zone also changes the items after it.
        if (x > keepClearFrom && x < keepClearTo) continue;
        const float gy = groundY + 2;
        switch (look) {
            case Look::Grass:
                if (i % 3 == 0)
                    bush(cv, x, gy, rng.range(22, 32), C("grass"), C("grass_light"), C("grass_dark"));
                else
                    for (int k = 0; k < 3; ++k) {
                        const float fx = x + static_cast<float>(k) * 9 - 9;
                        // Three flowers stand 9 px apart. The middle one is 6 px taller, with its
                        // head at gy - 22 instead of gy - 16.
                        cv.fill(capsule(fx, gy, fx, gy - 14 - static_cast<float>(k % 2) * 6, 1.2f), C("grass_dark"));
                        const int petals = k == 1 ? C("pink") : C("sun");
                        const float fy = gy - 16 - static_cast<float>(k % 2) * 6;
                        for (int p = 0; p < 5; ++p) {
                            const float a = static_cast<float>(p) * 2 * kPi / 5;
                            cv.fill(circle(fx + std::cos(a) * 3.5f, fy + std::sin(a) * 3.5f, 2.6f), petals);
                        }
                        cv.fill(circle(fx, fy, 2.2f), k == 1 ? C("sun") : C("orange"));
                    }
                break;
            case Look::Desert:
                if (i % 2 == 0)
                    cactus(cv, x, gy + 4, rng.range(34, 48), C("grass"), C("grass_light"), C("grass_dark"), seed + static_cast<uint32_t>(i));
                else
                    rock(cv, x, gy + 4, rng.range(12, 18), C("dirt"), C("dirt_light"), C("dirt_dark"));
                break;
            case Look::Snow:
                if (i % 2 == 0)
                    pineTree(cv, x, gy + 4, rng.range(34, 46), C("grass_dark"), C("leaf_deep"), C("white"), C("dirt_dark"));
                else
                    bush(cv, x, gy, rng.range(18, 26), C("white"), C("white"), C("sky_light"));
                break;
            case Look::Lava:
                crystal(cv, x, gy + 6, rng.range(22, 34), rng.range(-0.4f, 0.4f), C("red"), C("orange"), C("red_dark"));
                break;
            default:
                break;
        }
    }
}

void coinArc(Canvas& cv, float cx, float baseY, float span, float height, int count, float size) {
    for (int i = 0; i < count; ++i) {
        // t runs from 0 to 1, so count must be at least 2. Five coins with height 60 are raised by
        // about 0, 42, 60, 42 and 0.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        coinIcon(cv, cx - span / 2 + t * span, baseY - std::sin(t * kPi) * height, size);
    }
}

Image paintWorldPicture(int w, int h, int page, uint32_t seed, bool coins) {
    Canvas cv(w, h, 2, false);
    const Look look = pageLook(page);
    // Pages 0 to 3 get variant 0 and pages 4 to 7 variant 1, so a look's second page isn't painted
    // like its first.
    const int variant = page / 4;
    paintFar(cv, look, variant, seed);
    paintNear(cv, look, variant, seed + 7);
    const float groundY = static_cast<float>(h) * 0.86f;
    groundStrip(cv, groundY, look, seed);
    // The middle 40% stays free of decorations: x from 384 to 896 in a picture 1280 px wide.
    stripDecor(cv, groundY - 2, look, seed + 3, static_cast<float>(w) * 0.3f, static_cast<float>(w) * 0.7f);
    if (coins) {
        coinArc(cv, static_cast<float>(w) * 0.17f, groundY - 70, 170, 60, 5, 30);
        coinArc(cv, static_cast<float>(w) * 0.83f, groundY - 70, 170, 60, 5, 30);
    }
    return cv.toImage();
}

}  // namespace

bool makeLoading(const std::string& assets, std::string& error) {
    for (int page = 0; page < 8; ++page) {
        Image img = paintWorldPicture(1280, 720, page, 4100u + static_cast<uint32_t>(page) * 17u, true);
        // File names count from 1 while pages count from 0.
        const std::string name = "loading_" + std::to_string(page + 1);
        if (!writePicture(assets + "/sprites/loading/" + name + ".png", name, img, error)) return false;
        std::printf("painted %s\n", name.c_str());
    }
    return true;
}

bool makeBackgrounds(const std::string& assets, std::string& error) {
    struct Pair {
        const char* name;
        Look look;
    };
    const Pair pairs[] = {{"world1", Look::Grass},  {"world2", Look::Desert},   {"world3", Look::Snow},
                          {"world4", Look::Lava},   {"castle", Look::Castle},   {"bonus_underground", Look::Cave},
                          {"bonus_water", Look::Water}, {"bonus_clouds", Look::Clouds}};
    uint32_t seed = 900;
    for (const Pair& p : pairs) {
        // world1 gets 931 and world2 962, so a pair inserted into the list shifts the seeds of
        // those after it.
        seed += 31;
        for (int layer = 0; layer < 2; ++layer) {
            Canvas cv(kLayerPeriod, kLayerHeight, 2, true);
            if (layer == 0)
                paintFar(cv, p.look, 0, seed);
            else {
                paintNear(cv, p.look, 0, seed + 7);
                paintPitDepth(cv, p.look, static_cast<float>(kGroundLine));
            }
            const std::string name = std::string(p.name) + (layer == 0 ? "_far" : "_near");
            // The layer is painted at exactly one period; the overlap columns are added only here,
            // making the picture 1282 px wide.
            if (!writePicture(assets + "/sprites/backgrounds/" + name + ".png", name, withWrapColumns(cv.toImage(), kLayerOverlap), error))
                return false;
            std::printf("painted %s\n", name.c_str());
        }
    }
    return true;
}

bool makePages(const std::string& assets, std::string& error) {
    std::vector<Frame> frames;
    for (int page = 0; page < 8; ++page) {
        Image img = paintWorldPicture(800, 480, page, 7300u + static_cast<uint32_t>(page) * 13u, false);
        frames.push_back({"page_" + std::to_string(page), img, 0.5f, 0.5f});
    }
    // Nothing is written until the eight pages are painted, so this is the one place where
    // makePages can fail with an error.
    return writeSheet(assets + "/sprites/ui_pages.png", std::move(frames), 1610, error);
}

}  // namespace paint
