#pragma once
// Drawing: the window (or, headless, an off-screen surface), the texture,
// atlas and font caches, and the frame: clear, world renderers through the
// main camera, UI canvases, debug overlays, present.
//
// Headless mode draws with SDL's software renderer into a surface of the
// configured size and needs no video subsystem; screenshots and pixel reads
// work the same in both modes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class Camera;
class Graphics;

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

// What one camera shows on a screen of width x height pixels. Screen points
// are pixels from the top-left, y down; world y goes up. The world fills the
// viewport, which is the whole screen or, for a camera with a fixed
// rectangle, that rectangle fitted and centred with bars beside it.
struct CameraView {
    Rect world;               // visible world rectangle (x, y = lower-left)
    float pixelsPerUnit = 1;  // screen pixels per world unit, the same on both axes
    int width = 0, height = 0;
    Rect viewport;            // where the world is drawn, in screen pixels (x, y = top-left)

    bool hasBars() const { return viewport.w < static_cast<float>(width) || viewport.h < static_cast<float>(height); }
    Vec2 toScreen(Vec2 w) const {
        return {viewport.x + (w.x - world.x) * pixelsPerUnit, viewport.y + (world.y + world.h - w.y) * pixelsPerUnit};
    }
    Vec2 toWorld(Vec2 s) const {
        return {world.x + (s.x - viewport.x) / pixelsPerUnit, world.y + world.h - (s.y - viewport.y) / pixelsPerUnit};
    }
};

// Handed to debug overlays: simple shapes in world or screen coordinates,
// drawn on top of everything else.
class DebugDraw {
public:
    DebugDraw(Graphics& g, const CameraView* view) : g_(g), view_(view) {}
    // World space (nothing is drawn when the scene has no camera).
    void line(Vec2 a, Vec2 b, Color c);
    void box(const Rect& worldRect, Color c, bool filled = false);
    void text(Vec2 worldPos, std::string_view text, Color c, int pixelSize = 14);
    // Screen pixels, top-left origin.
    void screenLine(Vec2 a, Vec2 b, Color c);
    void screenBox(const Rect& pixelRect, Color c, bool filled = false);
    void screenText(Vec2 topLeft, std::string_view text, Color c, int pixelSize = 14);
    const CameraView* view() const { return view_; }

private:
    Graphics& g_;
    const CameraView* view_;
};

struct FrameStats {
    int drawn = 0;     // world renderers drawn
    int culled = 0;    // world renderers skipped as out of view
    int canvases = 0;  // UI canvases drawn
};

class Graphics : public EngineService {
public:
    static constexpr const char* kDefaultFont = "fonts/Comfortaa-Bold.ttf";

    Graphics();
    ~Graphics() override;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The live Graphics service, if any (what textures and cached text check
    // before they free themselves).
    static Graphics* current();

    bool headless() const { return surface_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // The window shows the configured icon (false headless, or without one).
    bool hasWindowIcon() const { return windowIcon_; }
    // Drawing size in pixels (follows window resizes).
    int width() const { return width_; }
    int height() const { return height_; }
    // Window coordinates (mouse events) to drawing pixels; differs on high-DPI screens.
    Vec2 windowToPixels(Vec2 windowPoint) const;

    // --- pictures ---------------------------------------------------------
    // A PNG by asset-relative path, known at once by its header and decoded
    // when first drawn (or preloaded); nullptr after one log line when it cannot.
    const Texture* texture(const std::string& assetPath);
    // Decodes a texture now; false (logged once) when its image cannot be read.
    bool ensureLoaded(const Texture& t);
    // Loads a sheet and decodes its picture now (loading screens call this).
    bool preload(std::string_view sheet);
    // Pictures named but not decoded yet, and decoding the next of them: a
    // loading screen spreads this over its frames.
    int pendingTextureCount() const;
    bool decodeNextPending();
    // A sheet by name: "player1" is sprites/player1.json, "backgrounds/sky" is
    // sprites/backgrounds/sky.json; a name ending in .json is taken as the
    // asset path itself. Loaded on first use; nullptr (logged once) when it
    // cannot load.
    SpriteAtlas* atlas(std::string_view sheet);
    // A frame of a sheet. Never null: a missing sheet or frame logs one line
    // and gives the magenta "missing" marker.
    const Sprite* sprite(std::string_view sheet, std::string_view frame);
    // "sheet/frame"; a sheet with a single frame may also be named alone
    // ("backgrounds/sky").
    const Sprite* sprite(std::string_view path);
    const Sprite* missingSprite() const { return &missing_; }

    // An opened font at a pixel size (with an outline width, 0 for none);
    // nullptr after one log line when the file cannot be opened.
    TTF_Font* font(const std::string& assetPath, int pixelSize, int outline = 0);
    // One line of text in white, blended, as a texture the caller owns (empty on failure).
    Texture textTexture(TTF_Font* font, const std::string& line);

    // --- the frame ----------------------------------------------------------
    // Adds a callback run after the UI every frame; returns an id for removal.
    int addOverlay(std::function<void(DebugDraw&)> draw);
    void removeOverlay(int id);

    // Draws the scene into the back buffer without presenting.
    void render(Scene& scene);
    void endFrame(Scene& scene) override;  // render, then present
    void handleEvent(const SDL_Event& e) override;
    void sceneEnding(Scene& scene) override;
    // The window's full-screen state (always false headless: there is no window).
    bool fullscreen() const;
    void setFullscreen(bool on);
    const FrameStats& stats() const {
        catchUp();
        return stats_;
    }
    // The view of the main camera in the last frame drawn (or now, when none was).
    const CameraView* lastView() const {
        catchUp();
        return hasView_ ? &view_ : nullptr;
    }
    // Headless runs draw a frame only when something looks at it (a screenshot,
    // a pixel, the frame's figures): a run of thousands of frames for a test or
    // the bot pays for the one it shows. True draws every frame, as a window does.
    void setRenderEveryFrame(bool every) { renderEveryFrame_ = every; }
    bool renderEveryFrame() const { return renderEveryFrame_ || !headless(); }

    // Writes the last finished frame as PNG. Headless: at once. In a window
    // the back buffer is gone after presenting, so the shot is taken from the
    // next frame just before it is presented. False (and a log line) on failure.
    bool screenshot(const std::string& path);
    // A pixel of the last finished frame (headless), or of the back buffer (window).
    Rgba8 pixel(int x, int y) const;

    // --- drawing helpers for renderers and UI -------------------------------
    // Draws part of a texture into a pixel rectangle (top-left origin).
    // angle is clockwise degrees on screen about center (relative to dst's corner).
    void drawTexture(const Texture& tex, const PixelRect& src, const Rect& dst, Color tint, float angle = 0,
                     Vec2 center = {}, bool flipX = false, bool flipY = false);
    void fillRect(const Rect& dst, Color c);
    void outlineRect(const Rect& dst, Color c);
    void drawLine(Vec2 a, Vec2 b, Color c);
    // Filled triangles; xy are pixels, 3 points per triangle.
    void fillTriangles(const float* xy, int pointCount, Color c);
    // One line of text in white glyphs tinted by c, top-left at pos; for debug drawing.
    void drawDebugText(Vec2 pos, std::string_view text, Color c, int pixelSize);
    // Keeps what is drawn next inside the view's viewport (null: the whole screen again).
    void clipTo(const CameraView* view);

private:
    bool decode(const Texture& t);
    void setWindowIcon(const std::string& assetPath);
    // Draws the current scene if the last frame was skipped.
    void catchUp() const;
    bool renderEveryFrame_ = false;
    mutable bool stale_ = false;
    void drawWorld(Scene& scene, Camera* camera);
    void updateSize();
    void writeShot(const std::string& path);

    SDL_Window* window_ = nullptr;

    bool windowIcon_ = false;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    int width_ = 0, height_ = 0;
    bool ttfStarted_ = false, imgStarted_ = false;

    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
    std::unordered_set<std::string> failedTextures_;
    std::unordered_map<std::string, std::unique_ptr<SpriteAtlas>> atlases_;
    std::unordered_set<std::string> failedAtlases_;
    std::unordered_set<std::string> missingFrames_;
    // sprite(path) answers, kept: atlases stay loaded (or failed) once asked for.
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, const Sprite*, PathHash, std::equal_to<>> spriteByPath_;
    const Sprite* resolveSprite(std::string_view path);
    Texture missingTexture_;
    Sprite missing_;

    struct FontEntry {
        std::shared_ptr<std::string> data;
        TTF_Font* font = nullptr;
    };
    std::unordered_map<std::string, std::shared_ptr<std::string>> fontFiles_;
    std::unordered_map<std::string, FontEntry> fonts_;
    std::unordered_set<std::string> failedFonts_;

    struct Overlay {
        int id;
        std::function<void(DebugDraw&)> draw;
    };
    std::vector<Overlay> overlays_;
    int nextOverlay_ = 1;

    std::vector<std::string> pendingShots_;
    CameraView view_;
    bool hasView_ = false;
    FrameStats stats_;
};

} // namespace eng
