#pragma once
// Every file the game reads or writes goes through here. Asset paths are
// relative to the asset folder and may never leave it.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Files {
public:
    // The folder the game's data lives in (set by the engine at start).
    static const std::string& assetDir();
    static void setAssetDir(std::string dir);

    // Resolves a path relative to `base` (a folder inside the asset folder, ""
    // for its root) and returns the absolute path, or nothing when the result
    // would lie outside `root` (default: the asset folder) or is malformed.
    static std::optional<std::string> resolveInside(std::string_view root, std::string_view base,
                                                    std::string_view relative);
    static std::optional<std::string> asset(std::string_view relative);

    // Whole-file reads; nothing when the file cannot be read or is larger than maxBytes.
    static std::optional<std::string> read(const std::string& path, size_t maxBytes = 64u << 20);
    static bool exists(const std::string& path);
    // Whether the file holds exactly `text`, found without keeping its
    // contents; false when it differs or cannot be read.
    static bool holds(const std::string& path, std::string_view text);
    // The first `bytes` bytes (fewer when the file is shorter); nothing when unreadable.
    static std::optional<std::string> readPrefix(const std::string& path, size_t bytes);

    // Writes the whole file atomically: a temp file beside it, flushed to disk,
    // then renamed over the old one. On failure the old file is untouched and
    // `error` says why.
    static bool writeAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);

    // Lexically normalised path ("a/./b/../c" -> "a/c").
    static std::string normalize(std::string_view path);
    static std::string dirname(std::string_view path);
    static std::string join(std::string_view a, std::string_view b);
};

} // namespace eng
