/*
 * Tests each frame whether the hub is within a camera width of the camera, and then starts every
 * listed platform in that same frame, which keeps them in step with each other.
 */
#include "game/platforms/PlatformQuad.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "game/platforms/Moving_Platform_Big.h"
#include "game/platforms/PlatformCommon.h"

namespace game {

void PlatformQuad::describe(eng::Fields<PlatformQuad>& f) {
    f.field("smalls", &PlatformQuad::smalls).field("started", &PlatformQuad::started);
}

void PlatformQuad::onStart() { view_ = &scene().system<platforms::PlatformView>(); }

void PlatformQuad::update() {
    if (started || eng::Time::timeScale() == 0) return;
    if (!view_ || !view_->withinCameraWidth(transform().position().x)) return;
    started = true;
    // Null entries and objects without a Moving_Platform_Big are passed over.
    for (eng::GameObject* o : smalls)
        if (auto* p = o ? o->getComponent<Moving_Platform_Big>() : nullptr) p->StartRotation();
}

} // namespace game
