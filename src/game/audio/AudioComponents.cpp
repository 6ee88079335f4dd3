/*
 * Runs the engine's own audio registration first, then adds the two sound managers to the
 * component registry by name.
 */
#include "game/audio/AudioComponents.h"

#include "engine/AudioFields.h"
#include "game/audio/GameMusicManager.h"
#include "game/audio/SoundsManager.h"

namespace game {

void registerAudioComponents() {
    eng::registerAudioComponents();
    eng::ComponentRegistry::add<GameMusicManager>("GameMusicManager");
    eng::ComponentRegistry::add<SoundsManager>("SoundsManager");
}

} // namespace game
