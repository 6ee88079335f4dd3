/*
 * Offers the click source and the play action to templates by name; with no source set, a click
 * does nothing.
 */
#include "game/audio/SoundsManager.h"

#include "engine/AudioSource.h"

namespace game {

void SoundsManager::describe(eng::Fields<SoundsManager>& f) {
    f.field("ButtonClick", &SoundsManager::ButtonClick).action("PlayButtonClick", &SoundsManager::PlayButtonClick);
}

void SoundsManager::PlayButtonClick() {
    if (ButtonClick) ButtonClick->play();
}

} // namespace game
