// musicgen: renders looping music from song files.
//
//   musicgen [--check] <output folder> <song.song or folder>...
//
// Each song becomes <output folder>/<file name without extension>.ogg: stereo
// Ogg Vorbis at 44.1 kHz holding exactly one loop of the song's order, rendered
// so that its end runs straight into its start (see Song.h and
// assets/audio/README.md for the file format).
#include "AudioFile.h"
#include "Song.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {


// How the decoded loop joins: the largest channel jump from the last frame
// back to the first, against the 99th percentile of all frame-to-frame steps.
// Vorbis adds its own coding noise at both ends, so this is measured on what a
// player will hear, not on the rendered samples.
void loopSeam(const std::vector<float>& s, double& seam, double& typicalStep) {
    const size_t frames = s.size() / 2;
    seam = 0;
    std::vector<double> steps;
    steps.reserve(s.size());
    for (size_t c = 0; c < 2; ++c) {
        seam = std::max(seam, static_cast<double>(std::abs(s[c] - s[(frames - 1) * 2 + c])));
        for (size_t i = 1; i < frames; ++i) steps.push_back(std::abs(s[i * 2 + c] - s[(i - 1) * 2 + c]));
    }
    const size_t k = steps.size() * 99 / 100;
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(k), steps.end());
    typicalStep = steps[k];
}

// Compares a fresh render with the decoded committed file. Vorbis coding noise
// stays at least 10 dB below the music in every window (its worst case is the
// pre-echo before a hard attack); a changed note comes out above the music.
bool matchesCommitted(const std::vector<float>& rendered, const std::vector<float>& committed, std::string& why) {
    if (committed.size() != rendered.size()) {
        why = "length differs from a fresh render";
        return false;
    }
    // Compared in 50 ms windows, so one changed note in a long piece still shows.
    const size_t window = synth::kSampleRate / 20 * 2;
    double worstDb = -200;
    for (size_t from = 0; from < rendered.size(); from += window) {
        const size_t to = std::min(rendered.size(), from + window);
        double diff = 0, signal = 0;
        for (size_t i = from; i < to; ++i) {
            const double d = static_cast<double>(committed[i]) - rendered[i];
            diff += d * d;
            signal += static_cast<double>(rendered[i]) * rendered[i];
        }
        // Quiet windows are measured against a -40 dBFS floor, not their own level.
        const double floor = 1e-4 * static_cast<double>(to - from);
        worstDb = std::max(worstDb, 10 * std::log10(std::max(diff, 1e-20) / std::max(signal, floor)));
    }
    if (worstDb > -5) {
        why = "differs from a fresh render (worst 50 ms window " + std::to_string(worstDb) + " dB)";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    synth::GeneratorArgs args;
    if (!synth::parseGeneratorArgs(argc, argv, "musicgen", "song", ".song", args)) return 2;
    const bool check = args.check;
    const std::string& outDir = args.outDir;
    const auto& sources = args.sources;
    int failures = 0;
    for (const auto& src : sources) {
        music::Song song;
        std::vector<music::NoteEvent> events;
        std::string error;
        if (!music::parseSong(src, song, error) || !music::sequence(song, events, error)) {
            std::fprintf(stderr, "%s: %s\n", src.c_str(), error.c_str());
            ++failures;
            continue;
        }
        auto samples = music::renderLoop(song, events);
        synth::quantize16(samples);
        const std::string out = outDir + "/" + synth::fileStem(src) + ".ogg";
        if (!check && !synth::writeOggVorbis(out, samples, 2, song.quality, error)) {
            std::fprintf(stderr, "%s: %s\n", out.c_str(), error.c_str());
            ++failures;
            continue;
        }
        std::vector<float> decoded;
        int channels = 0;
        if (!synth::readOggVorbis(out, decoded, channels, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failures;
            continue;
        }
        if (check) {
            if (channels != 2 || !matchesCommitted(samples, decoded, error)) {
                std::fprintf(stderr, "%s: %s; run `ninja sound`\n", out.c_str(), error.c_str());
                ++failures;
            }
            continue;
        }
        if (channels != 2 || decoded.size() != samples.size()) {
            std::fprintf(stderr, "%s: decodes to %zu samples in %d channels, wrote %zu in 2\n", out.c_str(),
                         decoded.size(), channels, samples.size());
            ++failures;
            continue;
        }
        double seam = 0, typicalStep = 0;
        loopSeam(decoded, seam, typicalStep);
        std::printf("%-16s %7.3f s  %4zu notes  peak %6.2f dBFS  rms %6.2f dBFS  loop seam %.4f (typical step %.4f)\n",
                    (synth::fileStem(src) + ".ogg").c_str(), static_cast<double>(decoded.size() / 2) / synth::kSampleRate,
                    events.size(), 20 * std::log10(synth::peakOf(decoded)),
                    20 * std::log10(std::max(synth::rmsOf(decoded), 1e-9)), seam, typicalStep);
        if (synth::peakOf(decoded) > synth::dbToGain(-1.0)) {
            std::fprintf(stderr, "%s: peaks above -1 dBFS after encoding; lower its volume\n", out.c_str());
            ++failures;
        }
        if (seam > typicalStep) {
            std::fprintf(stderr, "%s: the loop seam jumps further than a typical step\n", out.c_str());
            ++failures;
        }
    }
    if (check && failures == 0) std::printf("%zu songs match their sources\n", sources.size());
    return failures == 0 ? 0 : 1;
}
