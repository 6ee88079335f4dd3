/*
 * Checks a loaded map against what the level builder accepts and describes the problems for its
 * maker. mapRules first measures the brick and finish templates, and checkMap then takes those
 * limits and goes through the layers, from blocks and enemies to the bonus area and the finish. It
 * does not stop at the first problem; findings gather in one list, where object id 0 marks a
 * problem of the map as a whole. Some facts found early are used later: valid bosses excuse a
 * missing finish, and balloons are judged once the bonus markers are known. formatProblem turns an
 * entry into a line of text.
 */
#include "game/level/MapCheck.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "game/core/Enums.h"
#include "game/level/MapLoader.h"

namespace game {

namespace tmx = eng::tmx;
using nlohmann::json;

namespace {
// True only when the whole text is a number that fits an int: "12" and "-3" pass, while "12a",
// "+3", " 3" and a number too large for int fail. Callers may therefore use std::stoi on a passed
// text without it throwing.
bool isDecimal(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// "17.6", "16": a length in tiles as a maker reads it.
std::string tiles(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    // The decimal point is what stops the loop above: "10.00" becomes "10." and then "10", not
    // "1".
    if (s.back() == '.') s.pop_back();
    return s;
}

// Edits (insertions, deletions, changes) between two short names.
size_t distance(std::string_view a, std::string_view b) {
    // One row of the edit table is enough: after round i, row[j] is the number of edits between
    // the first i letters of a and the first j letters of b. Before the first round that is j
    // insertions.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous round's value for column j - 1, which the row itself has already
        // overwritten by the time column j needs it.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            // The cheapest of dropping a letter of a, adding one of b, or pairing the two, which
            // is free when they match. "enemys" to "enemies" costs 2: y becomes i, and an e is
            // added.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The layer the builder reads that a misspelt name most likely meant, or "".
std::string_view nearestLayer(std::string_view name) {
    std::string_view best;
    size_t bestDistance = 3;  // at most two edits away
    for (std::string_view known : mapObjectLayers()) {
        const size_t d = distance(name, known);
        // Strictly less, so among equally near names the first in the list wins. If none is within
        // two edits the result stays empty and no suggestion is made.
        if (d < bestDistance) {
            bestDistance = d;
            best = known;
        }
    }
    return best;
}

std::optional<json> readJson(const std::string& path) {
    auto text = eng::Files::read(path, 4u << 20);
    if (!text) return std::nullopt;
    // The last argument turns exceptions off: malformed text comes back as a discarded value.
    // Callers thus see a broken file just as they see one that could not be read.
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// The first component of `type` in the tree, or null.
const json* findComponent(const json& node, std::string_view type) {
    // Looks at the node's own components before its children, depth first. The result points into
    // the given tree, which must outlive it.
    if (!node.is_object()) return nullptr;
    if (auto cs = node.find("components"); cs != node.end() && cs->is_array())
        for (const json& c : *cs)
            if (c.is_object() && c.value("type", "") == type) return &c;
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
        for (const json& c : *ch)
            if (const json* found = findComponent(c, type)) return found;
    return nullptr;
}

float number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// How far right of the template's origin its pictures reach, walking the tree as the
// engine places it (a child's position is scaled by its parent's scale).
void rightmostPicture(const json& node, const std::string& assetDir, bool root, float x, float scale, float& out,
                      bool& found) {
    if (!node.is_object()) return;
    // The root's own position is left out because the reach is measured from the template's
    // origin.
    if (!root)
        if (auto p = node.find("position"); p != node.end() && p->is_array() && !p->empty() && (*p)[0].is_number())
            x += scale * (*p)[0].get<float>();
    // Applied after the position, which counts in the parent's scale only: a child at 3 under a
    // parent scaled by 2 stands at 6, whatever its own scale. The sign is dropped so that a
    // mirrored picture keeps a positive width.
    if (auto s = node.find("scale"); s != node.end() && s->is_array() && !s->empty() && (*s)[0].is_number())
        scale *= std::abs((*s)[0].get<float>());
    if (auto cs = node.find("components"); cs != node.end() && cs->is_array())
        for (const json& c : *cs) {
            if (!c.is_object() || c.value("type", "") != "SpriteRenderer") continue;
            const std::string sprite = c.contains("sprite") && c["sprite"].is_string() ? c["sprite"].get<std::string>() : "";
            // The last slash parts the sheet from the frame: "a/b/c" is frame "c" of sheet "a/b".
            // A name without a slash is skipped.
            const size_t slash = sprite.rfind('/');
            if (slash == std::string::npos) continue;
            auto sheet = readJson(assetDir + "/sprites/" + sprite.substr(0, slash) + ".json");
            if (!sheet || !sheet->contains("frames") || !(*sheet)["frames"].is_object()) continue;
            const json& frames = (*sheet)["frames"];
            auto f = frames.find(sprite.substr(slash + 1));
            if (f == frames.end() || !f->is_object()) continue;
            const float ppu = number(*sheet, "pixelsPerUnit", 32);
            if (ppu <= 0) continue;
            const float width = number(*f, "w", 0) / ppu * scale;
            // The part right of the pivot counts. A frame 64 pixels wide at 32 pixels per unit and
            // scale 2 is 4 units wide; with its pivot at 0.5 and x at 6 it reaches 8.
            out = std::max(out, x + (1 - number(*f, "pivotX", 0.5f)) * width);
            // Lets the caller tell a template with no measurable picture from one whose reach is
            // 0.
            found = true;
        }
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
        for (const json& c : *ch) rightmostPicture(c, assetDir, false, x, scale, out, found);
}

// Either marker gives a way into the bonus area, so checkMap counts both as the landing place that
// pipes and balloons need.
bool entersBonus(std::string_view marker) { return marker == "fall" || marker == "clouds_enter"; }
} // namespace

MapRules mapRules(const std::string& assetDir) {
    MapRules rules;
    // A template that cannot be read, or lacks the component, leaves the default in MapRules
    // standing.
    if (auto t = readJson(assetDir + "/templates/" + rules.brickTemplate + ".json"))
        if (const json* block = findComponent(*t, "DestroyBlock")) {
            // As DestroyBlock::styles(): a list the template leaves out is empty.
            size_t styles = SIZE_MAX;
            // The shortest list sets the count, since a style needs an entry in all three: lists
            // of 4, 4 and 3 give 3 styles, numbered 0 to 2.
            for (const char* list : {"normalSprites", "bonusSprites", "destroyedSprites"})
                styles = std::min(styles, block->contains(list) && (*block)[list].is_array() ? (*block)[list].size() : 0);
            rules.brickStyles = static_cast<int>(styles);
        }
    if (auto t = readJson(assetDir + "/templates/" + rules.finishTemplate + ".json")) {
        float right = 0;
        bool found = false;
        rightmostPicture(*t, assetDir, true, 0, 1, right, found);
        if (found) rules.finishRoom = right;
    }
    return rules;
}

std::vector<MapProblem> checkMap(const tmx::Map& map, const MapRules& rules) {
    std::vector<MapProblem> out;
    auto layer = [&](const char* name) { return map.objectLayer(name); };

    // Layers the builder does not read, and a second layer of a name it does read.
    for (size_t i = 0; i < map.objectGroups.size(); ++i) {
        const std::string& name = map.objectGroups[i].name;
        const auto& known = mapObjectLayers();
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            const std::string_view near = nearestLayer(name);
            out.push_back({0, "object layer \"" + name + "\" is not one the level builder reads" +
                                  (near.empty() ? std::string() : " (did you mean \"" + std::string(near) + "\"?)") +
                                  ": its objects are left out"});
        } else if (map.objectLayer(name) != &map.objectGroups[i]) {
            // objectLayer gives one group for a name, so a group at another address is a later one
            // with the same name.
            out.push_back({0, "a second object layer \"" + name + "\": only the first is read"});
        }
    }

    // Contents that take the player into the bonus area.
    std::vector<int> balloons;
    // Checks what a block holds. An empty property is allowed and means nothing to report.
    // Balloons are only noted here, because the markers they depend on are read further down.
    auto content = [&](const tmx::Object& o, const std::string& c, const char* property) {
        if (c.empty()) return;
        if (!blockContent(c))
            out.push_back({o.id, "unknown block content \"" + c + "\" in property \"" + property + "\""});
        else if (c == "baloon")
            balloons.push_back(o.id);
    };
    if (auto* g = layer("destroyable_blocks"))
        for (auto& o : g->objects) {
            const std::string style = o.property("1");
            // Must come before std::stoi below, which throws on text that is not a number or is
            // out of range. A negative style passes this test and is caught by the range check.
            if (!isDecimal(style)) {
                out.push_back({o.id, "breakable block needs a whole-number property \"1\" (its style), has \"" + style + "\""});
            } else if (const int s = std::stoi(style); s < 0 || s >= rules.brickStyles) {
                out.push_back({o.id, "brick style " + style + " is not one the \"" + rules.brickTemplate +
                                         "\" template draws (0 to " + std::to_string(rules.brickStyles - 1) +
                                         "): style 0 is shown"});
            }
            content(o, o.property("2"), "2");
        }
    if (auto* g = layer("platform_horizontal"))
        for (auto& o : g->objects)
            if (!isDecimal(o.property("1")))
                out.push_back({o.id, "horizontal platform needs a whole-number property \"1\" (its distance), has \"" +
                                         o.property("1") + "\""});
    for (const char* name : {"bonus_blocks", "hidden_blocks"})
        if (auto* g = layer(name))
            for (auto& o : g->objects) content(o, o.property("1"), "1");

    const tmx::ObjectGroup* enemies = layer("enemies");
    int bosses = 0;
    if (enemies) {
        for (auto& o : enemies->objects) {
            const std::string k = o.property("1");
            if (!enemyKind(k)) out.push_back({o.id, "unknown enemy kind \"" + k + "\""});
            if (k == "skeleton") {
                const std::string b = o.property("2");
                // The length is tested first, so b[0] exists and "10" or "08" is refused. Only a
                // valid boss is counted, as the finish check below accepts a boss in place of a
                // finish.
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

    // The bonus area: its marker, and what each way in and out needs.
    const tmx::ObjectGroup* bonus = layer("hidden_bonus_level");
    float viewEnd = static_cast<float>(map.width);  // where the camera stops before the bonus area
    bool endsAtBonus = false;
    bool fall = false, spawn = false, cloudsFinish = false;
    if (bonus) {
        // A first pass that only collects, since an "enter" may stand in the layer before the
        // "fall" it needs. The second pass below can then judge the markers in any order.
        for (auto& o : bonus->objects) {
            const std::string k = o.property("1");
            // The first marker alone sets where the view ends; further ones are reported in the
            // second pass.
            if (k == "isHiddenBonus" && !endsAtBonus) {
                viewEnd = map.objectRect(o).x;
                endsAtBonus = true;
            }
            fall = fall || entersBonus(k);
            spawn = spawn || k == "spawn";
            cloudsFinish = cloudsFinish || k == "clouds_finish";
        }
    }
    if (bonus && !bonus->objects.empty()) {
        int markers = 0;
        for (auto& o : bonus->objects) {
            const std::string k = o.property("1");
            if (k == "isHiddenBonus") {
                if (++markers > 1) out.push_back({o.id, "more than one \"isHiddenBonus\" marker"});
                if (!Enums::bonusLevelTypeFromMarker(o.property("2")))
                    out.push_back({o.id, "bonus kind \"" + o.property("2") + "\" is not under, water or cloud"});
            } else if (k == "enter") {
                if (!fall)
                    out.push_back({o.id, "a bonus pipe (\"enter\") needs a \"fall\" marker, where the player drops into "
                                         "the bonus area: without one the pipe leads nowhere"});
            } else if (k == "exit") {
                if (!spawn)
                    out.push_back({o.id, "a bonus exit pipe (\"exit\") needs a \"spawn\" marker, where the player comes "
                                         "back up in the level: without one the pipe leads nowhere"});
            } else if (k == "clouds_exit") {
                if (!cloudsFinish)
                    out.push_back({o.id, "a cloud exit (\"clouds_exit\") needs a \"clouds_finish\" marker, where the "
                                         "player lands back in the level: without one it leads nowhere"});
            } else if (!entersBonus(k) && k != "spawn" && k != "clouds_finish") {
                // Reached by names that no branch handles. The landing markers are exempt because
                // they need nothing else themselves.
                out.push_back({o.id, "unknown bonus marker \"" + k + "\""});
            }
        }
        if (markers == 0) out.push_back({0, "the \"hidden_bonus_level\" layer has no \"isHiddenBonus\" marker"});
    }
    // Stands outside the bonus layer's block so that a balloon is also reported when the map has
    // no such layer.
    for (int id : balloons)
        if (!fall)
            out.push_back({id, "a balloon needs a \"clouds_enter\" (or \"fall\") marker in the \"hidden_bonus_level\" "
                               "layer, where its ride lands in the bonus area: without one it leads nowhere"});

    const tmx::ObjectGroup* finish = layer("finish");
    const size_t finishes = finish ? finish->objects.size() : 0;
    // A boss level ends when its boss is beaten.
    if (finishes == 0 && bosses == 0)
        out.push_back({0, "no \"finish\" object and no boss: the level cannot be finished"});
    if (finishes > 1)
        for (size_t i = 1; i < finishes; ++i) out.push_back({finish->objects[i].id, "more than one finish"});
    // The camera stops where the level's view ends (the map's right edge, or the bonus
    // area's start); the finish's castle past the pole must fit before it to be seen.
    if (finishes > 0) {
        const tmx::Object& o = finish->objects.front();
        const float room = viewEnd - map.objectRect(o).x;
        // The small allowance absorbs float rounding, so a finish that just fits passes. With the
        // view ending at 200, a finish at 190 has 10 tiles of room and is reported if the castle
        // reaches 12.
        if (room + 1e-3f < rules.finishRoom)
            out.push_back({o.id, "the finish is " + tiles(room) + " tiles from where the view stops (x " + tiles(viewEnd) +
                                     (endsAtBonus ? ", the \"isHiddenBonus\" marker" : ", the map's right edge") +
                                     "); the castle past the pole reaches " + tiles(rules.finishRoom) +
                                     ", so part of it is never shown"});
        // The pole and castle always stand on the ordinary ground (top at map row 16,
        // world y -7), whatever row the object is on: ground reaching above that from
        // just before the pole to the castle door buries them, and the player walks
        // through it.
        const auto f = map.objectRect(o);
        constexpr float groundTop = 16, playerHeight = 2;
        if (const tmx::ObjectGroup* physics = layer("physics"))
            for (const tmx::Object& g : physics->objects) {
                const auto r = map.objectRect(g);
                // The stretch runs from one tile before the finish to finishWalk past it. The
                // allowances keep ground that merely touches either end from counting.
                const bool overWalk = r.x < f.x + rules.finishWalk - 1e-3f && r.x + r.w > f.x - 1 + 1e-3f;
                // Map rows grow downwards, so the player's space is rows 14 to 16. Ground at row
                // 15 with height 1 is in the way; a platform from row 10 to 14 only touches that
                // space and passes, as does ground whose top is at 16.
                const bool aboveGround = r.y < groundTop - 1e-3f && r.y + r.h > groundTop - playerHeight + 1e-3f;
                if (overWalk && aboveGround)
                    out.push_back({o.id, "ground (physics object " + std::to_string(g.id) + ") reaches above y " +
                                             tiles(groundTop) + " between the pole and the castle door (x " +
                                             tiles(f.x) + " to " + tiles(f.x + rules.finishWalk) +
                                             "): the finish always stands on the ground at y " + tiles(groundTop) +
                                             ", so the pole and castle are buried and the player walks inside it"});
            }
    }
    return out;
}

std::string formatProblem(const std::string& file, const MapProblem& p) {
    return file + ":" + std::to_string(p.objectId) + ": " + p.message;
}

} // namespace game
