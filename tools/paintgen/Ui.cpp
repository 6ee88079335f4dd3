/*
 * Paints the interface art from shapes and palette colours and saves it as PNG sheets plus an app
 * icon. Each group function builds a list of named frames, mostly by handing a painting lambda to
 * make(), which runs it on a fresh canvas. Shapes are layered back to front: an outline fill
 * first, then the same shape coloured by a callback that gets x, y and the signed distance d,
 * negative inside the edge, so a test such as d > -4 picks out a 4 px rim. makeUi() writes its
 * files one after another and stops at the first failure; makeLoadingBar() is a separate entry
 * point that shares nothing with it but the helpers.
 */
#include "Ui.h"

#include "Icons.h"
#include "Paint.h"
#include "Portraits.h"
#include "Scenery.h"
#include "Widgets.h"

#include <cmath>
#include <functional>
#include <cstdio>
#include <vector>

namespace paint {

namespace {

constexpr int kSS = 4;  // interface pieces are painted at 4x4 samples per pixel

using Painter = std::function<void(Canvas&)>;

// Runs the painter to completion before returning, so a painter may capture loop variables by
// reference as long as they outlive this call. Coordinates inside the painter are in final pixels,
// not samples, and y grows downward. The pivot is a fraction of the frame size and defaults to the
// centre.
Frame make(const std::string& name, int w, int h, const Painter& p, float pivotX = 0.5f, float pivotY = 0.5f) {
    Canvas cv(w, h, kSS);
    p(cv);
    return {name, cv.toImage(), pivotX, pivotY};
}

}  // namespace

// Makes two frames that must stay in register: the frame with its hollow trough, and a fill of
// exactly the trough's 628 x 36 size. Changing the trough rectangle means changing the fill canvas
// and its end rounding too. The fill's pivot is on its left edge, while the frame's is at its
// centre.
bool makeLoadingBar(const std::string& assets, std::string& error) {
    std::vector<Frame> frames;
    {
        Canvas cv(660, 64, kSS);
        const int O = C("outline");
        Shape outer = roundRect(4, 4, 652, 56, 28);
        cv.fill(outer, O, 4);
        // The test for y > 44 comes first, so the bottom band is sand right across. The white
        // shine is limited to a 3 px rim above y = 16, and what remains is cream.
        cv.fillWith(outer, [&](float, float y, float d) { return y > 44 ? C("sand") : (d > -3 && y < 16 ? C("white") : C("cream")); });
        Shape trough = roundRect(16, 14, 628, 36, 18);
        cv.fill(trough, O, 2.5f);
        // The trough starts at y = 14, so its top 6 px take the outline colour and read as a
        // shadow cast by the upper lip.
        cv.fillWith(trough, [&](float, float y, float) { return y < 20 ? C("outline") : C("shadow_blue"); });
        frames.push_back({"loading_bar_frame", cv.toImage(), 0.5f, 0.5f});
    }
    {
        // The fill lies exactly over the frame's trough (16, 14, 628 x 36) and is cropped
        // from the right by the game's fill amount.
        Canvas cv(628, 36, kSS);
        // Horizontal bands are picked from the top down: a cream shine to y = 5, plain sun to 13,
        // then diagonal stripes to 29, with orange below.
        cv.paintAll([&](float x, float y) {
            if (y < 5) return C("cream");
            if (y < 13) return C("sun");
            if (y > 29) return C("orange");
            // fmod keeps the sign of its first operand, and x - y is negative near the left end,
            // so 1000 is added to keep it positive. At x = 0, y = 26 the sum is 974 and the
            // remainder 22, giving sun; without the offset it would be -26, which is below 12 and
            // would wrongly give gold. Each 28 px period holds 12 px of gold and 16 px of sun.
            const float stripe = std::fmod(x - y + 1000.0f, 28.0f);
            return stripe < 12 ? C("gold") : C("sun");
        });
        // Round both ends to sit inside the trough's rounded ends.
        cv.paintAll([&](float x, float y) {
            // Clamping x to 18..610 gives the nearest point on the bar's centre line, so the test
            // measures distance to a capsule of radius 18. In the middle dx is 0 and nothing is
            // cut. At the corner pixel (2, 2) both offsets are -16, and 512 exceeds 324, so it is
            // cleared. The 610 is the width 628 minus the radius and must follow it.
            const float cx = x < 18 ? 18 : (x > 610 ? 610 : x), dx = x - cx, dy = y - 18;
            return dx * dx + dy * dy > 18 * 18 ? kClear : kSkip;
        });
        frames.push_back({"loading_bar_fill", cv.toImage(), 0.0f, 0.5f});
    }
    return writeSheet(assets + "/sprites/ui_loading.png", std::move(frames), 700, error);
}


namespace {

using IconFn = std::function<void(Canvas&, float, float, float)>;

// Adapts a plain glyph function that takes one colour to the IconFn form. The function pointer is
// captured by value, so the result stays valid after this call returns. The dark copy has to be
// painted first: at sz = 50 it lies 3 px lower, and the white copy then covers all but its lower
// edge.
IconFn white(void (*f)(Canvas&, float, float, float, int)) {
    return [f](Canvas& cv, float x, float y, float sz) {
        f(cv, x, y + sz * 0.06f, sz * 0.95f, C("outline"));  // navy drop shadow under the glyph
        f(cv, x, y, sz * 0.95f, C("white"));
    };
}

// ---- on-screen controls --------------------------------------------------------------
std::vector<Frame> controls() {
    std::vector<Frame> f;
    // Direction pad: a wide plate with left and right arrows and a squat arrow below.
    const char* states[] = {"rest", "left", "right", "down"};
    // State 0 matches none of the key tests below, so the "rest" frame shows all three arrows
    // unlit. The four frames share one size and layout, so swapping them does not shift the pad.
    for (int st = 0; st < 4; ++st) {
        f.push_back(make(std::string("dpad_") + states[st], 280, 300, [st](Canvas& cv) {
            const int O = C("outline");
            // The plate is a single united shape, so the outline runs around the whole T and no
            // line crosses where the stem meets the bar.
            Shape plate = unite(roundRect(6, 30, 268, 120, 60), roundRect(90, 100, 100, 194, 44));
            cv.fill(plate, O, 5);
            cv.fillWith(plate, [&](float, float y, float d) {
                if (d > -8) return y < 60 ? C("stone_light") : C("stone");
                return C("stone_light");
            });
            cv.fill(roundRect(18, 42, 244, 96, 48), C("white"));
            cv.fill(roundRect(102, 130, 76, 154, 34), C("white"));
            // Both white pieces are painted before both snow pieces. The white stem starts at y =
            // 130, inside the snow bar that ends at 134, so finishing the bar first would leave a
            // white line across the join.
            cv.fill(roundRect(24, 50, 232, 84, 42), C("snow"));
            cv.fill(roundRect(108, 132, 64, 146, 30), C("snow"));
            // Angles are in degrees: 180 points left, 0 right and 90 down, since y grows downward.
            // A lit key gets a sun disc behind it and gold in place of blue; the outline-coloured
            // copy 3 px lower is its shadow.
            auto key = [&](float x, float y, float ang, bool on) {
                Tint t = on ? tint("gold") : tint("blue");
                if (on) cv.fill(circle(x, y, 40), C("sun"));
                arrowIcon(cv, x, y + 3, 58, ang, C("outline"), C("outline"));
                arrowIcon(cv, x, y, 58, ang, t.body, t.light);
            };
            key(66, 92, 180, st == 1);
            key(214, 92, 0, st == 2);
            key(140, 245, 90, st == 3);
            cv.fill(circle(140, 92, 14), C("stone"));
            cv.fill(circle(140, 90, 10), C("stone_light"));
        }));
    }
    // The outer painter copies its values, while the inner glyph callback refers to that copy and
    // to roundButton's canvas. The letter's size and position come from roundButton, so the glyph
    // follows whatever that function passes for the pressed state. The text size is truncated to a
    // whole number.
    auto letterButton = [&](const std::string& name, const char* letter, const char* t, bool pressed) {
        f.push_back(make(name, 150, 150, [=](Canvas& cv) {
            roundButton(cv, 75, 75, 146, tint(t), pressed, [&](Canvas& c, float x, float y, float sz) {
                outlinedText(c, letter, static_cast<int>(sz * 0.9f), x, y - sz * 0.04f, C("white"), C("cream"), 6);
            });
        }));
    };
    letterButton("button_a", "A", "red", false);
    letterButton("button_a_pressed", "A", "red", true);
    letterButton("button_b", "B", "green", false);
    letterButton("button_b_pressed", "B", "green", true);
    auto iconButton = [&](const std::string& name, const char* t, bool pressed, IconFn icon) {
        f.push_back(make(name, 96, 96, [=](Canvas& cv) { roundButton(cv, 48, 48, 92, tint(t), pressed, icon); }));
    };
    iconButton("button_pause", "blue", false, white(pauseIcon));
    iconButton("button_pause_pressed", "blue", true, white(pauseIcon));
    // speakerIcon needs the extra on flag, so it does not fit white(), and the same
    // shadow-then-glyph pair is repeated here with the flag captured.
    auto speaker = [](bool on) {
        return IconFn([on](Canvas& cv, float x, float y, float sz) {
            speakerIcon(cv, x, y + sz * 0.06f, sz * 0.95f, C("outline"), on);
            speakerIcon(cv, x, y, sz * 0.95f, C("white"), on);
        });
    };
    iconButton("button_sound_on", "blue", false, speaker(true));
    iconButton("button_sound_off", "grey", false, speaker(false));
    return f;
}

// ---- buttons and icons ---------------------------------------------------------------
std::vector<Frame> buttons() {
    std::vector<Frame> f;
    // The tint name doubles as part of the frame name, so "green" yields button_green and
    // button_green_pressed. The captured pointer refers to a string literal and remains valid.
    for (const char* t : {"green", "blue", "orange", "red", "purple", "gold"}) {
        for (int pressed = 0; pressed < 2; ++pressed)
            f.push_back(make(std::string("button_") + t + (pressed ? "_pressed" : ""), 220, 84,
                             [=](Canvas& cv) { pillButton(cv, 0, 0, 220, 84, tint(t), pressed != 0); }));
    }
    for (int pressed = 0; pressed < 2; ++pressed)
        f.push_back(make(std::string("button_play_big") + (pressed ? "_pressed" : ""), 300, 116, [=](Canvas& cv) {
            pillButton(cv, 0, 0, 300, 116, tint("green"), pressed != 0);
            // When pressed, both copies of the play glyph move down by the same 6 px, so the 4 px
            // shadow offset between them does not change.
            const float sink = pressed ? 6 : 0;
            playIcon(cv, 150, 57 + sink, 64, C("outline"));
            playIcon(cv, 150, 53 + sink, 64, C("white"));
        }));
    // One row describes a round button; the loop below turns it into a normal and a pressed frame,
    // so adding a row adds two frames to the sheet.
    struct Round {
        const char* name;
        const char* tint;
        IconFn icon;
    };
    auto starBadge = IconFn([](Canvas& cv, float x, float y, float sz) { starIcon(cv, x, y, sz * 1.05f, true); });
    // The coin is moved up and left and the smaller video glyph down and right. The glyph is
    // painted second so that it overlaps the coin like a badge.
    auto coinVideo = IconFn([](Canvas& cv, float x, float y, float sz) {
        coinIcon(cv, x - sz * 0.12f, y - sz * 0.08f, sz * 0.95f);
        videoIcon(cv, x + sz * 0.3f, y + sz * 0.32f, sz * 0.55f, C("outline"), C("white"));
    });
    auto kid = IconFn([](Canvas& cv, float x, float y, float sz) { drawTomo(cv, x, y - sz * 0.12f, sz * 1.1f); });
    // Passing the same colour for both arrow colours gives a flat glyph, which matches the look
    // that white() gives the other buttons.
    auto arrow = [](float ang) {
        return IconFn([ang](Canvas& cv, float x, float y, float sz) {
            arrowIcon(cv, x, y + sz * 0.06f, sz * 0.9f, ang, C("outline"), C("outline"));
            arrowIcon(cv, x, y, sz * 0.9f, ang, C("white"), C("white"));
        });
    };
    auto video = IconFn([](Canvas& cv, float x, float y, float sz) {
        videoIcon(cv, x, y + sz * 0.06f, sz * 0.95f, C("outline"), C("outline"));
        videoIcon(cv, x, y, sz * 0.95f, C("white"), C("red"));
    });
    auto speaker = [](bool on) {
        return IconFn([on](Canvas& cv, float x, float y, float sz) {
            speakerIcon(cv, x, y + sz * 0.06f, sz * 0.95f, C("outline"), on);
            speakerIcon(cv, x, y, sz * 0.95f, C("white"), on);
        });
    };
    const Round rounds[] = {
        {"btn_sound_on", "blue", speaker(true)},    {"btn_sound_off", "blue", speaker(false)},
        {"btn_resume", "green", white(playIcon)},   {"btn_restart", "blue", white(restartIcon)},
        {"btn_menu", "orange", white(homeIcon)},    {"btn_next", "green", white(nextIcon)},
        {"btn_store", "purple", white(cartIcon)},   {"btn_video", "red", video},
        {"btn_close", "red", white(closeIcon)},     {"btn_yes", "green", white(checkIcon)},
        {"btn_no", "red", white(closeIcon)},        {"btn_rate", "gold", starBadge},
        {"btn_more", "blue", white(moreIcon)},      {"btn_free_coins", "gold", coinVideo},
        {"btn_player", "blue", kid},                {"btn_prev_page", "blue", arrow(180)},
        {"btn_next_page", "blue", arrow(0)},        {"btn_pause", "blue", white(pauseIcon)},
    };
    // The painter holds r by reference, which works because make() calls it at once and rounds
    // outlives the loop. Storing these painters for later use would need a copy of the row
    // instead.
    for (const Round& r : rounds)
        for (int pressed = 0; pressed < 2; ++pressed)
            f.push_back(make(std::string(r.name) + (pressed ? "_pressed" : ""), 112, 112,
                             [&r, pressed](Canvas& cv) { roundButton(cv, 56, 56, 108, tint(r.tint), pressed != 0, r.icon); }));
    return f;
}

std::vector<Frame> icons() {
    std::vector<Frame> f;
    f.push_back(make("coin", 48, 48, [](Canvas& cv) { coinIcon(cv, 24, 24, 44); }));
    f.push_back(make("coin_small", 24, 24, [](Canvas& cv) { coinIcon(cv, 12, 12, 22); }));
    f.push_back(make("coin_stack", 80, 80, [](Canvas& cv) {
        // The coins climb in a zigzag from bottom to top: centres (28, 54), (52, 40) and (28, 26).
        // The larger coin after the loop is painted last and sits in front of them.
        for (int i = 0; i < 3; ++i) coinIcon(cv, 28 + static_cast<float>(i % 2) * 24, 54 - static_cast<float>(i) * 14, 40);
        coinIcon(cv, 40, 30, 44);
    }));
    f.push_back(make("star_on", 96, 96, [](Canvas& cv) { starIcon(cv, 48, 48, 90, true); }));
    f.push_back(make("star_off", 96, 96, [](Canvas& cv) { starIcon(cv, 48, 48, 90, false); }));
    f.push_back(make("star_small_on", 32, 32, [](Canvas& cv) { starIcon(cv, 16, 16, 30, true); }));
    f.push_back(make("star_small_off", 32, 32, [](Canvas& cv) { starIcon(cv, 16, 16, 30, false); }));
    // Star i is lit when i < n, so n = 2 lights the left and middle ones. The middle star sits 3
    // px higher than its neighbours. There is no frame for zero stars, so a caller must not ask
    // for level_stars_0.
    for (int n = 1; n <= 3; ++n)
        f.push_back(make("level_stars_" + std::to_string(n), 72, 30, [n](Canvas& cv) {
            for (int i = 0; i < 3; ++i) starIcon(cv, 12 + static_cast<float>(i) * 24, i == 1 ? 13 : 16, 23, i < n);
        }));
    f.push_back(make("lock", 56, 60, [](Canvas& cv) { lockIcon(cv, 28, 33, 50); }));
    f.push_back(make("castle_mark", 56, 56, [](Canvas& cv) { castleIcon(cv, 28, 31, 46); }));
    f.push_back(make("heart", 48, 48, [](Canvas& cv) { heartIcon(cv, 24, 24, 44); }));
    f.push_back(make("clock", 48, 48, [](Canvas& cv) { clockIcon(cv, 24, 24, 46); }));
    f.push_back(make("gift", 64, 64, [](Canvas& cv) { giftIcon(cv, 32, 34, 56); }));
    f.push_back(make("item_grow_egg", 88, 88, [](Canvas& cv) { growEggIcon(cv, 44, 44, 76); }));
    f.push_back(make("item_bullet_egg", 88, 88, [](Canvas& cv) { bulletEggIcon(cv, 44, 44, 76); }));
    f.push_back(make("item_shield", 88, 88, [](Canvas& cv) { shieldIcon(cv, 44, 44, 76); }));
    f.push_back(make("item_reveal", 88, 88, [](Canvas& cv) { revealIcon(cv, 44, 44, 76); }));
    f.push_back(make("item_video_coins", 88, 88, [](Canvas& cv) {
        coinIcon(cv, 36, 38, 60);
        videoIcon(cv, 60, 64, 36, C("outline"), C("white"));
    }));
    // A sparkle that grows and fades on the menu (frames of the menu's twinkle effect).
    for (int i = 0; i < 4; ++i)
        f.push_back(make("twinkle_" + std::to_string(i), 48, 48, [i](Canvas& cv) {
            // The frames differ only in radius: 11, 14.6, 18.2 and 21.8 px. The inner radius and
            // the centre dot scale with it, so the sparkle keeps its proportions.
            const float r = 11 + 3.6f * static_cast<float>(i);
            cv.fill(star(24, 24, r, r * 0.28f, 4, 0), C("outline"), 2.5f);
            cv.fill(star(24, 24, r, r * 0.28f, 4, 0), C("white"));
            cv.fill(circle(24, 24, r * 0.22f), C("sun"));
        }));
    // Level select buttons.
    f.push_back(make("level_button", 76, 76, [](Canvas& cv) {
        const int O = C("outline");
        // The base reaches y = 72 and the top face only 66, so a strip of the base shows below the
        // face as the button's thickness. The locked version uses the same rectangles, so the two
        // can replace each other in place.
        Shape base = roundRect(4, 8, 68, 64, 16);
        cv.fill(base, O, 3);
        cv.fill(base, C("orange"));
        Shape top = roundRect(4, 4, 68, 62, 16);
        cv.fill(top, O, 3);
        cv.fillWith(top, [&](float, float y, float d) { return d > -5 ? (y < 20 ? C("sun") : C("gold")) : C("cream"); });
        cv.fill(capsule(16, 12, 26, 12, 2.2f), C("white"));
    }));
    f.push_back(make("level_button_locked", 76, 76, [](Canvas& cv) {
        const int O = C("outline");
        Shape base = roundRect(4, 8, 68, 64, 16);
        cv.fill(base, O, 3);
        cv.fill(base, C("stone_dark"));
        Shape top = roundRect(4, 4, 68, 62, 16);
        cv.fill(top, O, 3);
        cv.fillWith(top, [&](float, float y, float d) { return d > -5 ? (y < 20 ? C("stone_light") : C("stone")) : C("stone_light"); });
        lockIcon(cv, 38, 37, 40);
    }));
    return f;
}

// ---- panels --------------------------------------------------------------------------
std::vector<Frame> panels() {
    std::vector<Frame> f;
    struct P {
        const char* name;
        int w, h;
        const char* rim;
        const char* ribbonTint;  // nullptr: no title ribbon
    };
    // Panels with a ribbon leave 44 px above the board for it.
    const P ps[] = {{"panel_pause", 420, 420, "blue", "blue"},
                    {"panel_gameover", 480, 440, "red", "red"},
                    {"panel_timeout", 480, 440, "orange", "orange"},
                    {"panel_level_complete", 540, 460, "green", "green"},
                    {"panel_revive", 420, 360, "purple", "purple"},
                    {"panel_wheel", 600, 340, "gold", "gold"},
                    {"panel_store", 760, 480, "orange", "orange"},
                    {"panel_player_select", 640, 400, "blue", "blue"},
                    {"panel_dialog", 480, 300, "blue", nullptr},
                    {"panel_reward_wheel", 700, 340, "purple", "purple"},
                    {"panel_get_coins", 460, 340, "gold", "gold"}};
    // Every row gives one frame, with p copied into its painter. The row's width and height are
    // those of the whole frame, ribbon space included.
    for (const P& p : ps) {
        f.push_back(make(p.name, p.w, p.h, [p](Canvas& cv) {
            const float top = p.ribbonTint ? 44 : 0;
            // The board loses at the top what the ribbon needs: panel_pause, 420 x 420, gets a
            // board 376 px high starting at y = 44, while panel_dialog has no ribbon and its board
            // fills the frame.
            panel(cv, 0, top, static_cast<float>(p.w), static_cast<float>(p.h) - top, 34, tint(p.rim));
            // The ribbon takes 78% of the panel width up to a cap of 380 px: a 420 px panel gets
            // 327.6, while a 540 px one would get 421.2 and is held at 380.
            if (p.ribbonTint) ribbon(cv, static_cast<float>(p.w) / 2, 46, std::min(380.0f, static_cast<float>(p.w) * 0.78f), 72, tint(p.ribbonTint));
        }));
    }
    for (const char* t : {"blue", "red", "orange", "green", "purple", "gold"})
        f.push_back(make(std::string("ribbon_") + t, 440, 100, [t](Canvas& cv) { ribbon(cv, 220, 46, 340, 76, tint(t)); }));
    f.push_back(make("banner_hurry_up", 560, 120, [](Canvas& cv) {
        ribbon(cv, 280, 56, 440, 92, tint("red"));
        clockIcon(cv, 128, 54, 52);
        clockIcon(cv, 432, 54, 52);
    }));
    // The keyboard and pad highlight around a menu button; nine-sliced with 24 px borders.
    f.push_back(make("focus_ring", 96, 96, [](Canvas& cv) {
        // Subtracting the inner rectangle leaves a hollow band 10 px thick, so the button under
        // the ring stays visible. The later white line is a 3 px band cut the same way and lies
        // wholly inside it.
        Shape ring = subtract(roundRect(4, 4, 88, 88, 28), roundRect(14, 14, 68, 68, 20));
        cv.fill(ring, C("outline"), 3);
        cv.fill(ring, C("sun"));
        cv.fill(subtract(roundRect(7, 7, 82, 82, 25), roundRect(10, 10, 76, 76, 23)), C("white"));
    }));
    f.push_back(make("toast", 440, 76, [](Canvas& cv) {
        Shape s = roundRect(4, 4, 432, 68, 34);
        cv.fill(s, C("outline"), 4);
        cv.fillWith(s, [&](float, float y, float d) { return d > -4 && y < 20 ? C("sky_deep") : (y > 58 ? C("outline") : C("shadow_blue")); });
        cv.fill(capsule(30, 16, 60, 16, 3), C("sky"));
    }));
    f.push_back(make("hud_plate", 200, 72, [](Canvas& cv) {
        Shape s = roundRect(4, 4, 192, 64, 22);
        cv.fill(s, C("outline"), 4);
        cv.fillWith(s, [&](float, float y, float d) { return d > -4 ? (y < 24 ? C("sky") : C("sky_deep")) : C("shadow_blue"); });
    }));
    f.push_back(make("store_item_card", 170, 220, [](Canvas& cv) {
        const int O = C("outline");
        Shape card = roundRect(4, 4, 162, 212, 22);
        cv.fill(card, O, 4);
        cv.fillWith(card, [&](float, float y, float d) {
            // The footer is tested before the body, so each part has its own rim colour: orange
            // around gold, sand around white.
            if (y > 160) return d > -4 ? C("orange") : C("gold");
            return d > -4 ? C("sand") : C("white");
        });
        inset(cv, 22, 40, 126, 112, 18, C("sky_light"), C("sky"));
        // This line spans y = 158 to 161 and is painted last, so it covers the colour change at
        // 160.
        cv.fill(rect(4, 158, 162, 3), O);
    }));
    f.push_back(make("inset_counter", 220, 64, [](Canvas& cv) {
        Shape s = roundRect(4, 4, 212, 56, 20);
        cv.fill(s, C("outline"), 3);
        // The inset uses the same rectangle and radius as the outline shape, so of the first fill
        // just the 3 px border is left showing.
        inset(cv, 4, 4, 212, 56, 20, C("sand"), C("dirt_light"));
    }));
    // Reward wheels: a slot and the moving marker.
    f.push_back(make("wheel_slot", 116, 116, [](Canvas& cv) {
        Shape s = roundRect(6, 6, 104, 104, 24);
        cv.fill(s, C("outline"), 4);
        cv.fillWith(s, [&](float, float y, float d) { return d > -7 ? (y < 40 ? C("sun") : C("gold")) : C("cream"); });
        inset(cv, 18, 18, 80, 80, 16, C("cream"), C("sand"));
    }));
    // The ring's centre is at (70, 100) in a frame 170 px high, which is 70 px above the bottom
    // edge. The pivot of 70/170 names that point when measured from the bottom, so the marker is
    // placed by its ring and not by the middle of the picture. Moving the ring or changing the
    // height means updating the pivot.
    f.push_back(make("wheel_marker", 140, 170, [](Canvas& cv) {
        const int O = C("outline");
        // A bright ring that frames the slot under it, with a pointer above.
        Shape ring = subtract(roundRect(6, 36, 128, 128, 30), roundRect(20, 50, 100, 100, 20));
        cv.fill(ring, O, 3);
        cv.fillWith(ring, [&](float x, float y, float) {
            // atan2 returns -pi to pi, and adding 10 keeps the fmod argument positive. A period of
            // 0.7 radians goes almost exactly nine times into a full turn, so the red and white
            // stripes meet without a visible jump at the left side.
            const float a = std::atan2(y - 100, x - 70);
            return std::fmod(a + 10.0f, 0.7f) < 0.35f ? C("red") : C("white");
        });
        Shape ptr = polygon({46, 4, 94, 4, 70, 40});
        // Taking 4 from the distance pushes the edge out by 4 px and rounds the triangle's
        // corners. The bounds grow by 6 so that the enlarged shape still fits inside them.
        Shape ptrR{[sd = ptr.sd](float x, float y) { return sd(x, y) - 4; }, ptr.x0 - 6, ptr.y0 - 6, ptr.x1 + 6, ptr.y1 + 6};
        cv.fill(ptrR, O, 3);
        cv.fillWith(ptrR, [&](float x, float, float) { return x > 72 ? C("red_dark") : C("red"); });
    }, 0.5f, 70.0f / 170.0f));
    {
        // Overlay that dims the level behind a popup.
        Frame dim{"overlay_dim", {}, 0.5f, 0.5f};
        // This frame is filled directly as pixels, without a canvas. The buffer must end up with w
        // * h * 4 bytes, here 4096, so the loop count has to follow the size. Alpha 168 of 255
        // makes the overlay about 66% opaque.
        dim.img.w = 32;
        dim.img.h = 32;
        const Rgb& c = palette().rgb(C("outline"));
        for (int i = 0; i < 32 * 32; ++i) dim.img.rgba.insert(dim.img.rgba.end(), {c.r, c.g, c.b, 168});
        f.push_back(dim);
    }
    return f;
}

// ---- portraits and title -------------------------------------------------------------
std::vector<Frame> portraits() {
    std::vector<Frame> f;
    for (int id = 1; id <= 3; ++id) {
        for (int chosen = 0; chosen < 2; ++chosen) {
            f.push_back(make("portrait_" + std::to_string(id) + (chosen ? "_chosen" : ""), 180, 200, [id, chosen](Canvas& cv) {
                const int O = C("outline");
                Shape card = roundRect(6, 6, 168, 188, 34);
                cv.fill(card, O, 5);
                const Tint rim = chosen ? tint("gold") : tint("grey");
                cv.fillWith(card, [&](float, float y, float d) {
                    if (d > -9) return y > 170 ? rim.dark : (y < 40 ? rim.light : rim.body);
                    // Skipping leaves the outline colour from the fill above. The window then
                    // covers most of it, and the part below the window stays dark between the rim
                    // and the picture.
                    return kSkip;
                });
                Shape window = roundRect(18, 18, 144, 150, 26);
                cv.fill(window, O, 3);
                cv.fillWith(window, [&](float x, float y, float) {
                    if (chosen) {
                        // Sun rays behind the chosen kid.
                        const float a = std::atan2(y - 100, x - 90);
                        // The period of 0.5236 radians is 30 degrees, which gives twelve evenly
                        // spaced rays, each about half a period wide. The offset of 10 keeps the
                        // angle positive for fmod.
                        return std::fmod(a + 10.0f, 0.5236f) < 0.26f ? C("sky") : C("sky_light");
                    }
                    return y > 130 ? C("stone") : C("stone_light");
                });
                Canvas* c = &cv;
                // The character is painted over the window's background and before the badge, so
                // the tick stays in front of the figure.
                drawCharacter(*c, id, 90, 92, 118);
                if (chosen) {
                    Shape badge = circle(148, 168, 22);
                    cv.fill(badge, O, 4);
                    cv.fill(badge, C("grass"));
                    checkIcon(cv, 148, 169, 30, C("white"));
                }
            }));
        }
    }
    f.push_back(make("portrait_highlight", 260, 260, [](Canvas& cv) {
        // A burst of rays with sparkles, placed behind the chosen portrait.
        cv.paintAll([&](float x, float y) {
            const float dx = x - 130, dy = y - 130, r = std::hypot(dx, dy);
            if (r > 128) return kSkip;
            const float a = std::atan2(dy, dx);
            // A period of 0.3927 radians is 22.5 degrees, so sixteen rays fill the circle, each
            // about half a period wide.
            const bool ray = std::fmod(a + 10.0f, 0.3927f) < 0.2f;
            if (!ray) return r < 84 ? dither(kSkip, C("sun"), 0.5f, x, y) : kSkip;
            // Rays are solid out to r = 88, where (128 - r) / 40 reaches 1, and thin out beyond
            // that: half covered at r = 108 and gone at 128. Between the rays a half-density glow
            // ends at r = 84.
            return dither(kSkip, r < 100 ? C("sun") : C("gold"), std::min(1.0f, (128 - r) / 40.0f), x, y);
        });
        for (int i = 0; i < 6; ++i) {
            // Steps of 1.047 radians are 60 degrees, so the six sparkles are evenly spaced. At 110
            // px from the centre with a radius of 10 they stay inside the 260 px frame.
            const float a = static_cast<float>(i) * 1.047f + 0.4f;
            const float sx = 130 + std::cos(a) * 110, sy = 130 + std::sin(a) * 110;
            cv.fill(star(sx, sy, 10, 3, 4, 0), C("white"));
        }
    }));
    return f;
}

Frame titleLogo() {
    return make("title_logo", 1000, 250, [](Canvas& cv) {
        const std::string word = "Leaplands";
        // Each row holds a letter's main colour, its shine and its shade, in that order. Rows are
        // indexed by letter position without wrapping, so there must be at least as many rows as
        // letters in the word; now both are nine.
        const int faces[][3] = {{C("orange"), C("gold"), C("dirt")},       {C("sun"), C("cream"), C("gold")},
                                {C("grass_light"), C("cream"), C("grass")}, {C("sky"), C("sky_light"), C("sky_deep")},
                                {C("pink"), C("cream"), C("red")},          {C("purple"), C("pink"), C("purple_dark")},
                                {C("orange"), C("gold"), C("dirt")},        {C("grass_light"), C("cream"), C("grass")},
                                {C("sky"), C("sky_light"), C("sky_deep")}};
        const std::string font = findFont("");
        const int pt = 165;
        // Measure the letters, then place them along a gentle hop.
        std::vector<float> widths;
        float total = 0;
        for (char ch : word) {
            float w = 0, h = 0;
            // This pass needs just the width, so the returned shape is dropped. Letters are
            // measured one at a time, and the 2 px added to each is the spacing; the placing loop
            // must advance by the same amount or the word will not be centred.
            textShape(font, pt, std::string(1, ch), 0, 0, 1, &w, &h);
            widths.push_back(w);
            total += w + 2;
        }
        float x = (1000 - total) / 2;
        std::vector<Shape> letters;
        for (size_t i = 0; i < word.size(); ++i) {
            // Runs from 0 at the first letter to 1 at the last. The word needs at least two
            // letters, because the divisor is its length minus one.
            const float t = static_cast<float>(i) / static_cast<float>(word.size() - 1);
            // Negative values lift a letter. The sine raises the middle by 26 px, and odd and even
            // letters are nudged 5 px down and up, so the first letter sits at -5 and the fifth at
            // -31.
            const float hop = -std::sin(t * 3.14159f) * 26 + ((i % 2) ? 5.0f : -5.0f);
            Shape g = textShape(font, pt, std::string(1, word[i]), x, 58 + hop, cv.ss());
            // Fatten the strokes for a chunkier, rounder logo.
            letters.push_back({[sd = g.sd](float px, float py) { return sd(px, py) - 4.0f; }, g.x0 - 4, g.y0 - 4, g.x1 + 4, g.y1 + 4});
            x += widths[i] + 2;
        }
        // Chunky shadow, a thick navy outline, then each letter's colours with a shine.
        for (auto& l : letters) cv.fill(translate(l, 0, 12), C("shadow_blue"), 10);
        // Shadows and outlines are finished for the whole word before any face is coloured. The
        // letters stand close together and the outline is 10 wide, so painting letter by letter
        // would lay one outline over its neighbour's face.
        for (auto& l : letters) cv.fill(l, C("outline"), 10);
        for (size_t i = 0; i < letters.size(); ++i) {
            const auto& l = letters[i];
            const int* c = faces[i];
            const float midY = (l.y0 + l.y1) / 2, midX = (l.x0 + l.x1) / 2;
            cv.fillWith(l, [&](float x, float y, float d) {
                // Shade goes on a 6 px rim along the lower and right parts of the letter. The
                // shine is a band 5 to 10 px inside the edge at the upper left, so a strip of the
                // main colour separates it from the outline.
                if (d > -6 && y > midY + 14) return c[2];
                if (d > -6 && x > midX + 14 && y > midY - 10) return c[2];
                if (d < -5 && d > -10 && x < midX - 3 && y < midY) return c[1];
                return c[0];
            });
        }
        // A couple of twinkles.
        const float left = (1000 - total) / 2, right = left + total;
        // The twinkles are placed from the measured ends of the word, so they move with it if the
        // font or the text changes the width.
        cv.fill(star(left - 24, 112, 24, 6, 4, 0), C("outline"), 4);
        cv.fill(star(left - 24, 112, 24, 6, 4, 0), C("white"));
        cv.fill(star(right + 22, 206, 20, 5, 4, 0), C("outline"), 4);
        cv.fill(star(right + 22, 206, 20, 5, 4, 0), C("sun"));
        cv.fill(star(right + 4, 72, 12, 3, 4, 0), C("outline"), 3);
        cv.fill(star(right + 4, 72, 12, 3, 4, 0), C("white"));
    });
}

// The game's own icon for the window and the desktop: the first character in
// front of a sunny hill on a rounded square, as app icons are drawn.
Image appIcon() {
    constexpr float S = 256;
    Canvas cv(256, 256, kSS);
    const int O = C("outline");
    Shape tile = roundRect(6, 6, S - 12, S - 12, 54);
    cv.fill(tile, O, 6);
    // The first match wins, so the order sets what lies in front: the glint, then the hill, then
    // the sun and its gold ring, then the sky. The hill's edge climbs from y = 196 at x = 40 to
    // about 160 at the right side, and ground more than 34 px below the edge turns darker.
    cv.fillWith(tile, [&](float x, float y, float d) {
        if (d > -7 && y < 60) return C("sky_light");  // a glint along the top rim
        const float hill = 178 + 18 * std::cos((x - 40) / 70.f);
        if (y > hill) return y > hill + 34 ? C("grass_dark") : C("grass");
        const float sun = std::hypot(x - 196, y - 62);
        if (sun < 26) return C("sun");
        if (sun < 34) return C("gold");
        return y < 120 ? C("sky") : C("sky_light");
    });
    drawCharacter(cv, 1, S / 2, 134, 150);
    return cv.toImage();
}

}  // namespace

// On failure it returns false at once, and files saved before that point stay on disk. The message
// appears only when everything has been written. The loading bar is not painted here and needs its
// own call.
bool makeUi(const std::string& assets, std::string& error) {
    if (!savePng(appIcon(), assets + "/icon.png", error)) return false;
    const std::string dir = assets + "/sprites/";
    if (!writeSheet(dir + "ui_controls.png", controls(), 1024, error)) return false;
    if (!writeSheet(dir + "ui_buttons.png", buttons(), 1024, error)) return false;
    if (!writeSheet(dir + "ui_icons.png", icons(), 512, error)) return false;
    if (!writeSheet(dir + "ui_panels.png", panels(), 2048, error)) return false;
    // The logo goes into the same sheet as the portraits, so it is appended before the list is
    // handed over; p must not be used after the move.
    std::vector<Frame> p = portraits();
    p.push_back(titleLogo());
    if (!writeSheet(dir + "ui_title.png", std::move(p), 1200, error)) return false;
    std::printf("painted interface sheets\n");
    return true;
}

}  // namespace paint
