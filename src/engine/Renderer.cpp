/*
 * Keeps the per-scene lists of renderers, cameras and canvases, and puts renderers and canvases
 * into draw order. Renderers add and remove themselves through their enable and scene-change
 * hooks. A renderer's place is recomputed only when sort() runs, so a changed order or position
 * shows up in renderers() after the next call. Canvases are instead sorted whenever canvases() is
 * asked for them.
 */
#include "engine/Renderer.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UiCanvas.h"

namespace eng {
namespace {
uint64_t g_nextSerial = 1;

// The depths come in as arguments so that sort() can pass its cached values. With equal orders, a
// at z 5 draws before b at z 2. Serials differ between renderers, so two of them never tie.
bool drawsBefore(const Renderer* a, const Renderer* b, float za, float zb) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    if (za != zb) return za > zb;
    return a->serial() < b->serial();
}
} // namespace

Renderer::Renderer() : serial_(g_nextSerial++) {}

void Renderer::onEnable() { scene().system<RenderList>().add(this); }
void Renderer::onDisable() { scene().system<RenderList>().remove(this); }
void Renderer::onLeaveScene() {
    // Uses findSystem, since leaving a scene that has no list must not create one.
    if (auto* list = scene().findSystem<RenderList>()) list->remove(this);
}
void Renderer::onEnterScene() {
    if (isActiveAndEnabled()) scene().system<RenderList>().add(this);
}

bool Renderer::isVisible() const {
    Camera* cam = scene().system<RenderList>().mainCamera();
    if (!cam) return false;
    Rect r;
    return worldBounds(r) && cam->isVisible(r);
}

void RenderList::add(Renderer* r) {
    // Makes a second add harmless, so onEnable and onEnterScene can both ask for the same renderer
    // without it being drawn twice.
    if (r->listed_) return;
    r->listed_ = true;
    renderers_.push_back(r);
}
void RenderList::remove(Renderer* r) {
    if (!r->listed_) return;
    r->listed_ = false;
    std::erase(renderers_, r);
}
void RenderList::addCamera(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderList::removeCamera(Camera* c) { std::erase(cameras_, c); }
void RenderList::addCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void RenderList::removeCanvas(Canvas* c) { std::erase(canvases_, c); }

Camera* RenderList::mainCamera() const {
    if (cameras_.size() == 1) return cameras_.front();  // tagged or not, it is the one
    for (Camera* c : cameras_)
        if (c->gameObject().compareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderList::sort() {
    // Reads each z once, so the comparisons below work on fixed values and don't fetch the
    // transform again.
    for (Renderer* r : renderers_) r->sortZ_ = r->transform().position().z;
    // Insertion sort: the order barely changes between frames, so this is
    // close to one pass, and it allocates nothing.
    for (size_t i = 1; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i];
        size_t j = i;
        while (j > 0 && drawsBefore(r, renderers_[j - 1], r->sortZ_, renderers_[j - 1]->sortZ_)) {
            renderers_[j] = renderers_[j - 1];
            --j;
        }
        renderers_[j] = r;
    }
}

const std::vector<Canvas*>& RenderList::canvases() {
    // Sorts the member list in place and returns a reference to it, so adding or removing a canvas
    // while walking the result disturbs the walk.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
        while (j > 0 && (c->sortingOrder() < canvases_[j - 1]->sortingOrder() ||
                         (c->sortingOrder() == canvases_[j - 1]->sortingOrder() &&
                          c->serial() < canvases_[j - 1]->serial()))) {
            canvases_[j] = canvases_[j - 1];
            --j;
        }
        canvases_[j] = c;
    }
    return canvases_;
}

Camera* mainCamera() {
    if (!Engine::exists()) return nullptr;
    const RenderList* list = Engine::instance().scene().findSystem<RenderList>();
    return list ? list->mainCamera() : nullptr;
}

} // namespace eng
