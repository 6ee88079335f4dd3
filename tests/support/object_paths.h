#pragma once
// Scene objects by their path of names below a root ("GUIS/HUD/PauseButton"),
// shown or hidden alike.
#include <algorithm>
#include <string>

#include "engine/GameObject.h"

namespace testsupport {

// The object at `path` below `root`; null when a name on the way is missing.
inline eng::GameObject* objectAt(eng::GameObject* root, const std::string& path) {
    eng::GameObject* o = root;
    size_t at = 0;
    while (o && at <= path.size()) {
        const size_t slash = std::min(path.find('/', at), path.size());
        eng::GameObject* next = nullptr;
        for (eng::GameObject* c : o->children())
            if (c->name() == path.substr(at, slash - at)) next = c;
        o = next;
        at = slash + 1;
    }
    return o;
}

} // namespace testsupport
