#include "game/platforms/Platform_Gravity.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace game {

void Platform_Gravity::describe(eng::Fields<Platform_Gravity>& f) {
    f.property<bool>("falling", &Platform_Gravity::isFalling, [](Platform_Gravity& p, bool fall) {
        if (fall) p.setDynamicBody();
    });
}

void Platform_Gravity::onTriggerEnter(eng::Collider2D& other) {
    // A touch is the feet reaching the platform; overlapping its top and its
    // trigger area at once is still one touch.
    if (platforms::isPlayerFeet(other) && feet_.enter()) invoke("setDynamicBody", kDelay, [this] { setDynamicBody(); });
}

void Platform_Gravity::onTriggerExit(eng::Collider2D& other) {
    if (platforms::isPlayerFeet(other)) feet_.exit();
}

void Platform_Gravity::setDynamicBody() {
    if (auto* body = gameObject().getComponent<eng::Rigidbody2D>()) body->setBodyType(eng::BodyType::Dynamic);
}

bool Platform_Gravity::isFalling() const {
    const auto* body = gameObject().getComponent<eng::Rigidbody2D>();
    return body && body->bodyType() == eng::BodyType::Dynamic;
}

void Platform_Gravity::update() {
    if (transform().position().y <= platforms::kLevelBottom && !gameObject().isDestroyed()) gameObject().destroy();
}

} // namespace game
