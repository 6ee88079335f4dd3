// Interface sheets.
#pragma once

#include <string>

namespace paint {

bool makeLoadingBar(const std::string& assets, std::string& error);
bool makeUi(const std::string& assets, std::string& error);

}  // namespace paint
