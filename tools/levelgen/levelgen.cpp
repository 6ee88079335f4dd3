// levelgen: turns a level drawn as text into a TMX map the Tiled editor opens.
//
// A source file (assets/levels/levelNNN.txt):
//
//   # comments start with '#' at the start of a line
//   look: grass                 scenery look of the main area (a prefix in the roles file)
//   bonus: under                look of the hidden bonus area (under, water or cloud), if any
//   legend:                     optional: characters for this level only
//     a = enemy turtle
//   map:
//   ......18 rows of characters, one per tile, all the same length......
//
// Every character means one thing (see kDefaultLegend below; a legend line
// `c = KIND ARGS` adds or replaces one). Solid ground and blocks merge into as
// few rectangles as possible on the "physics" layer; the terrain tile layer is
// picked from the roles file so edges and corners join up.
//
// Traps are invisible triggers, so every trap cell also gets the look's spikes on a
// "hazards" tile layer written after (drawn in front of) "terrain", and only when the
// level has traps. The spikes grow from whatever holds them: `spikes` stand on solid
// ground below (or the map's bottom edge); otherwise `spikes_hanging` hang from solid
// ground above, `spikes_right` stick out of a wall on the left, `spikes_left` out of a
// wall on the right, and a trap with nothing solid around it (say, on another trap)
// gets standing spikes. Solid means ground, stone blocks and the blocks drawn as
// blocks (bricks, bonus blocks, crumbling blocks); hidden blocks are not seen, so they
// hold nothing. A look without its own role for a piece uses its `spikes`.
//
// A map levelgen writes carries a stamp: the map property "levelgen", a checksum of the
// rest of the file. A map that no longer matches its stamp (or has none and is not
// what the source makes) was changed since it was written, in a map editor say, and
// levelgen leaves it alone and fails, naming it, unless given --force. A map already
// what the source makes is not written again.
#include "engine/Base64.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 18;
constexpr int kTile = 32;

struct Meaning {
    std::string kind;               // ground, block, brick, bonus, hidden, crumble, coin, trampoline, trap,
                                    // checkpoint, finish, player, obstacle, enemy, platform, marker, tile
    std::vector<std::string> args;
};

const char* kDefaultLegend = R"(
# = ground
X = block
B = brick 0
G = brick 1
W = brick 2
C = brick 0 coin
N = brick 0 mush
R = brick 0 star
? = bonus coin
M = bonus mush
* = bonus star
D = bonus diamond
L = bonus baloon
H = hidden coin
J = hidden mush
U = crumble
o = coin
T = trampoline
^ = trap
K = checkpoint
F = finish
P = player
| = obstacle
s = enemy snail
t = enemy turtle
f = enemy frog
g = enemy hedgehog
w = enemy worm
k = enemy crab
b = enemy bird
v = enemy vbird
e = enemy bee
p = enemy spider
c = enemy cactus
n = enemy snowman
a = enemy sea_fish
q = enemy octopus
m = enemy sea_bomb
i = enemy ffish
z = enemy saw
h = enemy chain
j = enemy chain2
r = enemy fireball
l = enemy fblock
1 = enemy skeleton 1
2 = enemy skeleton 2
3 = enemy skeleton 3
4 = enemy skeleton 4
5 = enemy skeleton 5
6 = enemy skeleton 6
7 = enemy skeleton 7
8 = enemy skeleton 8
- = platform platform_horizontal 6
! = platform platform_vertical
% = platform platform_gravity
& = platform platform_zigzag
O = platform platform_motor
Q = platform platform_motor_big
V = platform platform_vertical_multiple
$ = marker isHiddenBonus
E = marker enter
x = marker exit
@ = marker fall
+ = marker spawn
{ = marker clouds_exit
} = marker clouds_finish
" = tile bush_small
; = tile flower_a
, = tile flower_b
: = tile tuft
' = tile sign
` = tile rock
)";

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool addLegendLine(std::map<char, Meaning>& legend, const std::string& raw, std::string& err) {
    const std::string line = trim(raw);
    if (line.empty()) return true;
    if (line.size() < 3 || line[1] != ' ' || line.find('=') == std::string::npos) {
        err = "legend line must read `c = KIND ARGS`: " + line;
        return false;
    }
    const char c = line[0];
    auto w = words(line.substr(line.find('=') + 1));
    if (w.empty()) {
        err = "legend line without a kind: " + line;
        return false;
    }
    legend[c] = {w[0], std::vector<std::string>(w.begin() + 1, w.end())};
    return true;
}

struct Source {
    std::string look = "grass";
    std::string bonus;
    std::map<char, Meaning> legend;
    std::vector<std::string> rows;
};

bool readSource(const fs::path& path, Source& src, std::string& err) {
    std::ifstream in(path);
    if (!in) {
        err = "cannot read " + path.string();
        return false;
    }
    std::istringstream def(kDefaultLegend);
    for (std::string l; std::getline(def, l);) {
        if (trim(l).empty()) continue;
        if (!addLegendLine(src.legend, l, err)) return false;
    }
    enum { Header, Legend, Map } mode = Header;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (mode == Map) {
            if (!line.empty()) src.rows.push_back(line);
            continue;
        }
        if (!line.empty() && line[0] == '#') continue;
        const std::string t = trim(line);
        if (t.empty()) continue;
        if (t == "legend:") {
            mode = Legend;
        } else if (t == "map:") {
            mode = Map;
        } else if (t.rfind("look:", 0) == 0) {
            src.look = trim(t.substr(5));
        } else if (t.rfind("bonus:", 0) == 0) {
            src.bonus = trim(t.substr(6));
        } else if (mode == Legend) {
            if (!addLegendLine(src.legend, line, err)) return false;
        } else {
            err = "unexpected line: " + t;
            return false;
        }
    }
    if (src.rows.size() != kRows) {
        err = path.string() + ": the map must have " + std::to_string(kRows) + " rows, has " + std::to_string(src.rows.size());
        return false;
    }
    for (size_t r = 1; r < src.rows.size(); ++r)
        if (src.rows[r].size() != src.rows[0].size()) {
            err = path.string() + ": row " + std::to_string(r + 1) + " is " + std::to_string(src.rows[r].size()) +
                  " wide, row 1 is " + std::to_string(src.rows[0].size());
            return false;
        }
    for (size_t r = 0; r < src.rows.size(); ++r)
        for (size_t c = 0; c < src.rows[r].size(); ++c) {
            const char ch = src.rows[r][c];
            if (ch != '.' && ch != ' ' && !src.legend.count(ch)) {
                err = path.string() + ": row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) +
                      ": no meaning for '" + std::string(1, ch) + "'";
                return false;
            }
        }
    return true;
}

// roles file: `look.role = tileId` (local tile id in the tileset, 0-based).
bool readRoles(const fs::path& path, std::map<std::string, int>& roles, std::string& tileset, std::string& err) {
    std::ifstream in(path);
    if (!in) {
        err = "cannot read " + path.string();
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            err = path.string() + ": bad line: " + line;
            return false;
        }
        const std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        if (key == "tileset") {
            tileset = value;
            continue;
        }
        roles[key] = std::atoi(value.c_str());
    }
    return true;
}

struct Rect {
    int x, y, w, h;
};

// Greedy merge of the cells where `solid` holds into rectangles.
std::vector<Rect> mergeCells(const std::vector<std::vector<bool>>& solid) {
    const int rows = static_cast<int>(solid.size()), cols = rows ? static_cast<int>(solid[0].size()) : 0;
    std::vector<std::vector<bool>> used(rows, std::vector<bool>(cols, false));
    std::vector<Rect> out;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            if (!solid[y][x] || used[y][x]) continue;
            int w = 0;
            while (x + w < cols && solid[y][x + w] && !used[y][x + w]) ++w;
            // Grow downward only while the row below holds exactly the same run, so
            // a wide floor stays one piece under a narrow column standing on it.
            int h = 1;
            for (;;) {
                if (y + h >= rows) break;
                const auto& row = solid[y + h];
                bool same = (x == 0 || !row[x - 1]) && (x + w == cols || !row[x + w]);
                for (int i = 0; i < w && same; ++i) same = row[x + i] && !used[y + h][x + i];
                if (!same) break;
                ++h;
            }
            for (int yy = y; yy < y + h; ++yy)
                for (int xx = x; xx < x + w; ++xx) used[yy][xx] = true;
            out.push_back({x, y, w, h});
        }
    return out;
}

std::string encodeLayer(const std::vector<uint32_t>& gids) {
    std::string raw;
    for (uint32_t g : gids) raw += {char(g & 0xff), char((g >> 8) & 0xff), char((g >> 16) & 0xff), char(g >> 24)};
    uLongf len = compressBound(raw.size());
    std::string z(len, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &len, reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9);
    z.resize(len);
    return eng::base64Encode(z);
}

struct Writer {
    pugi::xml_document doc;
    pugi::xml_node map;
    int nextObject = 1;
    int nextLayer = 1;
    std::map<std::string, pugi::xml_node> groups;

    pugi::xml_node group(const std::string& name) {
        auto it = groups.find(name);
        if (it != groups.end()) return it->second;
        pugi::xml_node g = map.append_child("objectgroup");
        g.append_attribute("id") = nextLayer++;
        g.append_attribute("name") = name.c_str();
        return groups[name] = g;
    }
    void object(const std::string& layer, int x, int y, int w, int h, const std::string& p1 = "",
                const std::string& p2 = "") {
        pugi::xml_node o = group(layer).append_child("object");
        o.append_attribute("id") = nextObject++;
        o.append_attribute("x") = x * kTile;
        o.append_attribute("y") = y * kTile;
        o.append_attribute("width") = w * kTile;
        o.append_attribute("height") = h * kTile;
        if (!p1.empty() || !p2.empty()) {
            pugi::xml_node props = o.append_child("properties");
            if (!p1.empty()) {
                pugi::xml_node p = props.append_child("property");
                p.append_attribute("name") = "1";
                p.append_attribute("value") = p1.c_str();
            }
            if (!p2.empty()) {
                pugi::xml_node p = props.append_child("property");
                p.append_attribute("name") = "2";
                p.append_attribute("value") = p2.c_str();
            }
        }
    }
};

// Object layers in the order the level builder reads them, so a map opened in
// the editor lists them the same way.
const char* kLayerOrder[] = {"physics", "enemies_obstacles", "player", "enemies", "bonus_blocks", "hidden_blocks",
                             "destroyable_blocks", "stand_destroy_blocks", "coins", "trampoline", "trap", "checkpoint",
                             "hidden_bonus_level", "finish", "platform_motor_big", "platform_motor", "platform_zigzag",
                             "platform_gravity", "platform_vertical", "platform_vertical_multiple",
                             "platform_horizontal"};

// FNV-1a, 64 bits: enough to tell a file from the same file changed.
uint64_t checksum(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

std::string stampBlock(uint64_t sum) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sum));
    return std::string(" <properties>\n  <property name=\"levelgen\" value=\"") + hex + "\"/>\n </properties>\n";
}

// The map text with its stamp: the block goes right after the <map> line, where the
// editor keeps a map's own properties.
std::string stamped(const std::string& body) {
    const size_t map = body.find("\n<map ");
    const size_t end = map == std::string::npos ? std::string::npos : body.find('\n', map + 1);
    if (end == std::string::npos) return body;
    return body.substr(0, end + 1) + stampBlock(checksum(body)) + body.substr(end + 1);
}

// Splits a map levelgen may have written into the text without its stamp and the
// stamp's value; false when it has no stamp of levelgen's form.
bool unstamp(const std::string& text, std::string& body, uint64_t& sum) {
    const std::string head = "\n <properties>\n  <property name=\"levelgen\" value=\"";
    const size_t at = text.find(head);
    if (at == std::string::npos || text.size() < at + head.size() + 16) return false;
    const std::string digits = text.substr(at + head.size(), 16);
    char* end = nullptr;
    sum = std::strtoull(digits.c_str(), &end, 16);
    if (end != digits.c_str() + digits.size()) return false;
    const std::string block = stampBlock(sum);
    if (text.compare(at + 1, block.size(), block) != 0) return false;
    body = text.substr(0, at + 1) + text.substr(at + 1 + block.size());
    return true;
}

std::optional<std::string> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool generate(const fs::path& in, const fs::path& out, const std::map<std::string, int>& roles,
              const std::string& tileset, bool force, std::string& err) {
    Source src;
    if (!readSource(in, src, err)) return false;
    const int cols = static_cast<int>(src.rows[0].size());
    auto meaning = [&](int x, int y) -> const Meaning* {
        if (x < 0 || y < 0 || x >= cols || y >= kRows) return nullptr;
        auto it = src.legend.find(src.rows[y][x]);
        return it == src.legend.end() ? nullptr : &it->second;
    };
    auto is = [&](int x, int y, const char* kind) {
        const Meaning* m = meaning(x, y);
        return m && m->kind == kind;
    };
    int bonusColumn = cols;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < cols; ++x)
            if (const Meaning* m = meaning(x, y); m && m->kind == "marker" && !m->args.empty() && m->args[0] == "isHiddenBonus")
                bonusColumn = std::min(bonusColumn, x);
    // The bonus area wears the look of its kind.
    const std::string bonusLook = src.bonus == "under" ? "cave" : src.bonus == "cloud" ? "clouds" : src.bonus;
    auto lookAt = [&](int x) { return x >= bonusColumn && !bonusLook.empty() ? bonusLook : src.look; };
    auto role = [&](const std::string& look, const std::string& name) -> uint32_t {
        auto it = roles.find(look + "." + name);
        if (it == roles.end()) it = roles.find(name);
        return it == roles.end() ? 0u : static_cast<uint32_t>(it->second + 1);
    };

    Writer w;
    pugi::xml_node decl = w.doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    w.map = w.doc.append_child("map");
    w.map.append_attribute("version") = "1.10";
    w.map.append_attribute("tiledversion") = "1.10.2";
    w.map.append_attribute("orientation") = "orthogonal";
    w.map.append_attribute("renderorder") = "right-down";
    w.map.append_attribute("width") = cols;
    w.map.append_attribute("height") = kRows;
    w.map.append_attribute("tilewidth") = kTile;
    w.map.append_attribute("tileheight") = kTile;
    w.map.append_attribute("infinite") = 0;
    pugi::xml_node ts = w.map.append_child("tileset");
    ts.append_attribute("firstgid") = 1;
    ts.append_attribute("source") = tileset.c_str();

    // Terrain: ground joins up by its neighbours; stone blocks are one tile each.
    std::vector<uint32_t> terrain(static_cast<size_t>(cols) * kRows, 0), decor(terrain.size(), 0),
        hazards(terrain.size(), 0);
    auto solid = [&](int x, int y) {
        const Meaning* m = meaning(x, y);
        if (!m) return false;
        const std::string& k = m->kind;
        return k == "ground" || k == "block" || k == "brick" || k == "bonus" || k == "crumble";
    };
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < cols; ++x) {
            const Meaning* m = meaning(x, y);
            if (!m) continue;
            const std::string look = lookAt(x);
            uint32_t gid = 0;
            if (m->kind == "ground" || m->kind == "block") {
                // Ground joins ground, blocks join blocks; blocks wear the castle stone.
                const char* k = m->kind.c_str();
                const std::string pieceLook = m->kind == "block" ? "castle" : look;
                const bool up = is(x, y - 1, k), down = is(x, y + 1, k) || y + 1 == kRows;
                const bool left = is(x - 1, y, k) || x == 0, right = is(x + 1, y, k) || x + 1 == cols;
                std::string r;
                if (!left && !right) {
                    r = !up ? "column_top" : !down ? "column_bottom" : "column";
                } else {
                    r = !up ? "top" : !down ? "bottom" : "";
                    const char* side = !left ? "left" : !right ? "right" : "";
                    if (r.empty()) r = *side ? side : "fill";
                    else if (*side) r += std::string("_") + side;
                }
                gid = role(pieceLook, r);
                if (!gid) gid = role(pieceLook, up ? "fill" : "top");
            } else if (m->kind == "tile" && !m->args.empty()) {
                decor[static_cast<size_t>(y) * cols + x] = role(look, m->args[0]);
                continue;
            } else if (m->kind == "trap") {
                const char* piece = solid(x, y + 1) || y + 1 == kRows ? "spikes"
                                    : solid(x, y - 1)                 ? "spikes_hanging"
                                    : solid(x - 1, y)                 ? "spikes_right"
                                    : solid(x + 1, y)                 ? "spikes_left"
                                                                      : "spikes";
                uint32_t spikes = role(look, piece);
                if (!spikes) spikes = role(look, "spikes");
                hazards[static_cast<size_t>(y) * cols + x] = spikes;
                continue;
            }
            terrain[static_cast<size_t>(y) * cols + x] = gid;
        }
    auto tileLayer = [&](const char* name, const std::vector<uint32_t>& gids) {
        pugi::xml_node l = w.map.append_child("layer");
        l.append_attribute("id") = w.nextLayer++;
        l.append_attribute("name") = name;
        l.append_attribute("width") = cols;
        l.append_attribute("height") = kRows;
        pugi::xml_node d = l.append_child("data");
        d.append_attribute("encoding") = "base64";
        d.append_attribute("compression") = "zlib";
        d.text().set(encodeLayer(gids).c_str());
    };
    tileLayer("decor", decor);
    tileLayer("terrain", terrain);
    if (std::any_of(hazards.begin(), hazards.end(), [](uint32_t g) { return g != 0; })) tileLayer("hazards", hazards);
    for (const char* name : kLayerOrder) w.group(name);

    // Merged rectangles: ground and blocks are one solid kind; traps, obstacles
    // and cloud exits merge among themselves.
    auto cells = [&](auto pred) {
        std::vector<std::vector<bool>> s(kRows, std::vector<bool>(cols, false));
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < cols; ++x)
                if (const Meaning* m = meaning(x, y)) s[y][x] = pred(*m);
        return s;
    };
    for (const Rect& r : mergeCells(cells([](const Meaning& m) { return m.kind == "ground" || m.kind == "block"; })))
        w.object("physics", r.x, r.y, r.w, r.h);
    for (const Rect& r : mergeCells(cells([](const Meaning& m) { return m.kind == "obstacle"; })))
        w.object("enemies_obstacles", r.x, r.y, r.w, r.h);
    for (const Rect& r : mergeCells(cells([](const Meaning& m) { return m.kind == "trap"; })))
        w.object("trap", r.x, r.y, r.w, r.h);
    for (const Rect& r : mergeCells(cells([](const Meaning& m) {
             return m.kind == "marker" && !m.args.empty() && m.args[0] == "clouds_exit";
         })))
        w.object("hidden_bonus_level", r.x, r.y, r.w, r.h, "clouds_exit");

    const std::string bonusKind = src.bonus;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < cols; ++x) {
            const Meaning* m = meaning(x, y);
            if (!m) continue;
            auto arg = [&](size_t i) { return i < m->args.size() ? m->args[i] : std::string(); };
            const std::string& k = m->kind;
            // A stone block may carry an enemy on its cell (`A = block enemy chain`): a chain
            // turns about its cell's top-left corner, so one in a post's top cell has its hub
            // on the post.
            if (k == "block" && arg(0) == "enemy") w.object("enemies", x, y, 1, 1, arg(1), arg(2));
            else if (k == "brick") w.object("destroyable_blocks", x, y, 1, 1, arg(0).empty() ? "0" : arg(0), arg(1));
            else if (k == "bonus") w.object("bonus_blocks", x, y, 1, 1, arg(0));
            else if (k == "hidden") w.object("hidden_blocks", x, y, 1, 1, arg(0));
            else if (k == "crumble") w.object("stand_destroy_blocks", x, y, 1, 1);
            else if (k == "coin") w.object("coins", x, y, 1, 1);
            else if (k == "trampoline") w.object("trampoline", x, y, 1, 1);
            else if (k == "checkpoint") w.object("checkpoint", x, y, 1, 1);
            else if (k == "finish") w.object("finish", x, y, 1, 1);
            else if (k == "player") w.object("player", x, y, 1, 1);
            else if (k == "enemy") w.object("enemies", x, y, 1, 1, arg(0), arg(1));
            else if (k == "platform") w.object(arg(0), x, y, 1, 1, arg(1));
            else if (k == "marker" && arg(0) != "clouds_exit")
                w.object("hidden_bonus_level", x, y, 1, 1, arg(0), arg(0) == "isHiddenBonus" ? bonusKind : arg(1));
        }
    // Drop object layers that stayed empty.
    for (auto& [name, node] : w.groups)
        if (!node.first_child()) w.map.remove_child(node);

    std::ostringstream buf;
    w.doc.save(buf, " ", pugi::format_default, pugi::encoding_utf8);
    const std::string body = buf.str(), text = stamped(body);
    if (auto existing = readAll(out)) {
        if (*existing == text) return true;  // already what the source makes
        std::string was;
        uint64_t sum = 0;
        const bool stampedMap = unstamp(*existing, was, sum);
        if (!stampedMap) was = *existing;
        const bool ours = stampedMap && checksum(was) == sum;
        // Overwritten: levelgen's own map as it wrote it, or one that is already what
        // the source makes (its stamp stale or missing).
        if (!force && !ours && was != body) {
            err = out.string() + " was changed since levelgen wrote it (in a map editor?), so it is left as it is: "
                  "carry the change into " + in.string() + " and delete the map, or run levelgen with --force";
            return false;
        }
    }
    std::ofstream o(out, std::ios::binary);
    if (!o || !(o << text)) {
        err = "cannot write " + out.string();
        return false;
    }
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: levelgen --roles ROLES.txt [--force] SOURCE.txt OUT.tmx\n"
                 "       levelgen --roles ROLES.txt [--force] --all SOURCE_DIR OUT_DIR\n"
                 "  --force  overwrite a map changed since levelgen wrote it\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string rolesPath;
    std::vector<std::string> rest;
    bool all = false, force = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--roles" && i + 1 < argc) rolesPath = argv[++i];
        else if (a == "--all") all = true;
        else if (a == "--force") force = true;
        else rest.push_back(a);
    }
    if (rolesPath.empty() || rest.size() != 2) return usage();
    std::map<std::string, int> roles;
    std::string tileset = "tiles.tsx", err;
    if (!readRoles(rolesPath, roles, tileset, err)) {
        std::fprintf(stderr, "levelgen: %s\n", err.c_str());
        return 1;
    }
    std::vector<std::pair<fs::path, fs::path>> jobs;
    if (all) {
        std::error_code ec;
        for (auto& e : fs::directory_iterator(rest[0], ec))
            if (e.path().extension() == ".txt" && e.path().filename().string().rfind("level", 0) == 0)
                jobs.push_back({e.path(), fs::path(rest[1]) / (e.path().stem().string() + ".tmx")});
        std::sort(jobs.begin(), jobs.end());
    } else {
        jobs.push_back({rest[0], rest[1]});
    }
    int failed = 0;
    for (auto& [in, out] : jobs) {
        if (!generate(in, out, roles, tileset, force, err)) {
            std::fprintf(stderr, "levelgen: %s\n", err.c_str());
            ++failed;
        } else {
            std::printf("%s -> %s\n", in.string().c_str(), out.string().c_str());
        }
    }
    return failed ? 1 : 0;
}
