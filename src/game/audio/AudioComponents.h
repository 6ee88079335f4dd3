#pragma once
// Template registration of the game's sound components.

namespace game {

// Registers "GameMusicManager" and "SoundsManager" (and the engine's
// "AudioSource" they sit beside). Safe to call again.
void registerAudioComponents();

} // namespace game
