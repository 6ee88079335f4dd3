#include "game/ui/ToastController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/UiCanvas.h"
#include "engine/UiText.h"

namespace game {

void ToastController::describe(eng::Fields<ToastController>& f) {
    f.field("text", &ToastController::text)
        .field("fadeIn", &ToastController::fadeIn)
        .field("hold", &ToastController::hold)
        .field("fadeOut", &ToastController::fadeOut)
        .field("rise", &ToastController::rise)
        .property<std::string>("message", &ToastController::message, [](ToastController&, const std::string&) {})
        .property<float>("age", &ToastController::age, [](ToastController&, float) {});
}

ToastController* ToastController::Show(eng::Scene& scene, const std::string& templateName, eng::GameObject& parent,
                                       std::string_view message) {
    // One toast at a time: a new message replaces the one still showing there.
    for (eng::GameObject* c : parent.children())
        if (c->getComponent<ToastController>() && !c->isDestroyed()) c->setActive(false);  // goes at once (onDisable)
    eng::GameObject* o = eng::Templates::instantiate(scene, templateName, std::nullopt, &parent);
    if (!o) return nullptr;  // the template loader has said why
    auto* toast = o->getComponent<ToastController>();
    if (!toast) {
        eng::logWarning("toast: template \"" + templateName + "\" has no ToastController; nothing shown");
        o->destroy();
        return nullptr;
    }
    toast->SetText(std::string(message));
    return toast;
}

void ToastController::onCreate() {
    // A toast over a frozen level still plays out.
    setRunsWhilePaused(true);
    apply();
}

void ToastController::SetText(const std::string& txt) {
    message_ = txt;
    if (auto* t = text ? text->getComponent<eng::UiText>() : nullptr) t->setText(txt);
}

void ToastController::Destroy() { gameObject().destroy(); }

void ToastController::onDisable() {
    if (!gameObject().isDestroyed()) Destroy();
}

float ToastController::alphaAt(float t) const {
    if (t < 0) return 0;
    if (t < fadeIn) return t / fadeIn;
    if (t < fadeIn + hold) return 1;
    if (t < duration() && fadeOut > 0) return 1 - (t - fadeIn - hold) / fadeOut;
    return 0;
}

void ToastController::update() {
    if (gameObject().isDestroyed()) return;
    age_ += eng::Time::unscaledDeltaTime();
    if (age_ >= duration()) {
        Destroy();
        return;
    }
    apply();
}

// Fades every picture and text of the toast together (through their tint, which
// nothing else on a toast drives) and lifts the toast along its rise.
void ToastController::apply() {
    if (!placed_) {
        placed_ = true;
        graphics_ = gameObject().getComponentsInChildren<eng::UiGraphic>(true);
        for (eng::UiGraphic* g : graphics_) g->setRaycastTarget(false);
        rect_ = gameObject().getComponent<eng::RectTransform>();
        if (rect_) startY_ = rect_->anchoredPosition().y;
    }
    const float a = alphaAt(age_);
    for (eng::UiGraphic* g : graphics_) g->setTint({1, 1, 1, a});
    if (eng::RectTransform* rt = rect_) {
        const float d = duration();
        const float progress = d > 0 ? std::clamp(age_ / d, 0.f, 1.f) : 1.f;
        rt->setAnchoredPosition({rt->anchoredPosition().x, startY_ + rise * progress});
    }
}

} // namespace game
