// The sheet and frame list in assets/sprites/SCENERY.md.
#pragma once

#include <string>

namespace paint {

bool writeSceneryDoc(const std::string& assets, std::string& error);

}  // namespace paint
