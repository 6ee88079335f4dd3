#include "game/platforms/MovingPlatformVerticalMultiSub.h"

#include "engine/GameObject.h"
#include "game/platforms/MovingPlatformVerticalMultiMain.h"

namespace game {

void MovingPlatformVerticalMultiSub::describe(eng::Fields<MovingPlatformVerticalMultiSub>& f) {
    f.field("mainPar", &MovingPlatformVerticalMultiSub::mainPar).field("index", &MovingPlatformVerticalMultiSub::index);
    describeBase(f);
}

void MovingPlatformVerticalMultiSub::Init() {
    const eng::Vec3 p = transform().position();
    transform().setPosition(eng::Vec3{p.x, kTopY - spacing * static_cast<float>(index), p.z});
    main = mainPar ? mainPar->getComponent<MovingPlatformVerticalMultiMain>() : nullptr;
}

void MovingPlatformVerticalMultiSub::updateMotion() {
    const eng::Vec3 p = transform().position();
    if (p.y >= platforms::kLevelBottom || !main || !main->last) return;
    const float top = main->last->transform().position().y;
    transform().setPosition(eng::Vec3{p.x, top + spacing, p.z});
    main->last = &gameObject();
}

} // namespace game
