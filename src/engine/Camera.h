#pragma once
// An orthographic 2D camera centred on its object's position.
//
// By default it shows orthographicSize world units above and below its centre
// (half-height, 9 by default) and as much width as the screen's aspect gives.
// setOrthographic() replaces that with an explicit rectangle relative to the
// camera's position, and then exactly that rectangle is seen on every screen:
// it is scaled to fit and centred, and where the screen's aspect differs the
// rest of the screen shows bars in barColor (the interface still covers the
// whole screen). The world is never stretched: one world unit is always the
// same number of pixels across and down. Camera rotation is not used.
#include "engine/Component.h"
#include "engine/Graphics.h"
#include "engine/Math.h"

namespace eng {

class Camera : public Component {
public:
    const char* typeName() const override { return "Camera"; }

    float orthographicSize() const { return size_; }
    void setOrthographicSize(float halfHeight);
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    // Beside a fixed rectangle whose aspect is not the screen's.
    Color barColor() const { return bars_; }
    void setBarColor(Color c) { bars_ = c; }

    // Visible rectangle relative to the camera position, e.g. (-16, 16, -9, 9).
    void setOrthographic(float left, float right, float bottom, float top);
    // Back to the orthographic size.
    void resetProjection() { custom_ = false; }
    bool hasCustomProjection() const { return custom_; }

    // What the camera shows on a screen of this many pixels.
    CameraView view(int screenWidth, int screenHeight) const;
    // On the current drawing size (the Graphics service's, else the engine's configured size).
    CameraView view() const;
    Rect visibleWorldRect() const { return view().world; }
    // Screen pixels from the top-left, y down.
    Vec2 worldToScreen(Vec2 world) const { return view().toScreen(world); }
    Vec2 screenToWorld(Vec2 screen) const { return view().toWorld(screen); }
    bool isVisible(const Rect& worldRect) const { return view().world.overlaps(worldRect); }

    // The scene's main camera (enabled, tagged "MainCamera", else the first).
    static Camera* main();

    void onEnable() override;
    void onDisable() override;
    void onLeaveScene() override;
    void onEnterScene() override;

private:
    float size_ = 9;
    Color background_ = Color::rgba8(0x7c, 0xc8, 0xf8);  // sky
    Color bars_ = Color::black();
    bool custom_ = false;
    float left_ = 0, right_ = 0, bottom_ = 0, top_ = 0;
};

// The current drawing size in pixels (Graphics if running, else the configuration).
void screenSize(int& width, int& height);

} // namespace eng
