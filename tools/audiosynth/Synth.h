#pragma once
// The small synthesizer shared by the effect generator and the music sequencer.
// A Layer is one oscillator with its pitch movement, envelope and filters; an
// effect is a handful of layers placed in time, an instrument is a handful of
// layers played together for every note.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    double attack = 0.005;   // seconds from 0 to full level
    double decay = 0.08;     // seconds from full level to sustain
    double sustain = 0.7;    // level held while the gate is open
    double release = 0.06;   // seconds from the level at gate end to 0
};

// One arpeggio step: an absolute frequency, or a ratio of the layer's base pitch.
struct ArpStep {
    bool absolute = false;
    double value = 1.0;
};

struct Layer {
    Wave wave = Wave::Square;
    double duty = 0.5;          // pulse width of the square wave
    double dutyEnd = -1;        // duty at the end of the gate (< 0: no sweep)
    double gain = 1.0;
    double pan = 0.0;           // -1 left .. +1 right (music only)
    Envelope env;

    // Pitch. Effects give an absolute pitch; instrument layers follow the note
    // unless fixedPitch is set (drums).
    bool fixedPitch = false;
    double pitchHz = 440.0;
    double transpose = 0.0;     // semitones
    double detune = 0.0;        // cents
    bool hasSweep = false;      // glide from the base pitch to sweepToHz
    double sweepToHz = 440.0;
    double sweepTime = 0.1;
    bool sweepLinear = false;   // linear in Hz instead of in pitch
    double bendSemis = 0.0;     // starts this many semitones off and returns to 0
    double bendTime = 0.0;
    std::vector<ArpStep> arp;
    double arpStep = 0.05;
    bool arpLoop = false;
    double vibratoRate = 0.0;   // Hz
    double vibratoDepth = 0.0;  // semitones
    double vibratoDelay = 0.0;  // seconds before the vibrato sets in
    double noiseRate = 0.0;     // sample-and-hold rate of the noise (0: white)

    // Filters (0 Hz: off). The low-pass cutoff may move to lowpassEnd over lowpassTime.
    double lowpass = 0.0;
    double lowpassEnd = -1.0;
    double lowpassTime = 0.2;
    double highpass = 0.0;
    double resonance = 0.707;

    // Placement of an effect layer (ignored by instruments).
    double start = 0.0;
    double duration = 0.2;      // gate length
    int repeat = 1;
    double repeatGap = 0.1;
};

// Seconds the layer sounds for a given gate: gate plus release.
double soundingTime(const Layer& layer, double gate);

// Renders one note of a layer into a new mono buffer (gate seconds held, then
// released). baseHz is ignored for layers with a fixed pitch. seed makes noise
// reproducible.
std::vector<float> renderNote(const Layer& layer, double baseHz, double gate, double velocity, uint32_t seed);

// Pitch names: "C4", "F#3", "Bb5" (A4 = 440 Hz), or a plain number in Hz.
bool parsePitch(const std::string& text, double& hz);
bool parseMidiNote(const std::string& text, int& midi);
double midiToHz(double midi);

// Applies one "key values..." line to a layer. Returns false with a message when
// the key is unknown or its values are malformed.
bool applyLayerParam(Layer& layer, const std::vector<std::string>& words, std::string& error);

// Feedback delay on a mono buffer, in place (mix of the wet signal).
void applyDelay(std::vector<float>& buffer, double seconds, double feedback, double mix);

// Peak and RMS of interleaved samples.
double peakOf(const std::vector<float>& samples);
double rmsOf(const std::vector<float>& samples);
void scale(std::vector<float>& samples, double factor);
double dbToGain(double db);

// Splits a line into words, dropping a trailing "# comment".
std::vector<std::string> splitWords(const std::string& line);

} // namespace synth
