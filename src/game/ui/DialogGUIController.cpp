/*
 * Keeps a single dialog layer in a static pointer, claimed in onCreate and released in onDestroy,
 * and searches that layer's child objects for a dialog on each request.
 */
#include "game/ui/DialogGUIController.h"

#include "engine/GameObject.h"
#include "game/ui/CookiesGUIController.h"
#include "game/ui/RateGUIController.h"

namespace game {

void DialogGUIController::onCreate() {
    // A layer on its way out (destroyed this frame) gives way to the new one.
    if (instance && instance != this && !instance->isBeingDestroyed()) {
        gameObject().destroy();
        return;
    }
    instance = this;
    gameObject().keepAcrossLoads();
}

void DialogGUIController::onDestroy() {
    // A rejected duplicate is destroyed too; without this test its end would clear the pointer to
    // the layer that stays.
    if (instance == this) instance = nullptr;
}

RateGUIController* DialogGUIController::rateDialog() const {
    return gameObject().getComponentInChildren<RateGUIController>(true);
}

CookiesGUIController* DialogGUIController::cookiesDialog() const {
    return gameObject().getComponentInChildren<CookiesGUIController>(true);
}

eng::GameObject* DialogGUIController::liveRateGUI() {
    if (!instance || instance->isBeingDestroyed()) return nullptr;
    RateGUIController* rate = instance->rateDialog();
    if (!rate) return nullptr;
    return rate->gui ? rate->gui : &rate->gameObject();
}

} // namespace game
