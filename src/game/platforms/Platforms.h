#pragma once
// Registration of the platform and prop components, and their part of the
// headless dump.
#include <nlohmann/json.hpp>

namespace eng {
class Scene;
}

namespace game {

void registerPlatformComponents();

// Every moving platform, falling platform and trampoline of the scene, in
// creation order: its kind (the component's name), object name, position and
// velocity, and the state a script follows it by.
nlohmann::json dumpPlatforms(const eng::Scene& scene);

} // namespace game
