#include "game/menu/MenuCoinsText.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/UiText.h"
#include "game/core/GameManager.h"

namespace game {

void MenuCoinsText::describe(eng::Fields<MenuCoinsText>& f) { f.field("text", &MenuCoinsText::text); }

void MenuCoinsText::onStart() {
    if (!text) text = gameObject().getComponent<eng::UiText>();
    show(GameManager::Instance().coins);
}

void MenuCoinsText::lateUpdate() {
    // Coins can change while the menu is open (a video's reward, the store).
    const int coins = GameManager::Instance().coins;
    if (coins != shown_) show(coins);
}

void MenuCoinsText::show(int coins) {
    shown_ = coins;
    if (text) text->setText(std::to_string(coins));
}

} // namespace game
