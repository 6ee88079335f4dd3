// musicgen: renders looping music from song files.
//
//   musicgen <output folder> <song.song>...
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

std::string stem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Largest channel jump from the last frame back to the first, and the median
// frame-to-frame step, for the log.
void loopSeam(const std::vector<float>& s, double& seam, double& medianStep) {
    const size_t frames = s.size() / 2;
    seam = 0;
    std::vector<double> steps;
    steps.reserve(s.size());
    for (size_t c = 0; c < 2; ++c) {
        seam = std::max(seam, static_cast<double>(std::abs(s[c] - s[(frames - 1) * 2 + c])));
        for (size_t i = 1; i < frames; ++i) steps.push_back(std::abs(s[i * 2 + c] - s[(i - 1) * 2 + c]));
    }
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    medianStep = steps[steps.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: musicgen <output folder> <song.song>...\n");
        return 2;
    }
    const std::string outDir = argv[1];
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string src = argv[i];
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
        const std::string out = outDir + "/" + stem(src) + ".ogg";
        if (!synth::writeOggVorbis(out, samples, 2, song.quality, error)) {
            std::fprintf(stderr, "%s: %s\n", out.c_str(), error.c_str());
            ++failures;
            continue;
        }
        double seam = 0, medianStep = 0;
        loopSeam(samples, seam, medianStep);
        std::printf("%-16s %7.3f s  %4zu notes  peak %6.2f dBFS  rms %6.2f dBFS  seam %.4f (median step %.4f)\n",
                    (stem(src) + ".ogg").c_str(), static_cast<double>(samples.size() / 2) / synth::kSampleRate,
                    events.size(), 20 * std::log10(synth::peakOf(samples)),
                    20 * std::log10(std::max(synth::rmsOf(samples), 1e-9)), seam, medianStep);
    }
    return failures == 0 ? 0 : 1;
}
