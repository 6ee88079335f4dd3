#pragma once
// The one game-wide state object. Created on first use, never destroyed, it
// survives every scene change. Its references to scene objects are
// non-owning: the scene's components bind them when they start.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/core/Enums.h"

namespace eng {
class GameObject;
class AudioClip;
struct Sprite;
} // namespace eng

namespace game {

class PlayerController;
class GameMenusController;
class GameMusicManager;

class GameManager {
public:
    static GameManager& Instance();

    // Clears the per-attempt state: mapBoundsMin, gameStarted, score, checkpointReached.
    void Reset();
    // Back to the constructor's values (tests only; the game never calls it).
    void ResetForTests() { *this = GameManager(); }

    float mapBoundsMin = 0;
    float mapBoundsMax = 0;
    float bonusMapPosition = 0;
    float mapWidth = 0;
    float cameraWidth = 0;
    eng::GameObject* player = nullptr;
    eng::GameObject* GameGUICanvas = nullptr;
    PlayerController* playerController = nullptr;
    Enums::BonusLevelType BonusLevelType = Enums::BonusLevelType::Underground;
    eng::Vec2 bonusFallPosition{};
    eng::Vec2 bonusSpawnPosition{};
    eng::Vec2 bonusCloudsSpawn{};
    int CurrentLevel = 1;
    GameMenusController* gameMenusController = nullptr;
    bool gameStarted = false;
    eng::GameObject* loadingGUIMenu = nullptr;
    bool canSlideWorlds = true;
    bool firstStart = true;
    eng::GameObject* gameCoinsObject = nullptr;
    eng::GameObject* storeCoinsObject = nullptr;
    GameMusicManager* MusicManager = nullptr;
    bool checkpointReached = false;
    eng::Vec2 checkpointPosition{};
    float checkpointMaxMapBounds = 0;
    float checkpointMinMapBounds = 0;
    bool checkpointExitedBonus = false;
    bool checkpointIsSwimming = false;
    std::vector<const eng::Sprite*> checkpointBackgroundSprites;
    int scoreCheckpoint = 0;
    const eng::AudioClip* audioClipCheckpoint = nullptr;
    int maxScore = 0;
    int score = 0;
    int coins = 0;
    bool IsRevived = false;

    // Forgets every reference into the scene that is ending.
    void UnbindScene();

private:
    GameManager() = default;
};

} // namespace game
