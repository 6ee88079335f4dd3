/*
 * Turns a parsed tile map into live scene objects. onStart picks the level and reads the camera
 * height, LoadMap parses the file and makes a child object per visible tile layer, and OnMapLoaded
 * then walks the object layers in a fixed order and instantiates a template for what it finds
 * there. The camera height has to be known first, because map heights are turned into world
 * heights by subtracting them from it. Along the way the GameManager singleton receives the score
 * total, the player, the map bounds and the bonus-area positions, while created_ keeps what was
 * built and which settings were applied.
 */
#include "game/level/MapLoader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/TileLayerRenderer.h"
#include "game/blocks/Block_Bonus.h"
#include "game/blocks/Block_Bonus_Hidden.h"
#include "game/blocks/DestroyBlock.h"
#include "game/core/Enums.h"
#include "game/core/GameManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/StaticStrings.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/platforms/MovingPlatformHorizontal.h"

namespace game {

using eng::GameObject;
using eng::Rect;
using eng::Vec3;
namespace tmx = eng::tmx;

namespace {
// Accepts a string only if all of it is a whole number that fits an int: "12" and "-3" pass, while
// "", "+5", " 12" and "12px" fail. `out` may be written even when the result is false ("12px"
// leaves 12 in it), so callers must test the result before using the number.
bool parseDecimal(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

// Matches the exact lower-case word, so "Coin" is unknown and gives nullopt. Callers still create
// the block in that case, leave its type as the template has it and add nothing to the score. Coin
// is the one word whose two point values differ (50 and 500), so a caller has to pick the field
// for its kind of block.
std::optional<BlockContent> blockContent(std::string_view value) {
    using BT = Enums::BonusType;
    if (value == "coin") return BlockContent{static_cast<int>(BT::Coin), 50, 500};
    if (value == "star") return BlockContent{static_cast<int>(BT::Star), 250, 250};
    if (value == "diamond") return BlockContent{static_cast<int>(BT::Diamond), 350, 350};
    if (value == "mush") return BlockContent{static_cast<int>(BT::Mushroom), 100, 100};
    if (value == "baloon") return BlockContent{static_cast<int>(BT::Baloon), 0, 0};
    return std::nullopt;
}

// Looks the kind up by exact name and returns null for an unknown one. The table is static, so the
// returned pointer stays valid for the life of the program.
const EnemyKind* enemyKind(std::string_view kind) {
    // Each row holds a pointer to a MapLoader member, not a template name, so the name is read
    // from the loader at hand and follows whatever that loader has been configured with. A null
    // member means the template depends on more than the kind: "skeleton" takes it from
    // bossPrefabs by the object's property "2".
    static const EnemyKind kinds[] = {
        {"cactus", &MapLoader::cactusPrefab, 100},          {"snowman", &MapLoader::cannonPrefab, 0},
        {"worm", &MapLoader::mushroomPrefab, 100},          {"snail", &MapLoader::snailPrefab, 100},
        {"turtle", &MapLoader::turtlePrefab, 100},          {"frog", &MapLoader::frogPrefab, 100},
        {"hedgehog", &MapLoader::hedgehogPrefab, 100},      {"spider", &MapLoader::spiderPrefab, 100},
        {"bird", &MapLoader::birdPrefab, 100},              {"vbird", &MapLoader::verticalBirdPrefab, 100},
        {"bee", &MapLoader::beePrefab, 100},                {"chain", &MapLoader::chainPrefab, 0},
        {"chain2", &MapLoader::chainLongPrefab, 0},         {"fireball", &MapLoader::fireballPrefab, 0},
        {"saw", &MapLoader::sawPrefab, 0},                  {"ffish", &MapLoader::flyingFishPrefab, 100},
        {"fblock", &MapLoader::fallingBlockPrefab, 0},      {"sea_bomb", &MapLoader::seaBombPrefab, 100},
        {"sea_fish", &MapLoader::seaFishPrefab, 100},       {"octopus", &MapLoader::octopusPrefab, 100},
        {"crab", &MapLoader::crabPrefab, 100},              {"ghost", &MapLoader::ghostPrefab, 0},
        {"skeleton", nullptr, 7000},
    };
    for (const EnemyKind& k : kinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

// OnMapLoaded and buildHiddenBonus name their layers themselves and do not read this list. It
// holds the same 21 names in the order they are built, so a layer added to or renamed in one place
// must be changed in the other.
const std::vector<std::string_view>& mapObjectLayers() {
    static const std::vector<std::string_view> layers = {
        "physics", "enemies_obstacles", "player", "enemies", "bonus_blocks", "hidden_blocks", "destroyable_blocks",
        "stand_destroy_blocks", "coins", "trampoline", "trap", "checkpoint", "hidden_bonus_level", "finish",
        "platform_motor_big", "platform_motor", "platform_zigzag", "platform_gravity", "platform_vertical",
        "platform_vertical_multiple", "platform_horizontal"};
    return layers;
}

// Reads a map from any path, not just from the game's maps folder. On failure it returns nullopt
// with the reason in `error`, either from the read here or from tmx::parse. The map's own folder
// goes into the folder list ahead of the game's, which is left out when `gameMaps` is empty.
std::optional<tmx::Map> readMapFile(const std::string& path, const std::string& gameMaps, std::string& error) {
    auto text = eng::Files::read(path, 64u << 20);
    if (!text) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing, and the folder then falls
    // back to ".". lexically_normal works on the text alone: run from /work, "maps/../my/a.tmx"
    // gives the folder "/work/my".
    std::filesystem::path dir = std::filesystem::absolute(path, ec).parent_path().lexically_normal();
    if (ec) dir = ".";
    std::vector<tmx::Folder> folders{{dir.string(), dir.string()}};
    if (!gameMaps.empty()) folders.push_back({gameMaps, gameMaps});
    return tmx::parse(*text, path, folders, error);
}

// An unknown kind gives 0, the same as a known kind worth nothing such as "saw". Use enemyKind
// where the two must be told apart.
int enemyPoints(std::string_view kind) {
    const EnemyKind* k = enemyKind(kind);
    return k ? k->points : 0;
}

// Fills the default lists: "boss1" to "boss8", and one file name per level. Both are described
// fields, so their lengths can differ from these defaults; code that indexes them checks against
// size() rather than 8 or LevelsCount.
MapLoader::MapLoader() {
    for (int i = 1; i <= 8; ++i) bossPrefabs.push_back("boss" + std::to_string(i));
    for (int i = 1; i <= StaticStrings::LevelsCount; ++i) {
        char name[32];
        // %03d pads to at least three digits and does not cut longer numbers: 7 gives
        // "level007.tmx" and 1000 gives "level1000.tmx". Even the largest int fits in the 32
        // bytes. Level n lands at index n - 1.
        std::snprintf(name, sizeof name, "level%03d.tmx", i);
        Maps.emplace_back(name);
    }
}

// The strings are the names by which the fields are known outside the class and match the members
// letter for letter, "Platofrm" included; changing a string changes that outside name. CurrentMap
// and cameraSize are not listed because onStart works them out when the loader starts.
void MapLoader::describe(eng::Fields<MapLoader>& f) {
    f.field("mushroomPrefab", &MapLoader::mushroomPrefab)
        .field("snailPrefab", &MapLoader::snailPrefab)
        .field("turtlePrefab", &MapLoader::turtlePrefab)
        .field("frogPrefab", &MapLoader::frogPrefab)
        .field("hedgehogPrefab", &MapLoader::hedgehogPrefab)
        .field("spiderPrefab", &MapLoader::spiderPrefab)
        .field("birdPrefab", &MapLoader::birdPrefab)
        .field("verticalBirdPrefab", &MapLoader::verticalBirdPrefab)
        .field("beePrefab", &MapLoader::beePrefab)
        .field("chainPrefab", &MapLoader::chainPrefab)
        .field("chainLongPrefab", &MapLoader::chainLongPrefab)
        .field("fireballPrefab", &MapLoader::fireballPrefab)
        .field("sawPrefab", &MapLoader::sawPrefab)
        .field("flyingFishPrefab", &MapLoader::flyingFishPrefab)
        .field("fallingBlockPrefab", &MapLoader::fallingBlockPrefab)
        .field("seaBombPrefab", &MapLoader::seaBombPrefab)
        .field("seaFishPrefab", &MapLoader::seaFishPrefab)
        .field("octopusPrefab", &MapLoader::octopusPrefab)
        .field("crabPrefab", &MapLoader::crabPrefab)
        .field("cactusPrefab", &MapLoader::cactusPrefab)
        .field("cannonPrefab", &MapLoader::cannonPrefab)
        .field("ghostPrefab", &MapLoader::ghostPrefab)
        .field("bossPrefabs", &MapLoader::bossPrefabs)
        .field("verticalPlatofrmPrefab", &MapLoader::verticalPlatofrmPrefab)
        .field("horizontalPlatofrmPrefab", &MapLoader::horizontalPlatofrmPrefab)
        .field("gravityPlatofrmPrefab", &MapLoader::gravityPlatofrmPrefab)
        .field("jointPlatofrmPrefab", &MapLoader::jointPlatofrmPrefab)
        .field("zigZagPlatofrmPrefab", &MapLoader::zigZagPlatofrmPrefab)
        .field("quadPlatofrmPrefab", &MapLoader::quadPlatofrmPrefab)
        .field("verticalMultiplePlatofrmPrefab", &MapLoader::verticalMultiplePlatofrmPrefab)
        .field("physicsPrefab", &MapLoader::physicsPrefab)
        .field("coinPrefab", &MapLoader::coinPrefab)
        .field("enemyObstaclePrefab", &MapLoader::enemyObstaclePrefab)
        .field("bonusBlockPrefab", &MapLoader::bonusBlockPrefab)
        .field("destroyBlockPrefab", &MapLoader::destroyBlockPrefab)
        .field("standBlockPrefab", &MapLoader::standBlockPrefab)
        .field("hiddenBlockPrefab", &MapLoader::hiddenBlockPrefab)
        .field("trampolinePrefab", &MapLoader::trampolinePrefab)
        .field("trapPrefab", &MapLoader::trapPrefab)
        .field("checkpointPrefab", &MapLoader::checkpointPrefab)
        .field("bonusEnterPrefab", &MapLoader::bonusEnterPrefab)
        .field("bonusExitPrefab", &MapLoader::bonusExitPrefab)
        .field("bonusReturnPrefab", &MapLoader::bonusReturnPrefab)
        .field("bonusCloudsExitPrefab", &MapLoader::bonusCloudsExitPrefab)
        .field("levelFinishPrefab", &MapLoader::levelFinishPrefab)
        .field("playerPrefab", &MapLoader::playerPrefab)
        .field("player2Prefab", &MapLoader::player2Prefab)
        .field("player3Prefab", &MapLoader::player3Prefab)
        .field("defaultMaterial", &MapLoader::defaultMaterial)
        .field("sortingOrder", &MapLoader::sortingOrder)
        .field("tileObjectEllipsePrecision", &MapLoader::tileObjectEllipsePrecision)
        .field("simpleTileObjectCalculation", &MapLoader::simpleTileObjectCalculation)
        .field("clipperArcTolerance", &MapLoader::clipperArcTolerance)
        .field("clipperMiterLimit", &MapLoader::clipperMiterLimit)
        .field("clipperJoinType", &MapLoader::clipperJoinType)
        .field("clipperEndType", &MapLoader::clipperEndType)
        .field("clipperDeltaOffset", &MapLoader::clipperDeltaOffset)
        .field("Maps", &MapLoader::Maps)
        .field("MapsPath", &MapLoader::MapsPath);
}

void MapLoader::onStart() {
    // Levels count from 1 and Maps from 0, so level 1 is index 0, "level001.tmx" in the default
    // list.
    CurrentMap = GameManager::Instance().CurrentLevel - 1;
    // Has to run before LoadMap, which places the tile layers, enemies and bonus positions
    // relative to cameraSize. Without a main camera the value it already had stays in use.
    if (eng::Camera* cam = eng::Camera::main()) cameraSize = cam->orthographicSize();
    if (!LoadMap()) {
        // A handler, when set, takes over completely: it gets the message and the menu is not
        // loaded. With no handler and no "MenuScene", the loader's scene simply stays up without a
        // map.
        if (onLoadFailed) {
            onLoadFailed(loadError_);
        } else if (eng::Engine::exists() && eng::Engine::instance().hasScene("MenuScene")) {
            eng::Engine::instance().loadScene("MenuScene");
        }
    }
}

void MapLoader::UnloadCurrentMap() {
    // The loop runs over a local list, so destroying a child cannot disturb the iteration.
    const eng::ObjectList children = gameObject().children();
    for (GameObject* c : children) c->destroy();
}

// Gives the path LoadMap would use, or "" when the index is out of range or the maps folder is not
// found. An override is returned as it stands, without a check that the file exists. With the
// default list, index 2 gives the maps folder plus "/level003.tmx".
std::string MapLoader::mapFile() const {
    if (!mapFileOverride.empty()) return mapFileOverride;
    if (CurrentMap < 0 || CurrentMap >= static_cast<int>(Maps.size())) return "";
    auto root = eng::Files::asset(MapsPath);
    return root ? *root + "/" + Maps[static_cast<size_t>(CurrentMap)] : "";
}

// The old tile layers go first, before anything can fail. Each failing exit fills loadError_, logs
// it and returns false, and onStart passes that text on. TiledMap is assigned on success alone.
bool MapLoader::LoadMap() {
    UnloadCurrentMap();
    loadError_.clear();
    // An override makes CurrentMap irrelevant, so the range check is skipped for it. The message
    // adds 1 to turn the index back into a level number: index 12 with 12 maps reads "level 13 has
    // no map: the game has 12 levels".
    if (mapFileOverride.empty() && (CurrentMap < 0 || CurrentMap >= static_cast<int>(Maps.size()))) {
        // The numbered maps are StaticStrings::LevelsCount unless a template says otherwise;
        // a map file past them is not a level of the game.
        loadError_ = "level " + std::to_string(CurrentMap + 1) + " has no map: the game has " +
                     std::to_string(Maps.size()) + (Maps.size() == 1 ? " level" : " levels") +
                     " (StaticStrings::LevelsCount); docs/MAPS.md says what adding one takes";
        eng::logError("map: " + loadError_);
        return false;
    }
    // Needed even with an override, because readMapFile takes the game's folder as its second one.
    // A missing maps folder therefore fails both ways of loading.
    auto root = eng::Files::asset(MapsPath);
    if (!root) {
        loadError_ = "maps folder \"" + MapsPath + "\" is not inside the asset folder";
        eng::logError("map: " + loadError_);
        return false;
    }
    std::string error;
    std::optional<tmx::Map> map;
    if (!mapFileOverride.empty()) {
        map = readMapFile(mapFileOverride, *root, error);
    } else {
        map = tmx::load(*root, Maps[static_cast<size_t>(CurrentMap)], error);
    }
    if (!map) {
        loadError_ = error;
        eng::logError("map: " + error);
        return false;
    }
    // The tile layers are scenery drawn under the loader's own object.
    int order = sortingOrder;
    // Goes through map->layers, which mixes kinds, to keep the file's layer order; layer.index is
    // the position within tileLayers, not within this list. The sorting order goes up for drawn
    // layers alone: from 0, a visible, a hidden and a visible layer give 0 and 1 with no gap.
    for (const auto& layer : map->layers) {
        if (layer.kind != tmx::Layer::Kind::Tiles) continue;
        const tmx::TileLayer& tiles = map->tileLayers[layer.index];
        if (!tiles.visible) continue;
        GameObject& o = scene().createObject("Tiles " + tiles.name, &gameObject());
        // Puts the map's top edge at world height cameraSize, the same origin as the `cameraSize -
        // r.y` used for enemies and bonus positions. Change one and the scenery no longer lines up
        // with the objects.
        o.transform().setPosition(Vec3{0, cameraSize, 0});
        auto& r = o.addComponent<eng::TileLayerRenderer>();
        r.setLayer(*map, tiles);
        r.setSortingOrder(order++);
    }
    // Has to come before the move below, which empties the local map.
    OnMapLoaded(*map);
    TiledMap = std::move(map);
    return true;
}

// Instantiates the template inactive, lets `configure` change it, and activates it last, so the
// object does not go live with the template's own values. Returns null when the template is
// unknown or cannot be instantiated; `configure` is then not called and created_ gets no entry.
template <class Configure>
GameObject* MapLoader::create(const std::string& templateName, Vec3 position, const char* layer, int id,
                              Configure&& configure) {
    const eng::ObjectTemplate* t = eng::Templates::get(templateName);
    if (!t) return nullptr;
    GameObject* o = t->instantiate(scene(), position, nullptr, false);
    if (!o) return nullptr;
    o->transform().setLocalRotation(0);
    // Pushed before `configure` runs, because record() files settings under the last entry of
    // created_.
    created_.push_back({templateName, o->id(), layer, id});
    configure(*o);
    // A template whose root is inactive stays that way, and an object destroyed during `configure`
    // is not woken.
    if (t->rootActive() && !o->isDestroyed()) o->setActive(true);
    return o;
}

GameObject* MapLoader::create(const std::string& templateName, Vec3 position, const char* layer, int id) {
    return create(templateName, position, layer, id, [](GameObject&) {});
}

// Keeps a setting only when `o` is the object created last; for another object the call does
// nothing. A `configure` that created a second object would therefore lose the settings it made on
// the first one afterwards.
void MapLoader::record(GameObject& o, const char* component, const char* field, Created::Setting::Value value) {
    if (created_.empty() || created_.back().objectId != o.id()) return;
    auto& settings = created_.back().settings;
    if (settings.capacity() == 0) settings.reserve(4);  // an object gets a few at most
    settings.push_back({component, field, value});
}

// Keys are "component.field", so a 3 by 1 collider reads "BoxCollider2D.size": [3, 1] and
// "BoxCollider2D.offset": [1.5, -0.5]. If a field was set twice the later value wins. With no
// settings the result is JSON null, not an empty object.
nlohmann::json MapLoader::Created::configured() const {
    nlohmann::json out;
    for (const Setting& s : settings)
        out[std::string(s.component) + "." + s.field] = std::visit(
            [](auto v) -> nlohmann::json {
                if constexpr (std::is_same_v<decltype(v), eng::Vec2>)
                    return nlohmann::json::array({v.x, v.y});  // [x, y] as the dumps show a vector
                else
                    return v;
            },
            s.value);
    return out;
}

void MapLoader::warnMissing(GameObject& o, const char* component, const char* field) {
    // Said once per template and component, not once per object (keys
    // "name/component", compared in place: most objects were warned about).
    const std::string_view name = o.name(), comp = component;
    // The length test comes first, so that k[name.size()] is inside the key and the prefix, slash
    // and suffix together cover all of it. Since the field is not part of the key, the one warning
    // names just the first field that could not be set. Loading another map does not clear
    // warned_.
    const bool said = std::any_of(warned_.begin(), warned_.end(), [&](const std::string& k) {
        return k.size() == name.size() + 1 + comp.size() && k.starts_with(name) && k[name.size()] == '/' &&
               k.ends_with(comp);
    });
    if (!said) {
        warned_.push_back(o.name() + "/" + component);
        eng::logWarning(std::string("map: \"") + o.name() + "\" has no " + component + " to set " + field + " on");
    }
}

// The object's position is the rectangle's top left corner and world y points up, so the
// collider's centre lies half a width to the right and half a height down. A 4 by 2 rectangle
// gives size (4, 2) and offset (2, -1).
void MapLoader::sizeCollider(GameObject& o, const Rect& r) {
    const eng::Vec2 size{r.w, r.h}, offset{r.w * 0.5f, -r.h * 0.5f};
    // Recorded before the component is looked up, so created_ shows what the map asked for even on
    // a template that has no collider.
    record(o, "BoxCollider2D", "size", size);
    record(o, "BoxCollider2D", "offset", offset);
    auto* box = o.getComponent<eng::BoxCollider2D>();
    if (!box) {
        warnMissing(o, "BoxCollider2D", "size");
        return;
    }
    box->setSize(size);
    box->setOffset(offset);
}

// Finds the component for a single setting. Code that sets several fields on one component looks
// it up once and calls the overload below, as the breakable blocks do.
template <class C, class F, class V>
void MapLoader::setOn(GameObject& o, const char* component, const char* field, F C::*member, V value) {
    setOn(o, o.getComponentInChildren<C>(true), component, field, member, value);
}

// Records the value as passed, before the cast to the field's own type and before the null check.
// A missing component thus costs a warning, while the object is still created and its entry still
// lists the setting.
template <class C, class F, class V>
void MapLoader::setOn(GameObject& o, C* c, const char* component, const char* field, F C::*member, V value) {
    record(o, component, field, value);
    if (!c) {
        warnMissing(o, component, field);
        return;
    }
    c->*member = static_cast<F>(value);
}

// Rebuilds the level's totals and objects from the map. The order of the steps matters: the player
// comes before the enemies because they take their depth from it. maxScore restarts at 0 and grows
// as the layers are read, in buildHiddenBonus's caller and not in that method.
void MapLoader::OnMapLoaded(const tmx::Map& map) {
    GameManager& gm = GameManager::Instance();
    gm.maxScore = 0;
    created_.clear();
    size_t objects = 0;
    for (const tmx::ObjectGroup& g : map.objectGroups) objects += g.objects.size();
    created_.reserve(objects);  // at most one object each
    eng::logInfo("map: " + map.description());

    // Calls `fn` with each object of the layer and its rectangle. A map without the layer is fine:
    // nothing is called and nothing is logged.
    auto each = [&](const char* layer, auto&& fn) {
        if (const tmx::ObjectGroup* g = map.objectLayer(layer))
            for (const tmx::Object& o : g->objects) fn(o, map.objectRect(o));
    };
    auto sized = [&](const char* layer, const std::string& prefab) {
        each(layer, [&](const tmx::Object& o, const Rect& r) {
            create(prefab, toWorld(r), layer, o.id, [&](GameObject& g) { sizeCollider(g, r); });
        });
    };

    // 1. Ground pieces, sized, then their enemy obstacles placed.
    each("physics", [&](const tmx::Object& o, const Rect& r) {
        create(physicsPrefab, toWorld(r), "physics", o.id, [&](GameObject& g) {
            sizeCollider(g, r);
            for (auto& c : g.components())
                if (auto* host = eng::componentCast<EnemyObstacleHost>(c.get())) host->setEnemyObstaclesPositions();
        });
    });
    // 2. Enemy obstacles.
    sized("enemies_obstacles", enemyObstaclePrefab);
    // 3. The player: first object only, template by the chosen character.
    if (const tmx::ObjectGroup* g = map.objectLayer("player"); g && !g->objects.empty()) {
        const tmx::Object& o = g->objects.front();
        const int id = savedInt(StaticStrings::PrefsIdPlayer);
        const std::string* prefab = id == 1 ? &playerPrefab : id == 2 ? &player2Prefab : id == 3 ? &player3Prefab : nullptr;
        if (prefab) {
            if (GameObject* p = create(*prefab, toWorld(map.objectRect(o)), "player", o.id)) gm.player = p;
        } else {
            eng::logWarning("map: " + map.file + ": the saved character " + std::to_string(id) +
                            " is not 1, 2 or 3: the level has no player");
        }
    } else {
        eng::logWarning("map: " + map.file + ": no object in a \"player\" layer: the level has no player");
    }
    // 4. Enemies by kind, lifted by their own adjustYPos, at the player's depth.
    each("enemies", [&](const tmx::Object& o, const Rect& r) {
        // Property "1" names the kind. An object of an unknown kind is passed over without a log
        // line.
        const EnemyKind* k = enemyKind(o.properties.find("1"));
        if (!k) return;
        gm.maxScore += k->points;
        const std::string* prefab = nullptr;
        if (k->prefab) {
            prefab = &(this->*(k->prefab));
        } else {
            // The number must be in plain form and within bossPrefabs: "3" picks index 2, "boss3"
            // by default. "03" also parses to 3 but differs from to_string(3), so it is refused,
            // as are "0" and a number past the end of the list.
            int boss = 0;
            if (parseDecimal(o.property("2"), boss) && boss >= 1 && boss <= static_cast<int>(bossPrefabs.size()) &&
                o.property("2") == std::to_string(boss))
                prefab = &bossPrefabs[static_cast<size_t>(boss - 1)];
        }
        if (!prefab) return;
        create(*prefab, toWorld(r), "enemies", o.id, [&](GameObject& e) {
            // adjustYPos belongs to the template and can be read only once the instance exists, so
            // the final position is set here, over the one given to create() and before
            // activation. With cameraSize 5, r.y 8 and an adjustment of 0.5 the enemy stands at 5
            // - 8 + 0.5 = -2.5. An enemy without the base controller gets no lift.
            const auto* base = e.getComponentInChildren<EnemyControllerBase>(true);
            const float adjust = base ? base->adjustYPos : 0.f;
            const float z = gm.player ? gm.player->transform().position().z : 0.f;
            e.transform().setPosition(Vec3{r.x, cameraSize - r.y + adjust, z});
        });
    });
    // 5. Bonus blocks and 6. hidden blocks: content from property "1".
    auto contentBlock = [&](const char* layer, const std::string& prefab, auto&& setType) {
        each(layer, [&](const tmx::Object& o, const Rect& r) {
            // The block is built whether or not the word is known; an unknown one leaves the
            // template's type and adds no points.
            const auto content = blockContent(o.properties.find("1"));
            if (content) gm.maxScore += content->bonusPoints;
            create(prefab, toWorld(r), layer, o.id, [&](GameObject& b) {
                if (content) setType(b, content->type);
            });
        });
    };
    contentBlock("bonus_blocks", bonusBlockPrefab,
                 [&](GameObject& b, int type) { setOn(b, "Block_Bonus", "type", &Block_Bonus::type, type); });
    contentBlock("hidden_blocks", hiddenBlockPrefab, [&](GameObject& b, int type) {
        setOn(b, "Block_Bonus_Hidden", "type", &Block_Bonus_Hidden::type, type);
    });
    // 7. Breakable blocks: style from "1", optional content from "2".
    each("destroyable_blocks", [&](const tmx::Object& o, const Rect& r) {
        int style = 0;
        const bool styled = parseDecimal(o.properties.find("1"), style);
        const std::string_view content = o.properties.find("2");
        const auto bonus = content.empty() ? std::nullopt : blockContent(content);
        create(destroyBlockPrefab, toWorld(r), "destroyable_blocks", o.id, [&](GameObject& b) {
            // Looked up once for the three settings and the style check. It may be null: setOn
            // then warns, and the style check is skipped.
            auto* block = b.getComponentInChildren<DestroyBlock>(true);
            if (styled) setOn(b, block, "DestroyBlock", "spriteType", &DestroyBlock::spriteType, style);
            // The odd style stays in spriteType; what is done here is the warning, which can name
            // the map and the object. With five styles, 5 is reported as outside "styles 0 to 4".
            if (styled && block && (style < 0 || style >= block->styles())) {
                eng::logWarning("map: " + map.file + ": object " + std::to_string(o.id) + ": brick style " +
                                std::to_string(style) + " is not in the sprite lists of \"" + destroyBlockPrefab +
                                "\" (styles 0 to " + std::to_string(block->styles() - 1) + "); style 0 is used");
                block->styleReported = true;
            }
            // hasBonus depends on property "2" being non-empty, the type on its being a known
            // word, and an absent "2" leaves both as the template has them.
            if (!content.empty()) setOn(b, block, "DestroyBlock", "hasBonus", &DestroyBlock::hasBonus, true);
            if (bonus) setOn(b, block, "DestroyBlock", "type", &DestroyBlock::type, bonus->type);
        });
        if (!styled)
            eng::logWarning("map: " + map.file + ": object " + std::to_string(o.id) +
                            ": property \"1\" of a breakable block is not a whole number");
        // Breakable blocks count breakablePoints where the bonus and hidden blocks count
        // bonusPoints.
        if (bonus) gm.maxScore += bonus->breakablePoints;
    });
    // 8. - 12.
    each("stand_destroy_blocks",
         [&](const tmx::Object& o, const Rect& r) { create(standBlockPrefab, toWorld(r), "stand_destroy_blocks", o.id); });
    each("coins", [&](const tmx::Object& o, const Rect& r) {
        create(coinPrefab, toWorld(r), "coins", o.id);
        gm.maxScore += 50;
    });
    each("trampoline", [&](const tmx::Object& o, const Rect& r) { create(trampolinePrefab, toWorld(r), "trampoline", o.id); });
    sized("trap", trapPrefab);
    each("checkpoint", [&](const tmx::Object& o, const Rect& r) { create(checkpointPrefab, toWorld(r), "checkpoint", o.id); });
    // 13. The hidden bonus area (runs even without its layer).
    buildHiddenBonus(map);
    // 14. The finish, always at height 0.8.
    each("finish", [&](const tmx::Object& o, const Rect& r) {
        create(levelFinishPrefab, Vec3{r.x, 0.8f, 0}, "finish", o.id);
        gm.maxScore += 2500;
    });
    // 15. - 21. Platforms.
    const std::pair<const char*, const std::string*> platforms[] = {
        {"platform_motor_big", &quadPlatofrmPrefab},  {"platform_motor", &jointPlatofrmPrefab},
        {"platform_zigzag", &zigZagPlatofrmPrefab},   {"platform_gravity", &gravityPlatofrmPrefab},
        {"platform_vertical", &verticalPlatofrmPrefab}, {"platform_vertical_multiple", &verticalMultiplePlatofrmPrefab},
    };
    // The table points at the members, so the template names are those the loader holds now.
    // Horizontal platforms are handled apart because they alone take a setting from the map.
    for (auto& platform : platforms) {
        const char* layer = platform.first;
        const std::string& prefab = *platform.second;
        each(layer, [&](const tmx::Object& o, const Rect& r) { create(prefab, toWorld(r), layer, o.id); });
    }
    each("platform_horizontal", [&](const tmx::Object& o, const Rect& r) {
        int distance = 0;
        // "6" sets a distance of 6. "6.5" or a missing property leaves the template's distance and
        // logs a warning, and the platform is created in either case.
        const bool whole = parseDecimal(o.properties.find("1"), distance);
        create(horizontalPlatofrmPrefab, toWorld(r), "platform_horizontal", o.id, [&](GameObject& p) {
            if (whole) setOn(p, "MovingPlatformHorizontal", "distance", &MovingPlatformHorizontal::distance, distance);
        });
        if (!whole)
            eng::logWarning("map: " + map.file + ": object " + std::to_string(o.id) +
                            ": property \"1\" of a horizontal platform is not a whole number");
    });
    // The full width, bonus area included. With map.width 220 and a bonus marker at x 180,
    // mapWidth is 220 while mapBoundsMax is 180.
    gm.mapWidth = static_cast<float>(map.width);
}

// Property "1" says what each marker is: some create an object, others just store a position in
// GameManager, and "spawn" does both. Markers may come in any order, since the kinds do not depend
// on each other; where two write the same position the later one wins. Unknown kinds are ignored.
void MapLoader::buildHiddenBonus(const tmx::Map& map) {
    GameManager& gm = GameManager::Instance();
    const tmx::ObjectGroup* g = map.objectLayer("hidden_bonus_level");
    gm.bonusMapPosition = 0;  // 0 until the marker says where this level's bonus area begins
    // Without a bonus area the level's bound is the whole map.
    if (!g || g->objects.empty()) {
        gm.mapBoundsMax = static_cast<float>(map.width);
        return;
    }
    for (const tmx::Object& o : g->objects) {
        const Rect r = map.objectRect(o);
        const std::string kind = o.property("1");
        const eng::Vec2 at{r.x, cameraSize - r.y};
        if (kind == "isHiddenBonus") {
            gm.bonusMapPosition = r.x;
            // The main level ends where the bonus area begins, so the marker's x serves as both
            // the start of one and the bound of the other.
            gm.mapBoundsMax = r.x;
            // An unrecognised type in property "2" leaves BonusLevelType as it was.
            if (auto t = Enums::bonusLevelTypeFromMarker(o.property("2"))) gm.BonusLevelType = *t;
        } else if (kind == "enter") {
            create(bonusEnterPrefab, toWorld(r), "hidden_bonus_level", o.id);
        } else if (kind == "fall" || kind == "clouds_enter") {
            // Both kinds of entrance share this one position, so a level is expected to use one of
            // them.
            gm.bonusFallPosition = at;
        } else if (kind == "exit") {
            create(bonusExitPrefab, toWorld(r), "hidden_bonus_level", o.id);
        } else if (kind == "spawn") {
            // The way back is a pipe of its own, its rim's top on the marker's top: the
            // player rises out of it (ExitBonus) and ends standing on it.
            gm.bonusSpawnPosition = at;
            create(bonusReturnPrefab, toWorld(r), "hidden_bonus_level", o.id);
        } else if (kind == "clouds_exit") {
            // The trigger takes its size from the marker's rectangle, whereas "exit" keeps the
            // collider its template has.
            create(bonusCloudsExitPrefab, toWorld(r), "hidden_bonus_level", o.id, [&](GameObject& e) { sizeCollider(e, r); });
        } else if (kind == "clouds_finish") {
            gm.bonusCloudsSpawn = at;
        }
    }
}

} // namespace game
