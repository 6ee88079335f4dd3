/*
 * Passes what the player reports on to the level's GameMenusController. The controller is looked
 * up again through hud() on each call, so no pointer to it is kept here between calls.
 */
#include "game/player/PlayerHud.h"

#include "engine/GameObject.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"

#include "game/ui/GameMenusController.h"

namespace game::playerHud {

namespace {
GameMenusController* hud() { return GameManager::Instance().gameMenusController; }
} // namespace

void bind(PlayerController& player) {
    if (GameMenusController* h = hud()) {
        // Both hooks hold the player by reference, so they must not be called once that player is
        // gone.
        h->playerPowerLevel = [&player] { return player.GetLifesCount(); };
        h->playerLevelFinished = [&player] { return player.isLevelFinished(); };
    }
}
void updateCoins(int coins, bool reset) {
    if (GameMenusController* h = hud()) return h->UpdateCoinsText(coins, reset);
    GameManager& gm = GameManager::Instance();
    // With 7 coins held, a value of 5 gives 12, or 5 when reset is set.
    gm.coins = reset ? coins : gm.coins + coins;
}
void updateScore(int score, bool reset) {
    if (GameMenusController* h = hud()) return h->UpdateScoreText(score, reset);
    GameManager& gm = GameManager::Instance();
    gm.score = reset ? score : gm.score + score;
}
void updateTime(int time) {
    if (GameMenusController* h = hud()) h->UpdateTimeText(time);
}
void showHurryUp() {
    if (GameMenusController* h = hud()) h->ShowHurryUpText();
}
void showCoinShootHint(bool visible) {
    if (GameMenusController* h = hud(); h && h->TxtCoinShoot) h->TxtCoinShoot->setActive(visible);
}
void endOfLife(bool timeout) {
    GameMenusController* h = hud();
    if (!h) return;
    if (timeout)
        h->TimeoutShow();
    else
        h->GameOverShow();
}

} // namespace game::playerHud
