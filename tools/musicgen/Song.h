#pragma once
// The music sequencer: a song file names instruments (synth layers), patterns
// (one row of step tokens per instrument), sections (bars, a chord progression
// and the patterns that play over it) and the order of the sections. The order
// is one loop of the piece.
#include "Synth.h"

#include <string>
#include <vector>

namespace music {

struct Instrument {
    std::string name;
    std::vector<synth::Layer> layers;
    int octave = 4;        // octave of chord-relative notes
    int window = 0;        // chord roots are placed in [C(octave) + window, +12)
    double volume = 1.0;
    double echo = 0.0;     // how much of the instrument is sent to the delay
};

struct Track {
    int instrument = 0;
    std::vector<std::string> tokens;
};

struct Pattern {
    std::string name;
    std::vector<Track> tracks;
};

struct Chord {
    int root = 0;                 // pitch class, C = 0
    std::vector<int> intervals;   // semitones above the root, starting with 0
};

struct Section {
    std::string name;
    int bars = 4;
    std::vector<Chord> chords;    // spread evenly over the section
    std::vector<int> patterns;
};

struct Song {
    double tempo = 120;           // beats per minute
    int stepsPerBeat = 4;
    int stepsPerBar = 16;
    double swing = 0;             // fraction of a step the off-steps are late
    double peakDb = -3;           // the loop's peak ...
    double loudnessDb = -18;      // ... unless its RMS would pass this first
    double delaySteps = 3, delayFeedback = 0.3, delayDamp = 3500;
    float quality = 0.4f;
    std::vector<Instrument> instruments;
    std::vector<Pattern> patterns;
    std::vector<Section> sections;
    std::vector<int> order;

    double stepSeconds() const { return 60.0 / (tempo * stepsPerBeat); }
    int loopSteps() const;
};

// One note as played: times in seconds from the loop start.
struct NoteEvent {
    int instrument = 0;
    double start = 0;
    double gate = 0;
    std::vector<double> hz;
    double velocity = 0.8;
};

bool parseSong(const std::string& path, Song& song, std::string& error);
bool parseChord(const std::string& text, Chord& chord);

// The notes of one loop, in order of their start.
bool sequence(const Song& song, std::vector<NoteEvent>& events, std::string& error);

// Renders one loop as interleaved stereo. Notes ringing past the loop's end and
// the echoes are carried round into its start, so the loop repeats seamlessly.
std::vector<float> renderLoop(const Song& song, const std::vector<NoteEvent>& events);

} // namespace music
