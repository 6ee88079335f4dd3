// Fuzzes the save file reader: any bytes must be read without a crash, and
// whatever was read must survive a write and a second read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/PrefsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const eng::PrefsStore::ParseResult first = eng::PrefsStore::parse(bytes);
    const std::string saved = eng::PrefsStore::serialize(first.values);
    const eng::PrefsStore::ParseResult second = eng::PrefsStore::parse(saved);
    if (!second.usable() || second.values != first.values) std::abort();
    return 0;
}
