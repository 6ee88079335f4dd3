#pragma once
// Enemies placed into the headless game scene of player_world.h the way the
// level builder places them: at a map cell's top-left corner, lifted by the
// template's adjustYPos, at the player's depth.
#include <cmath>
#include <string>
#include <string_view>

#include "engine/AudioSource.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "game/audio/GameMusicManager.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/player/player_world.h"

namespace enemy_test {

using player_test::MapSpec;
using player_test::PlayerWorld;
using player_test::TileRect;

constexpr int kFps = 60;

// Map cell (column, row) to the world point the builder places an object at.
inline eng::Vec2 cell(int col, int row) { return {static_cast<float>(col), 9.f - static_cast<float>(row)}; }

// Creates a template's object at a map cell, as the level builder does.
inline eng::GameObject* place(PlayerWorld& w, const std::string& templ, eng::Vec2 at) {
    eng::Scene& scene = w.engine().scene();
    eng::GameObject* o = eng::Templates::instantiate(scene, templ);
    EXPECT_NE(o, nullptr) << templ;
    if (!o) return nullptr;
    float adjust = 0;
    if (auto* b = o->getComponent<game::EnemyControllerBase>()) adjust = b->adjustYPos;
    const float z = w.pc().transform().position().z;
    o->transform().setPosition(eng::Vec3{at.x, at.y + adjust, z});
    return o;
}
inline eng::GameObject* place(PlayerWorld& w, const std::string& templ, int col, int row) {
    return place(w, templ, cell(col, row));
}

inline game::EnemyControllerBase& baseOf(eng::GameObject& o) {
    auto* b = o.getComponent<game::EnemyControllerBase>();
    EXPECT_NE(b, nullptr);
    return *b;
}
template <class T>
T& kindOf(eng::GameObject& o) {
    auto* k = o.getComponent<T>();
    EXPECT_NE(k, nullptr);
    return *k;
}

inline float y(const eng::GameObject& o) { return o.transform().position().y; }
inline float x(const eng::GameObject& o) { return o.transform().position().x; }

// One-shot effects of this clip file alive in the scene right now.
inline int soundsOf(PlayerWorld& w, std::string_view clipFile) {
    int n = 0;
    for (auto* s : w.engine().scene().findComponents<eng::AudioSource>())
        if (s->gameObject().name() == game::GameMusicManager::kOneShotObjectName && s->clip() &&
            s->clip()->path().find(clipFile) != std::string::npos && !s->gameObject().isDestroyed())
            ++n;
    return n;
}

// Frames until `done` holds, at most `limit`; how many it took (limit + 1 when never).
template <class F>
int framesUntil(PlayerWorld& w, F done, int limit) {
    for (int i = 0; i <= limit; ++i) {
        if (done()) return i;
        w.frames(1);
    }
    return limit + 1;
}

// Whether an object made earlier is still in the scene (not destroyed).
inline bool alive(PlayerWorld& w, uint64_t id) {
    eng::GameObject* o = w.engine().scene().findById(id);
    return o && !o->isDestroyed();
}

} // namespace enemy_test
