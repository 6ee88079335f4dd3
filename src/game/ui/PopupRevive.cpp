/*
 * Counts down once a second from each enabling and then hands over to one of the menu controller's
 * two end screens. Running out and declining both stop the repeating call first and meet in
 * showEndScreen, where IsGameOver picks the screen.
 */
#include "game/ui/PopupRevive.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/UiText.h"
#include "game/ui/GameMenusController.h"

namespace game {

void PopupRevive::describe(eng::Fields<PopupRevive>& f) {
    f.field("TxtTimeCountdown", &PopupRevive::TxtTimeCountdown)
        .field("IsGameOver", &PopupRevive::IsGameOver)
        .field("Menu", &PopupRevive::Menu)
        .property<int>("Sec", &PopupRevive::secondsLeft, [](PopupRevive& p, int s) { p.Sec = s; })
        .action("BtnNoThank", &PopupRevive::BtnNoThank);
}

void PopupRevive::onEnable() {
    Sec = kSeconds;
    if (TxtTimeCountdown) TxtTimeCountdown->setText(std::to_string(Sec));
    // A repeat left from an earlier showing would take a second off alongside the new one.
    cancelInvoke();
    invokeRepeating("CountDown", 1.f, 1.f, [this] { CountDown(); });
}

void PopupRevive::CountDown() {
    // Reads 5 on opening, then 4 down to 0; the sixth call finds 0 and closes.
    if (Sec >= 1) {
        --Sec;
        if (TxtTimeCountdown) TxtTimeCountdown->setText(std::to_string(Sec));
        return;
    }
    gameObject().setActive(false);
    cancelInvoke("CountDown");
    showEndScreen();
}

void PopupRevive::BtnNoThank() {
    cancelInvoke("CountDown");
    showEndScreen();
    gameObject().setActive(false);
}

void PopupRevive::showEndScreen() {
    if (!Menu) return;
    if (IsGameOver)
        Menu->GameOverShow2();
    else
        Menu->TimeoutShow2();
}

} // namespace game
