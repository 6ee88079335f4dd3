/*
 * Places a platform in its column by index, then watches its height each physics step and lifts it
 * back on top once it has dropped out. The falling speed comes from the group component, whose
 * `last` links the platforms' restacking.
 */
#include "game/platforms/MovingPlatformVerticalMultiSub.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "game/platforms/MovingPlatformVerticalMultiMain.h"

namespace game {

void MovingPlatformVerticalMultiSub::describe(eng::Fields<MovingPlatformVerticalMultiSub>& f) {
    f.field("mainPar", &MovingPlatformVerticalMultiSub::mainPar).field("index", &MovingPlatformVerticalMultiSub::index);
    describeBase(f);
}

void MovingPlatformVerticalMultiSub::Init() {
    moveTo({at().x, kTopY - spacing * static_cast<float>(index)});
    main = mainPar ? mainPar->getComponent<MovingPlatformVerticalMultiMain>() : nullptr;
}

void MovingPlatformVerticalMultiSub::updateMotion() {
    const eng::Vec2 p = at();
    if (p.y >= platforms::kLevelBottom || !main || !main->last) return;
    const auto* lastBody = main->last->getComponent<eng::Rigidbody2D>();
    const float top = lastBody ? lastBody->position().y : main->last->transform().position().y;
    moveTo({p.x, top + spacing});
    // Makes the next platform to drop out stack above this one: with the top at 12, this one goes
    // to 19.8 and the next is measured from here.
    main->last = &gameObject();
}

} // namespace game
