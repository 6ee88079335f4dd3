#include "game/platforms/PlatformCommon.h"

#include "engine/Camera.h"

namespace game::platforms {

bool cameraX(float& x) {
    eng::Camera* c = eng::Camera::main();
    if (!c) return false;
    x = c->transform().position().x;
    return true;
}

} // namespace game::platforms
