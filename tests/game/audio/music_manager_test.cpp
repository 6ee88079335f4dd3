// The game scene's music and sounds, as a player hears them: which piece is
// on the music channel after each event, the star music's hand-back, mute and
// unmute, and the one-shot effects. Headless, with the shipped sounds.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "game/audio/AudioComponents.h"
#include "game/audio/GameMusicManager.h"
#include "game/audio/SoundsManager.h"
#include "game/core/GameManager.h"

using eng::AudioClipPtr;
using eng::AudioSource;
using game::GameManager;
using game::GameMusicManager;
using Clip = AudioClipPtr GameMusicManager::*;

namespace {

// 64 frames a second: every frame boundary is an exact binary fraction, so
// "after exactly 10 s" is a frame boundary too.
constexpr double kFrame = 1.0 / 64;

// Each TEST_F gets a new fixture and so a new engine and scene, but GameManager is a process-wide
// singleton that outlives them. It is therefore reset on both sides of a test, or the level,
// checkpoint clip or bound manager of one test could leak into the next. TearDown runs while the
// engine member still exists, since members are destroyed only with the fixture.
class MusicManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::Instance().ResetForTests();
        // This runs before any template is instantiated, and again for every test in the same
        // process, so registration has to tolerate being repeated.
        game::registerAudioComponents();
    }
    void TearDown() override { GameManager::Instance().ResetForTests(); }

    // Builds a manager from the shipped template. The scene owns the object, so the returned
    // reference is good only until that object is destroyed and a frame has run. Calling it twice
    // puts two managers in the scene, which the binding test relies on.
    GameMusicManager& create(int level = 1) {
        // The level has to be set before the template is instantiated, because the manager chooses
        // between castle and main music when it is made.
        GameManager::Instance().CurrentLevel = level;
        eng::GameObject* o = eng::Templates::instantiate(engine.scene(), "music_manager");
        // Googletest's ASSERT macros need a function returning void, so this helper throws
        // instead. The framework reports the exception as a failure of the running test.
        if (!o) throw std::runtime_error("music_manager template did not load");
        auto* m = o->getComponent<GameMusicManager>();
        if (!m) throw std::runtime_error("music_manager template has no GameMusicManager");
        return *m;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    // Rounds to the nearest whole frame: 0.25 s is 16 frames and 5 - kFrame is 319. A length that
    // is not a multiple of 1/64 may be rounded down by up to half a frame, for example 0.21 s to
    // 13 frames (0.203 s), so waits for a clip to end add at least one kFrame.
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    // The temporary effect objects still in the scene, with their clips.
    std::vector<AudioSource*> oneShots() {
        // The pointers are a snapshot. A frame can remove a finished effect together with its
        // source, so the list should be fetched again after time advances.
        std::vector<AudioSource*> out;
        for (auto* s : engine.scene().findComponents<AudioSource>())
            if (s->gameObject().name() == GameMusicManager::kOneShotObjectName) out.push_back(s);
        return out;
    }
    int oneShotsWith(const AudioClipPtr& clip) {
        int n = 0;
        // The comparison is by clip identity and adds 0 or 1 to the count.
        for (auto* s : oneShots()) n += s->clip() == clip;
        return n;
    }

    // Every engine.frame() moves the clock by 1/64 s however long it really takes, so ten seconds
    // of star music are exactly 640 frames and the tests can compare times without tolerance for a
    // slow machine.
    eng::Engine engine{eng::EngineConfig{.headless = true, .virtualFrameSeconds = kFrame}};
};

// The name serves both as the failure label and as the source of the expected file name, so it
// must be spelled exactly like the registered field.
struct NamedClip {
    const char* field;
    Clip member;
};
// The order matters: the template test joins these rows with kEffects and compares the result, in
// sequence, with the manager's registered fields. A new clip field needs a row at the matching
// position.
const NamedClip kMusic[] = {
    {"MainMusic", &GameMusicManager::MainMusic},     {"CloudsMusic", &GameMusicManager::CloudsMusic},
    {"UndergroundMusic", &GameMusicManager::UndergroundMusic}, {"WaterMusic", &GameMusicManager::WaterMusic},
    {"CastleMusic", &GameMusicManager::CastleMusic}, {"BossMusic", &GameMusicManager::BossMusic},
    {"StarMusic", &GameMusicManager::StarMusic},
};

// Every effect operation and the clip it must play.
struct Effect {
    const char* field;
    Clip member;
    // A plain member pointer is enough because these operations take no arguments; it is called as
    // (m.*(e.play))().
    void (GameMusicManager::*play)();
};
// These rows follow the music rows in the registered field order, so they cannot be sorted or
// regrouped freely.
const Effect kEffects[] = {
    {"coinClip", &GameMusicManager::coinClip, &GameMusicManager::PlayCoinSound},
    {"enemyStompClip", &GameMusicManager::enemyStompClip, &GameMusicManager::PlayEnemyStompSound},
    {"jumpNormalClip", &GameMusicManager::jumpNormalClip, &GameMusicManager::PlayJumpNormalSound},
    {"jumpWaterClip", &GameMusicManager::jumpWaterClip, &GameMusicManager::PlayJumpWaterSound},
    {"hitBlockClip", &GameMusicManager::hitBlockClip, &GameMusicManager::PlayHitBlockSound},
    {"destroyBlockClip", &GameMusicManager::destroyBlockClip, &GameMusicManager::PlayBlockDestroySound},
    {"mushroomAppearClip", &GameMusicManager::mushroomAppearClip, &GameMusicManager::PlayMushroomAppearSound},
    {"playerGrowupClip", &GameMusicManager::playerGrowupClip, &GameMusicManager::PlayPlayerGrowupSound},
    {"shotClip", &GameMusicManager::shotClip, &GameMusicManager::PlayShotSound},
    {"enemyDeadClip", &GameMusicManager::enemyDeadClip, &GameMusicManager::PlayEnemyDeadSound},
    {"playerDecreaseLifeClip", &GameMusicManager::playerDecreaseLifeClip, &GameMusicManager::PlayPlayerDecreaseSound},
    {"enterPipeClip", &GameMusicManager::enterPipeClip, &GameMusicManager::PlayEnterPipeSound},
    {"iceBlockClip", &GameMusicManager::iceBlockClip, &GameMusicManager::PlayIceBlockSound},
    {"runningTimeClip", &GameMusicManager::runningTimeClip, &GameMusicManager::PlayRunningTimeSound},
    {"trampoline1Clip", &GameMusicManager::trampoline1Clip, &GameMusicManager::PlayTrampoline1Sound},
    {"trampoline2Clip", &GameMusicManager::trampoline2Clip, &GameMusicManager::PlayTrampoline2Sound},
    {"slidingEnemyBounceClip", &GameMusicManager::slidingEnemyBounceClip,
     &GameMusicManager::PlaySlidingEnemyBounceSound},
    {"baloonClip", &GameMusicManager::baloonClip, &GameMusicManager::PlayBaloonSound},
    {"enemyStoneClip", &GameMusicManager::enemyStoneClip, &GameMusicManager::PlayEnemyStoneSound},
    {"explosionClip", &GameMusicManager::explosionClip, &GameMusicManager::PlayExplosionSound},
    {"fallingBlockClip", &GameMusicManager::fallingBlockClip, &GameMusicManager::PlayFallingBlockSound},
    {"flyingFishClip", &GameMusicManager::flyingFishClip, &GameMusicManager::PlayFlyingFishSound},
    {"ghostClip", &GameMusicManager::ghostClip, &GameMusicManager::PlayGhostSound},
    {"gameOverClip", &GameMusicManager::gameOverClip, &GameMusicManager::PlayGameOverSound},
    {"flagDownClip", &GameMusicManager::flagDownClip, &GameMusicManager::PlayFlagDownSound},
    {"levelClearClip", &GameMusicManager::levelClearClip, &GameMusicManager::PlayLevelClearSound},
    {"highscoreClip", &GameMusicManager::highscoreClip, &GameMusicManager::PlayHighscoreSound},
};

// "playerDecreaseLifeClip" -> "player_decrease_life_clip"
std::string snake(const std::string& camel) {
    std::string out;
    for (char c : camel) {
        // The cast is needed because isupper and tolower are undefined for negative char values.
        if (std::isupper(static_cast<unsigned char>(c))) {
            // A capital at the very start gets no underscore, so "Main" becomes "main". Digits are
            // copied like lower-case letters: "trampoline1Clip" becomes "trampoline1_clip".
            if (!out.empty()) out += '_';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// ------------------------------------------------------------------ template

TEST_F(MusicManagerTest, TemplateSetsEveryShippedClipAndALoopingSilentChannel) {
    // The manager is checked as the template made it, before anything has been played. The two
    // tables drive the file checks and at the same time collect the field names for the
    // completeness check further down.
    GameMusicManager& m = create();
    std::vector<std::string> covered;
    for (auto& [field, member] : kMusic) {
        const AudioClipPtr& clip = m.*member;
        ASSERT_TRUE(clip) << field;
        const std::string name = std::string(field).substr(0, std::string(field).size() - 5);  // drop "Music"
        // The suffix is gone here, so "CloudsMusic" is expected at audio/music/clouds.ogg.
        EXPECT_EQ(clip->path(), "audio/music/" + snake(name) + ".ogg") << field;
        EXPECT_TRUE(clip->valid()) << field;
        covered.push_back(field);
    }
    for (auto& e : kEffects) {
        const AudioClipPtr& clip = m.*(e.member);
        ASSERT_TRUE(clip) << e.field;
        // Unlike the music, effects keep their suffix in the file name: "coinClip" is expected at
        // audio/sfx/coin_clip.wav.
        EXPECT_EQ(clip->path(), "audio/sfx/" + snake(e.field) + ".wav") << e.field;
        EXPECT_TRUE(clip->valid()) << e.field;
        EXPECT_GT(clip->length(), 0.0) << e.field;
        covered.push_back(e.field);
    }
    // Every tunable field of the manager is one of the clips checked above.
    const eng::ComponentInfo* info = eng::ComponentRegistry::find("GameMusicManager");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> declared;
    for (auto& f : info->fields) declared.push_back(f.name);
    // Vector equality also checks order and duplicates. A field registered without a table row, or
    // a row in the wrong place, fails here even if its clip loaded.
    EXPECT_EQ(declared, covered);

    // The star's protection lasts exactly as long as its clip.
    EXPECT_DOUBLE_EQ(m.StarMusic->length(), 10.0);

    AudioSource* channel = m.musicChannel();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(&channel->gameObject(), &m.gameObject());
    EXPECT_TRUE(channel->loop());
    EXPECT_GT(channel->volume(), 0.f);
    // No music before the get-ready intro starts it.
    frames(3);
    EXPECT_FALSE(channel->isPlaying());
    // The remembered background piece is null until one has been asked for, so a caller that
    // stores it this early stores a null clip.
    EXPECT_EQ(m.GetAudioClip(), nullptr);
}

// Two managers overlap here on purpose. Creating one binds it at once, while destroying one needs
// a frame before the result is checked.
TEST_F(MusicManagerTest, BindsItselfIntoGameManagerAndLetsGoOnlyOfItself) {
    GameMusicManager& first = create();
    EXPECT_EQ(GameManager::Instance().MusicManager, &first);
    // A reloaded scene's manager takes over; the old one going away leaves it bound.
    GameMusicManager& second = create();
    EXPECT_EQ(GameManager::Instance().MusicManager, &second);
    first.gameObject().destroy();
    frames(1);
    // A manager that cleared the binding unconditionally on its way out would leave null here. It
    // has to let go only when the binding still points to itself.
    EXPECT_EQ(GameManager::Instance().MusicManager, &second);
    second.gameObject().destroy();
    frames(1);
    EXPECT_EQ(GameManager::Instance().MusicManager, nullptr);
}

// A plain TEST, since the fixture would keep one engine alive throughout. It therefore has to
// register the components and reset GameManager itself.
TEST(MusicManagerEngines, EachEngineGetsTheClipsOfItsOwnAudioService) {
    game::registerAudioComponents();
    // One engine after another, as in a test run or a restarted game: the
    // template is read again, so its clips are never those of a dead service.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Declared inside the loop so that the first engine and its audio service are destroyed
        // before the second round builds its own.
        eng::Engine engine{eng::EngineConfig{.headless = true}};
        eng::GameObject* o = eng::Templates::instantiate(engine.scene(), "music_manager");
        ASSERT_NE(o, nullptr);
        auto* m = o->getComponent<GameMusicManager>();
        ASSERT_NE(m, nullptr);
        auto& audio = engine.service<eng::Audio>();
        // This compares pointers, not paths: the service returns the same clip object for a path
        // it has already loaded, so a clip kept from the previous engine would differ.
        EXPECT_EQ(m->StarMusic, audio.clip("audio/music/star.ogg"));
        EXPECT_EQ(m->coinClip, audio.clip("audio/sfx/coin_clip.wav"));
    }
    GameManager::Instance().ResetForTests();
}

// ------------------------------------------------------------ background music

TEST_F(MusicManagerTest, EveryBackgroundSwitchPlaysItsPieceFromTheStartAndRemembersIt) {
    struct Case {
        const char* name;
        // A std::function rather than a member pointer, because PlayAudioClip needs a clip
        // argument taken from the manager under test.
        std::function<void(GameMusicManager&)> op;
        Clip expected;
    };
    const Case cases[] = {
        {"PlayMainMusic", [](GameMusicManager& m) { m.PlayMainMusic(); }, &GameMusicManager::MainMusic},
        {"PlayCastleMusic", [](GameMusicManager& m) { m.PlayCastleMusic(); }, &GameMusicManager::CastleMusic},
        {"PlayCloudsMusic", [](GameMusicManager& m) { m.PlayCloudsMusic(); }, &GameMusicManager::CloudsMusic},
        {"PlayUndergroundMusic", [](GameMusicManager& m) { m.PlayUndergroundMusic(); },
         &GameMusicManager::UndergroundMusic},
        {"PlayWaterMusic", [](GameMusicManager& m) { m.PlayWaterMusic(); }, &GameMusicManager::WaterMusic},
        {"PlayMainClip", [](GameMusicManager& m) { m.PlayMainClip(); }, &GameMusicManager::MainMusic},
        {"PlayBossMusic", [](GameMusicManager& m) { m.PlayBossMusic(); }, &GameMusicManager::BossMusic},
        {"PlayAudioClip", [](GameMusicManager& m) { m.PlayAudioClip(m.WaterMusic); }, &GameMusicManager::WaterMusic},
    };
    // Level 7 is not a tenth level, so PlayMainClip is expected to pick MainMusic; with create(10)
    // its row would need CastleMusic.
    GameMusicManager& m = create(7);
    AudioSource& channel = *m.musicChannel();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Something else has been playing for a while; the same piece again
        // must also start over.
        for (Clip before : {&GameMusicManager::UndergroundMusic, c.expected}) {
            m.PlayAudioClip(m.*before);
            seconds(2);
            // Two seconds are 128 frames. This is a precondition: unless the position has moved
            // off zero, the check for a restart below would prove nothing.
            ASSERT_NEAR(channel.time(), 2.0, 1e-9);
            c.op(m);
            EXPECT_EQ(channel.clip(), m.*(c.expected));
            EXPECT_TRUE(channel.isPlaying());
            // No frame runs between the switch and this check, so the position must be exactly
            // zero.
            EXPECT_EQ(channel.time(), 0.0);
            EXPECT_EQ(m.GetAudioClip(), m.*(c.expected));
        }
    }
}

// The levels 10 and 30 fall on a tenth and get the castle piece; 31 sits just past one, and 145
// shows that a multiple of five is not enough.
TEST_F(MusicManagerTest, TheLevelsOwnPieceIsTheCastleOnEveryTenthLevel) {
    struct Case {
        int level;
        Clip expected;
    };
    for (auto [level, expected] : {Case{1, &GameMusicManager::MainMusic}, Case{10, &GameMusicManager::CastleMusic},
                                   Case{30, &GameMusicManager::CastleMusic}, Case{31, &GameMusicManager::MainMusic},
                                   Case{145, &GameMusicManager::MainMusic}}) {
        SCOPED_TRACE(level);
        GameMusicManager& m = create(level);
        m.PlayMainClip();
        EXPECT_EQ(m.musicChannel()->clip(), m.*expected);
        // Decided when the manager was made, as the level was then.
        GameManager::Instance().CurrentLevel = level + 1;
        m.PlayMainClip();
        EXPECT_EQ(m.musicChannel()->clip(), m.*expected);
        m.gameObject().destroy();
        frames(1);
    }
}

// Plays out a restart from a checkpoint: one manager supplies the clip, GameManager carries it
// across, and a second manager plays it.
TEST_F(MusicManagerTest, ACheckpointsStoredPieceComesBackInTheNextScene) {
    GameMusicManager& before = create();
    before.PlayUndergroundMusic();
    // The clip is handed over through get(), and the manager it came from is destroyed before it
    // is used again, so the stored clip must stay usable without that manager.
    GameManager::Instance().audioClipCheckpoint = before.GetAudioClip().get();
    before.gameObject().destroy();
    frames(1);
    // A restart builds a new manager; the intro plays what the checkpoint kept.
    GameMusicManager& after = create();
    after.PlayAudioClip(GameManager::Instance().audioClipCheckpoint);
    EXPECT_EQ(after.musicChannel()->clip(), after.UndergroundMusic);
    EXPECT_EQ(after.GetAudioClip(), after.UndergroundMusic);
    EXPECT_TRUE(after.musicChannel()->isPlaying());
}

// ------------------------------------------------------------------ star music

TEST_F(MusicManagerTest, ASwitchDuringTheStarMusicWaitsForItsEnd) {
    // PlayStarMusic takes the channel but leaves the remembered background piece alone. Ordinary
    // switches made meanwhile change just the remembered piece, and the hand-back plays whatever
    // it is when the star ends.
    GameMusicManager& m = create();
    AudioSource& channel = *m.musicChannel();
    m.PlayMainMusic();
    seconds(1);
    m.PlayStarMusic();
    EXPECT_EQ(channel.clip(), m.StarMusic);
    // GetAudioClip reports the background piece, not what is heard. A checkpoint storing it during
    // the star therefore keeps the main music.
    EXPECT_EQ(m.GetAudioClip(), m.MainMusic);
    seconds(3);
    m.PlayWaterMusic();  // into a water bonus area
    EXPECT_EQ(channel.clip(), m.StarMusic);
    EXPECT_NEAR(channel.time(), 3.0, 1e-9);  // not restarted either
    EXPECT_EQ(m.GetAudioClip(), m.WaterMusic);
    seconds(2);
    m.PlayMainClip();  // and out again
    EXPECT_EQ(m.GetAudioClip(), m.MainMusic);
    m.PlayCloudsMusic();
    // The waits since the star began add up to 3 + 2 + 5 s less one frame, so the star is still
    // on; the next frame reaches exactly 10 s.
    seconds(5 - kFrame);
    EXPECT_EQ(channel.clip(), m.StarMusic);
    frames(1);
    // The last piece asked for, from its start.
    EXPECT_EQ(channel.clip(), m.CloudsMusic);
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_EQ(channel.time(), 0.0);
}

// Boss music is the exception to the waiting rule: it replaces the star at once and becomes the
// remembered piece. The star's hand-back stays scheduled, though, so it still fires at 10 s and
// starts the remembered boss piece over.
TEST_F(MusicManagerTest, ABossFightCutsTheStarMusicAndStartsAgainWhenTheStarEnds) {
    GameMusicManager& m = create(10);
    AudioSource& channel = *m.musicChannel();
    m.PlayCastleMusic();
    m.PlayStarMusic();
    seconds(4);
    m.PlayBossMusic();
    EXPECT_EQ(channel.clip(), m.BossMusic);
    EXPECT_EQ(m.GetAudioClip(), m.BossMusic);
    // With the 4 s before the boss, this stops one frame short of the star's 10 s. The boss piece
    // has then played 383 frames without a break, and the following frame takes it back to zero.
    seconds(6 - kFrame);
    EXPECT_NEAR(channel.time(), 6 - kFrame, 1e-9);
    frames(1);
    EXPECT_EQ(channel.clip(), m.BossMusic);
    EXPECT_EQ(channel.time(), 0.0);
    // Once the channel no longer holds the star music, switches apply at once again.
    m.PlayMainClip();
    // The manager was made on level 10, so its own piece is the castle music.
    EXPECT_EQ(channel.clip(), m.CastleMusic);
}

TEST_F(MusicManagerTest, DyingDuringTheStarMusicRestartsNothing) {
    GameMusicManager& m = create();
    AudioSource& channel = *m.musicChannel();
    bool dead = false;
    int protectionEnded = 0;
    // Captured by reference, so setting the local later changes what the manager is told when it
    // asks.
    m.playerDeadOrFinished = [&] { return dead; };
    m.disablePlayerProtected = [&] { ++protectionEnded; };
    m.PlayMainMusic();
    m.PlayStarMusic();
    seconds(5);
    dead = true;
    m.MuteMusic(true);
    // 5 + 6 = 11 s, one second past the scheduled hand-back, which must have found the player dead
    // and left the channel alone.
    seconds(6);
    EXPECT_EQ(channel.clip(), m.StarMusic);
    EXPECT_EQ(channel.volume(), 0.f);
    // The end of the protection does not depend on the dead-or-finished answer: its hook is still
    // called once.
    EXPECT_EQ(protectionEnded, 1);
}

TEST_F(MusicManagerTest, FinishingTheLevelDuringTheStarMusicRestartsNothing) {
    GameMusicManager& m = create();
    bool finished = false;
    m.playerDeadOrFinished = [&] { return finished; };
    m.PlayMainMusic();
    m.PlayStarMusic();
    // The level is finished 9 s into the star and the check comes at 11 s, so the hand-back falls
    // after the finish. The flag sound has its own object and does not touch the music channel.
    seconds(9);
    finished = true;
    m.PlayFlagDownSound();
    seconds(2);
    EXPECT_EQ(m.musicChannel()->clip(), m.StarMusic);
}

TEST_F(MusicManagerTest, StarProtectionEndsExactlyAtTheClipsLengthInGameTime) {
    GameMusicManager& m = create();
    int protectionEnded = 0;
    m.disablePlayerProtected = [&] { ++protectionEnded; };
    m.PlayMainMusic();
    seconds(0.5);
    m.PlayStarMusic();
    seconds(3);
    // Paused: game time stands, so the star waits.
    eng::Time::setTimeScale(0);
    // These are 1280 frames at time scale zero. If the star's wait counted real frames, it would
    // have run out halfway through.
    seconds(20);
    EXPECT_EQ(protectionEnded, 0);
    EXPECT_EQ(m.musicChannel()->clip(), m.StarMusic);
    eng::Time::setTimeScale(1);
    // Game time since the star began is 3 s before the pause plus 7 s less one frame now, so the
    // next frame completes the 10 s.
    seconds(7 - kFrame);
    EXPECT_EQ(protectionEnded, 0);
    EXPECT_EQ(m.musicChannel()->clip(), m.StarMusic);
    frames(1);
    EXPECT_EQ(protectionEnded, 1);
    EXPECT_EQ(m.musicChannel()->clip(), m.MainMusic);
    // Waiting well past another clip length shows that the scheduled call happens once and does
    // not repeat.
    seconds(20);
    EXPECT_EQ(protectionEnded, 1);
}

// The second star has to replace the pending calls of the first. Otherwise the first wait would
// end 4 s into the second star, cutting both its music and its protection short.
TEST_F(MusicManagerTest, ASecondStarStartsTheWaitAgain) {
    GameMusicManager& m = create();
    int protectionEnded = 0;
    m.disablePlayerProtected = [&] { ++protectionEnded; };
    m.PlayMainMusic();
    m.PlayStarMusic();
    seconds(6);
    m.PlayStarMusic();
    EXPECT_EQ(m.musicChannel()->time(), 0.0);
    // This wait runs past the moment when the first star would have ended, so a call left over
    // from it would already show in the count.
    seconds(10 - kFrame);
    EXPECT_EQ(protectionEnded, 0);
    EXPECT_EQ(m.musicChannel()->clip(), m.StarMusic);
    frames(1);
    EXPECT_EQ(protectionEnded, 1);
    EXPECT_EQ(m.musicChannel()->clip(), m.MainMusic);
}

// Neither player hook is set here, so the manager must check for a missing hook before calling it,
// and a missing one must not stop the music from coming back.
TEST_F(MusicManagerTest, WithoutPlayerHooksTheStarMusicStillHandsBack) {
    GameMusicManager& m = create();
    m.PlayUndergroundMusic();
    m.PlayStarMusic();
    // PlayStarMusic schedules two separate delayed calls, looked up here by name. Renaming either
    // one in the manager means changing these strings too.
    EXPECT_TRUE(m.isInvoking("PlaySavedClip"));
    EXPECT_TRUE(m.isInvoking("DisablePlayerProtected"));
    seconds(10);
    EXPECT_EQ(m.musicChannel()->clip(), m.UndergroundMusic);
    // Without a name this asks about any pending call, so both must be gone after the 10 s.
    EXPECT_FALSE(m.isInvoking());
}

// ------------------------------------------------------------------------ mute

TEST_F(MusicManagerTest, MuteAndUnmuteRestoreTheVolumeFromBeforeThePause) {
    // The volume is read only by SetVolume steps; Mute and Unmute rows carry a 0 that means
    // nothing.
    struct Step {
        enum { Mute, Unmute, SetVolume } kind;
        float volume;    // for SetVolume
        float expected;  // channel volume afterwards
    };
    // The rows pin down one rule: muting saves the current volume only if it is not already zero.
    // From 0.5, a mute saves 0.5 and sets 0, and unmuting gives back 0.5. A second mute finds 0
    // and leaves the saved value alone; otherwise unmuting would restore silence.
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The template's channel starts at 0.8.
    const Case cases[] = {
        {"mute, unmute", {{Step::Mute, 0, 0.f}, {Step::Unmute, 0, 0.8f}}},
        {"mute twice keeps the first volume", {{Step::Mute, 0, 0.f}, {Step::Mute, 0, 0.f}, {Step::Unmute, 0, 0.8f}}},
        {"unmute without a mute gives the volume at creation",
         {{Step::SetVolume, 0.3f, 0.3f}, {Step::Unmute, 0, 0.8f}}},
        {"the volume at the pause is what comes back",
         {{Step::SetVolume, 0.5f, 0.5f}, {Step::Mute, 0, 0.f}, {Step::Unmute, 0, 0.5f}}},
        {"unmute twice", {{Step::Mute, 0, 0.f}, {Step::Unmute, 0, 0.8f}, {Step::Unmute, 0, 0.8f}}},
        {"a silent channel muted keeps the older volume",
         {{Step::SetVolume, 0.f, 0.f}, {Step::Mute, 0, 0.f}, {Step::Unmute, 0, 0.8f}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own manager, because the saved volume stays with the manager and
        // would carry over from the previous steps.
        GameMusicManager& m = create();
        AudioSource& channel = *m.musicChannel();
        ASSERT_FLOAT_EQ(channel.volume(), 0.8f);
        m.PlayMainMusic();
        for (auto& s : c.steps) {
            if (s.kind == Step::Mute) m.MuteMusic(true);
            if (s.kind == Step::Unmute) m.MuteMusic(false);
            // Set directly on the channel, so the manager is not told of it and must read the
            // volume at the moment of muting.
            if (s.kind == Step::SetVolume) channel.setVolume(s.volume);
            EXPECT_FLOAT_EQ(channel.volume(), s.expected);
        }
        // Muting never stops or changes the piece.
        EXPECT_TRUE(channel.isPlaying());
        EXPECT_EQ(channel.clip(), m.MainMusic);
        m.gameObject().destroy();
        frames(1);
    }
}

// --------------------------------------------------------------------- effects

TEST_F(MusicManagerTest, EveryEffectOperationPlaysItsOwnClipOnceOnATemporaryObject) {
    // The rows share one manager and scene, so each effect must be completely gone before the next
    // starts; the check for exactly one object depends on it.
    GameMusicManager& m = create();
    for (auto& e : kEffects) {
        SCOPED_TRACE(e.field);
        (m.*(e.play))();
        // This has to be an ASSERT, since the next line indexes the first element.
        ASSERT_EQ(oneShots().size(), 1u);
        AudioSource& s = *oneShots()[0];
        EXPECT_EQ(s.clip(), m.*(e.member));
        EXPECT_TRUE(s.isPlaying());
        EXPECT_FALSE(s.loop());
        EXPECT_EQ(s.gameObject().parent(), nullptr);  // not under the manager: it outlives music changes
        // Gone once the clip is over (the flag clip then hands on to the level-clear clip).
        seconds((m.*(e.member))->length() + 2 * kFrame);
        if (e.member == &GameMusicManager::flagDownClip) {
            EXPECT_EQ(oneShotsWith(m.flagDownClip), 0);
            EXPECT_EQ(oneShotsWith(m.levelClearClip), 1);
            seconds(m.levelClearClip->length() + 2 * kFrame);
        }
        EXPECT_TRUE(oneShots().empty());
    }
}

// Effects play on their own objects at full volume, so neither a muted channel nor a change of
// piece on it may affect them. The second coin checks that a repeated sound overlaps the first
// instead of restarting it.
TEST_F(MusicManagerTest, EffectsOverlapIgnoreMuteAndOutliveMusicChanges) {
    GameMusicManager& m = create();
    m.PlayMainMusic();
    m.PlayCoinSound();
    seconds(0.25);
    m.PlayCoinSound();
    m.PlayJumpNormalSound();
    m.MuteMusic(true);
    m.PlayStarMusic();
    m.PlayBossMusic();
    auto shots = oneShots();
    ASSERT_EQ(shots.size(), 3u);
    for (auto* s : shots) {
        EXPECT_TRUE(s->isPlaying());
        EXPECT_FLOAT_EQ(s->volume(), 1.f);
        EXPECT_FLOAT_EQ(s->effectiveVolume(), 1.f);
    }
    // The star and boss pieces were started while muted, and starting a piece must not bring the
    // volume back.
    EXPECT_EQ(m.musicChannel()->volume(), 0.f);
    // The first coin (0.55 s) ends first, the jump (0.21 s) on its own time.
    seconds(0.25);
    EXPECT_EQ(oneShotsWith(m.coinClip), 2);
    EXPECT_EQ(oneShotsWith(m.jumpNormalClip), 0);
    seconds(0.0625);
    EXPECT_EQ(oneShotsWith(m.coinClip), 1);
    seconds(0.25);
    EXPECT_TRUE(oneShots().empty());
    // Unmuting gives the music its volume back.
    m.MuteMusic(false);
    EXPECT_FLOAT_EQ(m.musicChannel()->volume(), 0.8f);
}

TEST_F(MusicManagerTest, TemporaryEffectObjectsWaitForGameTime) {
    GameMusicManager& m = create();
    m.PlayCoinSound();
    eng::Time::setTimeScale(0);
    // Far longer than the 0.55 s coin clip, so the object would be gone if its removal ran on
    // unscaled time.
    seconds(2);
    EXPECT_EQ(oneShots().size(), 1u);
    eng::Time::setTimeScale(1);
    // These are 36 frames, the first frame boundary after the clip's 0.55 s of game time.
    seconds(0.5625);
    EXPECT_TRUE(oneShots().empty());
}

TEST_F(MusicManagerTest, TheFlagClipIsFollowedByTheLevelClearClipWhenItEnds) {
    GameMusicManager& m = create();
    m.PlayMainMusic();
    seconds(0.5);
    m.PlayFlagDownSound();
    m.MuteMusic(true);  // the finish silences the music, not the fanfare
    EXPECT_EQ(oneShotsWith(m.flagDownClip), 1);
    const double flag = m.flagDownClip->length();
    ASSERT_NEAR(flag, 1.01, 0.01);
    // Truncated on purpose instead of using seconds(): a clip of 1.01 s spans 64.64 frames, which
    // gives 64 here, while seconds() would round to 65 and overshoot the end.
    frames(static_cast<int>(flag / kFrame));  // just short of the flag clip's end
    EXPECT_EQ(oneShotsWith(m.levelClearClip), 0);
    frames(1);
    EXPECT_EQ(oneShotsWith(m.levelClearClip), 1);
    EXPECT_EQ(oneShots().size(), 1u);  // the flag object went at the same moment
    seconds(m.levelClearClip->length() + kFrame);
    EXPECT_TRUE(oneShots().empty());
}

TEST_F(MusicManagerTest, NullEffectClipsAreIgnored) {
    GameMusicManager& m = create();
    // Covers both ways a null can arrive: through a named operation whose field was cleared, and
    // straight into PlayClip. Neither may leave a temporary object behind.
    m.ghostClip = nullptr;
    m.PlayGhostSound();
    m.PlayClip(nullptr);
    EXPECT_TRUE(oneShots().empty());
}

// ------------------------------------------------------------- sounds manager

TEST_F(MusicManagerTest, ButtonClickPlaysFromTheStart) {
    // The button click works differently from the one-shot effects: it has one lasting source, so
    // a second press restarts the sound instead of overlapping it.
    eng::GameObject* o = eng::Templates::instantiate(engine.scene(), "sounds_manager");
    ASSERT_NE(o, nullptr);
    auto* sounds = o->getComponent<game::SoundsManager>();
    ASSERT_NE(sounds, nullptr);
    // ButtonClick is a pointer to an audio source that the template has to wire up, so it is
    // checked before it is dereferenced.
    ASSERT_NE(sounds->ButtonClick, nullptr);
    AudioSource& click = *sounds->ButtonClick;
    ASSERT_TRUE(click.clip() && click.clip()->valid());
    EXPECT_EQ(click.clip()->path(), "audio/sfx/button_click.wav");
    // A couple of frames show that the source does not start by itself when the object appears.
    frames(2);
    EXPECT_FALSE(click.isPlaying());
    sounds->PlayButtonClick();
    EXPECT_TRUE(click.isPlaying());
    frames(1);
    // The position must have moved off zero first, or the restart check after the second press
    // would pass without a restart.
    EXPECT_GT(click.time(), 0.0);
    sounds->PlayButtonClick();
    EXPECT_EQ(click.time(), 0.0);
    seconds(click.clip()->length() + kFrame);
    EXPECT_FALSE(click.isPlaying());
}
