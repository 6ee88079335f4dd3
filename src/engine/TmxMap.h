#pragma once
// Reader for tile maps in the TMX format as the Tiled editor writes it:
// orthogonal maps, tile layers in CSV, base64, base64+zlib and base64+gzip,
// embedded and external (TSX) tilesets, flipped tiles, object groups with
// rectangles, names, types and custom properties, and layer groups.
//
// Maps are outside input: every size is bounded, every referenced file is
// resolved inside the root folder given to the reader, and any fault is a
// clean error naming the file and the place, never a crash.
#include <cstddef>
#include <cstdint>
#include <iterator>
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

// One custom property, as seen in its list (valid while the list lives).
struct Property {
    std::string_view name;
    std::string_view type;   // "string", "int", "float", "bool", "color", "file", ...
    std::string_view value;
};

// The custom properties of a map element, in document order, kept together
// in one piece of text: a few short ones need no allocation at all.
class Properties {
public:
    class iterator {
    public:
        using value_type = Property;
        using difference_type = std::ptrdiff_t;
        using reference = const Property&;
        using pointer = const Property*;
        using iterator_category = std::forward_iterator_tag;
        iterator() = default;
        const Property& operator*() const { return current_; }
        const Property* operator->() const { return &current_; }
        iterator& operator++();
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

    private:
        friend class Properties;
        iterator(const char* at, const char* end);
        const char* at_ = nullptr;
        const char* next_ = nullptr;
        const char* end_ = nullptr;
        Property current_{};
    };

    iterator begin() const { return {data_.data(), data_.data() + data_.size()}; }
    iterator end() const { return {data_.data() + data_.size(), data_.data() + data_.size()}; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void add(std::string_view name, std::string_view type, std::string_view value);
    // The value of the first property of this name, compared without regard
    // to case; the empty text when there is none.
    std::string_view find(std::string_view name) const;

private:
    // Per property: the lengths of name, type and value as variable-length
    // numbers (the type "string" as length 0, other types as length + 1),
    // then the three texts.
    std::string data_;
    size_t count_ = 0;
};

// Case-insensitive lookup; the empty text when absent.
std::string findProperty(const Properties& props, std::string_view name);

struct Object {
    int id = 0;
    std::string name;
    std::string type;
    float x = 0, y = 0, width = 0, height = 0;  // pixels, y downward from the map's top
    float rotation = 0;
    uint32_t gid = 0;                          // tile objects only
    bool visible = true;
    Properties properties;
    std::string property(std::string_view name) const { return findProperty(properties, name); }
};

struct ObjectGroup {
    std::string name;
    bool visible = true;
    std::vector<Object> objects;  // document order
    Properties properties;
};

struct TileLayer {
    std::string name;
    int width = 0, height = 0;
    float opacity = 1;
    bool visible = true;
    Vec2 offset{};                 // pixels
    std::vector<uint32_t> gids;    // row by row, flip flags in the top bits
    Properties properties;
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
    Properties properties;

    // The object layer of exactly this name; none when absent or not an object layer.
    const ObjectGroup* objectLayer(std::string_view name) const;
    const TileLayer* tileLayer(std::string_view name) const;
    // Rectangle in tile units: x and width over the tile width, y and height over the tile height.
    Rect objectRect(const Object& o) const;
    // The tileset a global id belongs to (flip bits ignored), or none.
    const Tileset* tilesetFor(uint32_t gid) const;
    std::string description() const;
};

// A folder the files a map names may come from: a name resolves against `base`
// and may not leave `root`.
struct Folder {
    std::string base;
    std::string root;
};

// Parses TMX text. `baseDir` is the folder the map lives in (external files
// resolve against it) and `rootDir` the folder no referenced file may leave.
std::optional<Map> parse(std::string_view text, const std::string& file, const std::string& baseDir,
                         const std::string& rootDir, std::string& error);
// The same with several folders, searched in order: a tileset file (or the picture
// of a tileset written into the map) comes from the first folder that holds it,
// and the picture a tileset file names is confined to the folder the file came from.
std::optional<Map> parse(std::string_view text, const std::string& file, const std::vector<Folder>& folders,
                         std::string& error);
// Reads and parses a map; `path` is resolved inside `rootDir`.
std::optional<Map> load(const std::string& rootDir, const std::string& relativePath, std::string& error);

} // namespace eng::tmx
