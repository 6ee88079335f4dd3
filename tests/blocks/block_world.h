#pragma once
// A headless game scene for the block tests: like the player tests' world, but
// its map objects carry the properties the level builder reads ("1" and "2":
// a block's content, a brick's style), and it keeps count of the sound effects
// the scene's music manager played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "support/game_world.h"
#include "game/Scenes.h"
#include "game/audio/GameMusicManager.h"
#include "game/blocks/BlockShared.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"

namespace block_test {

// Tile units: x from the left, y counted down from the map's top; row 15 stands on the ground.
struct Tile {
    int x, y, w = 1, h = 1;
};
struct MapObject {
    std::string layer;
    Tile at;
    std::string p1, p2;  // properties "1" and "2"; empty ones are left out
};
struct BlockMap {
    int width = 40;
    std::vector<Tile> ground = {{0, 16, 40, 2}};
    int playerX = 2, playerY = 15;
    std::vector<MapObject> objects;
};

inline std::string tmxOf(const BlockMap& m) {
    int id = 1;
    auto rect = [&](const Tile& t) {
        return "  <object id=\"" + std::to_string(id++) + "\" x=\"" + std::to_string(t.x * 32) + "\" y=\"" +
               std::to_string(t.y * 32) + "\" width=\"" + std::to_string(t.w * 32) + "\" height=\"" +
               std::to_string(t.h * 32) + "\"";
    };
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"" +
                    std::to_string(m.width) +
                    "\" height=\"18\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n <objectgroup name=\"physics\">\n";
    for (const Tile& g : m.ground) s += rect(g) + "/>\n";
    s += " </objectgroup>\n <objectgroup name=\"player\">\n" + rect({m.playerX, m.playerY}) + "/>\n </objectgroup>\n";
    std::vector<std::string> layers;
    for (const MapObject& o : m.objects)
        if (std::find(layers.begin(), layers.end(), o.layer) == layers.end()) layers.push_back(o.layer);
    for (const std::string& layer : layers) {
        s += " <objectgroup name=\"" + layer + "\">\n";
        for (const MapObject& o : m.objects) {
            if (o.layer != layer) continue;
            s += rect(o.at);
            if (o.p1.empty() && o.p2.empty()) {
                s += "/>\n";
                continue;
            }
            s += "><properties>";
            if (!o.p1.empty()) s += "<property name=\"1\" value=\"" + o.p1 + "\"/>";
            if (!o.p2.empty()) s += "<property name=\"2\" value=\"" + o.p2 + "\"/>";
            s += "</properties></object>\n";
        }
        s += " </objectgroup>\n";
    }
    return s + "</map>\n";
}

class BlockWorld {
public:
    // `state` is the saved power state ("2;1" grown), "" small.
    explicit BlockWorld(const BlockMap& map, const std::string& state = "")
        : session_("block_test", tmxOf(map), 1, [&] {
              if (!state.empty()) eng::Prefs::setString("PLAYER_STATE", state);
          }) {
        frames(2);
    }

    eng::Engine& engine() { return *engine_; }
    eng::Scene& scene() { return engine_->scene(); }
    game::GameManager& gm() { return game::GameManager::Instance(); }
    game::PlayerController& pc() { return *gm().playerController; }
    eng::Vec3 pos() { return pc().transform().position(); }
    eng::Vec2 vel() { return pc().body()->velocity(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->frame();
            watchSounds();
        }
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
    void key(SDL_Scancode k, bool down) { engine_->dispatchEvent(eng::InputEvents::key(k, down)); }
    void press(SDL_Scancode k) {
        key(k, true);
        frames(1);
    }
    void release(SDL_Scancode k) {
        key(k, false);
        frames(1);
    }
    bool settle(int limit = 180) {
        for (int i = 0; i < limit; ++i) {
            if (pc().feetContact > 0 && vel().y == 0) return true;
            frames(1);
        }
        return false;
    }
    // Puts the player standing at x (world units) on the ground and waits until it stands.
    void standAt(float x) {
        const eng::Vec3 p = pos();
        pc().transform().setPosition(eng::Vec3{x, -7 + 0.1f, p.z});
        pc().body()->setVelocity({0, 0});
        frames(1);
        ASSERT_TRUE(settle());
    }
    // A held jump from where the player stands, and the frames until it stands again.
    void jump(int holdFrames = 20) {
        press(SDL_SCANCODE_SPACE);
        frames(holdFrames);
        release(SDL_SCANCODE_SPACE);
        settle();
    }
    // Walks right (or left) until x is passed, at most 4 s.
    void walkTo(float x) {
        const bool right = x > pos().x;
        const SDL_Scancode k = right ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT;
        press(k);
        for (int i = 0; i < 240 && (right ? pos().x < x : pos().x > x); ++i) frames(1);
        release(k);
    }

    // The component of type T on the map object at tile (x, y), or null.
    template <class T>
    T* at(int x, int y) {
        for (T* c : scene().findComponents<T>()) {
            const eng::Vec3 p = c->transform().position();
            if (p.x == static_cast<float>(x) && p.y == 9.f - static_cast<float>(y)) return c;
        }
        return nullptr;
    }
    // Items that blocks released and that are still there, by template.
    std::vector<eng::GameObject*> items(const std::string& templateName = "") {
        std::vector<eng::GameObject*> out;
        if (auto* list = scene().findSystem<game::BlockItems>())
            for (auto& [o, item] : list->alive())
                if (templateName.empty() || item->templateName == templateName) out.push_back(o);
        return out;
    }

    // Sound effects played so far, by the music manager's clip field.
    int sounds(eng::AudioClipPtr game::GameMusicManager::*clip) {
        game::GameMusicManager* m = gm().MusicManager;
        if (!m) return 0;
        int n = 0;
        for (auto& [id, c] : seen_) n += c == (m->*clip).get();
        return n;
    }

private:
    void watchSounds() {
        for (auto* s : scene().findComponents<eng::AudioSource>())
            if (s->gameObject().name() == game::GameMusicManager::kOneShotObjectName)
                seen_.emplace(s->gameObject().id(), s->clip().get());
    }
    testsupport::GameSession session_;
    eng::Engine* engine_ = &session_.engine();
    std::map<uint64_t, const void*> seen_;
};

} // namespace block_test
