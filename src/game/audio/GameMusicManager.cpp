/*
 * Plays the level's music on one audio source and each sound effect on a short-lived object of its
 * own. Music requests record the clip as the saved background and, unless star music holds the
 * channel, start it. Star music takes the channel without touching the saved clip, and a delayed
 * call brings that clip back when the star piece has run its length. The manager registers itself
 * with GameManager on creation and withdraws when it goes.
 */
#include "game/audio/GameMusicManager.h"

#include "engine/AudioFields.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

// Carries one effect and removes its object once the clip has played.
class OneShotAudio : public eng::Component {
public:
    const char* typeName() const override { return "OneShotAudio"; }
    void begin(float seconds) {
        // `seconds` should be the clip's length; a shorter time would remove the object, and its
        // source with it, before the sound is over.
        invoke("DestroySelf", seconds, [this] { DestroySelf(); });
    }
    void DestroySelf() { gameObject().destroy(); }
};

} // namespace

void GameMusicManager::describe(eng::Fields<GameMusicManager>& f) {
    using M = GameMusicManager;
    f.field("MainMusic", &M::MainMusic)
        .field("CloudsMusic", &M::CloudsMusic)
        .field("UndergroundMusic", &M::UndergroundMusic)
        .field("WaterMusic", &M::WaterMusic)
        .field("CastleMusic", &M::CastleMusic)
        .field("BossMusic", &M::BossMusic)
        .field("StarMusic", &M::StarMusic)
        .field("coinClip", &M::coinClip)
        .field("enemyStompClip", &M::enemyStompClip)
        .field("jumpNormalClip", &M::jumpNormalClip)
        .field("jumpWaterClip", &M::jumpWaterClip)
        .field("hitBlockClip", &M::hitBlockClip)
        .field("destroyBlockClip", &M::destroyBlockClip)
        .field("mushroomAppearClip", &M::mushroomAppearClip)
        .field("playerGrowupClip", &M::playerGrowupClip)
        .field("shotClip", &M::shotClip)
        .field("enemyDeadClip", &M::enemyDeadClip)
        .field("playerDecreaseLifeClip", &M::playerDecreaseLifeClip)
        .field("enterPipeClip", &M::enterPipeClip)
        .field("iceBlockClip", &M::iceBlockClip)
        .field("runningTimeClip", &M::runningTimeClip)
        .field("trampoline1Clip", &M::trampoline1Clip)
        .field("trampoline2Clip", &M::trampoline2Clip)
        .field("slidingEnemyBounceClip", &M::slidingEnemyBounceClip)
        .field("baloonClip", &M::baloonClip)
        .field("enemyStoneClip", &M::enemyStoneClip)
        .field("explosionClip", &M::explosionClip)
        .field("fallingBlockClip", &M::fallingBlockClip)
        .field("flyingFishClip", &M::flyingFishClip)
        .field("ghostClip", &M::ghostClip)
        .field("gameOverClip", &M::gameOverClip)
        .field("flagDownClip", &M::flagDownClip)
        .field("levelClearClip", &M::levelClearClip)
        .field("highscoreClip", &M::highscoreClip);
}

GameMusicManager::~GameMusicManager() { unbind(); }

void GameMusicManager::onCreate() {
    GameManager& gm = GameManager::Instance();
    audioSource_ = gameObject().getComponent<eng::AudioSource>();
    gm.MusicManager = this;
    bound_ = true;
    savedVolume_ = audioSource_ ? audioSource_->volume() : 1.f;
    // Levels divisible by 10 get the castle piece: 10 and 20 do, 11 gets the main one. The choice
    // is made once, here, so CurrentLevel and both clips must be set before creation.
    mainClip_ = gm.CurrentLevel % 10 == 0 ? CastleMusic : MainMusic;
    // No music yet: the get-ready intro starts it.
}

void GameMusicManager::onDestroy() { unbind(); }

// Reached from both onDestroy() and the destructor; bound_ lets the first call do the work, and
// also spares GameManager when onCreate() never ran.
void GameMusicManager::unbind() {
    if (!bound_) return;
    bound_ = false;
    GameManager& gm = GameManager::Instance();
    // A newer manager may already have registered itself; its pointer must stay.
    if (gm.MusicManager == this) gm.MusicManager = nullptr;
}

eng::AudioSource* GameMusicManager::musicChannel() {
    // Built in code, the source may have been added after the manager.
    if (!audioSource_) {
        audioSource_ = gameObject().getComponent<eng::AudioSource>();
        // Taken along with the source, so that unmuting returns to this source's volume and not to
        // the fallback set in onCreate().
        if (audioSource_) savedVolume_ = audioSource_->volume();
    }
    return audioSource_;
}

// Goes by the clip set on the channel, not by whether it is sounding.
bool GameMusicManager::starMusicOnChannel() {
    eng::AudioSource* ch = musicChannel();
    return ch && StarMusic && ch->clip() == StarMusic;
}

void GameMusicManager::playOnChannel(const eng::AudioClipPtr& clip) {
    eng::AudioSource* ch = musicChannel();
    if (!ch) return;
    // An empty clip means silence: whatever was playing stops.
    if (!clip) {
        ch->stop();
        return;
    }
    if (ch->clip() != clip) ch->setClip(clip);
    ch->play();  // from the start, also when it was already playing
}

// During star music the request is only remembered: entering an underground area then leaves the
// star piece running, and PlaySavedClip() starts the underground music afterwards.
void GameMusicManager::switchBackground(const eng::AudioClipPtr& clip) {
    savedClip_ = clip;
    if (!starMusicOnChannel()) playOnChannel(clip);
}

void GameMusicManager::PlayMainMusic() { switchBackground(MainMusic); }
void GameMusicManager::PlayCastleMusic() { switchBackground(CastleMusic); }
void GameMusicManager::PlayCloudsMusic() { switchBackground(CloudsMusic); }
void GameMusicManager::PlayUndergroundMusic() { switchBackground(UndergroundMusic); }
void GameMusicManager::PlayWaterMusic() { switchBackground(WaterMusic); }
// Returns to the piece chosen for this level: in level 10 that is the castle music, where
// PlayMainMusic() would give the main one.
void GameMusicManager::PlayMainClip() { switchBackground(mainClip_); }

// Skips the star check of switchBackground(), so the boss music cuts in even over star music.
void GameMusicManager::PlayBossMusic() {
    savedClip_ = BossMusic;
    playOnChannel(BossMusic);
}

// Also takes the channel at once, star music or not. An empty clip stops the music and is saved as
// the background, so silence is what later comes back.
void GameMusicManager::PlayAudioClip(const eng::AudioClipPtr& clip) {
    savedClip_ = clip;
    playOnChannel(clip);
}

// The channel needs a shared pointer, so a raw one is first traced back to its owner. mainClip_
// needs no entry in the list, being a copy of MainMusic or CastleMusic.
void GameMusicManager::PlayAudioClip(const eng::AudioClip* clip) {
    if (!clip) {
        PlayAudioClip(eng::AudioClipPtr());
        return;
    }
    // One of the manager's own pieces keeps its pointer; anything else comes
    // from the clip cache, which hands out one clip per path.
    for (const eng::AudioClipPtr* own : {&MainMusic, &CloudsMusic, &UndergroundMusic, &WaterMusic, &CastleMusic,
                                         &BossMusic, &StarMusic})
        if (own->get() == clip) {
            PlayAudioClip(*own);
            return;
        }
    PlayAudioClip(eng::Engine::instance().service<eng::Audio>().clip(clip->path()));
}

void GameMusicManager::PlayStarMusic() {
    // savedClip_ is left alone on purpose: it is what plays again after the star.
    playOnChannel(StarMusic);
    // Without a star clip the channel stops and both calls below are due after 0 seconds.
    const float length = StarMusic ? static_cast<float>(StarMusic->length()) : 0.f;
    // A second star starts the wait again rather than ending the first one early.
    cancelInvoke("PlaySavedClip");
    // With a 10 s piece, a second star at 6 s moves the end from 10 s to 16 s; left in place, the
    // first pair of calls would fire at 10 s.
    cancelInvoke("DisablePlayerProtected");
    invoke("PlaySavedClip", length, [this] { PlaySavedClip(); });
    // A call of its own, because PlaySavedClip() may return early and the protection must end all
    // the same.
    invoke("DisablePlayerProtected", length, [this] { DisablePlayerProtected(); });
}

void GameMusicManager::PlaySavedClip() {
    // When no check is set, the saved music simply comes back. With one, a dead or finished player
    // keeps whatever is on the channel now.
    if (playerDeadOrFinished && playerDeadOrFinished()) return;
    playOnChannel(savedClip_);
}

void GameMusicManager::DisablePlayerProtected() {
    if (disablePlayerProtected) disablePlayerProtected();
}

void GameMusicManager::MuteMusic(bool mute) {
    eng::AudioSource* ch = musicChannel();
    if (!ch) return;
    if (mute) {
        // Muting twice must not save the 0 set by the first call: from 0.8, mute, mute and unmute
        // ends at 0.8 again. Effects have their own sources and are not touched here.
        if (ch->volume() > 0) savedVolume_ = ch->volume();
        ch->setVolume(0);
    } else {
        ch->setVolume(savedVolume_);
    }
}

// Every effect gets its own object and source, so effects overlap instead of cutting each other or
// the music off. An empty clip makes no object, which lets the wrappers below pass unset members.
void GameMusicManager::PlayClip(const eng::AudioClipPtr& clip) {
    if (!clip) return;
    eng::GameObject& o = scene().createObject(kOneShotObjectName);
    o.transform().setPosition(transform().position());
    auto& source = o.addComponent<eng::AudioSource>();
    source.setClip(clip);
    source.play();
    // The timer starts with the clip's own length, so the object goes when the sound has been
    // heard.
    o.addComponent<OneShotAudio>().begin(static_cast<float>(clip->length()));
}

void GameMusicManager::PlayCoinSound() { PlayClip(coinClip); }
void GameMusicManager::PlayEnemyStompSound() { PlayClip(enemyStompClip); }
void GameMusicManager::PlayJumpNormalSound() { PlayClip(jumpNormalClip); }
void GameMusicManager::PlayJumpWaterSound() { PlayClip(jumpWaterClip); }
void GameMusicManager::PlayHitBlockSound() { PlayClip(hitBlockClip); }
void GameMusicManager::PlayBlockDestroySound() { PlayClip(destroyBlockClip); }
void GameMusicManager::PlayMushroomAppearSound() { PlayClip(mushroomAppearClip); }
void GameMusicManager::PlayPlayerGrowupSound() { PlayClip(playerGrowupClip); }
void GameMusicManager::PlayShotSound() { PlayClip(shotClip); }
void GameMusicManager::PlayEnemyDeadSound() { PlayClip(enemyDeadClip); }
void GameMusicManager::PlayPlayerDecreaseSound() { PlayClip(playerDecreaseLifeClip); }
void GameMusicManager::PlayEnterPipeSound() { PlayClip(enterPipeClip); }
void GameMusicManager::PlayIceBlockSound() { PlayClip(iceBlockClip); }
void GameMusicManager::PlayRunningTimeSound() { PlayClip(runningTimeClip); }
void GameMusicManager::PlayTrampoline1Sound() { PlayClip(trampoline1Clip); }
void GameMusicManager::PlayTrampoline2Sound() { PlayClip(trampoline2Clip); }
void GameMusicManager::PlaySlidingEnemyBounceSound() { PlayClip(slidingEnemyBounceClip); }
void GameMusicManager::PlayBaloonSound() { PlayClip(baloonClip); }
void GameMusicManager::PlayEnemyStoneSound() { PlayClip(enemyStoneClip); }
void GameMusicManager::PlayExplosionSound() { PlayClip(explosionClip); }
void GameMusicManager::PlayFallingBlockSound() { PlayClip(fallingBlockClip); }
void GameMusicManager::PlayFlyingFishSound() { PlayClip(flyingFishClip); }
void GameMusicManager::PlayGhostSound() { PlayClip(ghostClip); }
void GameMusicManager::PlayGameOverSound() { PlayClip(gameOverClip); }
void GameMusicManager::PlayLevelClearSound() { PlayClip(levelClearClip); }
void GameMusicManager::PlayHighscoreSound() { PlayClip(highscoreClip); }

void GameMusicManager::PlayFlagDownSound() {
    PlayClip(flagDownClip);
    // The level-clear sound follows the flag sound: with a 2.5 s flag clip it comes 2.5 s later,
    // and with no flag clip the delay is 0.
    const float length = flagDownClip ? static_cast<float>(flagDownClip->length()) : 0.f;
    invoke("PlayLevelClearSound", length, [this] { PlayLevelClearSound(); });
}

} // namespace game
