/*
 * Draws random numbers from one 128-bit state shared by all callers. value() and both range()
 * overloads scale a result of next(), so the order of calls decides which number each caller gets.
 * Until seed() is called, the sequence starts from the fixed initial state.
 */
#include "engine/Random.h"

namespace eng {
namespace {
// xoshiro128** seeded through splitmix64.
uint32_t g_state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x7F4A7C15u};
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::seed(uint64_t seed) {
    uint64_t a = splitmix(seed), b = splitmix(seed);
    g_state[0] = static_cast<uint32_t>(a);
    g_state[1] = static_cast<uint32_t>(a >> 32);
    g_state[2] = static_cast<uint32_t>(b);
    // Forcing one bit on rules out an all-zero state, from which next() would return zero forever.
    g_state[3] = static_cast<uint32_t>(b >> 32) | 1u;
}

uint32_t Random::next() {
    uint32_t* s = g_state;
    const uint32_t result = rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

float Random::value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

float Random::range(float min, float max) {
    // Inclusive of both ends, like designers expect of a slider range.
    const float t = static_cast<float>(next() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

int Random::range(int min, int maxExclusive) {
    // An empty range takes no draw and leaves the sequence where it was.
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // The high half of the 64-bit product scales the draw: span 6 and draw 0x80000000 give offset
    // 3.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(next()) * span) >> 32));
}

} // namespace eng
