/*
 * Writes the dialog's four texts once on creation and answers its three buttons. Each answer hides
 * the panel, and two of them also save the same flag, so the saved value does not tell a visit to
 * the store from a refusal.
 */
#include "game/ui/RateGUIController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/UiText.h"
#include "game/ads/API.h"
#include "game/core/StaticStrings.h"

namespace game {

namespace {
void label(eng::GameObject* button, std::string_view s) {
    // An unset button, or one with no text below it, is skipped and keeps whatever the scene gave
    // it.
    if (!button) return;
    if (auto* t = button->getComponentInChildren<eng::UiText>(true)) t->setText(std::string(s));
}
} // namespace

void RateGUIController::describe(eng::Fields<RateGUIController>& f) {
    f.field("text", &RateGUIController::text)
        .field("okButton", &RateGUIController::okButton)
        .field("laterButton", &RateGUIController::laterButton)
        .field("neverButton", &RateGUIController::neverButton)
        .field("gui", &RateGUIController::gui)
        .action("OpenStore", &RateGUIController::OpenStore)
        .action("LaterShow", &RateGUIController::LaterShow)
        .action("NeverShow", &RateGUIController::NeverShow);
}

void RateGUIController::onCreate() {
    if (text) text->setText(std::string(StaticStrings::RateDialogText));
    label(okButton, StaticStrings::RateDialogOkText);
    label(laterButton, StaticStrings::RateDialogLaterText);
    label(neverButton, StaticStrings::RateDialogNeverText);
}

void RateGUIController::OpenStore() {
    // Saved before the ad facade is asked for, so the answer counts even where there is no facade.
    eng::Prefs::setInt(StaticStrings::PrefsRateWasDone, 1);
    if (API* ads = API::Ins()) ads->RateApp();
    if (gui) gui->setActive(false);
}

void RateGUIController::LaterShow() {
    if (gui) gui->setActive(false);
}

void RateGUIController::NeverShow() {
    if (gui) gui->setActive(false);
    eng::Prefs::setInt(StaticStrings::PrefsRateWasDone, 1);
}

} // namespace game
