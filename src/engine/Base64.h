#pragma once
// Base64 (the standard alphabet with '=' padding), as tile maps store their
// layer data. Depends on nothing else, so tools can build it in on its own.
#include <string>
#include <string_view>

namespace eng {

std::string base64Encode(std::string_view bytes);
// Whitespace is skipped; false on a character outside the alphabet, data after
// the padding, or more than `maxOut` bytes of output.
bool base64Decode(std::string_view text, std::string& out, size_t maxOut);

} // namespace eng
