/*
 * Keeps integer and string values in a map and mirrors them to one JSON file. The constructor
 * loads that file through parse() and sets it aside when any part of it is unusable. Edits that
 * alter the map end in changed(), which calls write() at once or, while deferring, leaves the
 * values for save(). write() serializes the whole map and replaces the file atomically. Three
 * flags tell apart unsaved data, a change not yet tried on disk and a failure already logged.
 */
#include "engine/PrefsStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Files.h"
#include "engine/Log.h"

namespace eng {
namespace {
using json = nlohmann::json;

std::string describe(const json& v) {
    switch (v.type()) {
    // The JSON parser falls back to a float for an integer too big for 64 bits, such as
    // 99999999999999999999, hence the second half of this wording.
    case json::value_t::number_float: return "a fraction or an out-of-range number";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "a number outside the 32-bit range";
    case json::value_t::boolean: return "a true/false value";
    case json::value_t::null: return "null";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    default: return "an unknown value";
    }
}

// Strings are stored as UTF-8; bytes that are not valid UTF-8 become U+FFFD
// so what is kept in memory is exactly what the file will hold.
std::string validUtf8(std::string_view s) {
    // The strict dump serves only as a test, since it throws on malformed UTF-8. The fallback
    // dumps again with replacement characters, then parses the result to undo the quoting and
    // escaping.
    try {
        (void)json(std::string(s)).dump();
        return std::string(s);
    } catch (const json::exception&) {
        return json::parse(json(std::string(s)).dump(-1, ' ', false, json::error_handler_t::replace))
            .get<std::string>();
    }
}
} // namespace

PrefsStore::ParseResult PrefsStore::parse(std::string_view bytes) {
    ParseResult r;
    json doc;
    try {
        doc = json::parse(bytes.begin(), bytes.end());
    } catch (const json::exception& e) {
        // The library's message names the byte offset of the damage.
        std::string what = e.what();
        // Drops the library's bracketed exception tag, leaving the readable part of the message
        // for the log.
        if (const size_t p = what.find("] "); p != std::string::npos) what.erase(0, p + 2);
        r.problem = bytes.empty() ? "the file is empty" : "not valid JSON (" + what + ")";
        return r;
    }
    if (!doc.is_object()) {
        r.problem = "the top level is " + describe(doc) + ", not an object of saved values";
        return r;
    }
    // Bad entries are counted, not fatal: the good ones still reach r.values, and only the first
    // bad one is described. {"A": 1, "B": 2.5} yields A = 1 plus a problem naming B, so usable()
    // is false although a value was read.
    size_t bad = 0;
    std::string firstBad;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const json& v = it.value();
        if (v.is_string()) {
            r.values.insert_or_assign(it.key(), v.get<std::string>());
            continue;
        }
        // This test is true for signed and unsigned integers alike. 2147483647 is stored, while
        // 2147483648 fails the limit and falls through to the bad count.
        if (v.is_number_integer()) {
            // number_unsigned above INT64_MAX must not go through int64.
            if (v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                       : (v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                          v.get<int64_t>() <= std::numeric_limits<int>::max())) {
                r.values.insert_or_assign(it.key(), static_cast<int>(v.get<int64_t>()));
                continue;
            }
        }
        if (bad++ == 0) firstBad = "\"" + validUtf8(it.key()) + "\" holds " + describe(v);
    }
    if (bad == 1)
        r.problem = firstBad;
    else if (bad > 1)
        r.problem = std::to_string(bad) + " entries are unreadable (first: " + firstBad + ")";
    return r;
}

std::string PrefsStore::serialize(const Values& values) {
    json doc = json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else
            doc[key] = std::get<std::string>(value);
    }
    std::string out = doc.dump(1, '\t', false, json::error_handler_t::replace);
    out += '\n';
    return out;
}

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) { load(); }

std::string PrefsStore::backupName() const {
    for (int n = 1;; ++n) {
        std::string candidate = path_ + ".bad-" + std::to_string(n);
        if (!Files::exists(candidate)) return candidate;
    }
}

void PrefsStore::load() {
    struct stat st{};
    // Only a missing file counts as a fresh install. After any other stat failure st stays zeroed,
    // so the size and folder checks pass and the read below decides.
    if (::stat(path_.c_str(), &st) != 0 && errno == ENOENT) return;  // fresh install

    std::string problem;
    if (S_ISDIR(st.st_mode)) {
        problem = "it is a folder, not a file";
    } else if (st.st_size > static_cast<off_t>(kMaxFileBytes)) {
        problem = "it is " + std::to_string(st.st_size) + " bytes, too large to be a save file";
    } else if (auto bytes = Files::read(path_, kMaxFileBytes)) {
        ParseResult r = parse(*bytes);
        // Taken before the usable() check so that a partly readable file still contributes its
        // good entries.
        values_ = std::move(r.values);
        if (r.usable()) return;
        problem = r.problem;
    } else {
        problem = std::string("it cannot be read (") + std::strerror(errno) + ")";
    }

    // Keep the damaged file for inspection under a name no earlier backup has.
    // link() refuses to replace an existing name, so a backup is never lost.
    std::string backup = backupName();
    bool kept = false;
    // EEXIST means the name was taken after backupName() looked, so a new one is picked. The limit
    // of 100 keeps startup from looping forever.
    for (int tries = 0; tries < 100 && !kept; ++tries) {
        if (::link(path_.c_str(), backup.c_str()) == 0) {
            ::unlink(path_.c_str());
            kept = true;
        } else if (errno == EEXIST) {
            backup = backupName();
        } else {
            // No hard links here (or a folder): a rename to a fresh name.
            kept = !Files::exists(backup) && std::rename(path_.c_str(), backup.c_str()) == 0;
            break;
        }
    }
    const char* start = values_.empty() ? "starting from defaults" : "keeping the entries that could be read";
    if (kept)
        logWarning("prefs: save file " + path_ + " is damaged: " + problem + "; " + start +
                   ", the damaged file is kept as " + backup);
    else
        logWarning("prefs: save file " + path_ + " is damaged: " + problem + "; " + start +
                   ", and it could not be moved aside (" + std::strerror(errno) + ")");
    // The damaged file stays where it was when it could not be moved; the next
    // write replaces it only with a complete save. Once it is safe aside, what
    // could be read is saved again at once: otherwise the next start, finding
    // no save file, would begin from nothing.
    if (kept && !values_.empty()) {
        dirty_ = true;
        write();
    }
}

// Runs after the map has been edited, because write() saves the map as it stands.
void PrefsStore::changed() {
    dirty_ = true;
    changed_ = true;
    if (!defer_) write();
}

void PrefsStore::write() {
    // Cleared before the attempt, so a failure leaves dirty_ set and changed_ clear.
    // PrefsService::endFrame() recognises that pair and waits for its retry time instead of
    // writing every frame.
    changed_ = false;
    std::string error;
    if (Files::writeAtomic(path_, serialize(values_), &error)) {
        dirty_ = false;
        if (failing_) logInfo("prefs: saving to " + path_ + " works again");
        failing_ = false;
        return;
    }
    dirty_ = true;
    // Repeated failures stay silent until a success resets failing_ and logs the recovery.
    if (!failing_)
        logWarning("prefs: could not save " + path_ + " (" + error +
                   "); values are kept in memory and the previous save stays as it was");
    failing_ = true;
}

// Ignores defer_, so a call in the middle of a frame writes immediately. With nothing unsaved it
// returns true without touching the disk.
bool PrefsStore::save() {
    if (dirty_) write();
    return !dirty_;
}

int PrefsStore::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A key holding a string gives the default, with no conversion: "12" is not read as 12.
    // hasKey() still reports such a key as present.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool PrefsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::setInt(std::string_view key, int value) {
    const std::string k = validUtf8(key);
    auto it = values_.find(k);
    // Variant equality compares the type as well as the content, so replacing the string "5" with
    // the integer 5 counts as a change.
    if (it != values_.end() && it->second == Value(value)) return;
    values_.insert_or_assign(k, value);
    changed();
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
    const std::string k = validUtf8(key);
    Value v = validUtf8(value);
    auto it = values_.find(k);
    if (it != values_.end() && it->second == v) return;
    values_.insert_or_assign(k, std::move(v));
    changed();
}

void PrefsStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key causes no write, whereas deleteAll() marks a change even when the map
    // is already empty.
    if (it == values_.end()) return;
    values_.erase(it);
    changed();
}

void PrefsStore::deleteAll() {
    values_.clear();
    changed();
}

} // namespace eng
