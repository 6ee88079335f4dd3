#pragma once
// Pictures: a texture loaded once, sprites cut from it, and sprite atlases
// (a PNG with a JSON file beside it naming the frames).
//
// Atlas file:
//   {"image": "player1.png", "pixelsPerUnit": 32,
//    "frames": {"idle_0": {"x":0, "y":0, "w":32, "h":32, "pivotX":0.5, "pivotY":0},
//               ...}}
// x, y, w, h are pixels from the image's top-left; the pivot is normalised
// from the frame's bottom-left (0.5, 0.5 is the centre, 0.5, 0 the feet).
// The image path is relative to the atlas file's folder.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

struct SDL_Texture;

namespace eng {

class Graphics;

// A GPU (or software) texture owned by the Graphics texture cache.
// Image files are read when first drawn (Graphics::ensureLoaded), so naming a
// picture costs only a look at its header.
struct Texture {
    mutable SDL_Texture* handle = nullptr;
    int width = 0, height = 0;
    std::string path;  // asset-relative path it was loaded from
    mutable bool pending = false;  // known by its header, not decoded yet
};

// Integer pixel rectangle, top-left origin (image space).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// A picture cut from a texture. Sprites live in their atlas (or in Graphics)
// and stay valid as long as the Graphics service does.
struct Sprite {
    const Texture* texture = nullptr;
    PixelRect rect;                 // pixels in the texture
    Vec2 pivot{0.5f, 0.5f};         // normalised from the rectangle's bottom-left
    float pixelsPerUnit = 32;
    std::string name;               // "sheet/frame"
    bool missing = false;           // the magenta marker shown for a missing picture

    // Size in world units at scale 1.
    Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

class SpriteAtlas {
public:
    // Reads an atlas from its asset-relative JSON path (e.g.
    // "sprites/player1.json"), loading the image through the Graphics texture
    // cache. Returns nothing (after one log line naming the file and the
    // problem) when the file is missing, malformed or its image cannot load.
    // Frames with bad fields are left out with a log line each.
    static std::unique_ptr<SpriteAtlas> load(Graphics& graphics, const std::string& jsonPath);
    // Same, from JSON text already in memory; jsonPath names the file in
    // messages and anchors the image path.
    static std::unique_ptr<SpriteAtlas> parse(Graphics& graphics, std::string_view jsonText,
                                              const std::string& jsonPath);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    const Texture& texture() const { return *texture_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // The frame with this name, or nullptr.
    const Sprite* frame(std::string_view frameName) const;
    // Frame names in file order.
    const std::vector<std::string>& frameNames() const { return order_; }
    size_t size() const { return order_.size(); }
    // Animation frames "<prefix>_0", "<prefix>_1", ... up to the first gap.
    std::vector<const Sprite*> sequence(std::string_view prefix) const;

private:
    std::string name_, path_;
    const Texture* texture_ = nullptr;
    float pixelsPerUnit_ = 32;
    std::unordered_map<std::string, Sprite> frames_;
    std::vector<std::string> order_;
};

} // namespace eng
