#pragma once
// Base of everything drawn in the world, and the per-scene lists of what to
// draw (renderers, cameras, UI canvases) that Graphics walks each frame.
//
// Draw order: lower sortingOrder first; for equal orders, larger z first
// (farther from the viewer, so nearer objects cover it); then creation order.
// Renderers join the lists when enabled on an active object and leave when
// disabled, so inactive objects cost nothing. A subclass that overrides
// onEnable or onDisable must call the base version.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphics.h"
#include "engine/Scene.h"

namespace eng {

class Camera;
class Canvas;

class Renderer : public Component {
public:
    Renderer();
    const char* typeName() const override { return "Renderer"; }

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // Order of creation among renderers (the last tie-break).
    uint64_t serial() const { return serial_; }

    // The world rectangle this renderer may cover; false when it has nothing to draw.
    virtual bool worldBounds(Rect& out) const = 0;
    virtual void draw(Graphics& g, const CameraView& view) = 0;
    // Inside the main camera's view (false when there is none or nothing to draw).
    bool isVisible() const;

    void onEnable() override;
    void onDisable() override;
    void onLeaveScene() override;
    void onEnterScene() override;

private:
    friend class RenderList;
    int sortingOrder_ = 0;
    uint64_t serial_;
    float sortZ_ = 0;
    bool listed_ = false;  // in its scene's RenderList
};

class RenderList : public SceneSystem {
public:
    void add(Renderer* r);
    void remove(Renderer* r);
    void addCamera(Camera* c);
    void removeCamera(Camera* c);
    void addCanvas(Canvas* c);
    void removeCanvas(Canvas* c);

    // The enabled camera on an object tagged "MainCamera", else the first enabled one.
    Camera* mainCamera() const;
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // Renderers in draw order (sorted by the last call to sort()).
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    // Sorts into draw order; cheap when little changed since the last frame.
    void sort();
    // Canvases in draw order (lower sortingOrder first, then creation).
    const std::vector<Canvas*>& canvases();

private:
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Canvas*> canvases_;
};

// The main camera of the engine's current scene, or nullptr.
Camera* mainCamera();

} // namespace eng
