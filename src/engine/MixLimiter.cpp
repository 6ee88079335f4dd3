#include "engine/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eng {

MixLimiter::MixLimiter(int frequency, int channels)
    : channels_(std::max(1, channels)),
      release_(1.f - std::exp(-1.f / (kReleaseSeconds * static_cast<float>(std::max(1, frequency))))) {}

void MixLimiter::process(int16_t* samples, int frames) {
    constexpr float makeup = 1.f / kHeadroom;
    constexpr float ceiling = kCeiling * 32767.f;
    for (int f = 0; f < frames; ++f) {
        int16_t* frame = samples + static_cast<size_t>(f) * static_cast<size_t>(channels_);
        int peak = 0;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(static_cast<int>(frame[c])));
        // The gain falls at once to what keeps this frame under the ceiling (all
        // channels alike, so the stereo picture holds) and climbs back slowly.
        const float loud = static_cast<float>(peak) * makeup;
        gain_ += (1.f - gain_) * release_;
        if (loud * gain_ > ceiling) gain_ = ceiling / loud;
        const float k = makeup * gain_;
        for (int c = 0; c < channels_; ++c) {
            const float v = std::clamp(std::round(static_cast<float>(frame[c]) * k), -32767.f, 32767.f);
            frame[c] = static_cast<int16_t>(v);
        }
    }
}

} // namespace eng
