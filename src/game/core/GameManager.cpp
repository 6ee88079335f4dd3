/*
 * Keeps one shared state object with two partial clean-ups, one for an attempt's values and one
 * for scene pointers; neither touches coins, CurrentLevel or the stored checkpoint position.
 */
#include "game/core/GameManager.h"

namespace game {

GameManager& GameManager::Instance() {
    static GameManager* instance = new GameManager();  // never destroyed: outlives every scene
    return *instance;
}

void GameManager::Reset() {
    mapBoundsMin = 0;
    gameStarted = false;
    score = 0;
    checkpointReached = false;
}

void GameManager::UnbindScene() {
    player = nullptr;
    GameGUICanvas = nullptr;
    playerController = nullptr;
    gameMenusController = nullptr;
    loadingGUIMenu = nullptr;
    gameCoinsObject = nullptr;
    storeCoinsObject = nullptr;
    MusicManager = nullptr;
}

} // namespace game
