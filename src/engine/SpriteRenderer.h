#pragma once
// Draws one sprite at its object's world position, rotation and scale, with
// the sprite's pivot on the position. A negative scale mirrors like a flip.
// At whole-number pixel scales and no rotation the picture lands on whole
// pixels, so pixel art stays exact.
//
// Tiled mode repeats the sprite over an area (world units at scale 1) laid
// out around the pivot like one big sprite; the last row and column are cut
// to fit. Handy for backgrounds and long platforms. Tiled sprites ignore
// rotation.
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace eng {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* sprite) : sprite_(sprite) {}
    const char* typeName() const override { return "SpriteRenderer"; }

    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* s) { sprite_ = s; }
    // Multiplies the picture's colours; alpha fades it.
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setAlpha(float a) { color_.a = a; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool f) { flipY_ = f; }

    // Repeats the sprite over size (world units); a zero size turns tiling off.
    void setTiled(Vec2 size) { tiled_ = size.x > 0 && size.y > 0; tileSize_ = size; }
    bool tiled() const { return tiled_; }
    Vec2 tiledSize() const { return tileSize_; }

    // World size of what is drawn (sprite or tiled area) including scale.
    Vec2 size() const;

    bool worldBounds(Rect& out) const override;
    void draw(Graphics& g, const CameraView& view) override;

private:
    const Sprite* sprite_ = nullptr;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
    bool tiled_ = false;
    Vec2 tileSize_{};
};

} // namespace eng
