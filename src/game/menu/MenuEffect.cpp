/*
 * Plays a sprite animation on a UI image after a random wait. onCreate hides the image, passes the
 * animator's frame names on to it and schedules start, which shows the image and begins playing.
 */
#include "game/menu/MenuEffect.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Random.h"
#include "engine/UiImage.h"

namespace game {

void MenuEffect::describe(eng::Fields<MenuEffect>& f) { f.action("start", &MenuEffect::start); }

void MenuEffect::onCreate() {
    auto* image = gameObject().getComponent<eng::UiImage>();
    if (image) image->setEnabled(false);
    if (auto* anim = gameObject().getComponent<eng::SpriteAnimator>()) {
        // The animation's frames are sprite names; they are shown on the UI image.
        anim->setDrivesSprite(false);
        listener_ = anim->onFrameChanged([this](const std::string& frame, int) {
            if (auto* img = gameObject().getComponent<eng::UiImage>())
                img->setSprite(eng::Engine::instance().service<eng::Graphics>().sprite(frame));
        });
    }
    // Each instance draws its own delay between 0 and 1, and start draws its own speed as well.
    invoke("start", eng::Random::range(0.f, 1.f), [this] { start(); });
}

void MenuEffect::onDestroy() {
    // The callback captures this, so it must not outlive the component. A listener_ of 0 means
    // none was added, as when the object has no animator.
    if (listener_)
        if (auto* anim = gameObject().getComponent<eng::SpriteAnimator>()) anim->removeCallback(listener_);
    listener_ = 0;
}

void MenuEffect::start() {
    if (auto* image = gameObject().getComponent<eng::UiImage>()) image->setEnabled(true);
    if (auto* anim = gameObject().getComponent<eng::SpriteAnimator>()) {
        anim->setSpeed(eng::Random::range(0.1f, 0.3f));
        anim->play("Menu_Effect", true);
    }
}

} // namespace game
