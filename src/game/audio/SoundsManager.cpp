#include "game/audio/SoundsManager.h"

#include "engine/AudioSource.h"

namespace game {

void SoundsManager::describe(eng::Fields<SoundsManager>& f) { f.field("ButtonClick", &SoundsManager::ButtonClick); }

void SoundsManager::PlayButtonClick() {
    if (ButtonClick) ButtonClick->play();
}

} // namespace game
