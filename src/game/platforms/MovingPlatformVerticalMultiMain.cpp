/*
 * Waits, frame by frame, until the group is near the view and then gives its platforms one shared
 * downward velocity. It does nothing more after that: the platforms restack themselves, reading
 * and updating `last` as they go.
 */
#include "game/platforms/MovingPlatformVerticalMultiMain.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "game/platforms/PlatformCommon.h"

namespace game {

void MovingPlatformVerticalMultiMain::describe(eng::Fields<MovingPlatformVerticalMultiMain>& f) {
    f.field("smalls", &MovingPlatformVerticalMultiMain::smalls)
        .field("last", &MovingPlatformVerticalMultiMain::last)
        .field("started", &MovingPlatformVerticalMultiMain::started);
}

void MovingPlatformVerticalMultiMain::onStart() { view_ = &scene().system<platforms::PlatformView>(); }

void MovingPlatformVerticalMultiMain::update() {
    // The started flag makes the launch happen once; a time scale of zero postpones it.
    if (started || eng::Time::timeScale() == 0) return;
    if (!view_ || !view_->withinCameraWidth(transform().position().x)) return;
    started = true;
    for (eng::GameObject* o : smalls)
        if (auto* body = o ? o->getComponent<eng::Rigidbody2D>() : nullptr) body->setVelocity({0, -kFallSpeed});
}

} // namespace game
