// spritegen: compiles text pixel-grid sprite sources into PNG sheets with JSON atlases.
//
//   spritegen --palette assets/art/palette.txt --shading assets/art/shading.txt
//             --out assets/sprites assets/art/sprites/*.txt
//
// The source format is described in tools/spritegen/README.md.

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Channels hold 0..255 as parseHex fills them; they are ints so that the shading and distance
// arithmetic can subtract and scale without wrapping.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

// names, colours, darker and lighter run in parallel: one position describes one colour, and that
// position is the number a Grid stores per pixel. The order is that of the palette file.
struct Palette {
    std::vector<std::string> names;
    std::vector<Rgb> colours;
    std::map<std::string, int> index;
    std::vector<int> darker;   // per colour, -1 = none
    std::vector<int> lighter;  // per colour, -1 = none

    // The -1 for an unknown name is also the value of a transparent pixel, so callers that need a
    // real colour must test for it first.
    int find(const std::string& name) const {
        auto it = index.find(name);
        return it == index.end() ? -1 : it->second;
    }
};

// The one error type main catches; its text already carries the file and line, so it is printed as
// it stands.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn lets functions and lambdas that must return a value end in a call to fail without
// a dummy return.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw SourceError(where + ": " + what);
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Dropping '\r' lets the exact comparison with "end" work on files with CRLF line ends. Trailing
// blanks go as well, so the rows of a grid may differ in length.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// Takes exactly '#' and six hex digits and leaves out untouched on failure. Each digit shifts the
// value by four bits: "#1a2b3c" becomes 0x1a2b3c, split into r 26, g 43, b 60.
bool parseHex(const std::string& text, Rgb& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = text[i];
        v <<= 4;
        if (c >= '0' && c <= '9') v |= unsigned(c - '0');
        else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
        else return false;
    }
    out = {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
    return true;
}

std::vector<std::string> readLines(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw SourceError(path.string() + ": cannot open");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(trimRight(line));
    return lines;
}

// Returns the palette entry with the smallest weighted squared distance, the earlier one on a tie,
// or -1 if no candidate is left. exclude keeps a colour from becoming its own shade, and "outline"
// is barred because render treats that colour as an edge.
int nearestColour(const Palette& pal, Rgb want, int exclude) {
    int best = -1;
    long bestD = 0;
    for (size_t i = 0; i < pal.colours.size(); ++i) {
        if (int(i) == exclude || pal.names[i] == "outline") continue;
        const Rgb& c = pal.colours[i];
        long dr = c.r - want.r, dg = c.g - want.g, db = c.b - want.b;
        // Green differences weigh most and blue least: being off by 10 costs 400 in green, 300 in
        // red and 200 in blue.
        long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (best < 0 || d < bestD) {
            best = int(i);
            bestD = d;
        }
    }
    return best;
}

// Reads the palette first, because the shading file refers to colours by name. An empty
// shadingPath is allowed; every ramp is then derived from the colours themselves.
Palette loadPalette(const fs::path& palettePath, const fs::path& shadingPath) {
    Palette pal;
    int lineNo = 0;
    for (const std::string& line : readLines(palettePath)) {
        ++lineNo;
        auto w = splitWords(line);
        // A leading '#' marks a comment line. That does not clash with the hex values, which are
        // the second word of a line.
        if (w.empty() || w[0][0] == '#') continue;
        Rgb c;
        if (w.size() != 2 || !parseHex(w[1], c))
            fail(palettePath.string() + ":" + std::to_string(lineNo), "expected 'name #rrggbb'");
        if (pal.index.count(w[0]))
            fail(palettePath.string() + ":" + std::to_string(lineNo), "colour '" + w[0] + "' defined twice");
        pal.index[w[0]] = int(pal.names.size());
        pal.names.push_back(w[0]);
        pal.colours.push_back(c);
    }
    // While loading, -2 means "not declared". It must differ from -1, which a shading file sets on
    // purpose with "-" and which the last loop has to leave alone.
    pal.darker.assign(pal.names.size(), -2);
    pal.lighter.assign(pal.names.size(), -2);
    if (!shadingPath.empty()) {
        lineNo = 0;
        for (const std::string& line : readLines(shadingPath)) {
            ++lineNo;
            auto w = splitWords(line);
            if (w.empty() || w[0][0] == '#') continue;
            std::string where = shadingPath.string() + ":" + std::to_string(lineNo);
            if (w.size() != 3) fail(where, "expected 'colour darker lighter'");
            int base = pal.find(w[0]);
            if (base < 0) fail(where, "unknown colour '" + w[0] + "'");
            // Turns a name into its index and "-" into -1, which render reads as "keep the base
            // colour on this side".
            auto tone = [&](const std::string& n) {
                if (n == "-") return -1;
                int i = pal.find(n);
                if (i < 0) fail(where, "unknown colour '" + n + "'");
                return i;
            };
            pal.darker[size_t(base)] = tone(w[1]);
            pal.lighter[size_t(base)] = tone(w[2]);
        }
    }
    // Colours without a declared ramp take the nearest palette colour to a
    // darkened or lightened copy, so output never leaves the palette.
    for (size_t i = 0; i < pal.names.size(); ++i) {
        const Rgb c = pal.colours[i];
        // Aims at 70 percent of each channel, so 200 becomes 140, and then takes the closest
        // palette entry.
        if (pal.darker[i] == -2)
            pal.darker[i] = nearestColour(pal, {c.r * 7 / 10, c.g * 7 / 10, c.b * 7 / 10}, int(i));
        // Moves each channel two fifths of the way to 255: 200 becomes 200 + 55 * 2 / 5 = 222.
        if (pal.lighter[i] == -2)
            pal.lighter[i] = nearestColour(
                pal, {c.r + (255 - c.r) * 2 / 5, c.g + (255 - c.g) * 2 / 5, c.b + (255 - c.b) * 2 / 5}, int(i));
    }
    return pal;
}

// A grid of palette indices; -1 is transparent.
struct Grid {
    int w = 0, h = 0;
    // Row by row, the pixel at x, y sitting at y * w + x.
    std::vector<int> px;

    Grid() = default;
    Grid(int width, int height) : w(width), h(height), px(size_t(width * height), -1) {}
    // Reading outside the grid gives transparent, so neighbour tests in render need no bounds
    // checks and the border of a frame counts as an edge.
    int at(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? -1 : px[size_t(y * w + x)]; }
    // Writing outside the grid is ignored; stamp relies on this to clip at the borders.
    void set(int x, int y, int v) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y * w + x)] = v;
    }
};

// The order in which the words were written is lost here: applyTransform does swaps, then flips,
// then the rotation. "rot 90 flipx" and "flipx rot 90" give the same picture.
struct Transform {
    bool flipX = false, flipY = false;
    int rot = 0;  // clockwise degrees: 0, 90, 180, 270
    // From palette index to palette index; a target of -1 erases the pixels of that colour.
    std::map<int, int> swaps;
};

Grid applyTransform(const Grid& g, const Transform& t) {
    Grid out = g;
    // Each pixel is looked up once, so swaps do not chain: with a=b and b=a the two colours trade
    // places.
    for (int& v : out.px) {
        auto it = t.swaps.find(v);
        if (v >= 0 && it != t.swaps.end()) v = it->second;
    }
    if (t.flipX || t.flipY) {
        Grid f(out.w, out.h);
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x)
                f.set(t.flipX ? out.w - 1 - x : x, t.flipY ? out.h - 1 - y : y, out.at(x, y));
        out = f;
    }
    // One quarter turn clockwise per pass, so 270 takes three. Width and height trade places each
    // time: in a grid 3 wide and 2 high the top left pixel 0,0 moves to 1,0, the top right of the
    // new 2 by 3 grid.
    for (int r = 0; r < t.rot; r += 90) {
        Grid f(out.h, out.w);
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) f.set(out.h - 1 - y, x, out.at(x, y));
        out = f;
    }
    return out;
}

// Transparent source pixels leave dst as it was, so stamps layer over each other. Offsets may be
// negative; whatever falls outside dst is cut off.
void stamp(Grid& dst, const Grid& src, int ox, int oy) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            int v = src.at(x, y);
            if (v >= 0) dst.set(ox + x, oy + y, v);
        }
}

struct Options {
    // Written to the atlas exactly as given; neither flips, rotation nor the outline border adjust
    // them.
    double pivotX = 0.5, pivotY = 0.5;
    int outline = -1;  // colour index of the outline, -1 = none
    int shade = 0;     // depth of the darker lower-right band, 0 = no shading
};

struct Frame {
    std::string name;
    // Derived, recoloured and placed copies start from this raw grid. Shading therefore runs after
    // a flip or turn, and the light stays at the upper left in every copy.
    Grid source;  // before shading and outline
    Options opt;
    std::string where;
};

struct Sheet {
    std::string name;
    std::vector<Frame> frames;
    // Holds positions in frames, not pointers, because the vector may move its elements as it
    // grows. Frames are only ever appended, so a position stays valid.
    std::map<std::string, size_t> byName;
};

// Collects all sources through parseFile and then turns each sheet into files through writeSheet,
// which calls render per frame. Sheets and parts live across files, so a later file can use an
// earlier file's parts or add to its sheets. The palette is held by reference and must outlive the
// compiler.
struct Compiler {
    const Palette& pal;
    std::map<std::string, Sheet> sheets;
    std::map<std::string, Grid> parts;

    explicit Compiler(const Palette& p) : pal(p) {}

    // Only the word "none" yields -1; a misspelt colour stops the run instead of turning into
    // transparent pixels.
    int colour(const std::string& where, const std::string& name) const {
        if (name == "none") return -1;
        int i = pal.find(name);
        if (i < 0) fail(where, "unknown palette colour '" + name + "'");
        return i;
    }

    // Parses option words (pivot, outline, shade) starting at w[i]; returns false
    // when w[i] is not an option word.
    bool parseOption(const std::string& where, const std::vector<std::string>& w, size_t& i, Options& o) const {
        // Reads i by reference for its message, so i may move on only after all values are read;
        // it then still names the option word.
        auto number = [&](size_t k) {
            if (k >= w.size()) fail(where, "'" + w[i] + "' needs a value");
            try {
                return std::stod(w[k]);
            } catch (...) {
                fail(where, "'" + w[k] + "' is not a number");
            }
        };
        if (w[i] == "pivot") {
            o.pivotX = number(i + 1);
            o.pivotY = number(i + 2);
            i += 3;
        } else if (w[i] == "outline") {
            if (i + 1 >= w.size()) fail(where, "'outline' needs on, off or a colour");
            const std::string& v = w[i + 1];
            // "on" stands for the palette entry called "outline", so a palette without that entry
            // fails only where "on" is used.
            o.outline = v == "off" ? -1 : colour(where, v == "on" ? "outline" : v);
            i += 2;
        } else if (w[i] == "shade") {
            // Fractions are cut off before the range check: 2.7 counts as 2.
            o.shade = int(number(i + 1));
            if (o.shade < 0 || o.shade > 4) fail(where, "shade depth must be 0..4");
            i += 2;
        } else {
            return false;
        }
        return true;
    }

    // Same contract as parseOption: true with i moved past the words used, or false with i
    // unchanged so the caller can try something else. Repeating flipx does not undo it, and a
    // second rot replaces the first.
    bool parseTransform(const std::string& where, const std::vector<std::string>& w, size_t& i, Transform& t) const {
        if (w[i] == "flipx") {
            t.flipX = true;
            ++i;
        } else if (w[i] == "flipy") {
            t.flipY = true;
            ++i;
        } else if (w[i] == "rot") {
            if (i + 1 >= w.size()) fail(where, "'rot' needs 90, 180 or 270");
            t.rot = std::atoi(w[i + 1].c_str());
            if (t.rot != 90 && t.rot != 180 && t.rot != 270) fail(where, "'rot' needs 90, 180 or 270");
            i += 2;
        } else if (w[i] == "swap") {
            ++i;
            // One swap takes every following word that contains '='. In "swap red=blue hat=none
            // flipx" it reads two pairs and leaves flipx to the next call.
            while (i < w.size() && w[i].find('=') != std::string::npos) {
                auto eq = w[i].find('=');
                int from = colour(where, w[i].substr(0, eq));
                int to = colour(where, w[i].substr(eq + 1));
                if (from < 0) fail(where, "cannot swap from 'none'");
                t.swaps[from] = to;
                ++i;
            }
        } else {
            return false;
        }
        return true;
    }

    // Parts win over frames of the same name. Frames are found only in the given sheet and only
    // once defined, so sources must come before their use. The reference may dangle once the sheet
    // gains a frame; the caller copies it at once.
    const Grid& lookupSource(const std::string& where, const Sheet& sheet, const std::string& name) const {
        if (auto it = parts.find(name); it != parts.end()) return it->second;
        if (auto it = sheet.byName.find(name); it != sheet.byName.end()) return sheet.frames[it->second].source;
        fail(where, "no part or frame named '" + name + "'");
    }

    // The single way into a sheet, so every frame in it has a unique, well-formed name and at
    // least one visible pixel.
    void addFrame(const std::string& where, Sheet& sheet, Frame f) {
        if (sheet.byName.count(f.name)) fail(where, "frame '" + f.name + "' defined twice in sheet " + sheet.name);
        for (char c : f.name)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
                fail(where, "frame name '" + f.name + "' must be lower_case_with_underscores");
        if (f.source.w == 0 || f.source.h == 0) fail(where, "frame '" + f.name + "' is empty");
        if (std::none_of(f.source.px.begin(), f.source.px.end(), [](int v) { return v >= 0; }))
            fail(where, "frame '" + f.name + "' is fully transparent");
        f.where = where;
        // Must run before the push: the current size is the position the new frame is about to
        // get.
        sheet.byName[f.name] = sheet.frames.size();
        sheet.frames.push_back(std::move(f));
    }

    // Keys, defaults and the current sheet start afresh in each file, while sheets and parts carry
    // over. The line index n is shared with readBody, which moves it over the body it reads.
    void parseFile(const fs::path& path) {
        auto lines = readLines(path);
        std::map<char, int> keys{{'.', -1}, {' ', -1}};
        Sheet* sheet = nullptr;
        Options defaults;
        size_t n = 0;
        // Lines are counted from 0 inside and reported from 1.
        auto where = [&](size_t ln) { return path.string() + ":" + std::to_string(ln + 1); };

        // Reads the body of a part or frame up to 'end' into a grid.
        auto readBody = [&](size_t& ln, bool allowCommands) {
            struct Item {
                Grid g;
                int x, y;
            };
            std::vector<Item> items;
            std::optional<std::pair<int, int>> size;
            // ox and oy are the corner set by @at; row counts the lines drawn since. Rows after a
            // @place go on below the earlier ones: two rows, a @place and one more row put the
            // last at oy + 2.
            int ox = 0, oy = 0, row = 0;
            std::vector<std::string> rows;
            std::vector<size_t> rowLines;
            // Turns the pending rows into one item as wide as the longest row; shorter rows end in
            // transparent pixels. It must run before a command is handled, since @at moves the
            // corner and the stacking order follows the source.
            auto flushRows = [&]() {
                if (rows.empty()) return;
                int w = 0;
                for (auto& r : rows) w = std::max(w, int(r.size()));
                Grid g(w, int(rows.size()));
                for (int y = 0; y < g.h; ++y)
                    for (int x = 0; x < int(rows[size_t(y)].size()); ++x) {
                        char c = rows[size_t(y)][size_t(x)];
                        auto it = keys.find(c);
                        if (it == keys.end())
                            fail(where(rowLines[size_t(y)]), std::string("character '") + c + "' has no key");
                        g.set(x, y, it->second);
                    }
                items.push_back({g, ox, oy + row});
                row += g.h;
                rows.clear();
                rowLines.clear();
            };
            // Keeps the header line, so a missing 'end' is reported where the body began and not
            // at the end of the file.
            size_t start = ln;
            for (++ln;; ++ln) {
                if (ln >= lines.size()) fail(where(start), "missing 'end'");
                const std::string& l = lines[ln];
                if (l == "end") break;
                if (!l.empty() && l[0] == '@') {
                    // Parts may appear before any sheet, and @place needs one. Refusing commands
                    // here keeps the null sheet pointer from being used.
                    if (!allowCommands) fail(where(ln), "parts hold grid rows only");
                    flushRows();
                    auto w = splitWords(l);
                    if (w[0] == "@size" && w.size() == 3) {
                        size = std::make_pair(std::atoi(w[1].c_str()), std::atoi(w[2].c_str()));
                    } else if (w[0] == "@at" && w.size() == 3) {
                        ox = std::atoi(w[1].c_str());
                        oy = std::atoi(w[2].c_str());
                        // Without this reset the next rows would start below the new corner by the
                        // height of those already drawn.
                        row = 0;
                    } else if (w[0] == "@place" && w.size() >= 4) {
                        Transform t;
                        for (size_t i = 4; i < w.size();)
                            if (!parseTransform(where(ln), w, i, t)) fail(where(ln), "unknown word '" + w[i] + "'");
                        items.push_back({applyTransform(lookupSource(where(ln), *sheet, w[1]), t),
                                         std::atoi(w[2].c_str()), std::atoi(w[3].c_str())});
                    } else {
                        fail(where(ln), "unknown command '" + w[0] + "'");
                    }
                    continue;
                }
                // Everything else is pixels, even an empty line, which adds a transparent row, and
                // a line starting with '#', which is no comment inside a body.
                rows.push_back(l);
                rowLines.push_back(ln);
            }
            flushRows();
            int w = 0, h = 0;
            // The size runs from 0,0 to the furthest right and bottom edge: a block 3 wide at x 5
            // makes the grid 8 wide. Content at negative positions does not widen it and is
            // clipped.
            for (auto& it : items) {
                w = std::max(w, it.x + it.g.w);
                h = std::max(h, it.y + it.g.h);
            }
            // @size can only add room around the content; it is an error for it to cut any off on
            // the right or bottom.
            if (size) {
                if (w > size->first || h > size->second)
                    fail(where(start), "content reaches past @size " + std::to_string(size->first) + "x" +
                                           std::to_string(size->second));
                std::tie(w, h) = *size;
            }
            Grid out(w, h);
            for (auto& it : items) stamp(out, it.g, it.x, it.y);
            return out;
        };

        for (n = 0; n < lines.size(); ++n) {
            const std::string& line = lines[n];
            auto w = splitWords(line);
            if (w.empty() || w[0][0] == '#') continue;
            const std::string& cmd = w[0];
            if (cmd == "sheet") {
                if (w.size() != 2) fail(where(n), "expected 'sheet NAME'");
                // Creates the sheet or reopens an existing one, so several files can fill it. The
                // pointer stays good because std::map does not move its entries.
                sheet = &sheets[w[1]];
                sheet->name = w[1];
                continue;
            }
            if (cmd == "key") {
                // "key C colour": C is one character; "key space colour" for ' '.
                if (w.size() != 3 || (w[1].size() != 1 && w[1] != "space"))
                    fail(where(n), "expected 'key C colour'");
                // Applies to bodies read from here on. Setting a character again replaces its
                // colour, which holds for '.' and space too.
                keys[w[1] == "space" ? ' ' : w[1][0]] = colour(where(n), w[2]);
                continue;
            }
            if (cmd == "part") {
                if (w.size() != 2) fail(where(n), "expected 'part NAME'");
                // Checked against the parts of all files read so far, not just this one.
                if (parts.count(w[1])) fail(where(n), "part '" + w[1] + "' defined twice");
                // readBody moves n to the 'end' line, so the header's position is saved for the
                // error message.
                size_t at = n;
                Grid g = readBody(n, false);
                if (g.w == 0) fail(where(at), "part '" + w[1] + "' is empty");
                parts[w[1]] = g;
                continue;
            }
            // Sheet, key and part work without a sheet; each command below uses the pointer and
            // depends on this check.
            if (!sheet) fail(where(n), "'sheet NAME' must come first");
            if (cmd == "defaults") {
                // Changes add up over several defaults lines and touch only later frames, since
                // each frame copies the values when it is defined.
                for (size_t i = 1; i < w.size();)
                    if (!parseOption(where(n), w, i, defaults)) fail(where(n), "unknown option '" + w[i] + "'");
                continue;
            }
            if (cmd == "frame") {
                if (w.size() < 2) fail(where(n), "expected 'frame NAME [options]'");
                Frame f;
                f.name = w[1];
                f.opt = defaults;
                for (size_t i = 2; i < w.size();)
                    if (!parseOption(where(n), w, i, f.opt)) fail(where(n), "unknown option '" + w[i] + "'");
                size_t at = n;
                f.source = readBody(n, true);
                addFrame(where(at), *sheet, std::move(f));
                continue;
            }
            if (cmd == "derive") {
                // derive NEW from OLD [transforms] [options] [shift dx dy]
                if (w.size() < 4 || w[2] != "from") fail(where(n), "expected 'derive NEW from OLD ...'");
                auto it = sheet->byName.find(w[3]);
                if (it == sheet->byName.end()) fail(where(n), "no frame named '" + w[3] + "' in sheet " + sheet->name);
                // Points into the sheet's own vector, so it must not be used after addFrame, which
                // can move the frames.
                const Frame& base = sheet->frames[it->second];
                Frame f;
                f.name = w[1];
                // A derived frame starts from its base's options, not from the current defaults;
                // options on the line then override them.
                f.opt = base.opt;
                Transform t;
                int dx = 0, dy = 0;
                for (size_t i = 4; i < w.size();) {
                    if (parseTransform(where(n), w, i, t) || parseOption(where(n), w, i, f.opt)) continue;
                    if (w[i] == "shift" && i + 2 < w.size()) {
                        dx = std::atoi(w[i + 1].c_str());
                        dy = std::atoi(w[i + 2].c_str());
                        i += 3;
                        continue;
                    }
                    fail(where(n), "unknown word '" + w[i] + "'");
                }
                Grid g = applyTransform(base.source, t);
                if (dx || dy) {
                    // The shift comes after the transforms and keeps the grid size. "shift 1 0" on
                    // a frame 16 wide empties column 0 and loses what was in column 15.
                    Grid s(g.w, g.h);
                    stamp(s, g, dx, dy);
                    g = s;
                }
                f.source = g;
                addFrame(where(n), *sheet, std::move(f));
                continue;
            }
            if (cmd == "variant") {
                // variant PREFIX [match A B ...] swap a=b ...: a recoloured copy of every
                // frame of the sheet so far whose name starts with one of the match words.
                if (w.size() < 3) fail(where(n), "expected 'variant PREFIX [match ...] swap a=b ...'");
                const std::string prefix = w[1];
                std::vector<std::string> match;
                Transform t;
                for (size_t i = 2; i < w.size();) {
                    if (w[i] == "match") {
                        for (++i; i < w.size() && w[i] != "swap" && w[i] != "flipx" && w[i] != "flipy"; ++i)
                            match.push_back(w[i]);
                        continue;
                    }
                    if (!parseTransform(where(n), w, i, t)) fail(where(n), "unknown word '" + w[i] + "'");
                }
                // New frames are held back until the loop is over, because adding them to the
                // vector being walked would invalidate the loop.
                std::vector<Frame> made;
                for (const Frame& base : sheet->frames) {
                    // Skips frames that already carry the prefix: with "red_", "walk" gives
                    // "red_walk", but "red_walk" does not give "red_red_walk".
                    if (base.name.rfind(prefix, 0) == 0) continue;
                    // Without match words every frame qualifies; otherwise one fitting name start
                    // is enough.
                    bool ok = match.empty();
                    for (auto& m : match) ok = ok || base.name.rfind(m, 0) == 0;
                    if (!ok) continue;
                    Frame f;
                    f.name = prefix + base.name;
                    f.opt = base.opt;
                    f.source = applyTransform(base.source, t);
                    made.push_back(std::move(f));
                }
                // Catches a mistyped match word, which would otherwise pass silently.
                if (made.empty()) fail(where(n), "variant '" + prefix + "' matched no frame");
                for (auto& f : made) addFrame(where(n), *sheet, std::move(f));
                continue;
            }
            fail(where(n), "unknown command '" + cmd + "'");
        }
    }

    // Shading and outline: returns the finished frame as palette indices.
    Grid render(const Frame& f) const {
        const Grid& s = f.source;
        const int outlineIdx = pal.find("outline");
        // Pixels drawn in the palette's outline colour count as edges, so inner lines split a
        // figure into areas that each get their own light and dark side. If the palette has no
        // such colour the index is -1 and only transparency counts.
        auto edge = [&](int x, int y) {
            int v = s.at(x, y);
            return v < 0 || v == outlineIdx;
        };
        // Tests read s and results go to g; reading g would let freshly shaded pixels influence
        // their neighbours.
        Grid g = s;
        if (f.opt.shade > 0) {
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x) {
                    int v = s.at(x, y);
                    if (v < 0 || v == outlineIdx) continue;
                    bool dark = false;
                    // Dark reaches shade pixels in from a right or lower edge, with the diagonal
                    // tested only at distance 1; light is always one pixel deep. In a middle row
                    // of a solid block 6 wide, shade 2 lightens x 0 and darkens x 4 and 5.
                    for (int k = 1; k <= f.opt.shade && !dark; ++k)
                        dark = edge(x + k, y) || edge(x, y + k) || (k == 1 && edge(x + 1, y + 1));
                    bool light = edge(x - 1, y) || edge(x, y - 1);
                    // A pixel that is both light and dark keeps its colour, so lines one pixel
                    // thick are not shaded.
                    if (dark && !light) {
                        if (pal.darker[size_t(v)] >= 0) g.set(x, y, pal.darker[size_t(v)]);
                    } else if (light && !dark) {
                        if (pal.lighter[size_t(v)] >= 0) g.set(x, y, pal.lighter[size_t(v)]);
                    }
                }
        }
        if (f.opt.outline < 0) return g;
        // One pixel more on each side makes room for an outline around content that touches the
        // border. The atlas width and height include it.
        Grid o(g.w + 2, g.h + 2);
        stamp(o, g, 1, 1);
        // Pixels already drawn in the outline colour are their own edge: a one-pixel
        // string drawn in outline stays one pixel wide.
        Grid out = o;
        auto solid = [&](int x, int y) {
            int v = o.at(x, y);
            return v >= 0 && v != f.opt.outline;
        };
        // Only the four straight neighbours count, so the outline does not fill diagonal corners.
        // Testing o while writing to out keeps new outline pixels from spreading further.
        for (int y = 0; y < o.h; ++y)
            for (int x = 0; x < o.w; ++x)
                if (o.at(x, y) < 0 && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
                    out.set(x, y, f.opt.outline);
        return out;
    }

    // Renders and packs every frame, then writes the PNG and a JSON atlas that gives each frame's
    // place, size and pivot.
    void writeSheet(const Sheet& sheet, const fs::path& outDir) const {
        struct Placed {
            const Frame* f;
            Grid g;
            int x = 0, y = 0;
        };
        std::vector<Placed> items;
        long area = 0;
        int widest = 0;
        for (const Frame& f : sheet.frames) {
            Placed p{&f, render(f)};
            // The extra 2 in each direction is the frame's margin; packing below uses the same
            // figure, so the two must change together.
            area += long(p.g.w + 2) * (p.g.h + 2);
            widest = std::max(widest, p.g.w + 2);
            items.push_back(std::move(p));
        }
        // Shelf packing, tallest first; 2 px of clear space around every frame.
        std::vector<size_t> order(items.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Equal heights are ordered by name, which is unique in a sheet, so the layout does not
        // depend on the order of definition.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (items[a].g.h != items[b].g.h) return items[a].g.h > items[b].g.h;
            return items[a].f->name < items[b].f->name;
        });
        // Doubles from 128 until a square of that width holds the area plus a quarter for packing
        // waste, and the widest frame fits. An area of 30000 asks for 37500: 128 squared is 16384,
        // 256 squared is 65536, so the width is 256. The height is simply what the shelves need.
        int width = 128;
        while (long(width) * width < area * 5 / 4 || width < widest) width *= 2;
        int x = 0, y = 0, shelf = 0;
        for (size_t i : order) {
            Placed& p = items[i];
            // Starts a new shelf when the frame no longer fits. The width covers the widest frame,
            // so one always fits on an empty shelf.
            if (x + p.g.w + 2 > width) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            // The offset of 1 splits the margin evenly: a frame 10 wide fills x 1 to 10 and the
            // next starts at 13, leaving two clear pixels between them and one along the sheet's
            // border.
            p.x = x + 1;
            p.y = y + 1;
            x += p.g.w + 2;
            shelf = std::max(shelf, p.g.h + 2);
        }
        int height = y + shelf;

        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surf) throw SourceError(std::string("cannot create surface: ") + SDL_GetError());
        // Pixels skipped below are never written, so they rely on this fill to be transparent.
        SDL_FillRect(surf, nullptr, 0);
        auto* pixels = static_cast<Uint8*>(surf->pixels);
        nlohmann::json frames = nlohmann::json::object();
        for (const Placed& p : items) {
            for (int yy = 0; yy < p.g.h; ++yy)
                for (int xx = 0; xx < p.g.w; ++xx) {
                    int v = p.g.at(xx, yy);
                    if (v < 0) continue;
                    // Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes.
                    // RGBA32 fixes the byte order as r, g, b, a on every platform.
                    Uint8* d = pixels + (p.y + yy) * surf->pitch + (p.x + xx) * 4;
                    const Rgb& c = pal.colours[size_t(v)];
                    d[0] = Uint8(c.r);
                    d[1] = Uint8(c.g);
                    d[2] = Uint8(c.b);
                    d[3] = 255;
                }
            frames[p.f->name] = {{"x", p.x},           {"y", p.y},
                                 {"w", p.g.w},         {"h", p.g.h},
                                 {"pivotX", p.f->opt.pivotX}, {"pivotY", p.f->opt.pivotY}};
        }
        fs::create_directories(outDir);
        fs::path png = outDir / (sheet.name + ".png");
        if (IMG_SavePNG(surf, png.string().c_str()) != 0) {
            SDL_FreeSurface(surf);
            throw SourceError(png.string() + ": " + IMG_GetError());
        }
        SDL_FreeSurface(surf);
        nlohmann::json atlas = {{"image", sheet.name + ".png"}, {"pixelsPerUnit", 32}, {"frames", frames}};
        std::ofstream js(outDir / (sheet.name + ".json"));
        js << atlas.dump(1) << "\n";
        // Tested after writing, so a file that could not be opened is reported here as well.
        if (!js) throw SourceError((outDir / (sheet.name + ".json")).string() + ": cannot write");
        std::printf("spritegen: %s: %zu frames, %dx%d\n", sheet.name.c_str(), items.size(), width, height);
    }
};

int usage() {
    std::fprintf(stderr,
                 "usage: spritegen --palette FILE [--shading FILE] --out DIR SOURCE.txt...\n"
                 "Compiles text pixel-grid sprite sources into DIR/<sheet>.png and DIR/<sheet>.json.\n");
    return 2;
}

}  // namespace

// Returns 0 on success, 1 for a source or output error and 2 for a usage problem, which includes
// --help.
int main(int argc, char** argv) {
    fs::path palettePath, shadingPath, outDir;
    std::vector<fs::path> sources;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last without its value falls through to the '-' test and ends in the
        // usage text.
        if (a == "--palette" && i + 1 < argc) palettePath = argv[++i];
        else if (a == "--shading" && i + 1 < argc) shadingPath = argv[++i];
        else if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (a == "--help" || a == "-h") return usage();
        else if (!a.empty() && a[0] == '-') return usage();
        else sources.push_back(a);
    }
    if (palettePath.empty() || outDir.empty() || sources.empty()) return usage();
    // Makes the result independent of the argument order. Path order thus decides which parts are
    // known when: a file can use only parts from files that sort before it.
    std::sort(sources.begin(), sources.end());
    try {
        Palette pal = loadPalette(palettePath, shadingPath);
        Compiler c(pal);
        // All files are parsed before anything is written, so a parse error leaves the existing
        // output untouched, and a sheet spread over several files is complete when it is packed.
        for (const fs::path& s : sources) c.parseFile(s);
        for (const auto& [name, sheet] : c.sheets) c.writeSheet(sheet, outDir);
    } catch (const SourceError& e) {
        std::fprintf(stderr, "spritegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
