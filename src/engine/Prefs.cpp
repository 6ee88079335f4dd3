#include "engine/Prefs.h"

#include <SDL.h>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {
namespace {
// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& dir) {
    if (dir.empty() || Files::exists(dir)) return true;
    const std::string parent = Files::dirname(dir);
    if (!parent.empty() && parent != dir && !makeFolders(parent)) return false;
    return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}
} // namespace

std::string PrefsService::chooseFolder() {
    std::string dir = Engine::instance().config().userDataDir;
    if (dir.empty()) {
        if (char* p = SDL_GetPrefPath("Leaplands", "Leaplands")) {
            dir = p;
            SDL_free(p);
        } else {
            logWarning(std::string("prefs: no user-data folder (") + SDL_GetError() +
                       "); saving beside the game instead");
            dir.assign(1, '.');  // (not = ".": g++ 12 -O3 warns falsely of an overlapping copy)
        }
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!makeFolders(dir))
        logWarning("prefs: cannot create the user-data folder " + dir + " (" + std::strerror(errno) + ")");
    return dir;
}

PrefsService::PrefsService() : folder_(chooseFolder()), store_(Files::join(folder_, kFileName)) {}

PrefsService::~PrefsService() { store_.save(); }

void PrefsService::beginFrame() { store_.setDeferWrites(true); }

void PrefsService::endFrame(Scene&) {
    store_.setDeferWrites(false);
    if (!store_.unsaved()) return;
    // New changes are written now; a write that failed with nothing new since
    // is only retried now and then.
    if (!store_.changedSinceLastWrite() && Time::unscaledTime() < nextRetry_) return;
    if (!store_.save()) nextRetry_ = Time::unscaledTime() + kRetrySeconds;
}

} // namespace eng
