// Fuzzes the ad settings reader: any bytes must be read without a crash; what
// was read must survive a write and a second read unchanged, and so must every
// settings record found in it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/ads/APIInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    // The bytes as one record, as the remote sources hand it over.
    if (auto info = game::APIInfo::fromJson(bytes, &error)) {
        if (game::APIInfo::fromJson(info->toJson()) != info) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    // The bytes as a whole settings file.
    const auto values = game::parseAdSettings(bytes, error);
    if (!values) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (game::parseAdSettings(game::writeAdSettings(*values), error) != values) std::abort();
    for (const auto& [key, text] : *values) {
        if (auto info = game::APIInfo::fromJson(text)) {
            if (game::APIInfo::fromJson(info->toJson()) != info) std::abort();
            if (game::MyAPIExtention::CheckCorrect(info->ID_BANNER).find('\r') != std::string::npos) std::abort();
        }
    }
    return 0;
}
