#pragma once
// A headless game scene built from a small map with platforms, props and the
// player, played in whole frames through the real input path. Like the
// player tests' world, with map objects that carry properties (a horizontal
// platform's travel) and helpers to follow platforms and the player's feet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "support/game_world.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/level/MapLoader.h"
#include "game/player/PlayerController.h"

namespace platform_test {

// One map object in tiles: x from the left, y counted down from the map's top
// (world y of its top edge = 9 - y). `distance` goes to property "1".
struct Obj {
    std::string layer;
    float x, y, w = 1, h = 1;
    std::string distance;
};

struct Map {
    int width = 80;
    std::vector<Obj> ground = {{"physics", 0, 16, 80, 2}};
    float playerX = 2, playerY = 15;
    std::vector<Obj> objects;
};

inline std::string tmxFor(const Map& m) {
    auto num = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 32))); };
    auto object = [&](int id, const Obj& o) {
        std::string s = "  <object id=\"" + std::to_string(id) + "\" x=\"" + num(o.x) + "\" y=\"" + num(o.y) +
                        "\" width=\"" + num(o.w) + "\" height=\"" + num(o.h) + "\"";
        if (o.distance.empty()) return s + "/>\n";
        return s + "><properties><property name=\"1\" value=\"" + o.distance + "\"/></properties></object>\n";
    };
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"" +
                    std::to_string(m.width) +
                    "\" height=\"18\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n";
    int id = 1;
    std::vector<Obj> all = m.ground;
    all.push_back({"player", m.playerX, m.playerY});
    all.insert(all.end(), m.objects.begin(), m.objects.end());
    std::vector<std::string> layers;
    for (const Obj& o : all)
        if (std::find(layers.begin(), layers.end(), o.layer) == layers.end()) layers.push_back(o.layer);
    for (const std::string& layer : layers) {
        s += " <objectgroup name=\"" + layer + "\">\n";
        for (const Obj& o : all)
            if (o.layer == layer) s += object(id++, o);
        s += " </objectgroup>\n";
    }
    return s + "</map>\n";
}

class PlatformWorld {
public:
    explicit PlatformWorld(const Map& map) : session_("platform_test", tmxFor(map)) { frames(2); }

    eng::Engine& engine() { return *engine_; }
    eng::Scene& scene() { return engine_->scene(); }
    game::PlayerController& pc() { return *game::GameManager::Instance().playerController; }
    eng::GameObject& player() { return pc().gameObject(); }
    eng::Vec3 pos() { return pc().transform().position(); }
    eng::Vec2 vel() { return pc().body()->velocity(); }

    void frame() { engine_->frame(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame();
    }
    // Runs frames until one more physics step has run (a frame of 1/60 s runs none or one).
    void step() {
        const int64_t before = scene().system<eng::PhysicsWorld>().stepCount();
        while (scene().system<eng::PhysicsWorld>().stepCount() == before) engine_->frame();
    }
    void key(SDL_Scancode k, bool down) { engine_->dispatchEvent(eng::InputEvents::key(k, down)); }

    // The first component of a type on an object the level builder made from a layer.
    template <class T>
    std::vector<T*> all() {
        return scene().findComponents<T>();
    }
    template <class T>
    T* first() {
        auto v = all<T>();
        return v.empty() ? nullptr : v.front();
    }

    // Frames until the player stands on something, at most `limit`.
    bool land(int limit = 240) {
        for (int i = 0; i < limit; ++i) {
            if (pc().feetContact > 0 && std::fabs(vel().y) < 20) return true;
            engine_->frame();
        }
        return false;
    }

private:
    testsupport::GameSession session_;
    eng::Engine* engine_ = &session_.engine();
};

// The top edge of an object's solid box in world space (the object is not scaled).
inline float solidTop(const eng::GameObject& o) {
    for (auto* c : o.getComponents<eng::BoxCollider2D>())
        if (!c->isTrigger()) return o.transform().position().y + c->offset().y + c->size().y * 0.5f;
    ADD_FAILURE() << o.name() << " has no solid box";
    return 0;
}

} // namespace platform_test
