#pragma once
// A line of text drawn in the world, centred on its object's position: score
// pop-ups, signs. The size is in world units (the font's pixel size follows
// the camera's zoom, so it stays crisp); colour and alpha tint the cached
// glyphs, so fading costs nothing. Rotation and scale are not applied.
#include <string>

#include "engine/Graphics.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace eng {

class WorldText : public Renderer {
public:
    WorldText() = default;
    ~WorldText() override;
    const char* typeName() const override { return "WorldText"; }

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    const std::string& font() const { return font_; }
    void setFont(std::string assetPath) { font_ = std::move(assetPath); }
    // Height of the font in world units.
    float size() const { return size_; }
    void setSize(float worldUnits) { size_ = worldUnits; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Outline width in world units (0: none).
    float outline() const { return outline_; }
    void setOutline(float worldUnits) { outline_ = worldUnits; }
    Color outlineColor() const { return outlineColor_; }
    void setOutlineColor(Color c) { outlineColor_ = c; }

    bool worldBounds(Rect& out) const override;
    void draw(Graphics& g, const CameraView& view) override;

private:
    void release();
    bool rebuild(Graphics& g, int px, int outlinePx);

    std::string text_;
    std::string font_ = Graphics::kDefaultFont;
    float size_ = 1;
    Color color_ = Color::white();
    float outline_ = 0;
    Color outlineColor_ = Color::rgba8(0x1b, 0x1f, 0x3b);

    Texture fill_, outlineTex_;
    std::string builtText_, builtFont_;
    int builtPx_ = 0, builtOutlinePx_ = 0;
    bool built_ = false;
    Graphics* owner_ = nullptr;
};

} // namespace eng
