// Checks the painted scenery and interface pictures the game loads: every atlas matches its
// image, background layers repeat without a seam and show no ledge near the ground line,
// loading pictures are full screens, the tileset opens as Tiled expects and every picture
// keeps to the shared palette.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = LEAPLANDS_ASSET_DIR;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface loadRgba(const fs::path& path) {
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    if (!raw) return nullptr;
    Surface conv(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(raw);
    return conv;
}

const uint8_t* px(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

// True when the first `cols` pixel columns equal the last `cols` ones, so two copies laid
// side by side overlapping by that many pixels join without a seam.
bool edgesMatch(const SDL_Surface* s, int cols) {
    for (int y = 0; y < s->h; ++y)
        for (int c = 0; c < cols; ++c)
            if (std::memcmp(px(s, c, y), px(s, s->w - cols + c, y), 4) != 0) return false;
    return true;
}

Surface makeSurface(int w, int h, uint32_t rgba) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<uint8_t>(rgba >> 24);
            p[1] = static_cast<uint8_t>(rgba >> 16);
            p[2] = static_cast<uint8_t>(rgba >> 8);
            p[3] = static_cast<uint8_t>(rgba);
        }
    return s;
}

std::set<uint32_t> loadPalette() {
    std::set<uint32_t> colours;
    std::ifstream in(kAssets / "art" / "palette.txt");
    std::string name, hex;
    while (in >> name >> hex) colours.insert(static_cast<uint32_t>(std::stoul(hex.substr(1), nullptr, 16)));
    return colours;
}

std::vector<fs::path> atlasesUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<fs::path> allSceneryAtlases() {
    std::vector<fs::path> all = atlasesUnder(kAssets / "sprites" / "backgrounds");
    for (auto& p : atlasesUnder(kAssets / "sprites" / "loading")) all.push_back(p);
    for (auto& p : atlasesUnder(kAssets / "sprites"))
        if (p.filename().string().rfind("ui", 0) == 0) all.push_back(p);
    return all;
}

nlohmann::json readJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in, nullptr, false);
}

// Brightness of a background as the game shows it where the near layer lies over the far
// one, over one period of the layers (the repeated columns left off).
struct Brightness {
    int w = 0, h = 0;
    std::vector<float> v;
    float at(int x, int y) const { return v[static_cast<size_t>(y) * w + ((x % w) + w) % w]; }
};

Brightness composite(const SDL_Surface* far, const SDL_Surface* near, int period) {
    Brightness b{period, far->h, {}};
    b.v.resize(static_cast<size_t>(period) * far->h);
    for (int y = 0; y < far->h; ++y)
        for (int x = 0; x < period; ++x) {
            const uint8_t *f = px(far, x, y), *n = px(near, x, y);
            const float a = n[3] / 255.0f;
            float l = 0;
            const float weight[] = {0.3f, 0.59f, 0.11f};
            for (int k = 0; k < 3; ++k) l += weight[k] * (n[k] * a + f[k] * (1 - a));
            b.v[static_cast<size_t>(y) * period + x] = l;
        }
    return b;
}

// The widest lit top edge from row `fromY` down, in columns: the top of anything that
// reads as a ledge, two rows clearly brighter than the four under them, followed from
// column to column while it drifts at most a row (so a gently sloping floor counts).
// Brightness under the rim is averaged over 8 columns, one period of the painter's
// ordered dither, so shading that dithers darker row by row is a gradient here, not a
// stack of edges; the rim must be bright in its own column as well, so a dark seam (the
// mortar between bricks) breaks an edge.
int widestLitEdge(const Brightness& b, int fromY) {
    std::vector<float> mean(b.v.size());
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) {
            float sum = 0;
            for (int k = 0; k < 8; ++k) sum += b.at(x + k, y);
            mean[static_cast<size_t>(y) * b.w + x] = sum / 8;
        }
    auto m = [&](int x, int y) { return mean[static_cast<size_t>(y) * b.w + x]; };
    constexpr float kStep = 24;  // of 255
    int widest = 0;
    std::map<int, int> run;  // edge row in the previous column -> columns it has run over
    for (int x = 0; x < b.w; ++x) {
        std::map<int, int> here;
        for (int y = std::max(fromY, 0); y + 7 <= b.h; ++y) {
            const float below = (m(x, y + 3) + m(x, y + 4) + m(x, y + 5) + m(x, y + 6)) / 4;
            if ((m(x, y) + m(x, y + 1)) / 2 - below <= kStep) continue;
            if ((b.at(x, y) + b.at(x, y + 1)) / 2 - below <= kStep) continue;
            int longest = 0;
            for (int dy = -1; dy <= 1; ++dy)
                if (auto it = run.find(y + dy); it != run.end()) longest = std::max(longest, it->second);
            here[y] = longest + 1;
            widest = std::max(widest, longest + 1);
        }
        run = std::move(here);
    }
    return widest;
}

// Layer-sized brightness filled with `base`, for the checker's own cases.
Brightness flatLayer(int w, int h, float base) { return {w, h, std::vector<float>(static_cast<size_t>(w) * h, base)}; }

class SceneryAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_Init(0); }
    static void TearDownTestSuite() { SDL_Quit(); }
};

}  // namespace

TEST_F(SceneryAssets, SeamCheckRejectsMismatchedEdges) {
    Surface s = makeSurface(8, 4, 0x7cc8f8ff);
    EXPECT_TRUE(edgesMatch(s.get(), 2));
    // One differing pixel in the last column is a visible seam.
    uint8_t* p = static_cast<uint8_t*>(s->pixels) + 2 * s->pitch + 7 * 4;
    p[0] = 0;
    EXPECT_FALSE(edgesMatch(s.get(), 2));
    EXPECT_TRUE(edgesMatch(s.get(), 0));
}

TEST_F(SceneryAssets, EveryAtlasMatchesItsImage) {
    const std::vector<fs::path> atlases = allSceneryAtlases();
    ASSERT_GE(atlases.size(), 16u + 8u + 6u) << "backgrounds, loading pictures and interface sheets are all expected";
    const std::regex nameRule("[a-z0-9]+(_[a-z0-9]+)*");
    for (const fs::path& path : atlases) {
        SCOPED_TRACE(path.string());
        const nlohmann::json j = readJson(path);
        ASSERT_TRUE(j.is_object());
        ASSERT_TRUE(j.contains("image") && j["image"].is_string());
        EXPECT_EQ(j.value("pixelsPerUnit", 0), 32);
        const std::string image = j["image"];
        EXPECT_EQ(image.find('/'), std::string::npos) << "image is named relative to its atlas";
        Surface s = loadRgba(path.parent_path() / image);
        ASSERT_TRUE(s) << IMG_GetError();
        ASSERT_TRUE(j.contains("frames") && j["frames"].is_object());
        ASSERT_FALSE(j["frames"].empty());
        for (auto& [name, f] : j["frames"].items()) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(std::regex_match(name, nameRule));
            const int x = f.value("x", -1), y = f.value("y", -1), w = f.value("w", 0), h = f.value("h", 0);
            ASSERT_GT(w, 0);
            ASSERT_GT(h, 0);
            ASSERT_GE(x, 0);
            ASSERT_GE(y, 0);
            ASSERT_LE(x + w, s->w);
            ASSERT_LE(y + h, s->h);
            for (const char* k : {"pivotX", "pivotY"}) {
                ASSERT_TRUE(f.contains(k));
                EXPECT_GE(f[k].get<double>(), 0.0);
                EXPECT_LE(f[k].get<double>(), 1.0);
            }
            // Not empty: a good share of the frame is painted.
            long painted = 0;
            for (int yy = y; yy < y + h; ++yy)
                for (int xx = x; xx < x + w; ++xx) painted += px(s.get(), xx, yy)[3] > 0;
            EXPECT_GT(painted * 10, static_cast<long>(w) * h) << "frame is (nearly) empty";
        }
    }
}

TEST_F(SceneryAssets, PicturesKeepToTheSharedPalette) {
    const std::set<uint32_t> palette = loadPalette();
    ASSERT_GE(palette.size(), 30u);
    std::vector<fs::path> images;
    for (const fs::path& a : allSceneryAtlases()) images.push_back(a.parent_path() / readJson(a)["image"].get<std::string>());
    images.push_back(kAssets / "maps" / "tiles.png");
    for (const fs::path& path : images) {
        SCOPED_TRACE(path.string());
        Surface s = loadRgba(path);
        ASSERT_TRUE(s);
        long off = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const uint8_t* p = px(s.get(), x, y);
                if (p[3] == 0) continue;
                off += !palette.count((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
            }
        EXPECT_EQ(off, 0) << "pixels outside the palette";
    }
}

TEST_F(SceneryAssets, BackgroundLayersTileSeamlessly) {
    // The camera sees 2 * (19/11) * 9 world units at 32 px each; a layer must cover 1.2 of that.
    const int minWidth = static_cast<int>(std::ceil(1.2 * 2.0 * 19.0 / 11.0 * 9.0 * 32.0));
    const char* pairs[] = {"world1", "world2", "world3", "world4", "castle", "bonus_underground", "bonus_water", "bonus_clouds"};
    for (const char* pair : pairs) {
        for (const char* layer : {"_far", "_near"}) {
            const std::string name = std::string(pair) + layer;
            SCOPED_TRACE(name);
            const fs::path atlas = kAssets / "sprites" / "backgrounds" / (name + ".json");
            ASSERT_TRUE(fs::exists(atlas));
            const nlohmann::json j = readJson(atlas);
            ASSERT_TRUE(j["frames"].contains(name));
            Surface s = loadRgba(atlas.parent_path() / j["image"].get<std::string>());
            ASSERT_TRUE(s);
            EXPECT_GE(s->w, minWidth);
            EXPECT_EQ(s->h, 18 * 32);
            // The game lays the copies 0.0625 units (2 px) over each other.
            EXPECT_TRUE(edgesMatch(s.get(), 2));
            // The far layer is the backdrop and has no holes; the near layer lets it show
            // through above its hills and is solid along its bottom.
            long clearTop = 0, clearBottom = 0, clearAll = 0;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) {
                    const bool clear = px(s.get(), x, y)[3] == 0;
                    clearAll += clear;
                    if (y < s->h / 8) clearTop += clear;
                    if (y >= s->h - 8) clearBottom += clear;
                }
            if (std::string(layer) == "_far") {
                EXPECT_EQ(clearAll, 0);
            } else {
                EXPECT_GT(clearTop * 2, static_cast<long>(s->w) * (s->h / 8)) << "near layer hides the far layer";
                if (std::string(pair) != "castle") {
                    EXPECT_EQ(clearBottom, 0);
                }
            }
        }
    }
}

TEST_F(SceneryAssets, LedgeCheckFindsLitEdgesButNotBricksOrShading) {
    auto paint = [](Brightness& b, auto&& f) {
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x) b.v[static_cast<size_t>(y) * b.w + x] = f(x, y);
    };
    // A plinth 100 px wide with a lit top band over a darker wall: one edge about as wide
    // (the 8-column mean blurs its ends a little).
    Brightness plinth = flatLayer(256, 96, 0);
    paint(plinth, [](int x, int y) { return x < 50 || x >= 150 || y < 40 ? 60.0f : y < 48 ? 150.0f : 110.0f; });
    EXPECT_GE(widestLitEdge(plinth, 0), 95);
    EXPECT_EQ(widestLitEdge(plinth, 60), 0) << "rows above the band are not looked at";
    // A floor sloping down a row every 4 columns is still one edge.
    Brightness slope = flatLayer(256, 96, 0);
    paint(slope, [](int x, int y) {
        const int top = 20 + x / 4;
        return y < top ? 60.0f : y < top + 3 ? 150.0f : 100.0f;
    });
    EXPECT_GE(widestLitEdge(slope, 0), 200);
    // Lit brick tops, 64 px bricks between mortar: a wall, not one long ledge.
    Brightness bricks = flatLayer(256, 96, 0);
    paint(bricks, [](int x, int y) { return y % 32 < 2 || x % 64 < 2 ? 50.0f : y % 32 < 4 ? 150.0f : 100.0f; });
    EXPECT_GT(widestLitEdge(bricks, 0), 50);
    EXPECT_LT(widestLitEdge(bricks, 0), 64);
    // A field shaded darker and darker towards the bottom with the painter's ordered
    // dither has no edge at all.
    static const int kBayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                     {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                     {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                     {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
    Brightness shade = flatLayer(256, 96, 0);
    paint(shade, [](int x, int y) {
        const float t = static_cast<float>(y) / 96;
        return t > (kBayer[y & 7][x & 7] + 0.5f) / 64 ? 120.0f : 210.0f;
    });
    EXPECT_EQ(widestLitEdge(shade, 0), 0);
}

TEST_F(SceneryAssets, BackgroundsShowNoLedgeNearTheGroundLine) {
    // A level's ground is two rows of tiles at the bottom of the view, and a layer fills the
    // view's height: from a tile above the ground line down, whatever shows through a pit
    // must not read as a ledge to land on (a lit edge over two tiles wide). The castle's
    // old pillar plinths and the cave's and sea's floors were 100 to 180 px wide there.
    const int groundLine = 18 * 32 - 2 * 32;
    const char* pairs[] = {"world1", "world2", "world3", "world4", "castle", "bonus_underground", "bonus_water", "bonus_clouds"};
    for (const char* pair : pairs) {
        SCOPED_TRACE(pair);
        const fs::path dir = kAssets / "sprites" / "backgrounds";
        Surface far = loadRgba(dir / (std::string(pair) + "_far.png"));
        Surface near = loadRgba(dir / (std::string(pair) + "_near.png"));
        ASSERT_TRUE(far && near);
        ASSERT_EQ(far->w, near->w);
        ASSERT_EQ(far->h, near->h);
        EXPECT_LT(widestLitEdge(composite(far.get(), near.get(), far->w - 2), groundLine - 32), 80);
    }
}

TEST_F(SceneryAssets, LoadingPicturesAreDistinctFullScreens) {
    std::set<std::vector<uint8_t>> samples;
    for (int page = 1; page <= 8; ++page) {
        const std::string name = "loading_" + std::to_string(page);
        SCOPED_TRACE(name);
        const fs::path atlas = kAssets / "sprites" / "loading" / (name + ".json");
        ASSERT_TRUE(fs::exists(atlas));
        ASSERT_TRUE(readJson(atlas)["frames"].contains(name));
        Surface s = loadRgba(kAssets / "sprites" / "loading" / (name + ".png"));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w, 1280);
        EXPECT_EQ(s->h, 720);
        std::vector<uint8_t> sample;
        bool opaque = true;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const uint8_t* p = px(s.get(), x, y);
                opaque = opaque && p[3] == 255;
                if (x % 64 == 0 && y % 36 == 0) sample.insert(sample.end(), p, p + 3);
            }
        EXPECT_TRUE(opaque);
        samples.insert(sample);
    }
    EXPECT_EQ(samples.size(), 8u) << "two world pages share a loading picture";
}

TEST_F(SceneryAssets, InterfaceSheetsHoldTheNamedFrames) {
    const std::map<std::string, std::vector<std::string>> required = {
        {"ui_controls", {"dpad_rest", "dpad_left", "dpad_right", "dpad_down", "button_a", "button_a_pressed", "button_b",
                         "button_b_pressed", "button_pause", "button_pause_pressed", "button_sound_on", "button_sound_off"}},
        {"ui_icons", {"coin", "coin_small", "star_on", "star_off", "level_stars_1", "level_stars_2", "level_stars_3", "lock",
                      "castle_mark", "level_button", "level_button_locked", "item_grow_egg", "item_bullet_egg", "item_shield",
                      "item_reveal", "item_video_coins"}},
        {"ui_panels", {"panel_pause", "panel_gameover", "panel_timeout", "panel_level_complete", "panel_revive", "panel_wheel",
                       "panel_store", "panel_player_select", "panel_dialog", "panel_reward_wheel", "toast", "wheel_slot",
                       "wheel_marker", "banner_hurry_up", "store_item_card", "overlay_dim"}},
        {"ui_buttons", {"button_green", "button_green_pressed", "btn_resume", "btn_restart", "btn_menu", "btn_next", "btn_store",
                        "btn_video", "btn_close", "btn_prev_page", "btn_next_page"}},
        {"ui_title", {"title_logo", "portrait_1", "portrait_1_chosen", "portrait_2", "portrait_2_chosen", "portrait_3",
                      "portrait_3_chosen", "portrait_highlight"}},
        {"ui_pages", {"page_0", "page_1", "page_2", "page_3", "page_4", "page_5", "page_6", "page_7"}},
        {"ui_loading", {"loading_bar_frame", "loading_bar_fill"}},
    };
    for (const auto& [sheet, frames] : required) {
        SCOPED_TRACE(sheet);
        const nlohmann::json j = readJson(kAssets / "sprites" / (sheet + ".json"));
        ASSERT_TRUE(j.is_object());
        for (const std::string& f : frames) EXPECT_TRUE(j["frames"].contains(f)) << f;
    }
    // The progress fill sits inside the frame's trough.
    const nlohmann::json bar = readJson(kAssets / "sprites" / "ui_loading.json");
    EXPECT_LT(bar["frames"]["loading_bar_fill"]["w"].get<int>(), bar["frames"]["loading_bar_frame"]["w"].get<int>());
    EXPECT_LT(bar["frames"]["loading_bar_fill"]["h"].get<int>(), bar["frames"]["loading_bar_frame"]["h"].get<int>());
}

TEST_F(SceneryAssets, TilesetOpensAsTiledExpects) {
    const fs::path tsx = kAssets / "maps" / "tiles.tsx";
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_file(tsx.string().c_str());
    ASSERT_TRUE(r) << r.description();
    const pugi::xml_node ts = doc.child("tileset");
    ASSERT_TRUE(ts);
    const int tw = ts.attribute("tilewidth").as_int(), th = ts.attribute("tileheight").as_int();
    const int columns = ts.attribute("columns").as_int(), count = ts.attribute("tilecount").as_int();
    EXPECT_EQ(tw, 32);
    EXPECT_EQ(th, 32);
    ASSERT_GT(columns, 0);
    ASSERT_GT(count, 0);
    const pugi::xml_node image = ts.child("image");
    const std::string source = image.attribute("source").as_string();
    ASSERT_FALSE(source.empty());
    EXPECT_FALSE(fs::path(source).is_absolute());
    EXPECT_EQ(source.find(".."), std::string::npos);
    Surface s = loadRgba(tsx.parent_path() / source);
    ASSERT_TRUE(s) << IMG_GetError();
    const int rows = (count + columns - 1) / columns;
    EXPECT_EQ(s->w, columns * tw);
    EXPECT_EQ(s->h, rows * th);
    EXPECT_EQ(image.attribute("width").as_int(), s->w);
    EXPECT_EQ(image.attribute("height").as_int(), s->h);
    // Named tiles: ids in range, names unique, and no tile left blank.
    std::set<std::string> names;
    for (pugi::xml_node t : ts.children("tile")) {
        const int id = t.attribute("id").as_int(-1);
        ASSERT_GE(id, 0);
        ASSERT_LT(id, count);
        const std::string name = t.child("properties").find_child_by_attribute("property", "name", "name").attribute("value").as_string();
        EXPECT_TRUE(names.insert(name).second) << "duplicate tile name " << name;
    }
    EXPECT_EQ(static_cast<int>(names.size()), count);
    for (int id = 0; id < count; ++id) {
        const int x0 = (id % columns) * tw, y0 = (id / columns) * th;
        int painted = 0;
        for (int y = y0; y < y0 + th; ++y)
            for (int x = x0; x < x0 + tw; ++x) painted += px(s.get(), x, y)[3] > 0;
        EXPECT_GT(painted, 20) << "tile " << id << " is blank";
    }
}

TEST_F(SceneryAssets, GroundTilesJoinWithTheirNeighbours) {
    // In every look, the fill tile's edges continue into the edge tiles beside it, so a
    // ground block has no visible grid: the fill repeats exactly, and left/right edge
    // tiles share the fill's middle columns.
    Surface s = loadRgba(kAssets / "maps" / "tiles.png");
    ASSERT_TRUE(s);
    for (int look = 0; look < 8; ++look) {
        SCOPED_TRACE(look);
        const int base = look * 32;
        auto tileOrigin = [&](int id) { return std::pair<int, int>{(id % 16) * 32, (id / 16) * 32}; };
        const auto [fx, fy] = tileOrigin(base + 5);   // fill
        const auto [lx, ly] = tileOrigin(base + 4);   // left edge
        const auto [rx, ry] = tileOrigin(base + 6);   // right edge
        const auto [tx, ty] = tileOrigin(base + 1);   // top
        for (int v = 0; v < 32; ++v) {
            // Fill is fully opaque.
            for (int u = 0; u < 32; ++u) ASSERT_EQ(px(s.get(), fx + u, fy + v)[3], 255);
            // Left and right edges match the fill away from their own edge.
            for (int u = 8; u < 24; ++u) {
                EXPECT_EQ(std::memcmp(px(s.get(), lx + u, ly + v), px(s.get(), fx + u, fy + v), 4), 0);
                EXPECT_EQ(std::memcmp(px(s.get(), rx + u, ry + v), px(s.get(), fx + u, fy + v), 4), 0);
            }
        }
        // The top tile's lowest rows are fill too, so it sits on fill without a line.
        for (int u = 0; u < 32; ++u)
            for (int v = 24; v < 32; ++v) EXPECT_EQ(std::memcmp(px(s.get(), tx + u, ty + v), px(s.get(), fx + u, fy + v), 4), 0);
    }
}

TEST_F(SceneryAssets, RolesNameTheTilesTheySay) {
    // Every `look.piece = id` in the level generator's roles file points at the tile named
    // look_piece, so a map drawn from the roles gets the pieces it asks for.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssets / "maps" / "tiles.tsx").string().c_str()));
    std::map<int, std::pair<std::string, std::string>> tiles;  // id -> name, type
    for (pugi::xml_node t : doc.child("tileset").children("tile"))
        tiles[t.attribute("id").as_int()] = {
            t.child("properties").find_child_by_attribute("property", "name", "name").attribute("value").as_string(),
            t.attribute("type").as_string()};
    std::ifstream in(kAssets / "levels" / "tile_roles.txt");
    ASSERT_TRUE(in);
    std::set<std::string> hazardLooks;
    int roles = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("tileset", 0) == 0) continue;
        const size_t dot = line.find('.'), eq = line.find(" = ");
        ASSERT_NE(dot, std::string::npos) << line;
        ASSERT_NE(eq, std::string::npos) << line;
        const std::string look = line.substr(0, dot), piece = line.substr(dot + 1, eq - dot - 1);
        const int id = std::stoi(line.substr(eq + 3));
        ASSERT_TRUE(tiles.count(id)) << line;
        EXPECT_EQ(tiles[id].first, look + "_" + piece) << line;
        EXPECT_EQ(tiles[id].second, piece) << line;
        if (piece.rfind("spikes", 0) == 0) hazardLooks.insert(look);
        ++roles;
    }
    EXPECT_EQ(roles, static_cast<int>(tiles.size())) << "every tile has a role";
    EXPECT_EQ(hazardLooks.size(), 8u) << "every look has spikes";
}

TEST_F(SceneryAssets, SpikesGrowFromTheEdgeTheyHangOn) {
    // Each facing is painted against its own tile edge and stays off the opposite one, so
    // standing spikes sit on the ground line and hanging ones on the ceiling.
    Surface s = loadRgba(kAssets / "maps" / "tiles.png");
    ASSERT_TRUE(s);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssets / "maps" / "tiles.tsx").string().c_str()));
    // Painted pixels along one edge: 0 bottom, 1 top, 2 left, 3 right.
    auto edgeCover = [&](int id, int edge, int depth) {
        const int x0 = (id % 16) * 32, y0 = (id / 16) * 32;
        int n = 0;
        for (int i = 0; i < 32; ++i)
            for (int d = 0; d < depth; ++d) {
                const int u = edge == 2 ? d : edge == 3 ? 31 - d : i, v = edge == 0 ? 31 - d : edge == 1 ? d : i;
                n += px(s.get(), x0 + u, y0 + v)[3] > 0;
            }
        return n;
    };
    const std::map<std::string, std::pair<int, int>> facing = {
        {"spikes", {0, 1}}, {"spikes_hanging", {1, 0}}, {"spikes_right", {2, 3}}, {"spikes_left", {3, 2}}};
    int checked = 0;
    for (pugi::xml_node t : doc.child("tileset").children("tile")) {
        const auto it = facing.find(t.attribute("type").as_string());
        if (it == facing.end()) continue;
        const int id = t.attribute("id").as_int();
        SCOPED_TRACE(id);
        const auto [held, free] = it->second;
        EXPECT_GT(edgeCover(id, held, 2), 4) << "not fixed to its edge";  // the urchin only touches it
        EXPECT_EQ(edgeCover(id, free, 2), 0) << "reaches the far edge";
        ++checked;
    }
    EXPECT_EQ(checked, 32);
}
