/*
 * Converts between bytes and Base64 text, three bytes to four characters of six bits each.
 * Encoding takes whole triples and then a tail of one or two bytes; decoding gathers six bits at a
 * time and takes a byte out as soon as eight are there.
 */
#include "engine/Base64.h"

#include <cctype>
#include <cstdint>

namespace eng {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
} // namespace

std::string base64Encode(std::string_view in) {
    const char* t = kAlphabet;
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
        out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], t[v & 63]};
    }
    // One byte left over: "M" (77) splits into 19 and 16, giving "TQ==".
    if (i + 1 == in.size()) {
        const uint32_t v = uint8_t(in[i]) << 16;
        out += {t[v >> 18], t[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == in.size()) {
        const uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
        out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], '='};
    }
    return out;
}

bool base64Decode(std::string_view in, std::string& out, size_t maxOut) {
    out.clear();
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (unsigned char c : in) {
        if (std::isspace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        if (padding) return false;  // data after padding
        const int v = valueOf(c);
        // A failure leaves the bytes decoded so far in out, so callers must go by the result.
        if (v < 0) return false;
        // Bits already written out are not cleared; they move up and off the top, and the 0xff
        // mask below hides them.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            if (out.size() >= maxOut) return false;
            out.push_back(static_cast<char>((acc >> bits) & 0xff));
        }
    }
    return true;
}

} // namespace eng
