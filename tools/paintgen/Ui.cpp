#include "Ui.h"

#include "Icons.h"
#include "Paint.h"
#include "Widgets.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace paint {

namespace {

constexpr int kSS = 4;  // interface pieces are painted at 4x4 samples per pixel

}  // namespace

bool makeLoadingBar(const std::string& assets, std::string& error) {
    std::vector<Frame> frames;
    {
        Canvas cv(660, 64, kSS);
        const int O = C("outline");
        Shape outer = roundRect(4, 4, 652, 56, 28);
        cv.fill(outer, O, 4);
        cv.fillWith(outer, [&](float, float y, float d) { return y > 44 ? C("sand") : (d > -3 && y < 16 ? C("white") : C("cream")); });
        Shape trough = roundRect(16, 14, 628, 36, 18);
        cv.fill(trough, O, 2.5f);
        cv.fillWith(trough, [&](float, float y, float) { return y < 20 ? C("outline") : C("shadow_blue"); });
        frames.push_back({"loading_bar_frame", cv.toImage(), 0.5f, 0.5f});
    }
    {
        // The fill lies exactly over the frame's trough (16, 14, 628 x 36) and is cropped
        // from the right by the game's fill amount.
        Canvas cv(628, 36, kSS);
        cv.paintAll([&](float x, float y) {
            if (y < 5) return C("cream");
            if (y < 13) return C("sun");
            if (y > 29) return C("orange");
            const float stripe = std::fmod(x - y + 1000.0f, 28.0f);
            return stripe < 12 ? C("gold") : C("sun");
        });
        // Round both ends to sit inside the trough's rounded ends.
        cv.paintAll([&](float x, float y) {
            const float cx = x < 18 ? 18 : (x > 610 ? 610 : x), dx = x - cx, dy = y - 18;
            return dx * dx + dy * dy > 18 * 18 ? kClear : kSkip;
        });
        frames.push_back({"loading_bar_fill", cv.toImage(), 0.0f, 0.5f});
    }
    return writeSheet(assets + "/sprites/ui_loading.png", std::move(frames), 700, error);
}

}  // namespace paint
