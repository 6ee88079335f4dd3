#pragma once
// Small helpers shared by the test suites.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <cstdio>
#include <sys/wait.h>

#include <SDL.h>

#include "engine/Log.h"

namespace testsupport {

#ifdef LEAPLANDS_BINARY
// Runs the game binary with these arguments; its exit status, and what it
// printed (both streams) in `out` when given.
inline int runGame(const std::string& args, std::string* out = nullptr) {
    const std::string cmd = std::string(LEAPLANDS_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::string text;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
    const int status = pclose(p);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// A fresh folder under the system's temp folder, removed with everything in it
// (even after a test made it read-only).
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(std::string_view prefix = "leaplands") {
        std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string str() const { return path.string(); }
    std::string operator/(std::string_view name) const { return (path / name).string(); }
};

// Collects every log line while it lives (and keeps them off the terminal).
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        eng::setLogEcho(false);
        old = eng::setLogSink([this](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() {
        eng::setLogSink(std::move(old));
        eng::setLogEcho(true);
    }
    bool contains(std::string_view text) const {
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    eng::LogSink old;
};

// Off-screen windows only, whatever display this runs on, while it lives.
struct DummyVideo {
    std::string saved;
    bool had;
    DummyVideo() {
        const char* old = SDL_getenv("SDL_VIDEODRIVER");
        had = old != nullptr;
        saved = old ? old : "";
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    ~DummyVideo() {
        if (had)
            SDL_setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    DummyVideo(const DummyVideo&) = delete;
    DummyVideo& operator=(const DummyVideo&) = delete;
};

} // namespace testsupport
