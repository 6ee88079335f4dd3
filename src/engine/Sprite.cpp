/*
 * Turns a JSON atlas description into a sheet texture plus named rectangles cut from it. Loading
 * reads the text and hands it to parsing, which checks the document, fetches the texture and then
 * builds the sprites, in that order because each rectangle is checked against the texture's size.
 * A problem with the atlas as a whole is logged and yields null, while a bad frame is logged and
 * left out. Lookups afterwards go by frame name, singly or as a numbered run.
 */
#include "engine/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Graphics.h"
#include "engine/Log.h"

namespace eng {
namespace {

// Strips the folder prefix and the extension, so "sprites/ui/icons.json" becomes "ui/icons". Other
// paths keep whatever part doesn't match.
std::string sheetNameOf(const std::string& jsonPath) {
    std::string n = jsonPath;
    if (n.rfind("sprites/", 0) == 0) n = n.substr(8);
    if (n.size() > 5 && n.compare(n.size() - 5, 5, ".json") == 0) n.resize(n.size() - 5);
    return n;
}

bool readInt(const nlohmann::json& obj, const char* key, int& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    // The round trip through int rejects fractions: 3.0 passes as 3, 3.5 fails. On failure `out`
    // keeps its old value.
    if (v != static_cast<double>(static_cast<int>(v))) return false;
    out = static_cast<int>(v);
    return true;
}

// A missing key is fine and gives the fallback; only a value of the wrong type clears `ok`. It is
// never set back to true, so one flag can cover several reads.
float readFloat(const nlohmann::json& obj, const char* key, float fallback, bool& ok) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) {
        ok = false;
        return fallback;
    }
    return it->get<float>();
}

} // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::load(Graphics& graphics, const std::string& jsonPath) {
    auto full = Files::asset(jsonPath);
    if (!full) {
        logError("graphics: " + jsonPath + ": path is outside the asset folder");
        return nullptr;
    }
    auto text = Files::read(*full);
    if (!text) {
        logError("graphics: " + jsonPath + ": atlas file cannot be read");
        return nullptr;
    }
    return parse(graphics, *text, jsonPath);
}

// `jsonPath` is more than a label for log messages: it gives the atlas its name and the folder its
// image is looked up from.
std::unique_ptr<SpriteAtlas> SpriteAtlas::parse(Graphics& graphics, std::string_view jsonText,
                                                const std::string& jsonPath) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::parse_error& e) {
        logError("graphics: " + jsonPath + ": malformed JSON at byte " + std::to_string(e.byte) + ": " +
                 e.what());
        return nullptr;
    }
    if (!doc.is_object()) {
        logError("graphics: " + jsonPath + ": an atlas must be a JSON object");
        return nullptr;
    }
    auto image = doc.find("image");
    if (image == doc.end() || !image->is_string() || image->get<std::string>().empty()) {
        logError("graphics: " + jsonPath + ": \"image\" must name the sheet's PNG");
        return nullptr;
    }
    auto frames = doc.find("frames");
    if (frames == doc.end() || !frames->is_object()) {
        logError("graphics: " + jsonPath + ": \"frames\" must be an object of frames");
        return nullptr;
    }
    auto atlas = std::unique_ptr<SpriteAtlas>(new SpriteAtlas());
    atlas->path_ = jsonPath;
    atlas->name_ = sheetNameOf(jsonPath);
    bool ok = true;
    atlas->pixelsPerUnit_ = readFloat(doc, "pixelsPerUnit", 32, ok);
    if (!ok || atlas->pixelsPerUnit_ <= 0) {
        logError("graphics: " + jsonPath + ": \"pixelsPerUnit\" must be a positive number");
        return nullptr;
    }

    // The image is named relative to the atlas's own folder: "hero.png" in "sprites/hero.json"
    // means "sprites/hero.png".
    const std::string imageRel = image->get<std::string>();
    auto imageFull = Files::resolveInside(Files::assetDir(), Files::join(Files::assetDir(), Files::dirname(jsonPath)), imageRel);
    if (!imageFull) {
        logError("graphics: " + jsonPath + ": image \"" + imageRel + "\" is outside the asset folder");
        return nullptr;
    }
    // Back to an asset-relative path so the texture cache has one key per file.
    std::string imageAsset = Files::normalize(Files::join(Files::dirname(jsonPath), imageRel));
    atlas->texture_ = graphics.texture(imageAsset);
    if (!atlas->texture_) return nullptr;  // the texture cache said why
    const int texW = atlas->texture_->width, texH = atlas->texture_->height;

    // nlohmann's default object type sorts its keys, so frames arrive by name, not in file order:
    // "walk_10" comes before "walk_2".
    for (auto it = frames->begin(); it != frames->end(); ++it) {
        const std::string& fname = it.key();
        const auto& f = it.value();
        auto bad = [&](const std::string& why) {
            logError("graphics: " + jsonPath + ": frame \"" + fname + "\": " + why);
        };
        if (!f.is_object()) {
            bad("must be an object");
            continue;
        }
        Sprite s;
        if (!readInt(f, "x", s.rect.x) || !readInt(f, "y", s.rect.y) || !readInt(f, "w", s.rect.w) ||
            !readInt(f, "h", s.rect.h)) {
            bad("x, y, w and h must be whole numbers");
            continue;
        }
        // Touching the far edge is allowed: on a 64-pixel-wide image, x 48 with w 16 ends at 64
        // and fits, x 49 does not.
        if (s.rect.w <= 0 || s.rect.h <= 0 || s.rect.x < 0 || s.rect.y < 0 || s.rect.x + s.rect.w > texW ||
            s.rect.y + s.rect.h > texH) {
            bad("rectangle " + std::to_string(s.rect.x) + "," + std::to_string(s.rect.y) + " " +
                std::to_string(s.rect.w) + "x" + std::to_string(s.rect.h) + " does not fit the " +
                std::to_string(texW) + "x" + std::to_string(texH) + " image");
            continue;
        }
        bool pivotOk = true;
        s.pivot.x = readFloat(f, "pivotX", 0.5f, pivotOk);
        s.pivot.y = readFloat(f, "pivotY", 0.5f, pivotOk);
        if (!pivotOk) {
            bad("pivotX and pivotY must be numbers");
            continue;
        }
        s.texture = atlas->texture_;
        s.pixelsPerUnit = atlas->pixelsPerUnit_;
        s.name = atlas->name_ + "/" + fname;
        // The name joins the order list only if the insert took place, which keeps list and map in
        // step.
        if (atlas->frames_.emplace(fname, std::move(s)).second) atlas->order_.push_back(fname);
    }
    return atlas;
}

// The pointer leads into the atlas's own map, so it must not outlive the atlas. Unknown names give
// null.
const Sprite* SpriteAtlas::frame(std::string_view frameName) const {
    auto it = frames_.find(std::string(frameName));
    return it == frames_.end() ? nullptr : &it->second;
}

// Counts up from 0 and stops at the first gap: with walk_0, walk_1 and walk_3, "walk" yields two
// sprites. A frame rejected during parsing leaves such a gap too, and without a _0 frame the
// result is empty.
std::vector<const Sprite*> SpriteAtlas::sequence(std::string_view prefix) const {
    std::vector<const Sprite*> out;
    for (int i = 0;; ++i) {
        const Sprite* s = frame(std::string(prefix) + "_" + std::to_string(i));
        if (!s) break;
        out.push_back(s);
    }
    return out;
}

} // namespace eng
