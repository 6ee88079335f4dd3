/*
 * Registers the dialog's fields and its two button actions under the names scene data refers to
 * them by. Both actions hide the panel held in gui; when gui is null they do nothing, and a
 * repeated call changes nothing further.
 */
#include "game/ui/CookiesGUIController.h"

#include "engine/GameObject.h"
#include "engine/UiText.h"

namespace game {

void CookiesGUIController::describe(eng::Fields<CookiesGUIController>& f) {
    f.field("TitleText", &CookiesGUIController::TitleText)
        .field("messageText", &CookiesGUIController::messageText)
        .field("okButton", &CookiesGUIController::okButton)
        .field("readmoreButton", &CookiesGUIController::readmoreButton)
        .field("gui", &CookiesGUIController::gui)
        .action("CloseDialog", &CookiesGUIController::CloseDialog)
        .action("OpenBrowserAndReadMore", &CookiesGUIController::OpenBrowserAndReadMore);
}

void CookiesGUIController::CloseDialog() {
    if (gui) gui->setActive(false);
}

void CookiesGUIController::OpenBrowserAndReadMore() {
    if (gui) gui->setActive(false);
}

} // namespace game
