// sfxgen: renders sound effects from small parameter files.
//
//   sfxgen [--check] <output folder> <effect.txt or folder>...
//
// Each effect file is a list of "key values" lines. The keys volume, delay and
// seed describe the whole effect; every "voice" line starts a new oscillator
// layer, and the lines after it set that layer (see tools/audiosynth/Synth.h
// and assets/audio/README.md). "tune <step> <notes>" turns a voice into a
// little tune, one retriggered note per step ("-" holds, "." rests).
// The output is <output folder>/<file name without .txt>.wav, mono, 16 bit,
// 44.1 kHz, with faded edges and its peak normalised.
#include "AudioFile.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A voice played as a little tune: one retriggered note per step token.
struct Tune {
    double step = 0.1;
    std::vector<std::string> tokens;  // pitch, "-" to hold, "." for a rest
};

struct Effect {
    std::vector<synth::Layer> voices;
    std::vector<Tune> tunes;           // one per voice; empty tokens: a single note
    double peakDb = -3.0;      // normalised to this peak ...
    double loudnessDb = -12.0; // ... unless its RMS would pass this first
    double delayTime = 0, delayFeedback = 0, delayMix = 0;
    uint32_t seed = 1;
};

bool parseEffect(const std::string& path, Effect& fx, std::string& error) {
    std::ifstream in(path);
    if (!in) { error = "cannot open"; return false; }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const auto w = synth::splitWords(line);
        if (w.empty()) continue;
        std::string err;
        auto fail = [&](const std::string& msg) {
            error = "line " + std::to_string(lineNo) + ": " + msg;
            return false;
        };
        auto num = [&](size_t i, double& v) {
            char* end = nullptr;
            if (i >= w.size()) return false;
            v = std::strtod(w[i].c_str(), &end);
            return end && *end == '\0';
        };
        if (w[0] == "voice") {
            fx.voices.emplace_back();
            fx.tunes.emplace_back();
        } else if (w[0] == "tune") {
            if (fx.voices.empty()) return fail("'tune' before the first 'voice'");
            Tune& t = fx.tunes.back();
            if (w.size() < 3 || !num(1, t.step) || t.step <= 0) return fail("'tune' takes a step in seconds and notes");
            t.tokens.assign(w.begin() + 2, w.end());
            for (const auto& tok : t.tokens) {
                double hz;
                if (tok != "-" && tok != "." && !synth::parsePitch(tok, hz)) return fail("bad tune note '" + tok + "'");
            }
            if (t.tokens[0] == "-") return fail("a tune cannot start with '-'");
        } else if (w[0] == "volume") {
            if (w.size() != 2 || !num(1, fx.peakDb) || fx.peakDb > -1.0) return fail("'volume' takes a peak in dBFS of at most -1");
        } else if (w[0] == "loudness") {
            if (w.size() != 2 || !num(1, fx.loudnessDb) || fx.loudnessDb > -6.0) return fail("'loudness' takes an RMS level in dBFS of at most -6");
        } else if (w[0] == "delay") {
            if (w.size() != 4 || !num(1, fx.delayTime) || !num(2, fx.delayFeedback) || !num(3, fx.delayMix) ||
                fx.delayFeedback < 0 || fx.delayFeedback >= 0.95)
                return fail("'delay' takes seconds, feedback (0 .. 0.95) and mix");
        } else if (w[0] == "seed") {
            double s;
            if (w.size() != 2 || !num(1, s)) return fail("'seed' takes a number");
            fx.seed = static_cast<uint32_t>(s);
        } else {
            if (fx.voices.empty()) return fail("'" + w[0] + "' before the first 'voice'");
            if (!synth::applyLayerParam(fx.voices.back(), w, err)) return fail(err);
        }
    }
    if (fx.voices.empty()) { error = "no voice"; return false; }

    // Expand tunes into one voice per note, each a copy of its voice's settings.
    std::vector<synth::Layer> expanded;
    for (size_t v = 0; v < fx.voices.size(); ++v) {
        const Tune& t = fx.tunes[v];
        if (t.tokens.empty()) {
            expanded.push_back(fx.voices[v]);
            continue;
        }
        for (size_t i = 0; i < t.tokens.size(); ++i) {
            if (t.tokens[i] == "-" || t.tokens[i] == ".") continue;
            size_t len = 1;
            while (i + len < t.tokens.size() && t.tokens[i + len] == "-") ++len;
            synth::Layer note = fx.voices[v];
            synth::parsePitch(t.tokens[i], note.pitchHz);
            note.fixedPitch = true;
            note.start += static_cast<double>(i) * t.step;
            note.duration = static_cast<double>(len) * t.step * 0.85;
            expanded.push_back(note);
        }
    }
    fx.voices = expanded;
    return true;
}

std::vector<float> renderEffect(const Effect& fx) {
    double end = 0;
    for (const auto& v : fx.voices)
        end = std::max(end, v.start + (v.repeat - 1) * v.repeatGap + synth::soundingTime(v, v.duration));
    if (fx.delayTime > 0 && fx.delayMix > 0) {
        // Echoes until they are 40 dB down.
        const double repeats = fx.delayFeedback > 0 ? std::ceil(std::log(0.01) / std::log(fx.delayFeedback)) : 1;
        end += fx.delayTime * std::max(1.0, repeats);
    }
    std::vector<float> mix(static_cast<size_t>(std::ceil(end * synth::kSampleRate)) + 1, 0.0f);

    uint32_t seed = fx.seed;
    for (const auto& v : fx.voices) {
        for (int r = 0; r < v.repeat; ++r) {
            const auto note = synth::renderNote(v, v.pitchHz, v.duration, 1.0, seed++ * 7919u);
            const size_t at = static_cast<size_t>(std::lround((v.start + r * v.repeatGap) * synth::kSampleRate));
            for (size_t i = 0; i < note.size() && at + i < mix.size(); ++i) mix[at + i] += note[i];
        }
    }
    if (fx.delayTime > 0 && fx.delayMix > 0) synth::applyDelay(mix, fx.delayTime, fx.delayFeedback, fx.delayMix);

    // Drop the inaudible tail, then fade both edges so the clip starts and ends at rest.
    const double peak = synth::peakOf(mix);
    size_t last = mix.size();
    while (last > 1 && std::abs(mix[last - 1]) < peak * 1e-3) --last;
    mix.resize(std::min(mix.size(), last + synth::kSampleRate / 100));
    const size_t fadeIn = std::min(mix.size() / 4, static_cast<size_t>(synth::kSampleRate * 0.002));
    const size_t fadeOut = std::min(mix.size() / 4, static_cast<size_t>(synth::kSampleRate * 0.012));
    for (size_t i = 0; i < fadeIn; ++i) mix[i] *= static_cast<float>(static_cast<double>(i) / fadeIn);
    for (size_t i = 0; i < fadeOut; ++i) {
        const double g = 0.5 - 0.5 * std::cos(3.14159265358979 * static_cast<double>(i) / fadeOut);
        mix[mix.size() - 1 - i] *= static_cast<float>(g);
    }
    mix.back() = 0.0f;

    // Sustained, dense effects would sound far louder than short blips at the
    // same peak, so their average level is capped as well.
    synth::scale(mix, std::min(synth::dbToGain(fx.peakDb) / std::max(synth::peakOf(mix), 1e-9),
                               synth::dbToGain(fx.loudnessDb) / std::max(synth::rmsOf(mix), 1e-9)));
    synth::quantize16(mix);
    return mix;
}


// Compares a fresh render with the committed file; a difference means the
// source was edited without running `ninja sound`.
bool matchesCommitted(const std::string& path, const std::vector<float>& rendered, std::string& why) {
    std::vector<float> committed;
    int channels = 0, rate = 0;
    if (!synth::readWav(path, committed, channels, rate, why)) return false;
    if (channels != 1 || rate != synth::kSampleRate || committed.size() != rendered.size()) {
        why = "length or format differs from a fresh render";
        return false;
    }
    for (size_t i = 0; i < committed.size(); ++i) {
        // Two steps of 16-bit rounding allow for another compiler's last bits.
        if (std::abs(committed[i] - rendered[i]) > 2.5f / 32767.0f) {
            why = "samples differ from a fresh render at " + std::to_string(i);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    synth::GeneratorArgs args;
    if (!synth::parseGeneratorArgs(argc, argv, "sfxgen", "effect", ".txt", args)) return 2;
    const bool check = args.check;
    const std::string& outDir = args.outDir;
    const auto& sources = args.sources;
    int failures = 0;
    for (const auto& src : sources) {
        Effect fx;
        std::string error;
        if (!parseEffect(src, fx, error)) {
            std::fprintf(stderr, "%s: %s\n", src.c_str(), error.c_str());
            ++failures;
            continue;
        }
        const auto samples = renderEffect(fx);
        const std::string out = outDir + "/" + synth::fileStem(src) + ".wav";
        if (check) {
            if (!matchesCommitted(out, samples, error)) {
                std::fprintf(stderr, "%s: %s; run `ninja sound`\n", out.c_str(), error.c_str());
                ++failures;
            }
            continue;
        }
        if (!synth::writeWav(out, samples, 1, error)) {
            std::fprintf(stderr, "%s: %s\n", out.c_str(), error.c_str());
            ++failures;
            continue;
        }
        std::printf("%-32s %6.3f s  peak %6.2f dBFS  rms %6.2f dBFS\n", (synth::fileStem(src) + ".wav").c_str(),
                    static_cast<double>(samples.size()) / synth::kSampleRate,
                    20 * std::log10(synth::peakOf(samples)), 20 * std::log10(std::max(synth::rmsOf(samples), 1e-9)));
    }
    if (check && failures == 0) std::printf("%zu effects match their sources\n", sources.size());
    return failures == 0 ? 0 : 1;
}
