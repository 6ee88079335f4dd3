// libFuzzer target for the tile map reader: any bytes, never a crash, never
// an unbounded allocation. External files resolve against the fixture maps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/TmxMap.h"

#ifndef LEAPLANDS_FIXTURE_DIR
#define LEAPLANDS_FIXTURE_DIR "tests/fixtures"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = std::string(LEAPLANDS_FIXTURE_DIR) + "/maps";
    std::string error;
    auto map = eng::tmx::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.tmx", root, root, error);
    if (map) {
        // Touch what the level builder uses.
        for (auto& g : map->objectGroups)
            for (auto& o : g.objects) {
                (void)map->objectRect(o);
                (void)o.property("1");
            }
        for (auto& l : map->tileLayers)
            for (uint32_t gid : l.gids) (void)map->tilesetFor(gid);
        (void)map->description();
    }
    return 0;
}
