// Writes assets/sprites/SCENERY.md from the atlases on disk, so the list of sheets and
// frames never drifts from what was painted.
#include "Docs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace paint {

namespace fs = std::filesystem;

namespace {

// Looked up by sheet name (an atlas file name without its extension) in writeSceneryDoc. The texts
// are typed by hand, so a renamed frame or a changed offset has to be edited here too, while frame
// names and sizes are read from the atlas. An entry whose sheet is not on disk is not printed.
const std::map<std::string, std::string> kAbout = {
    {"ui_controls", "On-screen controls. The d-pad's picture changes with the press (`dpad_rest`, `dpad_left`, `dpad_right`, "
                    "`dpad_down`; 280×300, pivot at the centre; the left and right arrows sit 60 px above the pivot, "
                    "the squat arrow 95 px below it, inside the squat zone at local y ≤ −80). A and B as released/pressed pairs (index 0 and 1 of `A_Sprites`, "
                    "`B_Sprites`). Pause and the sound on/off pair (`soundSprites` [0] = on, [1] = off). The game draws all "
                    "three controls at half alpha."},
    {"ui_buttons", "Pill buttons for labelled actions (text is drawn by the game on top; `_pressed` sinks the face onto "
                   "its lip) and round icon buttons for every screen: resume, restart, menu, next level, store, video, "
                   "close, yes/no, rate, more games, free coins, player select, the level-select page arrows, pause and the "
                   "main menu's sound on/off pair (`btn_sound_on`, `btn_sound_off`: the menu's `soundSprites`)."},
    {"ui_icons", "Coins, stars (big earned/unearned for the level-complete screen, small ones, and `level_stars_1..3` for "
                 "a level button's `starsSprites`), the lock, the castle mark (`castleImage` of castle levels), the level "
                 "button (`level_button`; `level_button_locked` is its `lockedSprite` with the lock on it), a heart, a clock, "
                 "a gift, and the store items (growth egg, bullet egg, shield, reveal hidden blocks, coins for a video) which "
                 "also serve as the start reward wheel's slot pictures with `coin_stack` for its coin slots. `twinkle_0..3` "
                 "are the frames of the menu's sparkle (`Menu_Effect`)."},
    {"ui_panels", "Screen boards: cream faces with a coloured rim and, for titled screens, a ribbon across the top (the "
                  "title text goes on the ribbon, centred 46 px below the panel's top edge). Pause (blue), game over (red), "
                  "time-out (orange), level complete (green), revive (purple), bonus-coin wheel (gold), store (orange), "
                  "player select (blue), dialogs (rate, cookies; blue, no ribbon), start reward wheel (purple) and free "
                  "coins (gold). Also loose ribbons, the hurry-up banner, the toast, the HUD counter plate, the store item "
                  "card, a counter inset, the wheel slot and its marker (pivot on the ring's centre, so placing it at a "
                  "slot's position frames that slot), `focus_ring`, the keyboard and pad highlight around a menu button "
                  "(nine-sliced, 24 px borders), and `overlay_dim`, a translucent navy square to stretch behind popups."},
    {"ui_title", "The title logo (the word \"Leaplands\"), the player-select portraits (`portrait_N` = `ImgUsePlayerN`, "
                 "`portrait_N_chosen` = `ImgUsedPlayerN`; 1 Tomo the fox kid, 2 Bibi the blob, 3 Rook in the knit hat) and "
                 "`portrait_highlight`, the ray burst used as the `Eff` highlight behind the chosen portrait."},
    {"ui_pages", "Level-select page backgrounds, 800×480, one per world page of twenty levels (`backgroundSprites` by page "
                 "index): grassland, desert, snow, lava, then the same four worlds in their second mood."},
    {"ui_loading", "The loading progress bar: `loading_bar_frame` and `loading_bar_fill`; the fill lies over the frame's "
                   "trough at offset (16, 14) and is cropped from the right by the fill amount (pivot on its left edge)."},
};

// Appends one line with the frames of a single atlas to the open document. The caller has already
// written the start of that line.
void listFrames(std::ofstream& out, const fs::path& atlas) {
    std::ifstream in(atlas);
    // With exceptions turned off, malformed text gives a discarded value instead of throwing. A
    // file that cannot be opened reads as empty input and ends the same way. The ordered JSON type
    // keeps the frames in the order the atlas lists them, where the plain type would sort them by
    // name.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(in, nullptr, false);
    if (j.is_discarded()) return;
    int shown = 0;
    for (auto& [name, f] : j["frames"].items()) {
        // The comma goes before each frame but the first, so the list has no trailing one: a 32×16
        // frame `a` and an 8×8 frame `b` give "`a` 32×16, `b` 8×8".
        out << (shown ? ", " : "") << "`" << name << "` " << f["w"].get<int>() << "×" << f["h"].get<int>();
        ++shown;
    }
    out << "\n";
}

}  // namespace

// Has to run after the atlases are written, since it reads them back from disk. The `backgrounds`
// and `loading` folders must exist: a directory iterator built without an error code throws when
// it cannot open its folder, and that does not come back through `error`.
bool writeSceneryDoc(const std::string& assets, std::string& error) {
    const fs::path sprites = fs::path(assets) / "sprites";
    // Opening empties the existing document. A failed open is not tested here; it puts the stream
    // in a failed state that lasts through the later writes and is caught at the end.
    std::ofstream out(sprites / "SCENERY.md");
    // The figures in this text are constants, not read from the atlases. They hang together at 32
    // px per unit: 40 units are 1280 px, the overlap of 0.0625 units is 2 px, and so a layer is
    // 1280 + 2 = 1282 px wide.
    out << "# Scenery and interface pictures\n\n"
           "Painted by `tools/paintgen` over the shared palette (`assets/art/palette.txt`); `ninja -C build scenery`\n"
           "paints everything again (the output is deterministic and committed). Every PNG has an atlas JSON beside\n"
           "it (32 px per unit, pivots from the frame's bottom-left). The map tileset is described in\n"
           "`assets/maps/TILES.md`.\n\n"
           "## Backgrounds — `backgrounds/`\n\n"
           "One picture per file, frame named like the file. Each world look has a far layer (`_far`, opaque sky\n"
           "and distance) and a near layer (`_near`, transparent above its hills) for the two parallax layers:\n"
           "entry 0 of a pair is the far layer, entry 1 the near one. `world1` grassland, `world2` desert, `world3`\n"
           "snow, `world4` lava at night, `castle`, and the bonus areas `bonus_underground`, `bonus_clouds`,\n"
           "`bonus_water`. Every layer is 1282×576 px (40 × 18 units): it repeats every 1280 px and its last two\n"
           "columns repeat its first two, so two copies laid side by side with the game's 0.0625-unit overlap\n"
           "join without a seam. A level's ground line is 64 px above a layer's bottom (two rows of tiles): under\n"
           "it a layer shows only down a pit, so there it darkens into depth (the clouds, which have no ground, keep\n"
           "their light), and within a tile of it no layer has a lit ledge, a plinth or a floor that a player could\n"
           "take for ground.\n\n";
    std::vector<fs::path> bgs, loads, sheets;
    // Directory iteration has no defined order and does not enter subfolders, so each folder gets
    // its own pass and the lists are sorted afterwards.
    for (auto& e : fs::directory_iterator(sprites / "backgrounds"))
        if (e.path().extension() == ".json") bgs.push_back(e.path());
    for (auto& e : fs::directory_iterator(sprites / "loading"))
        if (e.path().extension() == ".json") loads.push_back(e.path());
    // rfind with position 0 can only match at the start, which makes it a prefix test:
    // `ui_icons.json` is taken, `map_ui.json` is not. Other atlases in this folder stay out of the
    // document.
    for (auto& e : fs::directory_iterator(sprites))
        if (e.path().extension() == ".json" && e.path().filename().string().rfind("ui", 0) == 0) sheets.push_back(e.path());
    // Sorting makes the text the same on each run and file system. Names compare as text, so a
    // `loading_10` would come before `loading_2`.
    std::sort(bgs.begin(), bgs.end());
    std::sort(loads.begin(), loads.end());
    std::sort(sheets.begin(), sheets.end());
    for (auto& p : bgs) {
        out << "- `backgrounds/" << p.stem().string() << ".png`: ";
        listFrames(out, p);
    }
    // Entries count from 0 but file names from 1: level 20 gives 19 / 20 = 0, which is
    // `loading_1`, and level 21 gives entry 1, `loading_2`.
    out << "\n## Loading pictures — `loading/`\n\n"
           "1280×720, one per world page of twenty levels (`backgrounds` of the loading screen, entry\n"
           "(level − 1) / 20): `loading_1` grassland, `loading_2` desert, `loading_3` snow, `loading_4` lava,\n"
           "`loading_5` grassland at sunset, `loading_6` desert at dusk, `loading_7` snow under the northern lights,\n"
           "`loading_8` lava under a red sky. The middle of each is kept calm for the loading text and bar.\n\n";
    for (auto& p : loads) {
        out << "- `loading/" << p.stem().string() << ".png`: ";
        listFrames(out, p);
    }
    out << "\n## Interface sheets\n";
    for (auto& p : sheets) {
        const std::string stem = p.stem().string();
        out << "\n### `" << stem << ".png`\n\n";
        // A sheet without a description still gets its heading and frame list, so a new sheet
        // shows up before anyone writes about it.
        auto it = kAbout.find(stem);
        if (it != kAbout.end()) out << it->second << "\n\n";
        out << "Frames: ";
        listFrames(out, p);
    }
    // One test covers the open and the writes before it, because a stream keeps its failed state.
    // `error` is set on this path alone.
    if (!out) {
        error = "cannot write " + (sprites / "SCENERY.md").string();
        return false;
    }
    return true;
}

}  // namespace paint
