#include "game/App.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"

namespace game {

int runApp(int argc, char** argv) {
    eng::EngineConfig cfg;
    long frames = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") cfg.headless = true;
        else if (a == "--frames" && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
    }
    eng::Engine engine(cfg);
    engine.run(frames);
    return 0;
}

} // namespace game
