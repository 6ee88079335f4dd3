/*
 * Forwards the player's sound and music requests to the scene's music manager. Each request goes
 * through one helper that asks for the manager at that moment and drops the request if there is
 * none. bind works the other way: it gives the manager callbacks into the player, so it can ask
 * about the player and end the star.
 */
#include "game/player/PlayerAudio.h"

#include "game/audio/GameMusicManager.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"

namespace game::playerAudio {

namespace {
template <class F>
void with(F&& f) {
    // Asked for on each call instead of being kept, so no stale pointer can stay here.
    if (GameMusicManager* m = GameManager::Instance().MusicManager) f(*m);
}
} // namespace

void bind(PlayerController& player) {
    with([&player](GameMusicManager& m) {
        // Both hooks hold the player by reference and must not be called once that player is gone.
        m.playerDeadOrFinished = [&player] { return player.GetDead() || player.isLevelFinished(); };
        m.disablePlayerProtected = [&player] { player.DisableProtectedByStar(); };
    });
}
bool playStarMusic() {
    // Stays false when there is no manager, which makes StartProtectedByStar time the star itself.
    bool played = false;
    with([&played](GameMusicManager& m) {
        m.PlayStarMusic();
        played = true;
    });
    return played;
}
void jumpNormal() { with([](GameMusicManager& m) { m.PlayJumpNormalSound(); }); }
void jumpWater() { with([](GameMusicManager& m) { m.PlayJumpWaterSound(); }); }
void enemyStomp() { with([](GameMusicManager& m) { m.PlayEnemyStompSound(); }); }
void enterPipe() { with([](GameMusicManager& m) { m.PlayEnterPipeSound(); }); }
void runningTime() { with([](GameMusicManager& m) { m.PlayRunningTimeSound(); }); }
void growUp() { with([](GameMusicManager& m) { m.PlayPlayerGrowupSound(); }); }
void decreaseLife() { with([](GameMusicManager& m) { m.PlayPlayerDecreaseSound(); }); }
void shot() { with([](GameMusicManager& m) { m.PlayShotSound(); }); }
void coin() { with([](GameMusicManager& m) { m.PlayCoinSound(); }); }
void baloon() { with([](GameMusicManager& m) { m.PlayBaloonSound(); }); }
void gameOver() { with([](GameMusicManager& m) { m.PlayGameOverSound(); }); }
void flagDown() { with([](GameMusicManager& m) { m.PlayFlagDownSound(); }); }
void highscore() { with([](GameMusicManager& m) { m.PlayHighscoreSound(); }); }
void muteMusic(bool mute) { with([mute](GameMusicManager& m) { m.MuteMusic(mute); }); }
void mainClip() { with([](GameMusicManager& m) { m.PlayMainClip(); }); }
void undergroundMusic() { with([](GameMusicManager& m) { m.PlayUndergroundMusic(); }); }
void waterMusic() { with([](GameMusicManager& m) { m.PlayWaterMusic(); }); }
void cloudsMusic() { with([](GameMusicManager& m) { m.PlayCloudsMusic(); }); }

} // namespace game::playerAudio
