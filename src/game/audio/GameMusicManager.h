#pragma once
// The game scene's music and sound-effect player.
//
// One music channel (the AudioSource on the manager's own object) plays one
// looping background piece at a time. The manager remembers the piece that
// belongs to the current part of the level (`GetAudioClip`), so the star music
// can hand back to it when it ends; a switch requested while the star music
// plays is only remembered and takes effect then. The boss music is the one
// piece that cuts the star music short.
//
// Effects are one-shots on throw-away objects of their own: they overlap, are
// never cut by music changes and ignore MuteMusic. Each object goes away
// after its clip's length in game time.
//
// Other code reaches the manager through GameManager::Instance().MusicManager,
// which the manager sets when it is created and clears when it goes away.
#include <functional>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class AudioSource;
}

namespace game {

class GameMusicManager : public eng::Component {
public:
    ~GameMusicManager() override;
    const char* typeName() const override { return "GameMusicManager"; }
    static void describe(eng::Fields<GameMusicManager>& f);

    // --- music, set per scene object -------------------------------------
    eng::AudioClipPtr MainMusic;         // ordinary levels
    eng::AudioClipPtr CloudsMusic;       // clouds bonus area
    eng::AudioClipPtr UndergroundMusic;  // underground bonus area
    eng::AudioClipPtr WaterMusic;        // water bonus area
    eng::AudioClipPtr CastleMusic;       // castle levels (every tenth)
    eng::AudioClipPtr BossMusic;         // boss fight
    eng::AudioClipPtr StarMusic;         // star protection; its length is the protection's duration

    // --- effects, set per scene object -------------------------------------
    eng::AudioClipPtr coinClip;
    eng::AudioClipPtr enemyStompClip;
    eng::AudioClipPtr jumpNormalClip;
    eng::AudioClipPtr jumpWaterClip;
    eng::AudioClipPtr hitBlockClip;
    eng::AudioClipPtr destroyBlockClip;
    eng::AudioClipPtr mushroomAppearClip;
    eng::AudioClipPtr playerGrowupClip;
    eng::AudioClipPtr shotClip;
    eng::AudioClipPtr enemyDeadClip;
    eng::AudioClipPtr playerDecreaseLifeClip;
    eng::AudioClipPtr enterPipeClip;
    eng::AudioClipPtr iceBlockClip;
    eng::AudioClipPtr runningTimeClip;
    eng::AudioClipPtr trampoline1Clip;
    eng::AudioClipPtr trampoline2Clip;
    eng::AudioClipPtr slidingEnemyBounceClip;
    eng::AudioClipPtr baloonClip;
    eng::AudioClipPtr enemyStoneClip;
    eng::AudioClipPtr explosionClip;
    eng::AudioClipPtr fallingBlockClip;
    eng::AudioClipPtr flyingFishClip;
    eng::AudioClipPtr ghostClip;
    eng::AudioClipPtr gameOverClip;
    eng::AudioClipPtr flagDownClip;
    eng::AudioClipPtr levelClearClip;
    eng::AudioClipPtr highscoreClip;

    // --- hooks the player sets when it starts --------------------------------
    // Asked when the star music ends: true when the player has died or finished
    // the level, and the remembered piece must not start again. Unset: false.
    std::function<bool()> playerDeadOrFinished;
    // Called when the star music ends, to end the player's star protection.
    // Unset: nothing happens.
    std::function<void()> disablePlayerProtected;

    // --- music operations ------------------------------------------------------
    // Background switches: remember the piece, and unless the star music holds
    // the channel, play it from the start.
    void PlayMainMusic();
    void PlayCastleMusic();
    void PlayCloudsMusic();
    void PlayUndergroundMusic();
    void PlayWaterMusic();
    // The level's own piece: CastleMusic on every tenth level, else MainMusic.
    void PlayMainClip();
    // Remembers the boss music and plays it at once, even over the star music.
    void PlayBossMusic();
    // Remembers the clip and plays it at once (the piece saved at a checkpoint).
    void PlayAudioClip(const eng::AudioClipPtr& clip);
    // The same for a clip kept as a plain pointer (GameManager.audioClipCheckpoint);
    // it is looked up again by its asset path.
    void PlayAudioClip(const eng::AudioClip* clip);
    // Plays the star music at once; after exactly its length in game time
    // "PlaySavedClip" and "DisablePlayerProtected" run. A second star restarts
    // that wait.
    void PlayStarMusic();
    // Back to the remembered piece, unless the player is dead or has finished.
    void PlaySavedClip();
    // Ends the player's star protection through the hook.
    void DisablePlayerProtected();
    // The remembered piece (stored at checkpoints).
    const eng::AudioClipPtr& GetAudioClip() const { return savedClip_; }
    // true: the channel goes silent, keeping the volume it had (only while
    // above 0, so muting twice keeps the first); false: that volume returns.
    void MuteMusic(bool mute);

    // --- effects ---------------------------------------------------------------
    // Plays a clip once on a temporary object of its own; null is ignored.
    void PlayClip(const eng::AudioClipPtr& clip);
    void PlayCoinSound();
    void PlayEnemyStompSound();
    void PlayJumpNormalSound();
    void PlayJumpWaterSound();
    void PlayHitBlockSound();
    void PlayBlockDestroySound();
    void PlayMushroomAppearSound();
    void PlayPlayerGrowupSound();
    void PlayShotSound();
    void PlayEnemyDeadSound();
    void PlayPlayerDecreaseSound();
    void PlayEnterPipeSound();
    void PlayIceBlockSound();
    void PlayRunningTimeSound();
    void PlayTrampoline1Sound();
    void PlayTrampoline2Sound();
    void PlaySlidingEnemyBounceSound();
    void PlayBaloonSound();
    void PlayEnemyStoneSound();
    void PlayExplosionSound();
    void PlayFallingBlockSound();
    void PlayFlyingFishSound();
    void PlayGhostSound();
    void PlayGameOverSound();
    // The flag clip, then "PlayLevelClearSound" once it has ended.
    void PlayFlagDownSound();
    void PlayLevelClearSound();
    void PlayHighscoreSound();

    // The music channel; null when the object has no AudioSource.
    eng::AudioSource* musicChannel();

    void onCreate() override;
    void onDestroy() override;

    // Name of the temporary objects that carry one-shot effects.
    static constexpr const char* kOneShotObjectName = "OneShotAudio";

private:
    void switchBackground(const eng::AudioClipPtr& clip);
    void playOnChannel(const eng::AudioClipPtr& clip);
    bool starMusicOnChannel();
    void unbind();

    eng::AudioSource* audioSource_ = nullptr;
    eng::AudioClipPtr savedClip_;
    float savedVolume_ = 1;
    eng::AudioClipPtr mainClip_;
    bool bound_ = false;
};

} // namespace game
