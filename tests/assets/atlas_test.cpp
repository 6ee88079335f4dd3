// Checks the shipped sprite sheets: every atlas is well formed, every frame lies inside its
// image and shows something, and the frame groups that templates name are all there.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both roots are macros supplied by the build. The checker's own tests read the fixture directory,
// so they do not depend on the state of the shipped art.
const fs::path kSpriteDir = fs::path(LEAPLANDS_ASSET_DIR) / "sprites";
const fs::path kFixtureDir = fs::path(LEAPLANDS_FIXTURE_DIR) / "atlas";

// Holds the result for one atlas. A frame is listed in frames even when it also has problems, so
// finding a name there proves only that the atlas declares it.
struct AtlasReport {
    std::set<std::string> frames;
    std::vector<std::string> problems;  // "<frame>: <what>" or "<atlas>: <what>"
};

bool validName(const std::string& n) {
    if (n.empty()) return false;
    // Explicit ASCII ranges keep the verdict independent of the locale. "coin_0" passes, while
    // "Bad-Name" fails at its capital B.
    for (char c : n)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Loads one atlas and its image and lists what is wrong with it.
AtlasReport checkAtlas(const fs::path& jsonPath) {
    // Problems pile up so that one run shows as many as possible. The function returns early only
    // where nothing more can be read: unparsable JSON, no frames, or an image that does not load.
    AtlasReport r;
    nlohmann::json atlas;
    // A file that cannot be opened ends up here too, since parsing an empty stream throws.
    try {
        std::ifstream in(jsonPath);
        atlas = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        r.problems.push_back("atlas: not JSON: " + std::string(e.what()));
        return r;
    }
    if (!atlas.contains("image") || !atlas["image"].is_string()) r.problems.push_back("atlas: no image");
    // A missing key yields the default 0 and is reported just like a wrong value.
    if (atlas.value("pixelsPerUnit", 0) != 32) r.problems.push_back("atlas: pixelsPerUnit is not 32");
    if (!atlas.contains("frames") || !atlas["frames"].is_object() || atlas["frames"].empty()) {
        r.problems.push_back("atlas: no frames");
        return r;
    }
    // The image name is taken relative to the atlas's own directory, so an atlas and its picture
    // have to move together.
    fs::path imagePath = jsonPath.parent_path() / atlas.value("image", "");
    SDL_Surface* loaded = IMG_Load(imagePath.string().c_str());
    if (!loaded) {
        r.problems.push_back("atlas: cannot load " + imagePath.filename().string());
        return r;
    }
    // RGBA32 puts the bytes in the order R, G, B, A on every platform, which the alpha lookup
    // below counts on whatever format the image was stored in.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (auto& [name, f] : atlas["frames"].items()) {
        // Recorded before any check, so broken frames count as well; the fixture test expects this
        // in its total.
        r.frames.insert(name);
        if (!validName(name)) r.problems.push_back(name + ": name is not lower_case_with_underscores");
        // The defaults are themselves invalid values, so a frame that lacks a key fails a check
        // below instead of passing unnoticed.
        int x = f.value("x", -1), y = f.value("y", -1), w = f.value("w", 0), h = f.value("h", 0);
        double px = f.value("pivotX", -1.0), py = f.value("pivotY", -1.0);
        // A bad pivot does not end the frame's checks, because its rectangle can still be
        // examined; one frame may thus report both.
        if (px < 0 || px > 1 || py < 0 || py > 1) r.problems.push_back(name + ": pivot outside the frame");
        if (w <= 0 || h <= 0) {
            r.problems.push_back(name + ": empty rectangle");
            continue;
        }
        // A frame may end exactly at the border: on an image 64 wide, x 48 with w 16 is fine and x
        // 49 is not. Skipping the rest here also keeps the pixel scan below inside the surface.
        if (x < 0 || y < 0 || x + w > img->w || y + h > img->h) {
            r.problems.push_back(name + ": outside the image");
            continue;
        }
        bool visible = false;
        const auto* pixels = static_cast<const Uint8*>(img->pixels);
        // Both loops stop at the first pixel with any alpha. Rows are stepped by pitch, in bytes,
        // because a surface may pad its rows beyond w * 4.
        for (int yy = y; yy < y + h && !visible; ++yy)
            for (int xx = x; xx < x + w && !visible; ++xx) visible = pixels[yy * img->pitch + xx * 4 + 3] != 0;
        if (!visible) r.problems.push_back(name + ": fully transparent");
    }
    SDL_FreeSurface(img);
    return r;
}

std::vector<fs::path> shippedAtlases() {
    std::vector<fs::path> out;
    // Iterating a missing directory would throw; an empty list lets EveryAtlasIsSound fail with a
    // readable message instead.
    if (!fs::exists(kSpriteDir)) return out;
    for (auto& e : fs::recursive_directory_iterator(kSpriteDir))
        if (e.path().extension() == ".json") out.push_back(e.path());
    return out;
}

// Checks every shipped atlas once, on first use, and shares the result between the tests, so the
// images are not decoded again for each. Keys are paths below the sprite directory without
// extension: "player1.json" becomes "player1", and an atlas in a subdirectory keeps that directory
// in its key.
const std::map<std::string, AtlasReport>& sheets() {
    static const std::map<std::string, AtlasReport> all = [] {
        std::map<std::string, AtlasReport> m;
        for (auto& p : shippedAtlases()) m[fs::relative(p, kSpriteDir).replace_extension().string()] = checkAtlas(p);
        return m;
    }();
    return all;
}

// Number of frames group_0, group_1, ... present without a gap.
int animationLength(const std::set<std::string>& frames, const std::string& group) {
    // Counting stops at the first gap: walk_0, walk_1 and walk_3 give 2. A frame named just "walk"
    // gives 0, as only numbered names are looked up.
    int n = 0;
    while (frames.count(group + "_" + std::to_string(n))) ++n;
    return n;
}

// A decoded picture, stored row by row from the top. at() does no bounds check, so callers must
// keep x and y inside w and h.
struct Image {
    int w = 0, h = 0;
    std::vector<Uint32> px;  // 0xRRGGBBAA
    Uint32 at(int x, int y) const { return px[size_t(y * w + x)]; }
};

Image loadImage(const fs::path& path) {
    // A picture that cannot be loaded comes back with zero size and no pixels, which callers can
    // detect by w being 0.
    Image img;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return img;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    img.w = s->w;
    img.h = s->h;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // Built by shifts rather than by copying the four bytes, so the value is the same on
            // any byte order: opaque red is 0xff0000ff.
            img.px.push_back(Uint32(p[0]) << 24 | Uint32(p[1]) << 16 | Uint32(p[2]) << 8 | p[3]);
        }
    SDL_FreeSurface(s);
    return img;
}

// The shared palette as opaque RGBA values, by name.
std::map<std::string, Uint32> palette() {
    std::map<std::string, Uint32> out;
    // Each entry is a name and a colour separated by whitespace. The colour's first character is
    // dropped and the rest read as hex, then moved up to make room for full alpha: "#102030"
    // becomes 0x102030ff, the same packing Image uses. An unreadable file gives an empty map.
    std::ifstream in(fs::path(LEAPLANDS_ASSET_DIR) / "art" / "palette.txt");
    std::string name, hex;
    while (in >> name >> hex) out[name] = Uint32(std::stoul(hex.substr(1), nullptr, 16)) << 8 | 0xffu;
    return out;
}

}  // namespace

// Runs the checker on an atlas with known faults. Comparing sets ignores the order of the reports,
// and an extra complaint fails the test just as a missing one does, including one about the atlas
// as a whole.
TEST(AtlasChecker, ReportsEveryKindOfBrokenFrame) {
    AtlasReport r = checkAtlas(kFixtureDir / "broken.json");
    std::set<std::string> got(r.problems.begin(), r.problems.end());
    std::set<std::string> want = {
        "clear: fully transparent",
        "past_right_edge: outside the image",
        "above_top: outside the image",
        "zero_size: empty rectangle",
        "Bad-Name: name is not lower_case_with_underscores",
        "pivot_off: pivot outside the frame",
    };
    EXPECT_EQ(got, want);
    // Six frames carry one fault each, so the seventh shows that a sound frame passes without a
    // report.
    EXPECT_EQ(r.frames.size(), 7u);
}

TEST(AtlasChecker, ReportsAMissingImage) {
    AtlasReport r = checkAtlas(kFixtureDir / "no_image.json");
    // Has to be an ASSERT: with no problems reported, the next line would index an empty vector.
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0], "atlas: cannot load missing.png");
}

TEST(ShippedSprites, EveryAtlasIsSound) {
    ASSERT_FALSE(sheets().empty()) << "no atlases under " << kSpriteDir;
    // Each problem becomes its own failure, so one run names every broken frame in every sheet.
    for (const auto& [sheet, report] : sheets())
        for (const auto& p : report.problems) ADD_FAILURE() << sheet << ": " << p;
}

TEST(ShippedSprites, PlayerFrameSetsAreCompleteForEveryCharacterAndColour) {
    // Minimum frames per animation of every character in both colour sets.
    const std::vector<std::pair<std::string, int>> animations = {
        {"idle", 3}, {"jump", 1}, {"squat", 1}, {"shot", 1}, {"die", 1}, {"walk", 4}, {"swim", 4},
    };
    for (const char* sheet : {"player1", "player2", "player3"}) {
        auto it = sheets().find(sheet);
        // Ends the test on a missing sheet, because the next line dereferences the iterator.
        ASSERT_NE(it, sheets().end()) << sheet << " is missing";
        const auto& frames = it->second.frames;
        for (const char* colour : {"", "power_"}) {
            for (const auto& [anim, minimum] : animations) {
                // The empty prefix gives the plain set, such as "walk"; the other gives
                // "power_walk".
                const std::string group = std::string(colour) + anim;
                EXPECT_GE(animationLength(frames, group), minimum) << sheet << ": " << group;
            }
            // Both colour sets hold the same frames, so colour changes can swap any frame.
            EXPECT_EQ(animationLength(frames, std::string(colour) + "walk"), animationLength(frames, "walk"))
                << sheet;
        }
        // Goes beyond the listed animations: every plain frame, whatever its name, needs a twin
        // with the prefix. The rfind call with position 0 is a starts-with test.
        for (const auto& f : frames) {
            if (f.rfind("power_", 0) != 0) {
                EXPECT_TRUE(frames.count("power_" + f)) << sheet << ": power_" << f;
            }
        }
    }
}

TEST(ShippedSprites, ObjectFrameGroupsExist) {
    // {sheet, group, minimum}: minimum 0 names a single frame, otherwise an animation
    // group_0 .. group_{n-1} with at least that many frames.
    struct Want {
        const char* sheet;
        const char* group;
        int minimum;
    };
    // For example, {"enemies", "frog_walk", 2} needs frog_walk_0 and frog_walk_1, while {"items",
    // "shield", 0} needs a frame called exactly "shield". A new entry must pick the form that
    // matches how the frame is named.
    const Want wants[] = {
        {"blocks", "bonus_block", 3}, {"blocks", "bonus_block_spent", 0}, {"blocks", "hidden_block", 1},
        {"blocks", "crumble_grass", 5}, {"blocks", "crumble_sand", 5}, {"blocks", "crumble_ice", 5},
        {"blocks", "crumble_basalt", 5}, {"blocks", "crumble_castle", 5}, {"blocks", "crumble_cave", 5},
        {"blocks", "crumble_cloud", 5}, {"blocks", "crumble_coral", 5},
        {"items", "coin", 4}, {"items", "coin_pop", 4}, {"items", "mushroom", 0}, {"items", "flower", 1},
        {"items", "diamond", 1}, {"items", "star", 1}, {"items", "balloon", 1}, {"items", "swim_bubble", 0},
        {"items", "bullet", 1}, {"items", "bullet_burst", 2}, {"items", "shield", 0},
        // one entry per map kind of enemy: walk (or swim / fly) frames and a die frame
        {"enemies", "snail_walk", 4}, {"enemies", "snail_die", 1}, {"enemies", "turtle_walk", 4},
        {"enemies", "turtle_die", 1}, {"enemies", "hedgehog_walk", 4}, {"enemies", "hedgehog_die", 1},
        {"enemies", "worm_walk", 4}, {"enemies", "worm_die", 1}, {"enemies", "crab_walk", 4},
        {"enemies", "crab_die", 1}, {"enemies", "frog_walk", 2}, {"enemies", "frog_jump", 1},
        {"enemies", "frog_die", 1}, {"enemies", "bird_walk", 4}, {"enemies", "bird_die", 1},
        {"enemies", "vbird_walk", 4}, {"enemies", "vbird_die", 1}, {"enemies", "bee_walk", 4},
        {"enemies", "bee_die", 1}, {"enemies", "spider_walk", 2}, {"enemies", "spider_die", 1},
        {"enemies", "spider_web", 0}, {"enemies", "cactus_walk", 2}, {"enemies", "cactus_die", 1},
        {"enemies", "snowman_walk", 2}, {"enemies", "snowman_shot", 2}, {"enemies", "snowman_die", 1},
        {"enemies", "sea_fish_walk", 4}, {"enemies", "sea_fish_die", 1}, {"enemies", "ffish_walk", 2},
        {"enemies", "ffish_die", 1}, {"enemies", "sea_bomb_walk", 2}, {"enemies", "sea_bomb_die", 3},
        {"enemies", "octopus_sink", 0}, {"enemies", "octopus_jump", 0}, {"enemies", "octopus_die", 1},
        {"enemies", "ghost_walk", 2}, {"enemies", "ghost_die", 1},
        // hazards and projectiles
        {"enemies", "chain", 0}, {"enemies", "chain_long", 0}, {"enemies", "saw", 1}, {"enemies", "fireball", 2},
        {"enemies", "fblock_fall", 0}, {"enemies", "fblock_landed", 0}, {"enemies", "cannon_ball", 0},
        {"enemies", "stone", 0}, {"enemies", "fire_pellet", 1}, {"enemies", "ice_shard", 0},
        // every moving-platform kind, ropes, the falling platform
        {"platforms", "platform_horizontal", 0}, {"platforms", "platform_vertical", 0},
        {"platforms", "platform_zigzag", 0}, {"platforms", "platform_multi", 0}, {"platforms", "platform_wheel", 0},
        {"platforms", "platform_wheel_hub", 0}, {"platforms", "platform_rope", 0},
        {"platforms", "platform_motor", 0}, {"platforms", "platform_motor_pivot", 0},
        {"platforms", "platform_falling", 0},
        // props and the level finish
        {"props", "trampoline", 3}, {"props", "pipe_top", 0}, {"props", "pipe_body", 0},
        {"props", "pipe_side_top", 0}, {"props", "pipe_side_body", 0}, {"props", "checkpoint_off", 0},
        {"props", "checkpoint_on", 0}, {"props", "finish_pole", 0}, {"props", "finish_flag", 2},
        {"props", "castle", 0},
    };
    for (const Want& w : wants) {
        auto it = sheets().find(w.sheet);
        ASSERT_NE(it, sheets().end()) << w.sheet << " is missing";
        // Single frames need their own branch: a length is at least 0 for any name, so the
        // comparison below would pass even with the frame absent.
        if (w.minimum == 0)
            EXPECT_TRUE(it->second.frames.count(w.group)) << w.sheet << ": " << w.group;
        else
            EXPECT_GE(animationLength(it->second.frames, w.group), w.minimum) << w.sheet << ": " << w.group;
    }
}

TEST(ShippedSprites, EveryBossHasWalkShotAndDieFrames) {
    auto it = sheets().find("bosses");
    ASSERT_NE(it, sheets().end());
    const auto& frames = it->second.frames;
    // Bosses are numbered from 1, their frames from 0, so the first names looked up are
    // boss1_walk_0 and boss1_walk_1.
    for (int n = 1; n <= 8; ++n) {
        const std::string b = "boss" + std::to_string(n);
        EXPECT_GE(animationLength(frames, b + "_walk"), 2) << b;
        EXPECT_GE(animationLength(frames, b + "_shot"), 1) << b;
        EXPECT_GE(animationLength(frames, b + "_die"), 2) << b;
    }
    // the jumping boss shows a crouch before each leap
    EXPECT_GE(animationLength(frames, "boss2_jump"), 1);
}

TEST(ShippedSprites, EveryBrickStyleHasFacePiecesAndSpentFace) {
    auto it = sheets().find("blocks");
    ASSERT_NE(it, sheets().end());
    const auto& frames = it->second.frames;
    // The number of styles is found from the sheet, so a new brick style is checked without a
    // change here as long as its number follows on. Names are matched whole, so brick_0_spent does
    // not count as a style.
    int styles = 0;
    while (frames.count("brick_" + std::to_string(styles))) ++styles;
    EXPECT_GE(styles, 3);
    for (int s = 0; s < styles; ++s) {
        const std::string b = "brick_" + std::to_string(s);
        EXPECT_TRUE(frames.count(b + "_spent")) << b;
        EXPECT_TRUE(frames.count(b + "_piece")) << b;
    }
}

TEST(ShippedSprites, CharacterAndObjectSheetsUseOnlyThePaletteAndHardEdges) {
    std::set<Uint32> allowed;
    // Only the values matter here, and two names for one colour count once. The minimum below also
    // stops the test when the palette could not be read, where otherwise every visible pixel would
    // be reported as stray.
    for (const auto& [name, rgba] : palette()) allowed.insert(rgba);
    ASSERT_GE(allowed.size(), 35u);
    for (const char* sheet : {"player1", "player2", "player3", "blocks", "items", "enemies", "bosses", "platforms",
                              "props"}) {
        // Opens the picture by sheet name rather than through the atlas, so the whole image is
        // examined, including areas that no frame covers.
        Image img = loadImage(kSpriteDir / (std::string(sheet) + ".png"));
        ASSERT_GT(img.w, 0) << sheet;
        int stray = 0;
        for (Uint32 p : img.px) {
            Uint32 alpha = p & 0xffu;
            // The colour stored under a fully transparent pixel is never seen, so it need not be
            // in the palette.
            if (alpha == 0) continue;
            // Partial alpha counts as stray whatever the colour. Strays are totalled per sheet, so
            // a bad picture gives one failure and not thousands.
            if (alpha != 0xffu || !allowed.count(p)) ++stray;
        }
        EXPECT_EQ(stray, 0) << sheet << ": pixels outside the palette or half transparent";
    }
}

TEST(ShippedSprites, PowerColoursKeepTheSilhouetteAndChangeTheColours) {
    // A power_ frame is the same drawing recoloured: same size, same opaque pixels, and
    // some pixels differ (otherwise the power state would not show).
    for (const char* sheet : {"player1", "player2", "player3"}) {
        std::ifstream in(kSpriteDir / (std::string(sheet) + ".json"));
        nlohmann::json atlas = nlohmann::json::parse(in);
        Image img = loadImage(kSpriteDir / atlas.value("image", ""));
        ASSERT_GT(img.w, 0) << sheet;
        const auto& frames = atlas["frames"];
        for (auto& [name, f] : frames.items()) {
            // Pairs are formed from the plain frame, so the prefixed ones are passed over when the
            // loop reaches them.
            if (name.rfind("power_", 0) == 0) continue;
            ASSERT_TRUE(frames.contains("power_" + name)) << sheet << ": " << name;
            const auto& g = frames["power_" + name];
            // Equal sizes are required before the pixels are read, because one w and h then drive
            // the walk over both frames.
            ASSERT_EQ(f["w"], g["w"]);
            ASSERT_EQ(f["h"], g["h"]);
            int w = f["w"], h = f["h"], fx = f["x"], fy = f["y"], gx = g["x"], gy = g["y"];
            int maskDiff = 0, colourDiff = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    Uint32 a = img.at(fx + x, fy + y), b = img.at(gx + x, gy + y);
                    // Compares only whether each pixel shows at all, so a shift of even one pixel
                    // in the drawing is caught. Pixels that agree in this go on to the colour
                    // comparison.
                    if (((a & 0xffu) != 0) != ((b & 0xffu) != 0)) ++maskDiff;
                    else if (a != b) ++colourDiff;
                }
            EXPECT_EQ(maskDiff, 0) << sheet << ": " << name;
            // More than a twentieth of the frame's area has to differ. A 16 by 24 frame has 384
            // pixels, the integer division gives 19, and so at least 20 must change.
            EXPECT_GT(colourDiff, w * h / 20) << sheet << ": " << name << " barely changes colour";
        }
    }
}

TEST(ShippedSprites, PlayerFramesAreOutlined) {
    // Every opaque pixel on a player frame's silhouette is the outline colour.
    const Uint32 outline = palette().at("outline");
    for (const char* sheet : {"player1", "player2", "player3"}) {
        std::ifstream in(kSpriteDir / (std::string(sheet) + ".json"));
        nlohmann::json atlas = nlohmann::json::parse(in);
        Image img = loadImage(kSpriteDir / atlas.value("image", ""));
        for (auto& [name, f] : atlas["frames"].items()) {
            int w = f["w"], h = f["h"], fx = f["x"], fy = f["y"];
            // Coordinates are relative to the frame, and anything beyond its rectangle counts as
            // transparent. That makes an opaque pixel on the frame's border part of the
            // silhouette, and keeps the neighbour lookups from reading an adjacent frame or past
            // the image.
            auto opaque = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < w && y < h && (img.at(fx + x, fy + y) & 0xffu) != 0;
            };
            // Counts opaque pixels of another colour that touch transparency to the left, right,
            // above or below. Diagonal contact is not enough, so an outline may step diagonally
            // without filled corners.
            int bare = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (opaque(x, y) && img.at(fx + x, fy + y) != outline &&
                        (!opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1)))
                        ++bare;
            EXPECT_EQ(bare, 0) << sheet << ": " << name;
        }
    }
}
