#include "game/player/PlayerHud.h"

#include "engine/GameObject.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"

#if __has_include("game/ui/GameMenusController.h")
#include "game/ui/GameMenusController.h"
#define LEAPLANDS_HAS_HUD 1
#endif

namespace game::playerHud {

#ifdef LEAPLANDS_HAS_HUD
namespace {
GameMenusController* hud() { return GameManager::Instance().gameMenusController; }
} // namespace

void bind(PlayerController& player) {
    if (GameMenusController* h = hud()) {
        h->playerPowerLevel = [&player] { return player.GetLifesCount(); };
        h->playerLevelFinished = [&player] { return player.isLevelFinished(); };
    }
}
void updateCoins(int coins, bool reset) {
    if (GameMenusController* h = hud()) return h->UpdateCoinsText(coins, reset);
    GameManager& gm = GameManager::Instance();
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
#else
void bind(PlayerController&) {}
void updateCoins(int coins, bool reset) {
    GameManager& gm = GameManager::Instance();
    gm.coins = reset ? coins : gm.coins + coins;
}
void updateScore(int score, bool reset) {
    GameManager& gm = GameManager::Instance();
    gm.score = reset ? score : gm.score + score;
}
void updateTime(int) {}
void showHurryUp() {}
void showCoinShootHint(bool) {}
#endif

} // namespace game::playerHud
