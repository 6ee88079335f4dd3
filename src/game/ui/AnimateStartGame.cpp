/*
 * Runs the intro as a chain: onCreate puts the banner off to the left and schedules Begin, Begin
 * starts the first tween, its completion starts the second, and that one ends in hide(). Time
 * scale goes to 0 in Begin and back to 1 in hide(), so each path out of Begin has to reach hide().
 */
#include "game/ui/AnimateStartGame.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UiCanvas.h"
#include "engine/UiText.h"
#include "game/audio/GameMusicManager.h"
#include "game/core/GameManager.h"
#include "game/core/StaticStrings.h"
#include "game/player/PlayerController.h"
#include "game/ui/GameMenusController.h"

namespace game {

void AnimateStartGame::describe(eng::Fields<AnimateStartGame>& f) {
    f.field("loadingCanvas", &AnimateStartGame::loadingCanvas)
        .field("text", &AnimateStartGame::text)
        .field("banner", &AnimateStartGame::banner)
        .field("slideInTime", &AnimateStartGame::slideInTime)
        .field("holdTime", &AnimateStartGame::holdTime)
        .field("slideOutTime", &AnimateStartGame::slideOutTime)
        .field("slideDistance", &AnimateStartGame::slideDistance)
        .field("started", &AnimateStartGame::started);
}

void AnimateStartGame::onCreate() {
    invoke("Begin", 0.4f, [this] { Begin(); });
    if (text)
        text->setText(std::string(StaticStrings::getReadyText) + " " +
                      std::to_string(GameManager::Instance().CurrentLevel));
    if (!banner) banner = gameObject().getComponent<eng::RectTransform>();
    // Out of sight until the sweep begins.
    if (banner) banner->setAnchoredPosition(banner->anchoredPosition() + eng::Vec2{-slideDistance, 0});
}

void AnimateStartGame::Begin() {
    eng::Time::setTimeScale(0);
    if (loadingCanvas) loadingCanvas->setActive(false);
    started = true;
    if (!banner) {
        hide();
        return;
    }
    eng::RectTransform* rect = banner;
    // Undoes the shift made in onCreate, so slideDistance must not change in between: a banner
    // placed at x 0 waits at -1400 and gets 0 back as its place.
    const eng::Vec2 place = rect->anchoredPosition() + eng::Vec2{slideDistance, 0};
    const float d = slideDistance;
    auto at = [rect, place](float dx) { rect->setAnchoredPosition(place + eng::Vec2{dx, 0}); };
    eng::Tween::value(gameObject(), -d, 0, slideInTime, at)
        .ease(eng::Ease::OutBack)
        .ignoreTimeScale()
        .onComplete([this, at, d] {
            // The hold is this tween's delay. With the default times hide() comes 0.45 + 1.1 +
            // 0.35 = 1.9 s after Begin.
            eng::Tween::value(gameObject(), 0, d, slideOutTime, at)
                .ease(eng::Ease::InCubic)
                .delay(holdTime)
                .ignoreTimeScale()
                .onComplete([this] { hide(); });
        });
}

void AnimateStartGame::hide() {
    cancelInvoke();  // a Begin still to come would freeze the level again
    // Begin does this too, but hide() can run before it.
    if (loadingCanvas) loadingCanvas->setActive(false);
    gameObject().setActive(false);
    eng::Time::setTimeScale(1);
    GameManager& gm = GameManager::Instance();
    if (gm.gameMenusController) gm.gameMenusController->ShowControlsGUI();
    gm.gameStarted = true;
    if (gm.playerController) gm.playerController->startTimer();
    if (GameMusicManager* music = gm.MusicManager) {
        // A reached checkpoint goes before the level number: level 20 plays the castle music only
        // without one, and level 21 the main music.
        if (gm.checkpointReached)
            music->PlayAudioClip(gm.audioClipCheckpoint);
        else if (gm.CurrentLevel % 10 == 0)
            music->PlayCastleMusic();
        else
            music->PlayMainMusic();
    }
}

} // namespace game
