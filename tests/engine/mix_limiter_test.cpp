// The output limiter: a mix under the ceiling passes as it was before the
// headroom; a louder one is held under the ceiling, and the gain comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/MixLimiter.h"

using eng::MixLimiter;

namespace {

constexpr int kRate = 44100;

// A stereo sine of `peak` (fraction of full scale, before the headroom), as the
// mixer hands it over: scaled by the headroom.
std::vector<int16_t> mixed(double peak, int frames, double hz = 440) {
    std::vector<int16_t> out;
    for (int i = 0; i < frames; ++i) {
        const double v = peak * 32767 * std::sin(2 * M_PI * hz * i / kRate) * MixLimiter::kHeadroom;
        out.push_back(static_cast<int16_t>(std::lround(v)));
        out.push_back(static_cast<int16_t>(std::lround(v)));
    }
    return out;
}

int peakOf(const std::vector<int16_t>& s, size_t from = 0) {
    int p = 0;
    for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
    return p;
}

} // namespace

TEST(MixLimiter, AMixUnderTheCeilingComesBackAtItsOwnLevel) {
    for (double peak : {0.05, 0.5, 0.85}) {
        SCOPED_TRACE(peak);
        MixLimiter lim(kRate, 2);
        auto s = mixed(peak, 4410);
        const auto in = s;
        lim.process(s.data(), 4410);
        EXPECT_FLOAT_EQ(lim.gain(), 1.f);
        for (size_t i = 0; i < s.size(); ++i)
            ASSERT_NEAR(s[i], in[i] / MixLimiter::kHeadroom, 1.5) << "at sample " << i;
    }
}

TEST(MixLimiter, ALouderMixIsHeldUnderTheCeilingAndTheGainComesBack) {
    // Two loud effects in phase: twice full scale before the headroom.
    MixLimiter lim(kRate, 2);
    auto loud = mixed(1.9, 4410);
    lim.process(loud.data(), 4410);
    EXPECT_LE(peakOf(loud), static_cast<int>(MixLimiter::kCeiling * 32767) + 1);
    EXPECT_GT(peakOf(loud, loud.size() / 2), static_cast<int>(0.85 * 32767));  // held near the ceiling, not squashed
    EXPECT_LT(lim.gain(), 0.6f);

    // Then a quiet passage: within a few release times the gain is back to whole.
    const int frames = static_cast<int>(5 * MixLimiter::kReleaseSeconds * kRate);
    auto quiet = mixed(0.2, frames);
    lim.process(quiet.data(), frames);
    EXPECT_GT(lim.gain(), 0.99f);
}

TEST(MixLimiter, TheChannelsOfAFrameShareOneGain) {
    // A loud left channel turns the right one down by as much: the stereo picture holds.
    MixLimiter lim(kRate, 2);
    std::vector<int16_t> s = {30000, 3000, 30000, 3000};
    lim.process(s.data(), 2);
    EXPECT_NEAR(static_cast<double>(s[2]) / s[3], 10.0, 0.05);
    EXPECT_LE(s[2], static_cast<int>(MixLimiter::kCeiling * 32767) + 1);
}
