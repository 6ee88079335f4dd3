#pragma once
// The level builder: reads the chosen level's tile map and creates every
// level object from its template, configures what the map can vary (an
// enemy's kind, a block's content, a platform's travel distance), and records
// the level's limits, bonus-area markers, player and best possible score.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Component.h"
#include "engine/Templates.h"
#include "engine/TmxMap.h"

namespace game {

// Implemented by the ground piece: places its two enemy obstacles once the
// map has sized its collider.
class EnemyObstacleHost {
public:
    virtual ~EnemyObstacleHost() = default;
    virtual void setEnemyObstaclesPositions() = 0;
};

class MapLoader : public eng::Component {
public:
    MapLoader();
    const char* typeName() const override { return "MapLoader"; }

    // --- templates (names of files under assets/templates) ----------------------
    std::string mushroomPrefab = "enemy_worm";
    std::string snailPrefab = "enemy_snail";
    std::string turtlePrefab = "enemy_turtle";
    std::string frogPrefab = "enemy_frog";
    std::string hedgehogPrefab = "enemy_hedgehog";
    std::string spiderPrefab = "enemy_spider";
    std::string birdPrefab = "enemy_bird";
    std::string verticalBirdPrefab = "enemy_vbird";
    std::string beePrefab = "enemy_bee";
    std::string chainPrefab = "hazard_chain";
    std::string chainLongPrefab = "hazard_chain_long";
    std::string fireballPrefab = "hazard_fireball";
    std::string sawPrefab = "hazard_saw";
    std::string flyingFishPrefab = "enemy_flying_fish";
    std::string fallingBlockPrefab = "hazard_falling_block";
    std::string seaBombPrefab = "enemy_sea_bomb";
    std::string seaFishPrefab = "enemy_sea_fish";
    std::string octopusPrefab = "enemy_octopus";
    std::string crabPrefab = "enemy_crab";
    std::string cactusPrefab = "enemy_cactus";
    std::string cannonPrefab = "enemy_snowman";
    std::string ghostPrefab = "enemy_ghost";  // enemy kind "ghost" (no points: only a star beats it)
    std::vector<std::string> bossPrefabs;  // boss1Prefab ... boss8Prefab
    std::string verticalPlatofrmPrefab = "platform_vertical";
    std::string horizontalPlatofrmPrefab = "platform_horizontal";
    std::string gravityPlatofrmPrefab = "platform_gravity";
    std::string jointPlatofrmPrefab = "platform_motor";
    std::string zigZagPlatofrmPrefab = "platform_zigzag";
    std::string quadPlatofrmPrefab = "platform_motor_big";
    std::string verticalMultiplePlatofrmPrefab = "platform_vertical_multiple";
    std::string physicsPrefab = "physics";
    std::string coinPrefab = "coin";
    std::string enemyObstaclePrefab = "enemy_obstacle";
    std::string bonusBlockPrefab = "bonus_block";
    std::string destroyBlockPrefab = "destroy_block";
    std::string standBlockPrefab = "stand_destroy_block";
    std::string hiddenBlockPrefab = "hidden_block";
    std::string trampolinePrefab = "trampoline";
    std::string trapPrefab = "trap";
    std::string checkpointPrefab = "checkpoint";
    std::string bonusEnterPrefab = "bonus_enter";
    std::string bonusExitPrefab = "bonus_exit";
    std::string bonusReturnPrefab = "bonus_return";  // the pipe at the way back ("spawn"), risen out of
    std::string bonusCloudsExitPrefab = "bonus_clouds_exit";
    std::string levelFinishPrefab = "level_finish";
    std::string playerPrefab = "player1";
    std::string player2Prefab = "player2";
    std::string player3Prefab = "player3";

    // --- other configuration ----------------------------------------------------
    std::string defaultMaterial;          // how tile layers are drawn; "" is plain alpha blending
    int sortingOrder = 0;                 // base draw order of the tile layers
    std::vector<std::string> Maps;        // entry i is level i + 1, relative to MapsPath
    std::string MapsPath = "maps";        // inside the asset folder
    // Settings a map reader that turns ellipse and polygon objects into outlines
    // would use. Ours reads rectangles only (all the builder needs), so they are
    // kept for makers' maps and passed on unused.
    int tileObjectEllipsePrecision = 16;
    bool simpleTileObjectCalculation = false;
    double clipperArcTolerance = 0.25;
    double clipperMiterLimit = 2.0;
    int clipperJoinType = 1;   // 0 square, 1 rounded, 2 mitred
    int clipperEndType = 0;    // 0 closed polygon
    float clipperDeltaOffset = 0;

    // --- run-time state -----------------------------------------------------------
    int CurrentMap = 0;
    std::optional<eng::tmx::Map> TiledMap;
    float cameraSize = 9;

    void onStart() override;
    // Builds the map of entry CurrentMap. False (with one log line) when the map
    // cannot be read; the level is then not built.
    bool LoadMap();
    void UnloadCurrentMap();
    void OnMapLoaded(const eng::tmx::Map& map);

    // What the last build created, for dumps and checks.
    struct Created {
        std::string templateName;
        uint64_t objectId;  // look it up with Scene::findById: it may be gone
        std::string_view layer;  // the map layer it came from (one of the builder's own names)
        int mapObjectId;
        // What the map set on it, in order (names are the builder's own literals).
        struct Setting {
            const char* component;
            const char* field;
            // Kept as the plain value; it becomes JSON only when a dump asks.
            using Value = std::variant<bool, int, float, eng::Vec2>;
            Value value;
        };
        std::vector<Setting, eng::PoolAllocator<Setting>> settings;
        // The settings as {"Component.field": value}; null when the map set nothing.
        nlohmann::json configured() const;
    };
    const std::vector<Created>& created() const { return created_; }
    const std::string& loadError() const { return loadError_; }
    // The file this loader builds (or last tried to build) its level from; "" when
    // the level has no map.
    std::string mapFile() const;

    // Called instead of returning to the menu when a map cannot be built
    // (the command line sets it to exit with status 2).
    static inline std::function<void(const std::string&)> onLoadFailed;
    // When set, every level is built from this map file instead of the numbered
    // map (the command line's --map). Its tilesets are looked for beside it, then
    // in the maps folder (readMapFile).
    static inline std::string mapFileOverride;

    static void describe(eng::Fields<MapLoader>& f);

private:
    // Creates the template's tree asleep, lets `configure` set what the map says,
    // then wakes it: colliders and bodies are made once, at their final size and place.
    template <class Configure>
    eng::GameObject* create(const std::string& templateName, eng::Vec3 position, const char* layer, int id,
                            Configure&& configure);
    eng::GameObject* create(const std::string& templateName, eng::Vec3 position, const char* layer, int id);
    void sizeCollider(eng::GameObject& o, const eng::Rect& r);
    void record(eng::GameObject& o, const char* component, const char* field, Created::Setting::Value value);
    void warnMissing(eng::GameObject& o, const char* component, const char* field);
    eng::Vec3 toWorld(const eng::Rect& r) const { return {r.x, cameraSize - r.y, 0}; }
    void buildHiddenBonus(const eng::tmx::Map& map);
    // Sets a component field the map decides, on the object or one of its children.
    template <class C, class F, class V>
    void setOn(eng::GameObject& o, const char* component, const char* field, F C::*member, V value);
    // The same on a component already looked up (null when the object has none).
    template <class C, class F, class V>
    void setOn(eng::GameObject& o, C* c, const char* component, const char* field, F C::*member, V value);
    std::vector<std::string> warned_;

    std::vector<Created> created_;
    std::string loadError_;
};

// Every object layer the level builder reads, in the order it reads them. An object
// layer of any other name is not read at all (--check-map says so).
const std::vector<std::string_view>& mapObjectLayers();

// Reads a map file given by its path (the command line's --map and --check-map). A
// tileset it names is looked for beside the map first, then in `gameMaps` (the game's
// maps folder); what a tileset names in turn stays inside the folder it was found in.
std::optional<eng::tmx::Map> readMapFile(const std::string& path, const std::string& gameMaps, std::string& error);

// Block contents shared by the block layers: the BonusType value and the
// points for bonus/hidden blocks and for breakable blocks.
struct BlockContent {
    int type;
    int bonusPoints;
    int breakablePoints;
};
std::optional<BlockContent> blockContent(std::string_view value);
// Every enemy kind a map may name in property "1" of an "enemies" object: the
// loader's template field it is built from and the points it adds to the
// level's maximum (0 for hazards and for those only a star beats). "skeleton"
// has no field of its own: property "2" ("1".."8") picks one of bossPrefabs.
// A new kind is one row here plus its template (and a letter in levelgen).
struct EnemyKind {
    std::string_view kind;
    std::string MapLoader::*prefab;
    int points;
};
const EnemyKind* enemyKind(std::string_view kind);  // null for an unknown kind
// Points of an enemy kind (0 for hazards and unknown kinds).
int enemyPoints(std::string_view kind);

} // namespace game
