#pragma once
// Saved preferences: a persistent key/value store of integers and strings
// (progress, settings, unlocks). Reachable from anywhere while an Engine
// exists:
//     int coins = eng::Prefs::getInt("COINS", 0);
//     eng::Prefs::setInt("COINS", coins + 1);
// A write is visible to the next read at once and reaches disk atomically:
// during a frame at the end of that frame (so several changes in one frame
// cost one flushed write, about 2 ms on a desktop disk), outside a frame
// before the call returns. The file is prefs.json in the user-data folder:
// EngineConfig::userDataDir when set, otherwise the platform's per-user
// folder for the game. See PrefsStore.h for how damaged files and failed
// writes are handled.
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/PrefsStore.h"

namespace eng {

class PrefsService : public EngineService {
public:
    PrefsService();
    ~PrefsService() override;

    PrefsStore& store() { return store_; }
    // The folder the save file lives in (created when missing).
    const std::string& folder() const { return folder_; }

    // Changes made during a frame are written once at its end; a write that
    // keeps failing is retried now and then.
    void beginFrame() override;
    void endFrame(Scene&) override;

    static constexpr const char* kFileName = "prefs.json";
    static constexpr double kRetrySeconds = 5.0;

private:
    static std::string chooseFolder();
    std::string folder_;
    PrefsStore store_;
    double nextRetry_ = 0;
};

class Prefs {
public:
    static int getInt(std::string_view key, int defaultValue = 0) { return store().getInt(key, defaultValue); }
    static void setInt(std::string_view key, int value) { store().setInt(key, value); }
    static std::string getString(std::string_view key, std::string_view defaultValue = {}) {
        return store().getString(key, defaultValue);
    }
    static void setString(std::string_view key, std::string_view value) { store().setString(key, value); }
    static bool hasKey(std::string_view key) { return store().hasKey(key); }
    static void deleteKey(std::string_view key) { store().deleteKey(key); }
    static void deleteAll() { store().deleteAll(); }
    // Writes now what is not on disk yet (this frame's changes, or a failed
    // write). True when the file matches memory.
    static bool save() { return store().save(); }
    // Full path of the save file.
    static const std::string& path() { return store().path(); }

    static PrefsStore& store() { return Engine::instance().service<PrefsService>().store(); }
};

} // namespace eng
