#pragma once
// What the player tells the level's HUD (GameManager::Instance().gameMenusController).
// Without a HUD in the scene the counters are kept in GameManager alone and the
// texts are only what the player records for the state dump.
namespace game {

class PlayerController;

namespace playerHud {

// Sets the HUD's hooks that ask the player for its power level and finish.
void bind(PlayerController& player);
// Coins and points: reset sets the total, otherwise the value is added to it.
void updateCoins(int coins, bool reset);
void updateScore(int score, bool reset);
void updateTime(int time);
void showHurryUp();
// The hint that a shot can be bought with coins.
void showCoinShootHint(bool visible);
// The end of a life: the revive offer or the end screen (a time-out when no time is left).
void endOfLife(bool timeout);

} // namespace playerHud
} // namespace game
