// contactsheet: draws every frame of every sprite sheet, scaled 2x and labelled with its
// name, into one review picture per sheet.
//
//   contactsheet --in assets/sprites --out build/contact

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A 3x5 pixel font: each glyph is five rows of three bits, top row first.
const std::map<char, const char*>& font() {
    // Each string holds 15 digits read as rows of three: 'i' is 111, 010, 010, 010, 111. text()
    // indexes them as row * 3 + col, up to 14, so a new glyph needs all 15 digits. The map is
    // built on the first call and shared by later ones.
    static const std::map<char, const char*> glyphs = {
        {'a', "010101111101101"}, {'b', "110101110101110"}, {'c', "011100100100011"},
        {'d', "110101101101110"}, {'e', "111100110100111"}, {'f', "111100110100100"},
        {'g', "011100101101011"}, {'h', "101101111101101"}, {'i', "111010010010111"},
        {'j', "001001001101010"}, {'k', "101101110101101"}, {'l', "100100100100111"},
        {'m', "101111111101101"}, {'n', "110101101101101"}, {'o', "010101101101010"},
        {'p', "110101110100100"}, {'q', "010101101110011"}, {'r', "110101110101101"},
        {'s', "011100010001110"}, {'t', "111010010010010"}, {'u', "101101101101111"},
        {'v', "101101101101010"}, {'w', "101101111111101"}, {'x', "101101010101101"},
        {'y', "101101010010010"}, {'z', "111001010100111"}, {'0', "111101101101111"},
        {'1', "010110010010111"}, {'2', "110001010100111"}, {'3', "110001010001110"},
        {'4', "101101111001001"}, {'5', "111100110001110"}, {'6', "011100111101111"},
        {'7', "111001010010010"}, {'8', "111101111101111"}, {'9', "111101111001110"},
        {'_', "000000000000111"}, {'-', "000000111000000"}, {'.', "000000000000010"},
        {'x', "101101010101101"}, {':', "000010000010000"}, {' ', "000000000000000"},
    };
    return glyphs;
}

// Pixels lie row by row from the top left, in the same layout as an ARGB8888 surface, so
// renderSheet can hand the buffer to SDL as it is.
struct Canvas {
    int w, h;
    std::vector<Uint32> px;  // 0xAARRGGBB
    Canvas(int width, int height, Uint32 fill) : w(width), h(height), px(size_t(width * height), fill) {}
    // Clips to the canvas, so a title wider than the picture is cut off at the edge instead of
    // writing outside px.
    void put(int x, int y, Uint32 c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y * w + x)] = c;
    }
    void rect(int x, int y, int rw, int rh, Uint32 c) {
        for (int j = 0; j < rh; ++j)
            for (int i = 0; i < rw; ++i) put(x + i, y + j, c);
    }
};

int kScale = 2;  // frame magnification; labels use the same pixel size
// Three pixels of glyph and one of spacing: 8 at scale 2. This and kLabelHeight are worked out
// from the starting scale, so main sets both again once the options are read.
int kGlyphAdvance = 4 * kScale;
int kLabelHeight = 6 * kScale + 4;

void text(Canvas& c, int x, int y, const std::string& s, Uint32 colour) {
    for (char ch : s) {
        // The cast keeps bytes above 127 from reaching tolower as negative values, which it does
        // not accept.
        char k = char(std::tolower(static_cast<unsigned char>(ch)));
        auto it = font().find(k);
        // A character without a glyph is drawn as a hollow box, the same shape as '0', and still
        // takes a full advance, so label widths stay predictable.
        const char* bits = it == font().end() ? "111101101101111" : it->second;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (bits[row * 3 + col] == '1') c.rect(x + col * kScale, y + row * kScale, kScale, kScale, colour);
        x += kGlyphAdvance;
    }
}

// Position in the source image, in unscaled pixels; Slot below holds the place on the canvas.
struct Cell {
    std::string name;
    int x, y, w, h;
};

// Works in two passes: the first gives every frame a slot, which settles the canvas size, and the
// second draws. slots[i] belongs to cells[i], so cells must keep its order after the sort.
bool renderSheet(const fs::path& jsonPath, const std::string& sheetName, const fs::path& outDir,
                 const std::string& match) {
    nlohmann::json atlas;
    try {
        std::ifstream in(jsonPath);
        // A file that cannot be opened also ends in the catch, because parsing an empty stream
        // throws.
        atlas = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contactsheet: %s: %s\n", jsonPath.string().c_str(), e.what());
        return false;
    }
    fs::path imagePath = jsonPath.parent_path() / atlas.value("image", "");
    SDL_Surface* loaded = IMG_Load(imagePath.string().c_str());
    if (!loaded) {
        std::fprintf(stderr, "contactsheet: %s: %s\n", imagePath.string().c_str(), IMG_GetError());
        return false;
    }
    // Brings any source format to the canvas's 0xAARRGGBB layout. The result is a separate
    // surface, so the loaded one can go at once.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!img) return false;

    std::vector<Cell> cells;
    for (auto& [name, f] : atlas["frames"].items())
        if (match.empty() || name.find(match) != std::string::npos)
            cells.push_back({name, f.value("x", 0), f.value("y", 0), f.value("w", 0), f.value("h", 0)});
    // Keep animation frames together and in order: sort by name with numeric suffixes.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        // Gives "walk_2" as ("walk_", 2) and "walk_10" as ("walk_", 10), so 2 sorts before 10. A
        // name without a number gets -1 and comes before frame 0. For a name made only of digits,
        // p + 1 wraps to 0, leaving an empty head.
        auto split = [](const std::string& s) {
            auto p = s.find_last_not_of("0123456789");
            std::string head = s.substr(0, p + 1);
            int num = p + 1 < s.size() ? std::stoi(s.substr(p + 1)) : -1;
            return std::make_pair(head, num);
        };
        return split(a.name) < split(b.name);
    });

    const int maxWidth = 1600, gap = 8, titleH = 12 + 6 * kScale;
    struct Slot {
        int x, y, cw;
    };
    std::vector<Slot> slots;
    int x = gap, y = titleH, rowH = 0, usedW = 0;
    for (const Cell& c : cells) {
        // The slot fits the wider of picture and label. At scale 2, a 16-pixel frame with a
        // 7-letter name needs max(32, 56) + 4 = 60.
        int cw = std::max(c.w * kScale, int(c.name.size()) * kGlyphAdvance) + 4;
        int ch = c.h * kScale + kLabelHeight + 4;
        // The x > gap test lets a frame too wide for any row stay at the start of its own; usedW
        // then widens the canvas to hold it.
        if (x + cw + gap > maxWidth && x > gap) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        slots.push_back({x, y, cw});
        x += cw + gap;
        usedW = std::max(usedW, x);
        rowH = std::max(rowH, ch);
    }
    // With no frames to show, the picture is still written, 400 by 32 at scale 2, with just the
    // title.
    int width = std::max(usedW, 400), height = y + rowH + gap;
    Canvas canvas(width, height, 0xff2a2f4aU);
    std::string title = sheetName + "  " + std::to_string(cells.size()) + " frames";
    text(canvas, gap, 6, title, 0xffffffffU);

    bool ok = true;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        const Slot& s = slots[i];
        int fw = c.w * kScale, fh = c.h * kScale;
        // Checkerboard behind the frame shows which pixels are clear.
        for (int j = 0; j < fh + 4; ++j)
            for (int k = 0; k < s.cw; ++k)
                canvas.put(s.x + k, s.y + j, ((k / 8 + j / 8) & 1) ? 0xffd5dde8U : 0xffeef2f7U);
        int fx = s.x + (s.cw - fw) / 2, fy = s.y + 2;
        // Must come before the pixel reads below, which have no bounds check of their own. A
        // rejected frame keeps its bare checkerboard, and the other frames are still drawn and
        // saved, but the sheet counts as failed.
        if (c.x < 0 || c.y < 0 || c.x + c.w > img->w || c.y + c.h > img->h) {
            std::fprintf(stderr, "contactsheet: %s: frame %s lies outside the image\n",
                         jsonPath.string().c_str(), c.name.c_str());
            ok = false;
            continue;
        }
        auto* pixels = static_cast<Uint32*>(img->pixels);
        for (int yy = 0; yy < c.h; ++yy)
            for (int xx = 0; xx < c.w; ++xx) {
                // pitch is in bytes and may include padding at the row end, so the row step is
                // pitch / 4 and not the image width.
                Uint32 p = pixels[(c.y + yy) * (img->pitch / 4) + c.x + xx];
                // Alpha is cut to on or off: below 128 the checkerboard shows through, from 128 up
                // the pixel is drawn fully opaque.
                if ((p >> 24) < 128) continue;
                canvas.rect(fx + xx * kScale, fy + yy * kScale, kScale, kScale, p | 0xff000000U);
            }
        canvas.rect(s.x, s.y + fh + 4, s.cw, kLabelHeight, 0xffffffffU);
        text(canvas, s.x + 2, s.y + fh + 6, c.name, 0xff1b1f3bU);
    }
    SDL_FreeSurface(img);

    // The surface borrows canvas.px without copying, so canvas must outlive it; freeing the
    // surface leaves the pixels to the vector.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(canvas.px.data(), canvas.w, canvas.h, 32, canvas.w * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    fs::create_directories(outDir);
    fs::path outPath = outDir / (sheetName + ".png");
    if (!out || IMG_SavePNG(out, outPath.string().c_str()) != 0) {
        std::fprintf(stderr, "contactsheet: %s: %s\n", outPath.string().c_str(), SDL_GetError());
        ok = false;
    } else {
        std::printf("contactsheet: %s (%zu frames)\n", outPath.string().c_str(), cells.size());
    }
    if (out) SDL_FreeSurface(out);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path in, out;
    std::string only, match;
    // Options are read in pairs, so a last option without a value is ignored, and an unknown one
    // is skipped along with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--in") in = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
        else if (a == "--only") only = argv[i + 1];  // one sheet, by name
        else if (a == "--match") match = argv[i + 1];  // frames whose name holds this
        else if (a == "--scale") kScale = std::clamp(std::atoi(argv[i + 1]), 1, 8);
    }
    kGlyphAdvance = 4 * kScale;
    kLabelHeight = 6 * kScale + 4;
    if (in.empty() || out.empty()) {
        std::fprintf(stderr, "usage: contactsheet --in SPRITE_DIR --out OUT_DIR [--only SHEET] [--match TEXT] [--scale N]\n");
        return 2;
    }
    // Sheets in sub-folders (backgrounds/...) are named by their path: backgrounds_sky.
    std::vector<std::pair<std::string, fs::path>> atlases;
    for (auto& e : fs::recursive_directory_iterator(in)) {
        if (e.path().extension() != ".json") continue;
        // generic_string uses '/' on every platform, which the replace below relies on. The flat
        // name also keeps all pictures directly in the output folder.
        std::string name = fs::relative(e.path(), in).replace_extension().generic_string();
        std::replace(name.begin(), name.end(), '/', '_');
        if (only.empty() || name == only) atlases.emplace_back(name, e.path());
    }
    // Directory iteration has no set order; sorting keeps the log the same from run to run.
    std::sort(atlases.begin(), atlases.end());
    bool ok = true;
    // renderSheet stands before && so that one failed sheet does not stop the rest from being
    // drawn.
    for (auto& [name, path] : atlases) ok = renderSheet(path, name, out, match) && ok;
    return ok ? 0 : 1;
}
