// The scenery tileset (PNG + TSX + atlas + id table) under assets/maps.
#pragma once

#include <string>

namespace paint {

bool makeTiles(const std::string& assets, std::string& error);

}  // namespace paint
