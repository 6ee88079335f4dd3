// paintgen — paints Leaplands' scenery and interface over the shared palette.
//
//   paintgen --assets DIR [group ...]
//
// Groups: loading, backgrounds, pages, tiles, ui (all when none is named). Output is
// deterministic: the same palette and sources paint the same pixels.
#include "Docs.h"
#include "Paint.h"
#include "Scenery.h"
#include "Tiles.h"
#include "Ui.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

int main(int argc, char** argv) {
    std::string assets = "assets";
    std::set<std::string> groups;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
            assets = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: paintgen --assets DIR [loading|backgrounds|pages|tiles|ui ...]\n");
            return 0;
        } else {
            groups.insert(argv[i]);
        }
    }
    const std::set<std::string> known{"loading", "backgrounds", "pages", "tiles", "ui"};
    for (auto& g : groups)
        if (!known.count(g)) {
            std::fprintf(stderr, "paintgen: unknown group '%s'\n", g.c_str());
            return 2;
        }
    if (groups.empty()) groups = known;

    paint::Palette pal;
    std::string error;
    if (!pal.load(assets + "/art/palette.txt", error)) {
        std::fprintf(stderr, "paintgen: %s\n", error.c_str());
        return 1;
    }
    paint::setPalette(&pal);
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "paintgen: %s\n", TTF_GetError());
        return 1;
    }

    bool ok = true;
    if (ok && groups.count("loading")) ok = paint::makeLoading(assets, error) && paint::makeLoadingBar(assets, error);
    if (ok && groups.count("backgrounds")) ok = paint::makeBackgrounds(assets, error);
    if (ok && groups.count("pages")) ok = paint::makePages(assets, error);
    if (ok && groups.count("tiles")) ok = paint::makeTiles(assets, error);
    if (ok && groups.count("ui")) ok = paint::makeUi(assets, error);
    // The frame list is rebuilt from the atlases after any group.
    if (ok) ok = paint::writeSceneryDoc(assets, error);
    TTF_Quit();
    if (!ok) {
        std::fprintf(stderr, "paintgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
