#include "game/level/MapCheck.h"

#include <charconv>

#include "game/core/Enums.h"
#include "game/level/MapLoader.h"

namespace game {

namespace tmx = eng::tmx;

namespace {
bool isDecimal(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

} // namespace

std::vector<MapProblem> checkMap(const tmx::Map& map) {
    std::vector<MapProblem> out;
    auto layer = [&](const char* name) { return map.objectLayer(name); };

    if (auto* g = layer("destroyable_blocks"))
        for (auto& o : g->objects) {
            if (!isDecimal(o.property("1")))
                out.push_back({o.id, "breakable block needs a whole-number property \"1\" (its style), has \"" +
                                         o.property("1") + "\""});
            const std::string c = o.property("2");
            if (!c.empty() && !blockContent(c))
                out.push_back({o.id, "unknown block content \"" + c + "\" in property \"2\""});
        }
    if (auto* g = layer("platform_horizontal"))
        for (auto& o : g->objects)
            if (!isDecimal(o.property("1")))
                out.push_back({o.id, "horizontal platform needs a whole-number property \"1\" (its distance), has \"" +
                                         o.property("1") + "\""});
    for (const char* name : {"bonus_blocks", "hidden_blocks"})
        if (auto* g = layer(name))
            for (auto& o : g->objects) {
                const std::string c = o.property("1");
                if (!c.empty() && !blockContent(c))
                    out.push_back({o.id, "unknown block content \"" + c + "\" in property \"1\""});
            }

    const tmx::ObjectGroup* enemies = layer("enemies");
    int bosses = 0;
    if (enemies) {
        for (auto& o : enemies->objects) {
            const std::string k = o.property("1");
            if (!enemyKind(k)) out.push_back({o.id, "unknown enemy kind \"" + k + "\""});
            if (k == "skeleton") {
                const std::string b = o.property("2");
                if (b.size() == 1 && b[0] >= '1' && b[0] <= '8')
                    ++bosses;
                else
                    out.push_back({o.id, "boss number \"" + b + "\" is not 1 to 8: no boss will appear"});
            }
        }
    }
    const tmx::ObjectGroup* player = layer("player");
    if (!player || player->objects.empty()) {
        out.push_back({0, enemies && !enemies->objects.empty() ? "enemies need a \"player\" layer with an object"
                                                               : "no \"player\" layer with an object: no player will appear"});
    } else if (player->objects.size() > 1) {
        out.push_back({player->objects[1].id, "only the first object of the \"player\" layer is used"});
    }

    const tmx::ObjectGroup* finish = layer("finish");
    const size_t finishes = finish ? finish->objects.size() : 0;
    // A boss level ends when its boss is beaten.
    if (finishes == 0 && bosses == 0)
        out.push_back({0, "no \"finish\" object and no boss: the level cannot be finished"});
    if (finishes > 1)
        for (size_t i = 1; i < finishes; ++i) out.push_back({finish->objects[i].id, "more than one finish"});

    if (auto* g = layer("hidden_bonus_level"); g && !g->objects.empty()) {
        int markers = 0;
        for (auto& o : g->objects) {
            const std::string k = o.property("1");
            if (k == "isHiddenBonus") {
                if (++markers > 1) out.push_back({o.id, "more than one \"isHiddenBonus\" marker"});
                if (!Enums::bonusLevelTypeFromMarker(o.property("2")))
                    out.push_back({o.id, "bonus kind \"" + o.property("2") + "\" is not under, water or cloud"});
            } else if (k != "enter" && k != "fall" && k != "clouds_enter" && k != "exit" && k != "spawn" &&
                       k != "clouds_exit" && k != "clouds_finish") {
                out.push_back({o.id, "unknown bonus marker \"" + k + "\""});
            }
        }
        if (markers == 0) out.push_back({0, "the \"hidden_bonus_level\" layer has no \"isHiddenBonus\" marker"});
    }
    return out;
}

std::string formatProblem(const std::string& file, const MapProblem& p) {
    return file + ":" + std::to_string(p.objectId) + ": " + p.message;
}

} // namespace game
