#pragma once
// The saved key/value store behind Prefs: integer and string values kept in
// memory and written through to one small JSON file after every change.
//
// The file is a flat JSON object, readable and editable by hand:
//   {"COINS": 120, "PLAYER": "red"}
// Integers are 32-bit; any other JSON value (fractions, booleans, numbers
// outside the 32-bit range, arrays, objects) is not a value this store wrote.
//
// Loading never fails: a missing file is a fresh install; a file that cannot
// be read or parsed is moved aside as "<file>.bad-N" (N never reuses an
// earlier backup's number) and the store starts from defaults, or from the
// entries that could still be read. Either case is reported in one log line
// naming the file. A failed write keeps the values in memory, leaves the
// previous file in place, and is logged once until a write succeeds again.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class PrefsStore {
public:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    struct ParseResult {
        Values values;       // every entry that could be read
        std::string problem; // empty when the whole input is a valid save
        bool usable() const { return problem.empty(); }
    };

    // The largest save file read; anything bigger is treated as damaged.
    static constexpr size_t kMaxFileBytes = 4u << 20;

    // Loads `path` (see above). The folder must exist for writes to succeed.
    explicit PrefsStore(std::string path);

    int getInt(std::string_view key, int defaultValue = 0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    bool hasKey(std::string_view key) const;
    // Writes go to disk at once (or at flush() while deferring); setting a key
    // to the value it already has writes nothing.
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes the values if memory is newer than the file (a deferred change or
    // an earlier failed write); true when the file on disk now matches memory.
    bool save();
    // While deferring, changes stay in memory until save(): several changes
    // made together cost one write.
    void setDeferWrites(bool defer) { defer_ = defer; }
    bool deferWrites() const { return defer_; }
    // A change was made since the last write attempt.
    bool changedSinceLastWrite() const { return changed_; }

    const std::string& path() const { return path_; }
    const Values& values() const { return values_; }
    // True while the last write attempt failed (the file on disk is older
    // than the values in memory).
    bool unsaved() const { return dirty_; }

    // Reads the bytes of a save file. Never throws.
    static ParseResult parse(std::string_view bytes);
    // The file contents for a set of values (parse(serialize(v)).values == v).
    static std::string serialize(const Values& values);

private:
    void load();
    void write();
    void changed();
    std::string backupName() const;

    std::string path_;
    Values values_;
    bool dirty_ = false;    // memory is newer than the file
    bool changed_ = false;  // ... because of a change not yet tried on disk
    bool defer_ = false;
    bool failing_ = false;  // a failure was logged; quiet until a write succeeds
};

} // namespace eng
