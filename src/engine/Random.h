#pragma once
// The one seedable random source of the game. Same seed, same sequence, on
// every platform (no standard-library distributions involved).
#include <cstdint>

namespace eng {

class Random {
public:
    static void seed(uint64_t seed);
    // Uniform in [0, 1).
    static float value();
    // Uniform float in [min, max].
    static float range(float min, float max);
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    static int range(int min, int maxExclusive);
    static uint32_t next();
};

} // namespace eng
