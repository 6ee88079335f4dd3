#pragma once
// The player's sounds and music changes, played through the game scene's music
// manager (GameManager::Instance().MusicManager). Without a manager in the
// scene (test scenes, or a build without the audio folder) every call is silent.
namespace game {

class PlayerController;

namespace playerAudio {

// Sets the manager's hooks so the end of the star music ends the player's star.
void bind(PlayerController& player);
// True when a manager plays the star music and will end the star after its length.
bool playStarMusic();

void jumpNormal();
void jumpWater();
void enemyStomp();
void enterPipe();
void runningTime();
void growUp();
void decreaseLife();
void shot();
void coin();
void baloon();
void gameOver();
void flagDown();
void highscore();
void muteMusic(bool mute);
void mainClip();
void undergroundMusic();
void waterMusic();
void cloudsMusic();

} // namespace playerAudio
} // namespace game
