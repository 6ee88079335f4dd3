/*
 * Keeps a text element in step with the input device and the current level by checking again on
 * enable and on every update.
 */
#include "game/ui/KeysHint.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UiText.h"
#include "game/core/GameManager.h"

namespace game {

void KeysHint::describe(eng::Fields<KeysHint>& f) {
    f.field("keys", &KeysHint::keys).field("pad", &KeysHint::pad).field("level", &KeysHint::level);
}

void KeysHint::onCreate() { setRunsWhilePaused(true); }  // it is shown in the pause menu

void KeysHint::refresh() {
    if (!text_) text_ = gameObject().getComponent<eng::UiText>();
    if (!text_) return;
    const eng::Input& in = eng::Engine::instance().service<eng::Input>();
    const bool here = level == 0 || GameManager::Instance().CurrentLevel == level;
    // A named static lets want refer to one of three strings without a copy each frame; the text
    // is then set only when it differs.
    static const std::string kNothing;
    const std::string& want = !here || in.fingersSeen() ? kNothing : in.anyGamepad() ? pad : keys;
    if (text_->text() != want) text_->setText(want);
}

} // namespace game
