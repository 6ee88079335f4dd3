#pragma once
// Reader for tile maps in the TMX format as the Tiled editor writes it:
// orthogonal maps, tile layers in CSV, base64, base64+zlib and base64+gzip,
// embedded and external (TSX) tilesets, flipped tiles, object groups with
// rectangles, names, types and custom properties, and layer groups.
//
// Maps are outside input: every size is bounded, every referenced file is
// resolved inside the root folder given to the reader, and any fault is a
// clean error naming the file and the place, never a crash.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace eng::tmx {

// Flip flags kept in the top bits of a tile's global id.
constexpr uint32_t kFlipHorizontal = 0x80000000u;
constexpr uint32_t kFlipVertical = 0x40000000u;
constexpr uint32_t kFlipDiagonal = 0x20000000u;
constexpr uint32_t kFlipHex120 = 0x10000000u;
constexpr uint32_t kGidMask = 0x0fffffffu;

// Limits that keep a hostile map from allocating without bound.
constexpr int kMaxMapSide = 4096;                 // tiles per side
constexpr int64_t kMaxMapTiles = 4 * 1024 * 1024; // tiles per layer
constexpr int kMaxTileSize = 1024;                // pixels
constexpr int kMaxLayers = 256;
constexpr int kMaxTilesets = 64;
constexpr int kMaxObjects = 100000;
constexpr int kMaxTilesetTiles = 1 << 20;

struct Property {
    std::string name;
    std::string type;   // "string", "int", "float", "bool", "color", "file", ...
    std::string value;
};

// Case-insensitive lookup; the empty text when absent.
std::string findProperty(const std::vector<Property>& props, std::string_view name);

struct Object {
    int id = 0;
    std::string name;
    std::string type;
    float x = 0, y = 0, width = 0, height = 0;  // pixels, y downward from the map's top
    float rotation = 0;
    uint32_t gid = 0;                          // tile objects only
    bool visible = true;
    std::vector<Property> properties;
    std::string property(std::string_view name) const { return findProperty(properties, name); }
};

struct ObjectGroup {
    std::string name;
    bool visible = true;
    std::vector<Object> objects;  // document order
    std::vector<Property> properties;
};

struct TileLayer {
    std::string name;
    int width = 0, height = 0;
    float opacity = 1;
    bool visible = true;
    Vec2 offset{};                 // pixels
    std::vector<uint32_t> gids;    // row by row, flip flags in the top bits
    std::vector<Property> properties;
    uint32_t at(int x, int y) const { return gids[static_cast<size_t>(y) * width + x]; }
};

struct Tileset {
    int firstGid = 1;
    std::string name;
    std::string source;            // the TSX file, when external
    int tileWidth = 0, tileHeight = 0;
    int spacing = 0, margin = 0;
    int tileCount = 0, columns = 0;
    std::string imagePath;         // resolved path of the tileset picture
    int imageWidth = 0, imageHeight = 0;
    // Pixel rectangle of a local tile id inside the image.
    bool tileRect(int localId, int& x, int& y) const;
};

struct Layer {
    enum class Kind { Tiles, Objects } kind;
    size_t index;  // into tileLayers or objectGroups
};

struct Map {
    std::string file;              // for messages
    std::string orientation = "orthogonal";
    int width = 0, height = 0;     // tiles
    int tileWidth = 0, tileHeight = 0;
    std::vector<Tileset> tilesets;
    std::vector<TileLayer> tileLayers;
    std::vector<ObjectGroup> objectGroups;
    std::vector<Layer> layers;     // document order, groups flattened
    std::vector<Property> properties;

    // The object layer of exactly this name; none when absent or not an object layer.
    const ObjectGroup* objectLayer(std::string_view name) const;
    const TileLayer* tileLayer(std::string_view name) const;
    // Rectangle in tile units: x and width over the tile width, y and height over the tile height.
    Rect objectRect(const Object& o) const;
    // The tileset a global id belongs to (flip bits ignored), or none.
    const Tileset* tilesetFor(uint32_t gid) const;
    std::string description() const;
};

// Parses TMX text. `baseDir` is the folder the map lives in (external files
// resolve against it) and `rootDir` the folder no referenced file may leave.
std::optional<Map> parse(std::string_view text, const std::string& file, const std::string& baseDir,
                         const std::string& rootDir, std::string& error);
// Reads and parses a map; `path` is resolved inside `rootDir`.
std::optional<Map> load(const std::string& rootDir, const std::string& relativePath, std::string& error);

} // namespace eng::tmx
