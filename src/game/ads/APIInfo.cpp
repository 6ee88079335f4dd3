/*
 * Converts ad settings between JSON text and values, in two forms. APIInfo is the typed record:
 * toJson writes it and fromJson checks each key's type through decode and its two readers.
 * AdSettingsValues is a flat map from key to text, parsed from a settings file and written back by
 * writeAdSettings. Reading is all or nothing: a bad value gives no result and a message naming the
 * problem, so callers can keep the settings they have.
 */
#include "game/ads/APIInfo.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace game {

namespace {

using json = nlohmann::json;

// 1,048,576 bytes; the warning in readAdSettingsFile names this limit as 1 MB, so the two must
// change together.
constexpr size_t kMaxSettingsBytes = 1u << 20;

// A missing key succeeds and leaves out as it was, which is how defaults survive; null empties the
// string; any other type fails without touching out.
bool readString(const json& object, const char* name, std::string& out, std::string& error) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (it->is_null()) {
        out.clear();
        return true;
    }
    if (!it->is_string()) {
        error = std::string("\"") + name + "\" is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A missing key keeps the value in out, as in readString, but null is refused here.
bool readInt(const json& object, const char* name, int& out, std::string& error) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    // Must come before the signed test, which also accepts unsigned numbers: 18446744073709551615
    // read as int64_t would turn into -1 and pass the range check. Here 3000000000 is refused
    // because it exceeds 2147483647.
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            error = std::string("\"") + name + "\" is out of range";
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            error = std::string("\"") + name + "\" is out of range";
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    // Also reached by fractions and by 30.0, which the parser stores as floating point.
    error = std::string("\"") + name + "\" is not a whole number";
    return false;
}

// Stops at the first problem and may leave info half filled, so the caller must discard info on
// false.
bool decode(const json& j, APIInfo& info, std::string& problem) {
    int bannerType = 0;
    if (!readInt(j, "bannerType", bannerType, problem)) return false;
    // Checked before the cast, so the enum never holds a value without a name. A missing key
    // counts as 0.
    if (bannerType != 0 && bannerType != 1) {
        problem = "\"bannerType\" must be 0 or 1";
        return false;
    }
    info.bannerType = static_cast<BannerType>(bannerType);
    if (!readString(j, "ID_APP", info.ID_APP, problem) || !readString(j, "ID_BANNER", info.ID_BANNER, problem) ||
        !readString(j, "ID_FULL", info.ID_FULL, problem) || !readString(j, "ID_REWARD", info.ID_REWARD, problem))
        return false;
    if (const auto show = j.find("CanShowFull"); show != j.end()) {
        if (!show->is_boolean()) {
            problem = "\"CanShowFull\" is not true or false";
            return false;
        }
        info.CanShowFull = show->get<bool>();
    }
    return readInt(j, "timeInterstitial", info.timeInterstitial, problem) &&
           readInt(j, "maxClickBanner", info.maxClickBanner, problem) &&
           readInt(j, "maxClickFull", info.maxClickFull, problem) &&
           readInt(j, "maxClickVideo", info.maxClickVideo, problem);
}

} // namespace

// Writes the same keys that decode reads, so the text can be read back by fromJson. The ordered
// type keeps them in the order written here, on one line.
std::string APIInfo::toJson() const {
    nlohmann::ordered_json j;
    j["bannerType"] = static_cast<int>(bannerType);
    j["ID_APP"] = ID_APP;
    j["ID_BANNER"] = ID_BANNER;
    j["ID_FULL"] = ID_FULL;
    j["ID_REWARD"] = ID_REWARD;
    j["CanShowFull"] = CanShowFull;
    j["timeInterstitial"] = timeInterstitial;
    j["maxClickBanner"] = maxClickBanner;
    j["maxClickFull"] = maxClickFull;
    j["maxClickVideo"] = maxClickVideo;
    // Identifiers come from outside; bytes that are not UTF-8 are written as
    // the replacement character rather than stopping the whole record.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<APIInfo> APIInfo::fromJson(std::string_view text, std::string* error) {
    std::string problem;
    // With exceptions turned off, bad text yields a discarded value, which has to be tested before
    // any other use of j.
    const json j = json::parse(text.begin(), text.end(), nullptr, false);
    APIInfo info;
    if (j.is_discarded())
        problem = "not valid JSON";
    else if (!j.is_object())
        problem = "not a JSON object";
    else if (decode(j, info, problem))
        return info;
    if (error) *error = problem;
    return std::nullopt;
}

std::string MyAPIExtention::CheckCorrect(const char* value) {
    return value ? CheckCorrect(std::string_view(value)) : std::string();
}

// Removes each carriage return, wherever it stands, and nothing else: "ab\r\n" becomes "ab\n".
std::string MyAPIExtention::CheckCorrect(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value)
        if (c != '\r') out.push_back(c);
    return out;
}

std::optional<AdSettingsValues> parseAdSettings(std::string_view text, std::string& error) {
    json j;
    try {
        // Parsed with exceptions, unlike fromJson, because the exception's text tells where in the
        // file the mistake is.
        j = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // A syntax error ("[json.exception.parse_error.101] parse error at line 1, column 2: ...",
        // kept from "line") or a number too large for any type ("number overflow parsing '1e400'").
        std::string what = e.what();
        const size_t at = what.find("line");
        const size_t tag = what.find("] ");
        // Prefers the text from "line" on, then whatever follows the bracketed tag, where + 2
        // skips the "] " itself, and otherwise keeps the whole message.
        error = at != std::string::npos ? what.substr(at) : tag != std::string::npos ? what.substr(tag + 2) : what;
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "the settings must be one JSON object of keys and values";
        return std::nullopt;
    }
    AdSettingsValues values;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Strings are stored without quotes and other values as their JSON text, so 30 and "30"
        // both give 30. A record nested as an object becomes text that fromJson can parse.
        if (it->is_string())
            values[it.key()] = it->get<std::string>();
        else
            values[it.key()] = it->dump(-1, ' ', false, json::error_handler_t::replace);
    }
    return values;
}

std::optional<AdSettingsValues> readAdSettingsFile(const std::string& path) {
    // A missing file is normal and passes silently; just an unreadable or malformed one is worth a
    // warning.
    if (!eng::Files::exists(path)) return std::nullopt;
    const auto text = eng::Files::read(path, kMaxSettingsBytes);
    if (!text) {
        eng::logWarning("ads: " + path + ": cannot be read (or is larger than 1 MB); the built-in ad settings stay");
        return std::nullopt;
    }
    std::string error;
    auto values = parseAdSettings(*text, error);
    if (!values) eng::logWarning("ads: " + path + ": " + error + "; the built-in ad settings stay");
    return values;
}

std::string writeAdSettings(const AdSettingsValues& values) {
    // Made an object explicitly, as a default value is null and an empty map would then be written
    // as null and not as {}.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // Values go out as strings, so a number read from a file returns in quotes; parseAdSettings
    // gives the same map for both.
    for (const auto& [key, value] : values) j[key] = value;
    return j.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

} // namespace game
