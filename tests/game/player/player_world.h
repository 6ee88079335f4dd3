#pragma once
// A headless game scene built from a tiny map, played through the real input
// path: synthesized key and pad events, whole frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "game/Dump.h"
#include "game/Scenes.h"
#include "game/core/GameManager.h"
#include "game/player/CameraFollowPlayer.h"
#include "game/player/PlayerController.h"
#include "support/game_world.h"

namespace player_test {

// A level in tile units: x from the left, y counted down from the map's top
// (the ground's top at row 16 is world y = -7).
struct TileRect {
    int x, y, w, h;
};
struct MapSpec {
    int width = 60;
    std::vector<TileRect> ground = {{0, 16, 60, 2}};
    int playerX = 2, playerY = 15;
    // Further map objects by layer ("coins", "trap", "checkpoint", ...).
    std::vector<std::pair<std::string, TileRect>> objects;
    // Markers of the hidden bonus area: kind ("isHiddenBonus", "enter", "fall", ...) and
    // where; the area's own kind ("water", "underground", "clouds") goes on isHiddenBonus.
    std::vector<std::pair<std::string, TileRect>> bonus;
    std::string bonusKind = "underground";
};

inline std::string tmxFor(const MapSpec& m) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"" +
                    std::to_string(m.width) +
                    "\" height=\"18\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n <objectgroup name=\"physics\">\n";
    int id = 1;
    for (const TileRect& r : m.ground)
        s += "  <object id=\"" + std::to_string(id++) + "\" x=\"" + std::to_string(r.x * 32) + "\" y=\"" +
             std::to_string(r.y * 32) + "\" width=\"" + std::to_string(r.w * 32) + "\" height=\"" +
             std::to_string(r.h * 32) + "\"/>\n";
    s += " </objectgroup>\n <objectgroup name=\"player\">\n  <object id=\"" + std::to_string(id++) + "\" x=\"" +
         std::to_string(m.playerX * 32) + "\" y=\"" + std::to_string(m.playerY * 32) +
         "\" width=\"32\" height=\"32\"/>\n </objectgroup>\n <objectgroup name=\"hidden_bonus_level\">\n";
    for (const auto& [kind, r] : m.bonus) {
        s += "  <object id=\"" + std::to_string(id++) + "\" x=\"" + std::to_string(r.x * 32) + "\" y=\"" +
             std::to_string(r.y * 32) + "\" width=\"" + std::to_string(r.w * 32) + "\" height=\"" +
             std::to_string(r.h * 32) + "\"><properties><property name=\"1\" value=\"" + kind + "\"/>";
        if (kind == "isHiddenBonus") s += "<property name=\"2\" value=\"" + m.bonusKind + "\"/>";
        s += "</properties></object>\n";
    }
    s += " </objectgroup>\n";
    // One object group per layer name, in the order the names first appear.
    std::vector<std::string> layers;
    for (const auto& o : m.objects)
        if (std::find(layers.begin(), layers.end(), o.first) == layers.end()) layers.push_back(o.first);
    for (const std::string& layer : layers) {
        s += " <objectgroup name=\"" + layer + "\">\n";
        for (const auto& [name, r] : m.objects)
            if (name == layer)
                s += "  <object id=\"" + std::to_string(id++) + "\" x=\"" + std::to_string(r.x * 32) + "\" y=\"" +
                     std::to_string(r.y * 32) + "\" width=\"" + std::to_string(r.w * 32) + "\" height=\"" +
                     std::to_string(r.h * 32) + "\"/>\n";
        s += " </objectgroup>\n";
    }
    s += "</map>\n";
    return s;
}

class PlayerWorld {
public:
    // `prefs` runs once the saved preferences exist and before the level is built.
    // The get-ready intro is skipped (play starts at once, as when it ends) unless
    // `playIntro` is set.
    explicit PlayerWorld(const MapSpec& spec = {}, std::function<void()> prefs = {}, int level = 1,
                         bool playIntro = false)
        : session_("player_test", tmxFor(spec), level, prefs, playIntro) {
        frames(2);
    }

    eng::Engine& engine() { return *engine_; }
    game::PlayerController& pc() {
        auto* p = game::GameManager::Instance().playerController;
        EXPECT_NE(p, nullptr);
        return *p;
    }
    game::CameraFollowPlayer& camera() { return *engine_->scene().findComponent<game::CameraFollowPlayer>(); }
    eng::Vec3 pos() { return pc().transform().position(); }
    eng::Vec2 vel() { return pc().body()->velocity(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame();
    }
    void key(SDL_Scancode k, bool down) { engine_->dispatchEvent(eng::InputEvents::key(k, down)); }
    void press(SDL_Scancode k) {
        key(k, true);
        engine_->frame();
    }
    void release(SDL_Scancode k) {
        key(k, false);
        engine_->frame();
    }
    // Frames until the player stands (feet on the ground, no vertical motion), at most `limit`.
    bool settle(int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (pc().feetContact > 0 && vel().y == 0) return true;
            engine_->frame();
        }
        return false;
    }
    // Runs `n` frames and returns the highest y the player reached.
    float peakOver(int n) {
        float top = pos().y;
        for (int i = 0; i < n; ++i) {
            engine_->frame();
            top = std::max(top, pos().y);
        }
        return top;
    }

private:
    testsupport::GameSession session_;
    eng::Engine* engine_ = &session_.engine();
};

} // namespace player_test
