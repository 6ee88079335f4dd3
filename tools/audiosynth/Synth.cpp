/*
 * Renders single notes from a Layer, a set of sound settings, and reads those settings from text.
 * A line is split into words, one setting at a time is applied to the Layer, and the renderer then
 * works sample by sample: pitch, oscillator, low-pass, high-pass, envelope and gain. Notes come
 * out as one channel; pan, start, duration and repeat are stored but not applied during rendering.
 * Noise is drawn from a seeded generator, so equal settings and seed give equal samples. The
 * remaining helpers measure, scale or echo finished buffers.
 */
#include "Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

// Softens the step of a pulse or saw edge so high notes do not alias.
double polyBlep(double t, double dt) {
    // `t` is the phase in [0, 1) and `dt` the phase step per sample. Within one step after the
    // edge the correction climbs from -1 to 0: with dt 0.01 and t 0.005 it is -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Within one step before the edge it climbs from 0 towards 1, so the two sides meet halfway up
    // the jump.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Zero-delay state-variable filter; gives low and high outputs at once.
struct Svf {
    // The two integrator states carry over from sample to sample, so each filter in a note needs
    // its own Svf.
    double ic1 = 0, ic2 = 0;
    void process(double in, double cutoff, double q, double& low, double& high) {
        // tan() below grows without bound as the cutoff nears half the sample rate, so the cutoff
        // stops at 45% of it.
        cutoff = std::clamp(cutoff, 10.0, kSampleRate * 0.45);
        const double g = std::tan(kPi * cutoff / kSampleRate);
        // Damping is the inverse of resonance; the floor on `q` prevents a division by zero.
        const double k = 1.0 / std::max(q, 0.1);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        high = in - k * v1 - v2;
    }
};

// A 32-bit xorshift generator. A state of zero would stay zero for ever, so the constructor
// replaces it with 1. The multiplier spreads neighbouring seeds far apart.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9e3779b9u) { if (s == 0) s = 1; }
    double next() {  // uniform in [-1, 1)
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The upper 24 bits give 0 to 16777215, which scales to -1 up to just under 1.
        return (s >> 8) * (2.0 / 16777216.0) - 1.0;
    }
};

double envelopeHeld(const Envelope& e, double t) {
    const double a = std::max(e.attack, 0.001);
    if (t < a) return t / a;
    if (e.decay <= 0) return e.sustain;
    const double x = (t - a) / e.decay;
    if (x >= 1) return e.sustain;
    return e.sustain + (1 - e.sustain) * (1 - x) * (1 - x);
}

// The release starts from the level reached at the gate, so a note let go during its attack does
// not jump. With a 0.01 s attack and a 0.005 s gate it fades from 0.5. The 3 ms minimum avoids a
// click.
double envelopeAt(const Envelope& e, double t, double gate) {
    if (t < gate) return envelopeHeld(e, t);
    const double r = std::max(e.release, 0.003);
    const double x = (t - gate) / r;
    if (x >= 1) return 0;
    return envelopeHeld(e, gate) * (1 - x) * (1 - x);
}

// Accepts the text only if strtod consumes all of it, so "12x" and an empty string fail. `v` is
// written even on failure.
bool parseNumber(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && !s.empty();
}

} // namespace

// Note 69 is A4 at 440 Hz, and 12 notes make an octave, so 57 gives 220 Hz.
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

bool parseMidiNote(const std::string& text, int& midi) {
    if (text.size() < 2) return false;
    // Semitones above C, because octave numbers change at C; this is why A and B hold the largest
    // values.
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semi = kSemis[letter - 'A'];
    size_t i = 1;
    // Accidentals may be stacked, and each one shifts the note by a semitone. The octave that
    // follows is required.
    while (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        semi += text[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= text.size()) return false;
    char* end = nullptr;
    const long octave = std::strtol(text.c_str() + i, &end, 10);
    if (!end || *end != '\0' || octave < -1 || octave > 9) return false;
    // "F#4" gives (4 + 1) * 12 + 6 = 66. A flat can cross the octave line: "Cb4" is 59.
    midi = static_cast<int>((octave + 1) * 12 + semi);
    return true;
}

// Tries a note name first, then a plain frequency above zero, so "A4" and "440" mean the same
// pitch.
bool parsePitch(const std::string& text, double& hz) {
    int midi = 0;
    if (parseMidiNote(text, midi)) {
        hz = midiToHz(midi);
        return true;
    }
    return parseNumber(text, hz) && hz > 0;
}

// Uses the same 3 ms minimum release as envelopeAt. The two must agree, or renderNote's buffer
// would end before the fade does.
double soundingTime(const Layer& layer, double gate) {
    return gate + std::max(layer.env.release, 0.003);
}

std::vector<float> renderNote(const Layer& L, double baseHz, double gate, double velocity, uint32_t seed) {
    const double total = soundingTime(L, gate);
    // The extra sample puts the end of the buffer at or past the end of the release, where the
    // envelope is zero.
    const size_t n = static_cast<size_t>(std::ceil(total * kSampleRate)) + 1;
    std::vector<float> out(n);

    double base = L.fixedPitch ? L.pitchHz : baseHz;
    // Transpose is in semitones and detune in hundredths of one, so 12 and 50 raise the pitch by
    // 12.5 semitones.
    base *= std::pow(2.0, (L.transpose + L.detune / 100.0) / 12.0);
    // The sweep is kept as a ratio to the layer's own pitch, so it moves with the note: a layer at
    // 440 Hz sweeping to 880 takes a 220 Hz note to 440.
    const double sweepRatio = L.hasSweep ? L.sweepToHz / L.pitchHz : 1.0;

    Rng rng(seed);
    Svf lp, hp;
    double phase = 0, holdPhase = 1, holdValue = 0;

    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;

        double f = base;
        if (!L.arp.empty()) {
            size_t idx = static_cast<size_t>(t / std::max(L.arpStep, 0.001));
            // Past the last step the arpeggio starts over or holds its final note, depending on
            // arpLoop.
            idx = L.arpLoop ? idx % L.arp.size() : std::min(idx, L.arp.size() - 1);
            const ArpStep& s = L.arp[idx];
            // An absolute step replaces the note's pitch but keeps transpose and detune, which the
            // quotient recovers from `base`. With a transpose of 12, a 660 Hz step sounds at 1320.
            f = s.absolute ? s.value * (base / (L.fixedPitch ? L.pitchHz : baseHz)) : base * s.value;
        }
        if (L.hasSweep) {
            const double x = clamp01(t / std::max(L.sweepTime, 0.001));
            // For a ratio of 4, the halfway factor is 2.5 when linear and 2 when exponential,
            // which the ear hears as an even glide.
            f *= L.sweepLinear ? 1.0 + (sweepRatio - 1.0) * x : std::pow(sweepRatio, x);
        }
        double semis = 0;
        if (L.bendTime > 0) {
            const double x = clamp01(t / L.bendTime);
            // The bend starts at its full offset and eases into the true pitch: 12 semitones are
            // down to 3 at half time.
            semis += L.bendSemis * (1 - x) * (1 - x);
        }
        if (L.vibratoRate > 0 && t > L.vibratoDelay) {
            // The vibrato fades in over 0.12 s, and its sine is timed from the end of the delay,
            // so the pitch does not jump when it begins.
            const double fadeIn = clamp01((t - L.vibratoDelay) / 0.12);
            semis += L.vibratoDepth * fadeIn * std::sin(2 * kPi * L.vibratoRate * (t - L.vibratoDelay));
        }
        if (semis != 0) f *= std::pow(2.0, semis / 12.0);
        // Holding the frequency under half the sample rate also keeps `dt` below 0.5, so
        // polyBlep's two correction zones cannot overlap.
        f = std::clamp(f, 1.0, kSampleRate * 0.45);

        const double dt = f / kSampleRate;
        double v = 0;
        switch (L.wave) {
        case Wave::Sine: v = std::sin(2 * kPi * phase); break;
        case Wave::Square: {
            double d = L.duty;
            if (L.dutyEnd >= 0) d += (L.dutyEnd - L.duty) * clamp01(t / std::max(gate, 0.001));
            d = std::clamp(d, 0.02, 0.98);
            // The rising edge lies at phase 0 and the falling edge at phase `d`, so the second
            // correction is shifted by `d` and subtracted. After the DC step below, a duty of 0.25
            // swings between 1.5 and -0.5.
            v = (phase < d ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 1.0 - d, 1.0), dt);
            v -= 2 * d - 1;  // a pulse that is not half-and-half carries DC; take it out
            break;
        }
        // The saw drops as the phase wraps, opposite to a pulse's rising edge, hence the minus
        // sign.
        case Wave::Saw: v = 2 * phase - 1 - polyBlep(phase, dt); break;
        case Wave::Triangle: v = 4 * std::abs(phase - 0.5) - 1; break;
        case Wave::Noise:
            if (L.noiseRate > 0) {
                // Holds each random value for a while to give the noise a pitch, and scaling by f
                // / base lets arpeggios, sweeps and bends move it. At 11025 and an unchanged
                // pitch, each value lasts four samples. `holdPhase` starts at 1 so that the first
                // sample draws a value.
                holdPhase += L.noiseRate * (f / base) / kSampleRate;
                if (holdPhase >= 1) {
                    holdPhase -= std::floor(holdPhase);
                    holdValue = rng.next();
                }
                v = holdValue;
            } else {
                v = rng.next();
            }
            break;
        }
        phase += dt;
        phase -= std::floor(phase);

        if (L.lowpass > 0) {
            double cutoff = L.lowpass;
            // The cutoff glides by ratio and then stays at its end value: from 8000 to 500 it
            // passes 2000 at half time.
            if (L.lowpassEnd > 0)
                cutoff *= std::pow(L.lowpassEnd / L.lowpass, clamp01(t / std::max(L.lowpassTime, 0.001)));
            double low, high;
            lp.process(v, cutoff, L.resonance, low, high);
            v = low;
        }
        if (L.highpass > 0) {
            double low, high;
            hp.process(v, L.highpass, 0.707, low, high);
            v = high;
        }
        out[i] = static_cast<float>(v * envelopeAt(L.env, t, gate) * L.gain * velocity);
    }
    return out;
}

// Applies one setting, with its name in w[0], so `w` must not be empty. After a false return the
// Layer may hold part of the change, such as an arpeggio already cleared.
bool applyLayerParam(Layer& L, const std::vector<std::string>& w, std::string& error) {
    const std::string& key = w[0];
    std::vector<double> num;
    // Checks how many values follow the name, then appends them to `num`; the branches below index
    // `num` only after this succeeds.
    auto numbers = [&](size_t minCount, size_t maxCount) {
        if (w.size() - 1 < minCount || w.size() - 1 > maxCount) {
            error = "'" + key + "' takes " + std::to_string(minCount) +
                    (maxCount != minCount ? " to " + std::to_string(maxCount) : std::string()) + " values";
            return false;
        }
        for (size_t i = 1; i < w.size(); ++i) {
            double v;
            if (!parseNumber(w[i], v)) {
                error = "'" + key + "': '" + w[i] + "' is not a number";
                return false;
            }
            num.push_back(v);
        }
        return true;
    };
    auto pitch = [&](const std::string& s, double& hz) {
        if (parsePitch(s, hz)) return true;
        error = "'" + key + "': '" + s + "' is not a pitch";
        return false;
    };

    if (key == "wave") {
        if (w.size() != 2) { error = "'wave' takes one name"; return false; }
        const std::string& n = w[1];
        if (n == "sine") L.wave = Wave::Sine;
        else if (n == "square") L.wave = Wave::Square;
        else if (n == "triangle") L.wave = Wave::Triangle;
        else if (n == "saw") L.wave = Wave::Saw;
        else if (n == "noise") L.wave = Wave::Noise;
        else { error = "unknown wave '" + n + "'"; return false; }
        return true;
    }
    if (key == "duty") { if (!numbers(1, 2)) return false; L.duty = num[0]; if (num.size() > 1) L.dutyEnd = num[1]; return true; }
    if (key == "gain") { if (!numbers(1, 1)) return false; L.gain = num[0]; return true; }
    if (key == "pan") { if (!numbers(1, 1)) return false; L.pan = std::clamp(num[0], -1.0, 1.0); return true; }
    if (key == "adsr") {
        if (!numbers(4, 4)) return false;
        L.env = {num[0], num[1], num[2], num[3]};
        return true;
    }
    if (key == "attack") { if (!numbers(1, 1)) return false; L.env.attack = num[0]; return true; }
    if (key == "decay") { if (!numbers(1, 1)) return false; L.env.decay = num[0]; return true; }
    if (key == "sustain") { if (!numbers(1, 1)) return false; L.env.sustain = num[0]; return true; }
    if (key == "release") { if (!numbers(1, 1)) return false; L.env.release = num[0]; return true; }
    if (key == "pitch") {
        if (w.size() != 2) { error = "'pitch' takes one pitch"; return false; }
        if (!pitch(w[1], L.pitchHz)) return false;
        // From here on renderNote ignores the pitch of the note it is given and plays pitchHz.
        L.fixedPitch = true;
        return true;
    }
    if (key == "transpose") { if (!numbers(1, 1)) return false; L.transpose = num[0]; return true; }
    if (key == "detune") { if (!numbers(1, 1)) return false; L.detune = num[0]; return true; }
    if (key == "sweep") {
        if (w.size() < 3 || w.size() > 4 || (w.size() == 4 && w[3] != "lin")) {
            error = "'sweep' takes a target pitch, seconds and optionally 'lin'";
            return false;
        }
        double secs;
        if (!pitch(w[1], L.sweepToHz)) return false;
        if (!parseNumber(w[2], secs) || secs <= 0) { error = "'sweep': bad seconds"; return false; }
        L.hasSweep = true;
        L.sweepTime = secs;
        L.sweepLinear = w.size() == 4;
        return true;
    }
    if (key == "bend") { if (!numbers(2, 2)) return false; L.bendSemis = num[0]; L.bendTime = num[1]; return true; }
    if (key == "arp") {
        if (w.size() < 3) { error = "'arp' takes a step in seconds and at least one note"; return false; }
        if (!parseNumber(w[1], L.arpStep) || L.arpStep <= 0) { error = "'arp': bad step"; return false; }
        L.arp.clear();
        for (size_t i = 2; i < w.size(); ++i) {
            ArpStep s;
            // A sign marks an offset in semitones, stored as a frequency ratio, so "+12" becomes
            // 2. Without a sign the word is a pitch of its own, stored in Hz.
            if (w[i][0] == '+' || w[i][0] == '-') {
                double semis;
                if (!parseNumber(w[i], semis)) { error = "'arp': bad offset '" + w[i] + "'"; return false; }
                s.value = std::pow(2.0, semis / 12.0);
            } else {
                s.absolute = true;
                if (!pitch(w[i], s.value)) return false;
            }
            L.arp.push_back(s);
        }
        return true;
    }
    if (key == "arploop") { L.arpLoop = true; return true; }
    if (key == "vibrato") {
        if (!numbers(2, 3)) return false;
        L.vibratoRate = num[0];
        L.vibratoDepth = num[1];
        L.vibratoDelay = num.size() > 2 ? num[2] : 0.0;
        return true;
    }
    if (key == "noise") { if (!numbers(1, 1)) return false; L.noiseRate = num[0]; return true; }
    if (key == "lowpass") {
        // Two values pass the count check but are ambiguous, so they are refused here. The message
        // from numbers() is kept if it set one, which relies on `error` being empty on entry.
        if (!numbers(1, 3) || num.size() == 2) { if (error.empty()) error = "'lowpass' takes a cutoff, or a cutoff, an end cutoff and seconds"; return false; }
        L.lowpass = num[0];
        if (num.size() == 3) { L.lowpassEnd = num[1]; L.lowpassTime = num[2]; }
        return true;
    }
    if (key == "highpass") { if (!numbers(1, 1)) return false; L.highpass = num[0]; return true; }
    if (key == "resonance") { if (!numbers(1, 1)) return false; L.resonance = num[0]; return true; }
    if (key == "start") { if (!numbers(1, 1)) return false; L.start = num[0]; return true; }
    if (key == "duration") { if (!numbers(1, 1)) return false; L.duration = num[0]; return true; }
    if (key == "repeat") {
        if (!numbers(2, 2)) return false;
        // The count is cut to a whole number and never falls below one.
        L.repeat = std::max(1, static_cast<int>(num[0]));
        L.repeatGap = num[1];
        return true;
    }
    error = "unknown setting '" + key + "'";
    return false;
}

void applyDelay(std::vector<float>& buffer, double seconds, double feedback, double mix) {
    const size_t d = static_cast<size_t>(std::lround(seconds * kSampleRate));
    // A delay that rounds to no samples, or that is at least as long as the buffer, leaves the
    // sound unchanged. This also covers an empty buffer.
    if (d == 0 || d >= buffer.size()) return;
    // Echoes build up in a separate buffer so that `mix` sets only their loudness and does not
    // affect how fast they die away.
    std::vector<float> wet(buffer.size(), 0.0f);
    for (size_t i = d; i < buffer.size(); ++i)
        wet[i] = static_cast<float>(buffer[i - d] + feedback * wet[i - d]);
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] += static_cast<float>(mix * wet[i]);
}

double peakOf(const std::vector<float>& s) {
    double p = 0;
    for (float v : s) p = std::max(p, static_cast<double>(std::abs(v)));
    return p;
}

double rmsOf(const std::vector<float>& s) {
    // Avoids dividing by zero; an empty buffer counts as silence.
    if (s.empty()) return 0;
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

void scale(std::vector<float>& s, double factor) {
    for (float& v : s) v = static_cast<float>(v * factor);
}

// Amplitude decibels: 20 dB is a factor of 10, and -6 dB is about 0.5.
double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

std::vector<std::string> splitWords(const std::string& line) {
    // A comment starts at a '#' that begins a word, so sharps ("F#4") survive.
    std::istringstream in(line);
    std::vector<std::string> words;
    // Blank and comment-only lines give an empty list, which must not reach applyLayerParam
    // because it reads the first word.
    for (std::string w; in >> w;) {
        if (w[0] == '#') break;
        words.push_back(w);
    }
    return words;
}

} // namespace synth
