/*
 * Collects the running game's state into one JSON value for inspection after a run. dumpState
 * reads the engine, the GameManager singleton and the components it finds in the current scene,
 * and writes one section for each area. The sections for the HUD, player, camera, music and level
 * are left out when their source is absent, while a missing value inside a section is usually
 * null. The helpers components and object turn game objects into JSON for the level and item
 * lists.
 */
#include "game/Dump.h"

#include <variant>

#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "game/blocks/BlockShared.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/level/MapLoader.h"
#include "game/enemies/EnemyCannonBall.h"
#include "game/enemies/EnemyStone.h"
#include "game/player/TouchControls.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/MenuNavigator.h"
#include "game/ui/ToastController.h"
#include "engine/UiText.h"
#include "game/player/PlayerController.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"
#include "engine/AudioSource.h"
#include "engine/Prefs.h"
#include "engine/Camera.h"
#include "game/audio/GameMusicManager.h"
#include "game/platforms/Platforms.h"

namespace game {

using nlohmann::json;

namespace {
json vec(eng::Vec2 v) { return json::array({v.x, v.y}); }
json vec(eng::Vec3 v) { return json::array({v.x, v.y, v.z}); }

// Keyed by the registered type name, so if an object carries two components of one type, the later
// one replaces the earlier. Components without registry information are skipped. "enabled" is
// written after the registry's fields and would overwrite a field of that name.
json components(const eng::GameObject& o) {
    json out = json::object();
    for (auto& c : o.components()) {
        const eng::ComponentInfo* info = eng::ComponentRegistry::infoOf(*c);
        if (!info) continue;
        json fields = eng::ComponentRegistry::dump(*c);
        fields["enabled"] = c->enabled();
        out[info->name] = std::move(fields);
    }
    return out;
}

// Calls itself for the children, so the result holds the whole subtree. "children" is absent, not
// empty, on an object without any. "active" takes the parents into account, so a child of a hidden
// object reads false.
json object(const eng::GameObject& o) {
    json j;
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["layer"] = std::string(o.layerName());
    j["active"] = o.activeInHierarchy();
    j["position"] = vec(o.transform().position());
    j["components"] = components(o);
    if (!o.children().empty()) {
        json kids = json::array();
        for (auto* ch : o.children()) kids.push_back(object(*ch));
        j["children"] = std::move(kids);
    }
    return j;
}
} // namespace

json dumpState(eng::Engine& engine) {
    json out;
    eng::Scene& scene = engine.scene();
    out["scene"] = scene.name();
    out["frame"] = eng::Time::frameCount();
    out["time"] = eng::Time::time();
    out["seed"] = engine.config().seed;  // of the random source: a run repeats only with the same one

    // These keys are written whether or not a level has been built. They repeat the C++ member
    // names, so renaming a key here breaks whatever reads the dump by that name.
    const GameManager& gm = GameManager::Instance();
    json g;
    g["CurrentLevel"] = gm.CurrentLevel;
    g["maxScore"] = gm.maxScore;
    g["score"] = gm.score;
    g["coins"] = gm.coins;
    g["mapBoundsMin"] = gm.mapBoundsMin;
    g["mapBoundsMax"] = gm.mapBoundsMax;
    g["bonusMapPosition"] = gm.bonusMapPosition;
    g["mapWidth"] = gm.mapWidth;
    g["cameraWidth"] = gm.cameraWidth;
    // Written as the enum's number, so reordering the enumerators changes what the dump says.
    g["BonusLevelType"] = static_cast<int>(gm.BonusLevelType);
    g["bonusFallPosition"] = vec(gm.bonusFallPosition);
    g["bonusSpawnPosition"] = vec(gm.bonusSpawnPosition);
    g["bonusCloudsSpawn"] = vec(gm.bonusCloudsSpawn);
    g["checkpointReached"] = gm.checkpointReached;
    // An empty json() is null, which keeps the key present when there is no player. The same form
    // marks missing values further down.
    g["player"] = gm.player ? json(gm.player->name()) : json();
    out["gameManager"] = std::move(g);

    if (GameMenusController* menus = scene.findComponent<GameMenusController>()) {
        // Both helpers accept a null pointer and give null, so a reader can tell a missing element
        // (null) from a hidden one (false) or a blank text (an empty string).
        auto text = [](eng::UiText* t) { return t ? json(t->text()) : json(); };
        auto shown = [](eng::GameObject* o) { return o ? json(o->activeInHierarchy()) : json(); };
        json hud;
        hud["time"] = text(menus->TimeTextText());
        hud["coins"] = text(menus->CoinsTextText());
        hud["score"] = text(menus->ScoreTextText());
        hud["mainGUI"] = shown(menus->MainGUI);
        hud["controls"] = shown(menus->ControlsGUI);
        // How far the controls are faded in (0 while keys or a pad steer).
        if (auto* fade = menus->ControlsGUI ? menus->ControlsGUI->getComponent<TouchControlsFade>() : nullptr)
            hud["controlsFadedIn"] = fade->shown;
        hud["hurryUp"] = shown(menus->HurryUpGUI);
        hud["coinShootHint"] = shown(menus->TxtCoinShoot);
        hud["paused"] = menus->isPaused();
        hud["screen"] = menus->screenShown();
        hud["pauseRequests"] = menus->pauseRequests();
        // The button the keyboard or pad highlight is on ("GameScene/GUIS/PauseGUI/Panel/ResumeButton"), if any.
        json focus;
        // Navigators that are inactive or disabled are passed over. If several have a focused
        // object, the last one found wins; if none has, focus stays null.
        for (MenuNavigator* nav : scene.findComponents<MenuNavigator>())
            if (eng::GameObject* o = nav->isActiveAndEnabled() ? nav->focused() : nullptr) {
                std::string path = o->name();
                // Walks up to the root and puts each parent's name in front: "ResumeButton"
                // becomes "Panel/ResumeButton", then "PauseGUI/Panel/ResumeButton", and so on.
                for (eng::GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
                focus = path;
            }
        hud["focus"] = std::move(focus);
        // Toasts come and go after the level is built: their messages, oldest first.
        json toasts = json::array();
        for (ToastController* t : scene.findComponents<ToastController>())
            if (!t->gameObject().isDestroyed()) toasts.push_back(t->message());
        hud["toasts"] = std::move(toasts);
        out["hud"] = std::move(hud);
    }

    // The player is reached through the GameManager's pointer, not by a scene search, so this
    // section depends on that pointer being set.
    if (const PlayerController* pc = gm.playerController) {
        json p;
        p["position"] = vec(pc->transform().position());
        // Null means the player has no body, which differs from a body at rest with a velocity of
        // zeros.
        p["velocity"] = pc->body() ? vec(pc->body()->velocity()) : json();
        p["lifes"] = pc->lifes;
        p["feetContact"] = pc->feetContact;
        p["time"] = pc->time;
        p["timeText"] = pc->timeDisplay;
        p["hurryUpShown"] = pc->hurryUpShown;
        p["endScreen"] = pc->endScreenRequest;
        p["isDead"] = pc->isDead;
        p["walkActivated"] = pc->walkActivated;
        p["walkRight"] = pc->walkRight;
        p["facingLeft"] = pc->isFlipped();
        p["moveVelocity"] = pc->moveVelocity;
        p["canIncreaseJump"] = pc->canIncreaseJump;
        p["growingUp"] = pc->growingUp;
        p["isEnteringBonus"] = pc->isEnteringBonus;
        p["isSwimming"] = pc->isSwimming;
        p["levelFinished"] = pc->levelFinished;
        p["isProtected"] = pc->isProtected;
        p["isProtectedByStar"] = pc->isProtectedByStar;
        p["playerColor"] = pc->playerColor;
        p["canShot"] = pc->canShot;
        // The finish values are written only once the level is finished, so the presence of
        // "finish" itself tells a reader that the player got there.
        if (pc->levelFinished) {
            json f;
            f["poleBonus"] = pc->poleBonus;
            f["counter"] = pc->finishCounter;
            f["starsShown"] = pc->finishStarsShown;
            f["highscoreLine"] = pc->finishHighscoreLine;
            f["newHighScore"] = pc->finishNewHighScore;
            f["countDone"] = pc->finishCountDone;
            f["gameCompleted"] = pc->gameCompleted;
            p["finish"] = std::move(f);
        }
        out["player"] = std::move(p);
    }

    if (eng::Camera* cam = eng::Camera::main()) {
        json c;
        c["position"] = vec(cam->transform().position());
        c["halfHeight"] = cam->orthographicSize();
        out["camera"] = std::move(c);
    }

    if (GameMusicManager* music = scene.findComponent<GameMusicManager>()) {
        json m;
        eng::AudioSource* ch = music->musicChannel();
        // The clip on the channel and the one GetAudioClip returns are dumped separately, since
        // the two can differ. Without a channel, "clip" is null and "playing" false.
        m["clip"] = ch && ch->clip() ? json(ch->clip()->path()) : json();
        m["playing"] = ch ? ch->isPlaying() : false;
        m["remembered"] = music->GetAudioClip() ? json(music->GetAudioClip()->path()) : json();
        out["music"] = std::move(m);
    }

    // The saved keys as they stand: with a fresh --user-data folder, exactly what
    // the run wrote.
    json saved = json::object();
    for (const auto& [key, value] : eng::Prefs::store().values())
        saved[key] = std::visit([](const auto& v) { return json(v); }, value);
    out["saved"] = std::move(saved);


    // Every enemy alive in the scene (also ones made after the level was built),
    // with its template when the level builder made it.
    {
        // The loader is optional here: without one, the enemies are still listed and each template
        // stays null.
        MapLoader* loader = scene.findComponent<MapLoader>();
        json enemies = json::array();
        for (EnemyControllerBase* e : scene.findComponents<EnemyControllerBase>()) {
            const eng::GameObject& o = e->gameObject();
            json j;
            j["name"] = o.name();
            j["id"] = o.id();
            j["template"] = json();
            if (loader)
                for (auto& c : loader->created())
                    if (c.objectId == o.id()) {
                        j["template"] = c.templateName;
                        break;
                    }
            j["position"] = vec(o.transform().position());
            j["velocity"] = e->body() ? vec(e->body()->velocity()) : json();
            j["lifes"] = e->lifes;
            j["dead"] = e->isDead();
            j["started"] = e->Started();
            j["paused"] = e->isPaused();
            j["sliding"] = e->GetSliding();
            j["protected"] = e->GetProtected();
            // For enemies a flipped sprite counts as facing right, while the player section reads
            // isFlipped() as facing left. The two keys are therefore not interchangeable.
            j["facingRight"] = e->isFlipped();
            // Reads false when the enemy has no renderer, so this key is a plain true or false.
            j["upsideDown"] = e->renderer() && e->renderer()->flipY();
            j["frame"] = e->shownFrame();
            enemies.push_back(std::move(j));
        }
        out["enemies"] = std::move(enemies);
    }

    // Projectiles the enemies fired, which the level builder never made.
    {
        json shots = json::array();
        // Shared by both projectile types, which differ only in the "kind" they pass. Destroyed
        // ones are dropped before anything is read from them.
        auto add = [&](const char* kind, eng::Component& c) {
            if (c.gameObject().isDestroyed()) return;
            json j;
            j["kind"] = kind;
            j["position"] = vec(c.transform().position());
            auto* body = c.gameObject().getComponent<eng::Rigidbody2D>();
            j["velocity"] = body ? vec(body->velocity()) : json();
            shots.push_back(std::move(j));
        };
        for (auto* b : scene.findComponents<EnemyCannonBall>()) add("cannon_ball", *b);
        for (auto* s : scene.findComponents<EnemyStone>()) add("stone", *s);
        out["enemyProjectiles"] = std::move(shots);
    }

    // Searched for again because the loader above lives only inside the enemies block.
    if (MapLoader* loader = scene.findComponent<MapLoader>()) {
        json level;
        level["map"] = loader->TiledMap ? json(loader->TiledMap->file) : json();
        level["error"] = loader->loadError();
        json made = json::array();
        for (auto& c : loader->created()) {
            // The loader's records outlast their objects, so each id is looked up again. Something
            // collected or destroyed since the build gives null and is left out, which means
            // "objects" lists what is still there, not all that was built.
            eng::GameObject* o = scene.findById(c.objectId);
            if (!o) continue;
            json j = object(*o);
            j["template"] = c.templateName;
            j["mapLayer"] = c.layer;
            j["mapObjectId"] = c.mapObjectId;
            // A null result is written as an empty object, so readers can look up keys in
            // "configured" without testing its type first.
            if (json set = c.configured(); !set.is_null())
                j["configured"] = std::move(set);
            else
                j["configured"] = json::object();
            made.push_back(std::move(j));
        }
        level["objects"] = std::move(made);
        out["level"] = std::move(level);
    }

    // What blocks released (items, popping coins, brick pieces) and is still there.
    json items = json::array();
    // Without a BlockItems system the list stays empty, and "items" is still written as an array.
    // Each entry takes the components of the item's own object only; unlike the level objects, its
    // children are not followed.
    if (const BlockItems* released = scene.findSystem<BlockItems>()) {
        for (auto& [o, item] : released->alive()) {
            json j;
            j["tag"] = o->tag();
            j["template"] = item->templateName;
            j["name"] = o->name();
            j["position"] = vec(o->transform().position());
            j["components"] = components(*o);
            items.push_back(std::move(j));
        }
    }
    out["items"] = std::move(items);
    out["platforms"] = dumpPlatforms(scene);
    return out;
}

} // namespace game
