#include "game/ui/KeysHint.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UiText.h"

namespace game {

void KeysHint::describe(eng::Fields<KeysHint>& f) { f.field("keys", &KeysHint::keys).field("pad", &KeysHint::pad); }

void KeysHint::onCreate() { setRunsWhilePaused(true); }  // it is shown in the pause menu

void KeysHint::refresh() {
    if (!text_) text_ = gameObject().getComponent<eng::UiText>();
    if (!text_) return;
    const eng::Input& in = eng::Engine::instance().service<eng::Input>();
    const std::string& want = in.fingersSeen() ? std::string() : in.gamepads().empty() ? keys : pad;
    if (text_->text() != want) text_->setText(want);
}

} // namespace game
