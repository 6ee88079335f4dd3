#include "game/level/MapWatcher.h"

#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "game/level/MapLoader.h"

namespace game {

MapWatcher::Stamp MapWatcher::stampOf(const std::string& path) {
    std::error_code ec;
    Stamp s;
    const auto written = std::filesystem::last_write_time(path, ec);
    if (ec) return s;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return s;
    s.written = static_cast<int64_t>(written.time_since_epoch().count());
    s.size = size;
    s.exists = true;
    return s;
}

void MapWatcher::endFrame(eng::Scene& scene) {
    if (!enabled_) return;
    const double now = eng::Time::unscaledTime();
    if (now < nextPoll_) return;
    nextPoll_ = now + kPollSeconds;
    const MapLoader* loader = scene.findComponent<MapLoader>();
    if (!loader) return;
    const std::string path = loader->mapFile();
    if (path.empty()) return;
    const Stamp stamp = stampOf(path);
    if (path != path_) {
        // A level seen for the first time: what it was built from is the start.
        path_ = path;
        seen_ = stamp;
        return;
    }
    if (stamp == seen_ || !stamp.exists) return;  // unchanged, or being replaced right now
    seen_ = stamp;
    ++rebuilds_;
    eng::logInfo("map: " + path + " was saved: building the level again");
    GameManager::Instance().checkpointReached = false;  // from the start, to see all of the change
    eng::Engine::instance().loadScene(scene.name());
}

} // namespace game
