/*
 * Turns the command line into AppOptions and picks what the process does with it. runApp calls
 * parseOptions, then prints an error or the help, checks a single map through checkMapFile, or
 * hands the options to runGame, in that order. The value each branch returns is meant as the exit
 * code. Parsing only fills in the options and the error text; files are first touched after it has
 * succeeded.
 */
#include "game/App.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/TmxMap.h"
#include "game/Scenes.h"
#include "game/level/MapCheck.h"
#include "game/level/MapLoader.h"

namespace game {

namespace {
// Printed to stderr after a parse error and to stdout for --help. The options are matched by hand
// in parseOptions, so a new one has to be added in both places.
const char* kUsage =
    "usage: leaplands [options]\n"
    "  --headless            no window, no audio device, virtual clock\n"
    "  --frames N            stop after N frames\n"
    "  --screenshot FILE     write the last frame as PNG\n"
    "  --seed N              seed of the random source (default 1, or the input script's)\n"
    "  --size WxH            frame size in pixels (default 1280x720)\n"
    "  --fullscreen          start in full screen (F11 or Alt+Enter switches)\n"
    "  --scene NAME          start in this scene\n"
    "  --level N             build level N in the game scene\n"
    "  --map FILE.tmx        build this map file in the game scene (tilesets beside it, then the game's maps)\n"
    "  --dump FILE.json      write the game's state after the last frame\n"
    "  --inputs FILE         feed this input script (lines FRAME EVENT) before its frames\n"
    "  --replay FILE         the same, for a file written by --record\n"
    "  --record FILE         write every input event of the run as an input script\n"
    "  --bot                 a bot plays the level (--level or --map) to its finish; exit 0 when\n"
    "                        it gets there, 1 when it stops (without --frames: until it stops)\n"
    "  --watch               rebuild the level (--level or --map) whenever its map file changes\n"
    "  --check-map FILE.tmx  check a map against the level rules and exit\n"
    "  --user-data DIR       keep saved progress in DIR\n"
    "  --assets DIR          read the game's data from DIR\n"
    "  --colliders           start with the collider overlay (F3) shown\n"
    "  --draw-every-frame    headless: draw every frame (by default only frames looked at)\n"
    "  --help                this text\n";

// Accepts a whole decimal number from min to max and nothing else. strtol alone would read "12x"
// as 12, so the end pointer must sit on the terminator, and errno is cleared first because strtol
// sets it on overflow but never resets it. Null and empty strings give no value.
std::optional<long> parseLong(const char* s, long min, long max) {
    if (!s || !*s) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s, &end, 10);
    if (errno != 0 || *end != '\0' || v < min || v > max) return std::nullopt;
    return v;
}
} // namespace

std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // Whatever follows is taken, even if it starts with dashes: "--map --bot" names a map
        // called "--bot". At the end of the line it sets error and returns null, which callers
        // pass on as a failed parse.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.config.headless = true;
        } else if (a == "--frames") {
            const char* v = value();
            if (!v) return std::nullopt;
            // The minimum of 1 keeps 0 free to mean that no frame count was given, which runApp
            // tests later.
            auto n = parseLong(v, 1, 1L << 40);
            // The comma expression stores the message first and then returns the empty optional;
            // the other one-line failures below work the same way.
            if (!n) return error = "--frames takes a positive whole number", std::nullopt;
            o.frames = *n;
        } else if (a == "--screenshot") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--seed") {
            const char* v = value();
            if (!v) return std::nullopt;
            auto n = parseLong(v, 0, 0x7fffffffffffffffL);
            if (!n) return error = "--seed takes a whole number", std::nullopt;
            o.config.seed = static_cast<uint64_t>(*n);
            // Recorded separately because the seed's value alone cannot show whether it was typed
            // or is the default.
            o.seedGiven = true;
        } else if (a == "--size") {
            const char* v = value();
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            char tail = 0;
            // The extra %c catches trailing characters: "1280x720" converts two items and passes,
            // while "1280x720p" converts three and is refused, as is "1280", which converts one.
            if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
                return error = "--size takes WxH, each 64 to 8192", std::nullopt;
            o.config.width = w;
            o.config.height = h;
        } else if (a == "--scene") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.scene = v;
        } else if (a == "--level") {
            const char* v = value();
            if (!v) return std::nullopt;
            // Levels start at 1 here, so 0 in o.level can stand for no level given in the checks
            // after the loop.
            auto n = parseLong(v, 1, 100000);
            if (!n) return error = "--level takes a level number", std::nullopt;
            o.level = static_cast<int>(*n);
        } else if (a == "--map") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.map = v;
        } else if (a == "--dump") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.dump = v;
        } else if (a == "--inputs" || a == "--replay") {
            const char* v = value();
            if (!v) return std::nullopt;
            // Both spellings fill the same field, so a second script is refused here instead of
            // quietly replacing the first. Other options that take a value keep the last one
            // given.
            if (!o.inputs.empty()) return error = "give one input script (--inputs or --replay)", std::nullopt;
            o.inputs = v;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--watch") {
            o.watch = true;
        } else if (a == "--record") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.record = v;
        } else if (a == "--check-map") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.checkMap = v;
        } else if (a == "--user-data") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.config.userDataDir = v;
        } else if (a == "--assets") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.config.assetDir = v;
        } else if (a == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (a == "--fullscreen") {
            o.config.fullscreen = true;
        } else if (a == "--colliders") {
            o.colliders = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Rules between options wait until the whole line is read, so the order of the options does
    // not matter: "--bot --level 3" and "--level 3 --bot" both pass.
    if (o.bot && !o.inputs.empty()) return error = "give the bot or an input script, not both", std::nullopt;
    if (o.bot && o.level == 0 && o.map.empty()) return error = "--bot plays a level: give --level N or --map FILE.tmx", std::nullopt;
    if (o.watch && o.level == 0 && o.map.empty()) return error = "--watch follows a level's map: give --level N or --map FILE.tmx", std::nullopt;
    return o;
}

int checkMapFile(const std::string& path, const std::string& assetDir) {
    std::string error;
    // Tilesets are looked for beside the map, then in the game's maps folder, as --map does.
    const std::string gameMaps = eng::Files::join(eng::Engine::findAssetDir(assetDir), MapLoader().MapsPath);
    auto map = readMapFile(path, gameMaps, error);
    if (!map) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // Problems go to stdout, one per line, while a map that cannot be read is reported on stderr,
    // so the two can be told apart when output is redirected.
    const auto problems = checkMap(*map, mapRules(eng::Engine::findAssetDir(assetDir)));
    for (auto& p : problems) std::printf("%s\n", formatProblem(path, p).c_str());
    return problems.empty() ? 0 : 1;
}

int runApp(int argc, char** argv) {
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "leaplands: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // Help is looked at only after a successful parse, so an unknown option beside --help still
    // ends in the error branch.
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!options->checkMap.empty()) return checkMapFile(options->checkMap, options->config.assetDir);
    // A headless run with an input script lasts until its last event unless told otherwise.
    // The bot plays until it reaches the finish or stops.
    if (options->config.headless && options->frames == 0 && options->inputs.empty() && !options->bot) options->frames = 1;
    return runGame(*options);
}

} // namespace game
