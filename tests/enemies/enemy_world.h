#pragma once
// Enemies in a headless game scene: the player's test world (a tiny map played
// through real frames) plus enemies placed from their templates the way the
// level builder places them, and a probe that watches an enemy's body between
// physics steps.
#include <functional>
#include <string>
#include <vector>

#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyObstacle.h"
#include "game/player/BulletController.h"
#include "game/player/player_world.h"

namespace enemy_test {

using player_test::MapSpec;
using player_test::PlayerWorld;
using player_test::TileRect;

// A map cell's top-left corner in the world (the level builder's placement).
inline eng::Vec3 cell(int tileX, int tileY) { return {static_cast<float>(tileX), 9.f - static_cast<float>(tileY), 0}; }

// Creates an enemy from its template at a map cell, as the builder does, and
// lets `configure` change its settings before it starts.
inline game::EnemyControllerBase* spawn(PlayerWorld& w, const std::string& templateName, eng::Vec3 at,
                                        const std::function<void(game::EnemyControllerBase&)>& configure = {}) {
    eng::GameObject* o = eng::Templates::instantiate(w.engine().scene(), templateName, at);
    EXPECT_NE(o, nullptr) << templateName;
    if (!o) return nullptr;
    auto* e = o->getComponent<game::EnemyControllerBase>();
    EXPECT_NE(e, nullptr) << templateName;
    if (e) o->transform().setPosition(eng::Vec3{at.x, at.y + e->adjustYPos, at.z});
    if (e && configure) configure(*e);
    return e;
}

// A live enemy still in the scene (null once it was removed).
inline game::EnemyControllerBase* alive(PlayerWorld& w, uint64_t id) {
    eng::GameObject* o = w.engine().scene().findById(id);
    return o ? o->getComponent<game::EnemyControllerBase>() : nullptr;
}

// Centre of an object's box in the world.
inline eng::Vec2 centre(const eng::GameObject& o) {
    eng::Rect r;
    if (!game::EnemyObstacle::worldBox(o, r)) return {o.transform().position().x, o.transform().position().y};
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// The ground pieces' own end markers are placed by the ground piece; these tests
// put their markers themselves, so the template's ones go.
inline void removeGroundMarkers(PlayerWorld& w) {
    for (eng::GameObject* g : w.engine().scene().findAllWithTag("Physics"))
        for (const char* n : {"LeftEnemyObstacle", "RightEnemyObstacle"})
            if (eng::GameObject* m = g->findChild(n)) m->destroy();
    w.frames(1);
}

inline eng::GameObject* shoot(PlayerWorld& w, eng::Vec2 from) {
    return eng::Templates::instantiate(w.engine().scene(), "bullet", eng::Vec3{from.x, from.y, 0});
}

// Runs frames until `done` holds, at most `limit`; true when it held.
inline bool until(PlayerWorld& w, const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        w.frames(1);
    }
    return done();
}

// Records an enemy's x velocity as the physics step left it: created before the
// enemy, its physics-step hook runs before the enemy's own.
class VelocityProbe : public eng::Component {
public:
    uint64_t target = 0;
    std::vector<float> vx;
    std::vector<float> x;
    void fixedUpdate() override {
        eng::GameObject* o = scene().findById(target);
        if (!o) return;
        if (auto* rb = o->getComponent<eng::Rigidbody2D>()) {
            vx.push_back(rb->velocity().x);
            x.push_back(rb->position().x);
        }
    }
};

inline int score() { return game::GameManager::Instance().score; }

} // namespace enemy_test
