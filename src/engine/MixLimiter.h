#pragma once
#include <cstdint>

namespace eng {

// The last stage of the sound output. Every sound and the music are mixed at
// a fraction of their level (kHeadroom), so that several loud effects at once
// (two coins in one jump, a bonk over the music) still sum without the mixer
// clamping them; this stage then brings the mix back up to its own level and
// rides the gain down wherever that would pass the ceiling, instead of
// clipping. A sound alone, or a quiet mix, comes out as it went in.
class MixLimiter {
public:
    // What the mixer's volumes are scaled by, and the output level (fraction of
    // full scale) the mix never passes.
    static constexpr float kHeadroom = 0.375f;  // 48 of the mixer's 128 steps
    static constexpr float kCeiling = 0.9f;
    // How long the gain takes to recover (time constant) once the mix is quiet again.
    static constexpr float kReleaseSeconds = 0.08f;

    MixLimiter(int frequency, int channels);

    // Interleaved 16-bit samples, `frames` frames of `channels` each, in place.
    void process(int16_t* samples, int frames);
    // The gain reduction at the moment: 1 when the mix is under the ceiling.
    float gain() const { return gain_; }
    int channels() const { return channels_; }

private:
    int channels_;
    float release_;  // per frame, the share of the way back to 1 the gain goes
    float gain_ = 1;
};

} // namespace eng
