/*
 * Checks that TMX maps, and the tilesets and pictures they name, are read correctly, and that bad
 * ones are refused with an error giving the cause. The helpers wrap a block of tile data in an
 * otherwise valid map, so a test can change one part and know that the rest is sound. Tests about
 * tileset files write them into a temporary folder, change them between reads and remove the
 * folder at their end. The folder and root arguments matter throughout: a relative name is looked
 * for from the folder, and what it leads to has to lie inside the root.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/Base64.h"
#include "engine/TmxMap.h"

using namespace eng;

namespace {
// Holds the tileset tiny_tiles.tsx and its picture, which the default map text refers to.
const std::string kRoot = std::string(LEAPLANDS_FIXTURE_DIR) + "/maps";

// Compresses the whole input in one call, in a zlib or a gzip wrapper. It checks no return codes,
// since its input is small and comes from these tests.
std::string deflateData(const std::string& in, bool gzip) {
    z_stream zs{};
    // In zlib the window bits also choose the wrapper: plain MAX_WBITS writes a zlib header, and
    // adding 16 writes a gzip one.
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 16 + MAX_WBITS : MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, so it is asked for after the init call. With
    // room for the worst case, a single deflate with Z_FINISH can write everything.
    std::string out(deflateBound(&zs, in.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    // Cuts the buffer to the bytes really written; left in place, the zeros after them would end
    // up in the base64 text.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Writes each id as four bytes, lowest first, whatever the byte order of the machine: 258 becomes
// 02 01 00 00.
std::string le32(const std::vector<uint32_t>& gids) {
    std::string s;
    for (uint32_t g : gids) s += {char(g & 0xff), char((g >> 8) & 0xff), char((g >> 16) & 0xff), char(g >> 24)};
    return s;
}

// Twelve ids, row by row, for a map 4 wide and 3 high; 0 is an empty cell. Two ids carry a flip
// flag in their high bits, so an encoding that lost those bits would be noticed. The others stay
// within 1 to 8, the range the tileset covers.
const std::vector<uint32_t> kGids = {1, 2, 0, 0, 3 | tmx::kFlipHorizontal, 4, 5, 6, 7 | tmx::kFlipVertical, 8, 0, 1};

// Builds a complete map around the given data element, with an object layer "coins" and, inside a
// group, another named "ground" like the tile layer. mapAttrs changes only the map element; the
// layer keeps saying 4 by 3. extraLayers goes in last, just before the closing tag.
std::string mapText(const std::string& data, const std::string& extraLayers = "",
                    const std::string& tileset = R"(<tileset firstgid="1" source="tiny_tiles.tsx"/>)",
                    const std::string& mapAttrs = R"(width="4" height="3" tilewidth="32" tileheight="32")") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" )" +
           mapAttrs + R"( infinite="0">
 )" + tileset + R"(
 <layer id="1" name="ground" width="4" height="3">)" +
           data + R"(</layer>
 <objectgroup id="2" name="coins">
  <object id="7" name="c1" type="coin" x="64" y="32" width="32" height="16">
   <properties><property name="One" value="coin"/><property name="2" type="int" value="5"/></properties>
  </object>
  <object id="8" x="96" y="0"/>
 </objectgroup>
 <group name="decor"><objectgroup id="3" name="ground"/></group>
)" + extraLayers + "</map>";
}

// Puts a comma between ids but none after the last, and breaks the line after every fourth to
// match the map's width. Line breaks thus follow commas, and the reader has to skip them.
std::string csv(const std::vector<uint32_t>& g) {
    std::string s = "\n";
    for (size_t i = 0; i < g.size(); ++i) s += std::to_string(g[i]) + (i + 1 < g.size() ? "," : "") + (i % 4 == 3 ? "\n" : "");
    return s;
}

// Uses the fixture folder both as the place to look and as the limit. The name given here is the
// one the tests expect to find in errors.
std::optional<tmx::Map> parse(const std::string& text, std::string& err) {
    return tmx::parse(text, "test.tmx", kRoot, kRoot, err);
}
} // namespace

TEST(Tmx, EveryEncodingGivesTheSameTiles) {
    std::string xmlTiles;
    for (uint32_t g : kGids) xmlTiles += "<tile gid=\"" + std::to_string(g) + "\"/>";
    // All five carry the same ids. The plain base64 case also has line breaks and spaces around
    // its text, which the reader must ignore.
    const std::pair<const char*, std::string> cases[] = {
        {"csv", "<data encoding=\"csv\">" + csv(kGids) + "</data>"},
        {"base64", "<data encoding=\"base64\">\n   " + eng::base64Encode(le32(kGids)) + "\n  </data>"},
        {"zlib", "<data encoding=\"base64\" compression=\"zlib\">" + eng::base64Encode(deflateData(le32(kGids), false)) + "</data>"},
        {"gzip", "<data encoding=\"base64\" compression=\"gzip\">" + eng::base64Encode(deflateData(le32(kGids), true)) + "</data>"},
        {"xml", "<data>" + xmlTiles + "</data>"},
    };
    for (auto& [name, data] : cases) {
        std::string err;
        auto map = parse(mapText(data), err);
        ASSERT_TRUE(map) << name << ": " << err;
        ASSERT_EQ(map->tileLayers.size(), 1u) << name;
        EXPECT_EQ(map->tileLayers[0].gids, kGids) << name;
        // Column 0 of row 1 is index 1 * 4 + 0 = 4, the entry holding tile 3 with the horizontal
        // flag. The mask gives the bare id, and the flag is tested apart from it.
        EXPECT_EQ(map->tileLayers[0].at(0, 1) & tmx::kGidMask, 3u) << name;
        EXPECT_TRUE(map->tileLayers[0].at(0, 1) & tmx::kFlipHorizontal) << name;
    }
}

TEST(Tmx, TilesetsObjectsAndProperties) {
    std::string err;
    auto map = parse(mapText("<data encoding=\"csv\">" + csv(kGids) + "</data>"), err);
    ASSERT_TRUE(map) << err;
    EXPECT_EQ(map->width, 4);
    ASSERT_EQ(map->tilesets.size(), 1u);
    const tmx::Tileset& ts = map->tilesets[0];
    EXPECT_EQ(ts.columns, 4);
    EXPECT_EQ(ts.tileCount, 8);
    EXPECT_EQ(ts.imagePath, kRoot + "/tiny_tiles.png");
    int x, y;
    // Tiles inside a set count from zero: with four columns, tile 5 is in column 1 of row 1, so
    // its corner is at 32, 32 pixels.
    ASSERT_TRUE(ts.tileRect(5, x, y));
    EXPECT_EQ(x, 32);
    EXPECT_EQ(y, 32);
    // With a first id of 1 and eight tiles the set covers ids 1 to 8, so 9 belongs to none.
    EXPECT_EQ(map->tilesetFor(8), &ts);
    EXPECT_EQ(map->tilesetFor(9), nullptr);

    // Layer lookup is by exact name and kind: "ground" is also a tile layer name.
    const tmx::ObjectGroup* coins = map->objectLayer("coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(map->objectLayer("Coins"), nullptr);
    const tmx::ObjectGroup* ground = map->objectLayer("ground");
    ASSERT_NE(ground, nullptr);  // the one inside the group
    EXPECT_TRUE(ground->objects.empty());
    ASSERT_EQ(coins->objects.size(), 2u);
    const tmx::Object& c = coins->objects[0];
    EXPECT_EQ(c.id, 7);
    // Pixels are divided by the 32-pixel tile size: 64, 32, 32 and 16 become 2, 1, 1 and 0.5.
    EXPECT_EQ(map->objectRect(c), (Rect{2, 1, 1, 0.5f}));
    EXPECT_EQ(c.property("one"), "coin");
    // Property names ignore case, unlike the layer names above. A name that is not there gives an
    // empty text and not an error.
    EXPECT_EQ(c.property("ONE"), "coin");
    EXPECT_EQ(c.property("2"), "5");
    EXPECT_EQ(c.property("3"), "");
    EXPECT_EQ(coins->objects[1].id, 8);  // document order
    EXPECT_NE(map->description().find("4x3"), std::string::npos);
}

TEST(Tmx, BadMapsFailCleanly) {
    const std::string good = "<data encoding=\"csv\">" + csv(kGids) + "</data>";
    // One tile short: eleven ids where the map needs 4 * 3 = 12.
    std::vector<uint32_t> shortGids(kGids.begin(), kGids.end() - 1);
    struct Case {
        const char* what;
        std::string text;
        const char* mustMention;
    };
    // Each case spoils one part of a valid map. A path that leads out of the root is reported as
    // leaving it, not as missing. The two size cases hit different limits: 100000 is too much for
    // one side, while 4096 is allowed for each side and only the area, 4096 * 4096 = 16777216
    // tiles, is too large. Tile 99 has the right form but lies past the eight tiles of the set.
    const Case cases[] = {
        {"bad xml", "<map width=\"4\"><layer>", "not valid XML"},
        {"no map", "<tileset/>", "no <map>"},
        {"unknown encoding", mapText("<data encoding=\"hex\">00</data>"), "unknown encoding"},
        {"unknown compression",
         mapText("<data encoding=\"base64\" compression=\"zstd\">" + eng::base64Encode(le32(kGids)) + "</data>"), "unknown compression"},
        {"short csv", mapText("<data encoding=\"csv\">" + csv(shortGids) + "</data>"), "needs 12"},
        {"long csv", mapText("<data encoding=\"csv\">" + csv(kGids) + ",1</data>"), "more tiles"},
        {"short zlib",
         mapText("<data encoding=\"base64\" compression=\"zlib\">" + eng::base64Encode(deflateData(le32(shortGids), false)) + "</data>"),
         "needs 12"},
        {"garbage zlib", mapText("<data encoding=\"base64\" compression=\"zlib\">" + eng::base64Encode("not zlib at all") + "</data>"),
         "damaged"},
        {"bad base64", mapText("<data encoding=\"base64\">@@@@</data>"), "bad base64"},
        {"missing tileset", mapText(good, "", R"(<tileset firstgid="1" source="nope.tsx"/>)"), "missing"},
        {"tileset outside", mapText(good, "", R"(<tileset firstgid="1" source="../../CMakeLists.txt"/>)"), "leaves"},
        {"absolute tileset", mapText(good, "", R"(<tileset firstgid="1" source="/etc/passwd"/>)"), "leaves"},
        {"missing image",
         mapText(good, "", R"(<tileset firstgid="1" name="t" tilewidth="32" tileheight="32"><image source="gone.png"/></tileset>)"),
         "missing"},
        {"image outside",
         mapText(good, "",
                 R"(<tileset firstgid="1" name="t" tilewidth="32" tileheight="32"><image source="../../../x.png"/></tileset>)"),
         "leaves"},
        {"absurd size", mapText(good, "", R"(<tileset firstgid="1" source="tiny_tiles.tsx"/>)",
                                R"(width="100000" height="3" tilewidth="32" tileheight="32")"),
         "out of range"},
        {"huge area", mapText(good, "", R"(<tileset firstgid="1" source="tiny_tiles.tsx"/>)",
                              R"(width="4096" height="4096" tilewidth="32" tileheight="32")"),
         "too large"},
        {"not an integer", mapText(good, "", R"(<tileset firstgid="1" source="tiny_tiles.tsx"/>)",
                                   R"(width="4.5" height="3" tilewidth="32" tileheight="32")"),
         "not a whole number"},
        {"unknown tile", mapText("<data encoding=\"csv\">" + csv({1, 2, 0, 0, 3, 4, 5, 6, 7, 8, 0, 99}) + "</data>"),
         "belongs to no tileset"},
        {"bad object number", mapText(good, R"(<objectgroup name="x"><object id="1" x="abc" y="0"/></objectgroup>)"),
         "not a sensible number"},
    };
    for (auto& c : cases) {
        std::string err;
        auto map = parse(c.text, err);
        EXPECT_FALSE(map) << c.what;
        // Every failure has to name the map as well as the cause, and the parse must return
        // nothing instead of a half-filled map.
        EXPECT_NE(err.find("test.tmx"), std::string::npos) << c.what << ": " << err;
        EXPECT_NE(err.find(c.mustMention), std::string::npos) << c.what << ": " << err;
    }
}

TEST(Tmx, LoadResolvesInsideTheRootOnly) {
    std::string err;
    // This path goes back into maps on its way and only then climbs out, so looking at its
    // beginning alone would not settle where it ends.
    EXPECT_FALSE(tmx::load(kRoot, "../maps/../../CMakeLists.txt", err));
    EXPECT_NE(err.find("leaves"), std::string::npos) << err;
    EXPECT_FALSE(tmx::load(kRoot, "absent.tmx", err));
    EXPECT_NE(err.find("missing"), std::string::npos) << err;
}

// Tileset files are kept parsed between maps; one that changed on disk, even
// to the same size, is read afresh, and one that went missing or broke fails.
TEST(Tmx, ChangedTilesetFileIsReadAfresh) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/leaplands_tmx_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    std::filesystem::copy_file(kRoot + "/tiny_tiles.png", dir + "/tiny_tiles.png");
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before the next read.
    auto writeTileset = [&](const std::string& text) { std::ofstream(dir + "/tiles.tsx", std::ios::binary) << text; };
    // The counts used are single digits, which keeps every version of the file the same length; a
    // check on size alone could not tell them apart.
    auto tileset = [](const char* count) {
        return std::string(R"(<tileset name="t" tilewidth="32" tileheight="32" tilecount=")") + count +
               R"(" columns="4"><image source="tiny_tiles.png"/></tileset>)";
    };
    // All twelve cells use tile 1, so the map stays valid when the tileset shrinks to four tiles.
    const std::string text = mapText("<data encoding=\"csv\">" + csv(std::vector<uint32_t>(12, 1)) + "</data>", "",
                                     R"(<tileset firstgid="1" source="tiles.tsx"/>)");
    auto read = [&](std::string& err) { return tmx::parse(text, "test.tmx", dir, dir, err); };

    std::string err;
    writeTileset(tileset("8"));
    auto first = read(err);
    ASSERT_TRUE(first) << err;
    EXPECT_EQ(first->tilesets[0].tileCount, 8);
    auto again = read(err);
    ASSERT_TRUE(again) << err;
    EXPECT_EQ(again->tilesets[0].tileCount, 8);

    writeTileset(tileset("4"));  // the same length, other content
    auto changed = read(err);
    ASSERT_TRUE(changed) << err;
    EXPECT_EQ(changed->tilesets[0].tileCount, 4);

    // The picture has room for only eight tiles, so a count of 9 must fail even though the file
    // read well before.
    writeTileset(tileset("9"));  // more tiles than the image holds
    EXPECT_FALSE(read(err));
    EXPECT_NE(err.find("do not fit"), std::string::npos) << err;

    writeTileset("<tileset name=\"t\"");
    EXPECT_FALSE(read(err));
    EXPECT_NE(err.find("not valid XML"), std::string::npos) << err;

    // A good file works again after a broken one, so the failure was not kept. This read also puts
    // a valid parsed tileset in place just before the file is removed.
    writeTileset(tileset("8"));
    ASSERT_TRUE(read(err)) << err;
    std::remove((dir + "/tiles.tsx").c_str());
    EXPECT_FALSE(read(err));
    EXPECT_NE(err.find("tileset \"tiles.tsx\" is missing (looked in " + dir + ")"), std::string::npos) << err;
    EXPECT_NE(err.find("test.tmx"), std::string::npos) << err;

    std::filesystem::remove_all(dir);
}

// A map read from a maker's folder finds its tilesets beside it first, then in the
// game's maps folder; each folder confines what is found in it.
TEST(Tmx, TilesetsAreLookedForInEachFolderInTurn) {
    char tmpl[] = "/tmp/leaplands_tmx_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl, mine = dir + "/mine", game = dir + "/game";
    std::filesystem::create_directories(mine);
    std::filesystem::create_directories(game);
    std::filesystem::copy_file(kRoot + "/tiny_tiles.png", mine + "/own.png");
    std::filesystem::copy_file(kRoot + "/tiny_tiles.png", game + "/tiles.png");
    auto tsx = [](const std::string& path, const char* count, const char* image) {
        std::ofstream(path) << R"(<tileset name="t" tilewidth="32" tileheight="32" tilecount=")" << count
                            << R"(" columns="4"><image source=")" << image << R"("/></tileset>)";
    };
    tsx(mine + "/own.tsx", "8", "own.png");
    tsx(game + "/tiles.tsx", "8", "tiles.png");
    // The same name exists in both folders with different counts, 4 and 8, so the tile count shows
    // which of the two was used.
    tsx(mine + "/both.tsx", "4", "own.png");
    tsx(game + "/both.tsx", "8", "tiles.png");
    // The picture exists, but outside the folder its tileset was found in, so the case must fail
    // for leaving that folder and not because the file is absent.
    tsx(game + "/escape.tsx", "8", "../mine/own.png");
    // The order is the search order: the map's own folder first, then the game's.
    const std::vector<tmx::Folder> folders{{mine, mine}, {game, game}};
    const std::string data = "<data encoding=\"csv\">" + csv(std::vector<uint32_t>(12, 1)) + "</data>";
    auto external = [&](const std::string& source) {
        return mapText(data, "", R"(<tileset firstgid="1" source=")" + source + "\"/>");
    };
    auto embedded = [&](const std::string& image) {
        return mapText(data, "",
                       R"(<tileset firstgid="1" name="e" tilewidth="32" tileheight="32" tilecount="8" columns="4"><image source=")" +
                           image + "\"/></tileset>");
    };
    struct Case {
        const char* what;
        std::string text;
        std::string picture;  // the tileset's picture, or what the error says
        int tiles = 8;
    };
    const Case cases[] = {
        {"a tileset beside the map", external("own.tsx"), mine + "/own.png"},
        {"the game's tileset", external("tiles.tsx"), game + "/tiles.png"},
        {"beside the map wins", external("both.tsx"), mine + "/own.png", 4},
        {"a picture written into the map, beside it", embedded("own.png"), mine + "/own.png"},
        {"a picture written into the map, the game's", embedded("tiles.png"), game + "/tiles.png"},
        {"in neither", external("none.tsx"), "tileset \"none.tsx\" is missing (looked in " + mine + ", then " + game + ")"},
        {"a picture in neither", embedded("none.png"), "image \"none.png\" is missing (looked in " + mine + ", then " + game + ")"},
        {"the game's tileset may not reach into the map's folder", external("escape.tsx"),
         "image path \"../mine/own.png\" leaves the maps folder"},
        {"nor may the map name a file outside both", external("../elsewhere.tsx"), "leaves the maps folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string err;
        auto map = tmx::parse(c.text, "mine.tmx", folders, err);
        // Expected pictures are absolute paths and start with a slash, while expected error texts
        // start with a word, so the first character tells the two kinds of case apart. The text
        // must not be empty.
        if (c.picture.front() != '/') {
            EXPECT_FALSE(map);
            EXPECT_NE(err.find(c.picture), std::string::npos) << err;
            continue;
        }
        ASSERT_TRUE(map) << err;
        EXPECT_EQ(map->tilesets[0].imagePath, c.picture);
        EXPECT_EQ(map->tilesets[0].tileCount, c.tiles);
    }
    std::filesystem::remove_all(dir);
}

// What a tileset file gave is not trusted past what it depends on: its
// picture must still be there, a picture without its size in the file is
// measured again, and a picture outside a narrower root is refused.
TEST(Tmx, TilesetPictureIsCheckedOnEveryRead) {
    char tmpl[] = "/tmp/leaplands_tmx_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    std::filesystem::create_directories(dir + "/maps");
    std::filesystem::create_directories(dir + "/pics");
    // The reader needs only a picture's header for its size.
    auto writePng = [&](const std::string& path, uint32_t w, uint32_t h) {
        std::string png = "\x89PNG\r\n\x1a\n";
        // The length is given because the literal starts with zero bytes, at which a plain
        // conversion to a string would stop. The eight bytes are the chunk's length, 13, and its
        // name.
        png += std::string("\0\0\0\x0dIHDR", 8);
        // Width, then height, with the highest byte first as PNG stores them: 128 becomes 00 00 00
        // 80. The file ends there, without any pixels.
        for (uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
        std::ofstream(path, std::ios::binary) << png;
    };
    std::ofstream(dir + "/maps/sized.tsx")
        << R"(<tileset name="s" tilewidth="32" tileheight="32"><image source="../pics/a.png" width="128" height="64"/></tileset>)";
    // Unlike sized.tsx this gives no width or height, so the size has to come from the picture
    // itself.
    std::ofstream(dir + "/maps/measured.tsx")
        << R"(<tileset name="m" tilewidth="32" tileheight="32"><image source="../pics/b.png"/></tileset>)";
    writePng(dir + "/pics/a.png", 128, 64);
    writePng(dir + "/pics/b.png", 128, 64);
    const std::string data = "<data encoding=\"csv\">" + csv(std::vector<uint32_t>(12, 1)) + "</data>";
    // The map's folder stays the same and only the root varies: from maps, ../pics lies inside
    // `dir` but outside `dir`/maps.
    auto read = [&](const char* tsx, const std::string& root, std::string& err) {
        return tmx::parse(mapText(data, "", std::string(R"(<tileset firstgid="1" source=")") + tsx + "\"/>"), "test.tmx",
                          dir + "/maps", root, err);
    };
    std::string err;
    // The second pass reads a tileset file that was already read once, and must give the same
    // result. The count follows from the size: 128 / 32 * 64 / 32 = 8.
    for (int pass = 0; pass < 2; ++pass) {
        auto sized = read("sized.tsx", dir, err);
        ASSERT_TRUE(sized) << err;
        EXPECT_EQ(sized->tilesets[0].tileCount, 8);
        EXPECT_EQ(sized->tilesets[0].imagePath, dir + "/pics/a.png");
    }
    // The same file has just been accepted under the wider root; that must not carry over to the
    // narrower one. The read after it shows that the refusal does not stick either.
    EXPECT_FALSE(read("sized.tsx", dir + "/maps", err));
    EXPECT_NE(err.find("leaves"), std::string::npos) << err;
    ASSERT_TRUE(read("sized.tsx", dir, err)) << err;
    std::remove((dir + "/pics/a.png").c_str());
    EXPECT_FALSE(read("sized.tsx", dir, err));
    EXPECT_NE(err.find("is missing"), std::string::npos) << err;
    EXPECT_NE(err.find("tileset file \"sized.tsx\""), std::string::npos) << err;

    auto measured = read("measured.tsx", dir, err);
    ASSERT_TRUE(measured) << err;
    EXPECT_EQ(measured->tilesets[0].tileCount, 8);
    // Only the picture changes here, not the tileset file. Half the width gives 64 / 32 * 64 / 32
    // = 4 tiles, so a size remembered from the first read would be caught.
    writePng(dir + "/pics/b.png", 64, 64);
    measured = read("measured.tsx", dir, err);
    ASSERT_TRUE(measured) << err;
    EXPECT_EQ(measured->tilesets[0].imageWidth, 64);
    EXPECT_EQ(measured->tilesets[0].tileCount, 4);

    std::filesystem::remove_all(dir);
}

// Property texts of every length come back whole and in document order,
// lookups ignore case and take the first of a name, and a missing type is
// read as "string".
TEST(Tmx, PropertiesComeBackWhole) {
    const std::string longValue(200, 'v');         // lengths past one byte of length
    const std::string longerValue(20000, 'w');     // and past two
    const std::string multiLine = "first line\nsecond line";
    struct Entry {
        std::string name, type, value;
    };
    const std::vector<Entry> entries = {
        {"1", "string", "coin"},
        {"Speed", "float", "2.5"},
        {"", "string", ""},
        {"long", "string", longValue},
        {"longer", "file", longerValue},
        {"empty type", "", "x"},
        {"note", "string", multiLine},
        {"speed", "int", "7"},  // a second "speed": lookups find the first
        {std::string(130, 'n'), "color", "#ff000000"},
    };
    std::string props = "<properties>";
    for (const Entry& e : entries) {
        // Written as element text because an XML reader turns line breaks inside an attribute into
        // spaces. It has no type attribute either, so "string" is expected for it.
        if (e.name == "note") {
            props += "<property name=\"note\">" + e.value + "</property>";
            continue;
        }
        props += "<property name=\"" + e.name + "\"";
        // A missing type and an empty one differ: "1" is written without the attribute and reads
        // as "string", while "empty type" is written with type="" and comes back empty.
        if (e.name != "1") props += " type=\"" + e.type + "\"";  // no type: a string
        props += " value=\"" + e.value + "\"/>";
    }
    props += "</properties>";
    const std::string text = mapText("<data encoding=\"csv\">" + csv(kGids) + "</data>",
                                     "<objectgroup name=\"p\"><object id=\"20\">" + props + "</object></objectgroup>");
    std::string err;
    auto map = parse(text, err);
    ASSERT_TRUE(map) << err;
    const tmx::Object& o = map->objectLayer("p")->objects.at(0);
    ASSERT_EQ(o.properties.size(), entries.size());
    size_t i = 0;
    for (const tmx::Property& p : o.properties) {
        ASSERT_LT(i, entries.size());
        EXPECT_EQ(p.name, entries[i].name) << i;
        EXPECT_EQ(p.type, entries[i].type) << i;
        EXPECT_EQ(p.value, entries[i].value) << i;
        ++i;
    }
    EXPECT_EQ(i, entries.size());
    // Both "Speed" and "speed" match, and the first in the document wins, so the result is 2.5 and
    // not 7.
    EXPECT_EQ(o.property("SPEED"), "2.5");
    EXPECT_EQ(o.property("LONGER"), longerValue);
    EXPECT_EQ(o.property("Note"), multiLine);
    EXPECT_EQ(o.property(""), "");
    // The start of a name is not a match; the whole name has to agree.
    EXPECT_EQ(o.property("spee"), "");
    EXPECT_EQ(o.property(std::string(130, 'N')), "#ff000000");
    EXPECT_TRUE(map->objectLayer("coins")->objects.at(1).properties.empty());
    EXPECT_TRUE(map->objectLayer("coins")->properties.empty());
    // Copies keep their own texts.
    tmx::Object copy = o;
    // Destroys the map that `o` refers into, so from here on only the copy may be used.
    map.reset();
    EXPECT_EQ(copy.property("long"), longValue);
}
