/*
 * Turns a text song description into a finished audio loop in three stages, each feeding the next.
 * parseSong reads the text into a Song whose parts refer to one another by index, and checks the
 * facts the later stages rely on, such as chords dividing a section evenly. sequence walks the
 * section order and turns step tokens into timed notes, with pitches resolved against the chord
 * sounding at that step. renderLoop mixes those notes through the synth, adds the echo and sets
 * the level. The first two return false with a message in error, and the Song or event list may
 * then be partly filled.
 */
#include "Song.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

namespace music {
namespace {

// Accepts only text that strtod consumes to the end, so "12x" fails. v is overwritten even on
// failure.
bool toNumber(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

// Returns an index because tracks store indices, which stay valid while the vector grows during
// parsing; a pointer would not. -1 means not found, and parseSong uses that both to reject
// duplicates and to report unknown names.
int findInstrument(const Song& song, const std::string& name) {
    for (size_t i = 0; i < song.instruments.size(); ++i)
        if (song.instruments[i].name == name) return static_cast<int>(i);
    return -1;
}

int findPattern(const Song& song, const std::string& name) {
    for (size_t i = 0; i < song.patterns.size(); ++i)
        if (song.patterns[i].name == name) return static_cast<int>(i);
    return -1;
}

int findSection(const Song& song, const std::string& name) {
    for (size_t i = 0; i < song.sections.size(); ++i)
        if (song.sections[i].name == name) return static_cast<int>(i);
    return -1;
}

// A step token split into what it plays and how loud.
struct Token {
    // degree and octaveShift matter only for Degree, and midi only for Note. velocity is used by
    // every kind that starts a note.
    enum Kind { Hold, Rest, Hit, ChordAll, Degree, Note } kind = Rest;
    int degree = 1;
    int octaveShift = 0;
    int midi = 60;
    double velocity = 0.8;
};

// Loudness marks are stripped from the end first, then the rest is matched, so "5^!" becomes
// degree 5, an octave up, at velocity 1.0. The single-character tokens are tested before note
// names, which makes a bare "c" the whole chord. On false, t may already be partly filled.
bool parseToken(const std::string& raw, Token& t) {
    std::string s = raw;
    t.velocity = 0.8;
    // Each stripped mark overwrites the last one, so with several marks the leftmost wins: "x!?"
    // ends at 1.0.
    while (!s.empty() && (s.back() == '!' || s.back() == '?')) {
        t.velocity = s.back() == '!' ? 1.0 : 0.5;
        s.pop_back();
    }
    if (s == "-") { t.kind = Token::Hold; return true; }
    if (s == ".") { t.kind = Token::Rest; return true; }
    if (s == "x") { t.kind = Token::Hit; return true; }
    if (s == "X") { t.kind = Token::Hit; t.velocity = 1.0; return true; }
    if (s == "c") { t.kind = Token::ChordAll; return true; }
    // Digits 1 to 9 are degrees, and after the digit only '^' (up an octave) and '_' (down an
    // octave) may follow. They add up, so "1__" is 24 semitones below the root.
    if (!s.empty() && s[0] >= '1' && s[0] <= '9') {
        t.kind = Token::Degree;
        t.degree = s[0] - '0';
        t.octaveShift = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            if (s[i] == '^') t.octaveShift += 12;
            else if (s[i] == '_') t.octaveShift -= 12;
            else return false;
        }
        return true;
    }
    t.kind = Token::Note;
    return synth::parseMidiNote(s, t.midi);
}

// Semitones above the chord root for a scale degree, taking the chord's own
// third, fifth and seventh where it has them.
int degreeInterval(const Chord& c, int degree) {
    // Returns the chord's first interval within lo..hi. The range for the third is 2..5 so that
    // sus2 yields 2 and sus4 yields 5; the one for the fifth covers dim (6) and aug (8). A plain
    // triad has no seventh, so degree 7 falls back to 10.
    auto has = [&](int lo, int hi, int fallback) {
        for (int iv : c.intervals)
            if (iv >= lo && iv <= hi) return iv;
        return fallback;
    };
    switch (degree) {
    case 1: return 0;
    case 2: return 2;
    case 3: return has(2, 5, 4);
    case 4: return 5;
    case 5: return has(6, 8, 7);
    case 6: return 9;
    case 7: return has(10, 11, 10);
    case 8: return 12;
    case 9: return 14;
    default: return 0;
    }
}

// Finds the one note with the chord's pitch class in the twelve semitones starting at low. With
// octave 4 and window 7, low is 67 and a C chord gives 72. The remainder of a negative number is
// negative in C++, hence the + 12 and second % 12.
int chordRootMidi(const Instrument& inst, const Chord& c) {
    const int low = (inst.octave + 1) * 12 + inst.window;
    return low + ((c.root - low) % 12 + 12) % 12;
}

} // namespace

// A section counts once for each time it appears in the order. One 4-bar section of 16 steps per
// bar makes 64 steps.
int Song::loopSteps() const {
    int steps = 0;
    for (int s : order) steps += sections[static_cast<size_t>(s)].bars * stepsPerBar;
    return steps;
}

// Reads a capital root letter, an optional '#' or 'b', and then a quality that must match a table
// entry in full. "Bbm7" gives root 10 with 0, 3, 7, 10. chord is written only on success.
bool parseChord(const std::string& text, Chord& chord) {
    if (text.empty()) return false;
    // Indexed from 'A', so the entries run A, B, C and so on, in semitones above C.
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};
    const char letter = text[0];
    if (letter < 'A' || letter > 'G') return false;
    int root = kSemis[letter - 'A'];
    size_t i = 1;
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) root += text[i++] == '#' ? 1 : -1;
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},        {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},  {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},  {"dim", {0, 3, 6}},      {"aug", {0, 4, 8}},    {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},    {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},  {"add9", {0, 4, 7, 14}},
    };
    const auto q = kQualities.find(text.substr(i));
    if (q == kQualities.end()) return false;
    // The + 12 keeps Cb from going negative (-1 becomes 11), and the remainder brings B# from 12
    // back to 0.
    chord.root = (root + 12) % 12;
    chord.intervals = q->second;
    return true;
}

// Reads line by line; block remembers which instrument, pattern or section the following lines
// belong to. Song-wide keys are matched before the block is looked at, so they work anywhere and
// take precedence over an instrument's row of the same name. Names must be defined above the line
// that uses them, because they are resolved to indices at once.
bool parseSong(const std::string& path, Song& song, std::string& error) {
    std::ifstream in(path);
    if (!in) { error = "cannot open"; return false; }
    enum class Block { None, Instrument, Pattern, Section } block = Block::None;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const auto w = synth::splitWords(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& msg) {
            error = "line " + std::to_string(lineNo) + ": " + msg;
            return false;
        };
        double v = 0;
        // Leaves the parsed value in v, which the range checks after each call then read.
        auto oneNumber = [&]() { return w.size() == 2 && toNumber(w[1], v); };
        const std::string& key = w[0];

        if (key == "tempo") {
            if (!oneNumber() || v < 30 || v > 300) return fail("'tempo' takes beats per minute (30 .. 300)");
            song.tempo = v;
        } else if (key == "beat") {
            if (!oneNumber() || v < 1) return fail("'beat' takes steps per beat");
            // The fraction is dropped, so 4.7 becomes 4. The lower bound of 1 keeps stepSeconds
            // from dividing by zero.
            song.stepsPerBeat = static_cast<int>(v);
        } else if (key == "bar") {
            if (!oneNumber() || v < 1) return fail("'bar' takes steps per bar");
            song.stepsPerBar = static_cast<int>(v);
        } else if (key == "swing") {
            if (!oneNumber() || v < 0 || v > 0.5) return fail("'swing' takes a fraction of a step (0 .. 0.5)");
            song.swing = v;
        } else if (key == "volume" && block != Block::Instrument) {
            // Inside an instrument block the same word sets that instrument's gain instead,
            // further down.
            if (!oneNumber() || v > -1) return fail("'volume' takes a peak in dBFS of at most -1");
            song.peakDb = v;
        } else if (key == "loudness") {
            if (!oneNumber() || v > -6) return fail("'loudness' takes an RMS level in dBFS of at most -6");
            song.loudnessDb = v;
        } else if (key == "quality") {
            if (!oneNumber() || v < -0.1 || v > 1) return fail("'quality' takes a Vorbis quality (-0.1 .. 1)");
            song.quality = static_cast<float>(v);
        } else if (key == "delay") {
            // The numbers go straight into the song, and leaving out the fourth word keeps the
            // current damping. Feedback must stay below 1 for the echoes to die away.
            if (w.size() < 3 || w.size() > 4 || !toNumber(w[1], song.delaySteps) || !toNumber(w[2], song.delayFeedback) ||
                (w.size() == 4 && !toNumber(w[3], song.delayDamp)) || song.delayFeedback < 0 || song.delayFeedback >= 0.9)
                return fail("'delay' takes steps, feedback (0 .. 0.9) and optionally a damping cutoff");
        } else if (key == "instrument") {
            if (w.size() != 2) return fail("'instrument' takes a name");
            if (findInstrument(song, w[1]) >= 0) return fail("instrument '" + w[1] + "' defined twice");
            Instrument inst;
            inst.name = w[1];
            // The first layer exists from the start, so parameters written before any 'layer' line
            // have somewhere to go and layers.back() is always valid.
            inst.layers.emplace_back();
            song.instruments.push_back(inst);
            block = Block::Instrument;
        } else if (key == "pattern") {
            if (w.size() != 2) return fail("'pattern' takes a name");
            if (findPattern(song, w[1]) >= 0) return fail("pattern '" + w[1] + "' defined twice");
            song.patterns.push_back({w[1], {}});
            block = Block::Pattern;
        } else if (key == "section") {
            if (w.size() != 3 || !toNumber(w[2], v) || v < 1) return fail("'section' takes a name and a number of bars");
            if (findSection(song, w[1]) >= 0) return fail("section '" + w[1] + "' defined twice");
            Section s;
            s.name = w[1];
            s.bars = static_cast<int>(v);
            song.sections.push_back(s);
            block = Block::Section;
        } else if (key == "order") {
            for (size_t i = 1; i < w.size(); ++i) {
                const int s = findSection(song, w[i]);
                if (s < 0) return fail("unknown section '" + w[i] + "'");
                // Repeating a name plays the section again, and a second 'order' line continues
                // the first.
                song.order.push_back(s);
            }
            block = Block::None;
        } else if (block == Block::Instrument) {
            Instrument& inst = song.instruments.back();
            if (key == "layer") {
                // Parameters from here on apply to this new layer; the earlier ones are finished.
                inst.layers.emplace_back();
            } else if (key == "octave") {
                if (!oneNumber()) return fail("'octave' takes a number");
                inst.octave = static_cast<int>(v);
            } else if (key == "window") {
                if (!oneNumber() || v < 0 || v > 11) return fail("'window' takes semitones 0 .. 11");
                inst.window = static_cast<int>(v);
            } else if (key == "volume") {
                if (!oneNumber()) return fail("'volume' takes a gain");
                inst.volume = v;
            } else if (key == "echo") {
                if (!oneNumber()) return fail("'echo' takes a send amount");
                inst.echo = v;
            } else {
                std::string err;
                if (!synth::applyLayerParam(inst.layers.back(), w, err)) return fail(err);
            }
        } else if (block == Block::Pattern) {
            const int inst = findInstrument(song, key);
            if (inst < 0) return fail("unknown instrument '" + key + "'");
            Pattern& p = song.patterns.back();
            // A second row for the same instrument extends its existing track, so long patterns
            // can be split over several lines.
            Track* track = nullptr;
            for (auto& t : p.tracks)
                if (t.instrument == inst) track = &t;
            if (!track) {
                p.tracks.push_back({inst, {}});
                // Taken after push_back, which may move the tracks.
                track = &p.tracks.back();
            }
            for (size_t i = 1; i < w.size(); ++i) {
                Token t;
                if (!parseToken(w[i], t)) return fail("bad step '" + w[i] + "'");
                // The raw text is stored once it has proved readable; sequence parses it again.
                track->tokens.push_back(w[i]);
            }
        } else if (block == Block::Section) {
            Section& s = song.sections.back();
            if (key == "chords") {
                for (size_t i = 1; i < w.size(); ++i) {
                    Chord c;
                    // "." repeats the previous chord. As the first chord it has nothing to repeat
                    // and is rejected by parseChord.
                    if (w[i] == "." && !s.chords.empty()) c = s.chords.back();
                    else if (!parseChord(w[i], c)) return fail("bad chord '" + w[i] + "'");
                    s.chords.push_back(c);
                }
            } else if (key == "play") {
                for (size_t i = 1; i < w.size(); ++i) {
                    const int p = findPattern(song, w[i]);
                    if (p < 0) return fail("unknown pattern '" + w[i] + "'");
                    s.patterns.push_back(p);
                }
            } else {
                return fail("unknown section setting '" + key + "'");
            }
        } else {
            return fail("unknown setting '" + key + "'");
        }
    }
    if (song.order.empty()) { error = "no 'order'"; return false; }
    // Checked only now because 'bar' may come after the sections. A section of 16 steps takes 1,
    // 2, 4, 8 or 16 chords; 3 are refused. Passing also means every chord lasts at least one step,
    // so sequence never divides by a zero span.
    for (const auto& s : song.sections) {
        const int steps = s.bars * song.stepsPerBar;
        if (s.chords.empty()) { error = "section '" + s.name + "' has no chords"; return false; }
        if (steps % static_cast<int>(s.chords.size()) != 0) {
            error = "section '" + s.name + "': " + std::to_string(s.chords.size()) + " chords do not divide " +
                    std::to_string(steps) + " steps";
            return false;
        }
    }
    return true;
}

// Each track plays one event at a time: a note stays open until a rest, a new note or the
// section's end closes it and fixes its gate. Events are appended to whatever the vector already
// holds.
bool sequence(const Song& song, std::vector<NoteEvent>& events, std::string& error) {
    const double step = song.stepSeconds();
    // Odd steps, counted from the loop's start, come late by the swing fraction. At 0.125 s per
    // step and swing 0.5, step 1 falls at 0.1875 s while step 2 stays at 0.25 s. Both starts and
    // ends use this, so gates follow the swing.
    auto timeOf = [&](int s) { return s * step + (s % 2 == 1 ? song.swing * step : 0.0); };
    int sectionStart = 0;
    for (int si : song.order) {
        const Section& sec = song.sections[static_cast<size_t>(si)];
        const int steps = sec.bars * song.stepsPerBar;
        const int chordSpan = steps / static_cast<int>(sec.chords.size());
        for (int pi : sec.patterns) {
            const Pattern& pat = song.patterns[static_cast<size_t>(pi)];
            size_t patLen = 0;
            for (const auto& t : pat.tracks) patLen = std::max(patLen, t.tokens.size());
            for (const auto& track : pat.tracks) {
                if (track.tokens.empty()) continue;
                // Shorter rows repeat under the longest one: 4 tokens fit a 16-step pattern, 3 do
                // not.
                if (patLen % track.tokens.size() != 0) {
                    error = "pattern '" + pat.name + "': the " + song.instruments[static_cast<size_t>(track.instrument)].name +
                            " row's length does not divide the pattern's " + std::to_string(patLen) + " steps";
                    return false;
                }
                const Instrument& inst = song.instruments[static_cast<size_t>(track.instrument)];
                NoteEvent open;
                bool isOpen = false;
                auto close = [&](int atStep) {
                    if (!isOpen) return;
                    open.gate = timeOf(sectionStart + atStep) - open.start;
                    events.push_back(open);
                    isOpen = false;
                };
                for (int s = 0; s < steps; ++s) {
                    Token t;
                    // Wraps round the row until the section is full, and cuts it off if the
                    // section is shorter. The result goes unchecked because parseSong stores only
                    // tokens that parse.
                    parseToken(track.tokens[static_cast<size_t>(s) % track.tokens.size()], t);
                    // Leaves an open note sounding, even across the row's wrap. With nothing open,
                    // a hold is silent.
                    if (t.kind == Token::Hold) continue;
                    close(s);
                    if (t.kind == Token::Rest) continue;
                    // With 64 steps and 4 chords the span is 16, so step 37 uses chord 2. The
                    // lookup happens only when a note starts, so a held note keeps its pitch
                    // through a chord change.
                    const Chord& chord = sec.chords[static_cast<size_t>(s / chordSpan)];
                    const int root = chordRootMidi(inst, chord);
                    open = NoteEvent{};
                    open.instrument = track.instrument;
                    open.start = timeOf(sectionStart + s);
                    open.velocity = t.velocity;
                    switch (t.kind) {
                    case Token::Hit: open.hz.push_back(synth::midiToHz(root)); break;
                    case Token::Degree:
                        open.hz.push_back(synth::midiToHz(root + degreeInterval(chord, t.degree) + t.octaveShift));
                        break;
                    case Token::ChordAll:
                        // Close voicing: every chord tone inside the instrument's octave window.
                        for (int iv : chord.intervals) {
                            // Each tone is folded into the window separately, which can invert the
                            // chord: Am at octave 4, window 0 gives 69, 60 and 64.
                            const int low = (inst.octave + 1) * 12 + inst.window;
                            const int pc = (chord.root + iv) % 12;
                            open.hz.push_back(synth::midiToHz(low + ((pc - low) % 12 + 12) % 12));
                        }
                        break;
                    case Token::Note: open.hz.push_back(synth::midiToHz(t.midi)); break;
                    default: break;
                    }
                    isOpen = true;
                }
                // Notes do not carry over into the next section.
                close(steps);
            }
        }
        sectionStart += steps;
    }
    // Events were produced track by track, so they need ordering by time; stability keeps
    // simultaneous notes in the order they were generated.
    std::stable_sort(events.begin(), events.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.start < b.start; });
    return true;
}

std::vector<float> renderLoop(const Song& song, const std::vector<NoteEvent>& events) {
    const size_t loop = static_cast<size_t>(std::lround(song.loopSteps() * song.stepSeconds() * synth::kSampleRate));
    // Three copies of the loop side by side; the middle one has the first
    // copy's tails and echoes ringing into its start, exactly as a repeat would.
    const size_t total = loop * 3;
    std::vector<float> dryL(total, 0.0f), dryR(total, 0.0f), send(total, 0.0f);
    for (const auto& e : events) {
        const Instrument& inst = song.instruments[static_cast<size_t>(e.instrument)];
        const size_t at = static_cast<size_t>(std::lround(e.start * synth::kSampleRate));
        for (const auto& layer : inst.layers) {
            // Constant-power panning: -1 maps to angle 0 (left only), 0 to a quarter of pi (about
            // 0.707 on each side) and 1 to half of pi (right only).
            const double angle = (layer.pan + 1.0) * 0.25 * 3.14159265358979;
            const double gl = std::cos(angle) * inst.volume, gr = std::sin(angle) * inst.volume;
            for (double hz : e.hz) {
                const auto note = synth::renderNote(layer, hz, e.gate, e.velocity, static_cast<uint32_t>(at + 1));
                // The note is rendered once and mixed in at three offsets, so the copies are
                // identical. Whatever runs past the buffer's end is dropped.
                for (size_t copy = 0; copy < 3; ++copy) {
                    const size_t base = copy * loop + at;
                    for (size_t i = 0; i < note.size() && base + i < total; ++i) {
                        dryL[base + i] += static_cast<float>(note[i] * gl);
                        dryR[base + i] += static_cast<float>(note[i] * gr);
                        // The send is mono and ignores the layer's pan; the echo does its own
                        // placing.
                        send[base + i] += static_cast<float>(note[i] * inst.volume * inst.echo);
                    }
                }
            }
        }
    }

    // Ping-pong echo: damped, alternating between the sides.
    const size_t d = static_cast<size_t>(std::lround(song.delaySteps * song.stepSeconds() * synth::kSampleRate));
    // A delay of zero turns the echo off.
    if (d > 0 && d < total) {
        const double a = 1.0 - std::exp(-2.0 * 3.14159265358979 * song.delayDamp / synth::kSampleRate);
        std::vector<float> wetL(total, 0.0f), wetR(total, 0.0f);
        double damped = 0;
        for (size_t i = 0; i < total; ++i) {
            // One-pole low-pass, run once over the send before the delay, so later repeats get
            // quieter but no duller.
            damped += a * (send[i] - damped);
            send[i] = static_cast<float>(damped);
        }
        // Only the left side takes the send, and each side feeds the other. With feedback 0.3 an
        // impulse returns left at 1, right at 0.3, then left at 0.09.
        for (size_t i = d; i < total; ++i) {
            wetL[i] = static_cast<float>(send[i - d] + song.delayFeedback * wetR[i - d]);
            wetR[i] = static_cast<float>(song.delayFeedback * wetL[i - d]);
        }
        for (size_t i = 0; i < total; ++i) {
            dryL[i] += wetL[i];
            dryR[i] += wetR[i];
        }
    }

    std::vector<float> out(loop * 2);
    for (size_t i = 0; i < loop; ++i) {
        // Only the middle copy is kept, interleaved left then right.
        out[2 * i] = dryL[loop + i];
        out[2 * i + 1] = dryR[loop + i];
    }
    // Loud enough to peak at peakDb, but no louder than loudnessDb on average,
    // so the pieces sit at a similar level when the game switches between them.
    const double gain = std::min(synth::dbToGain(song.peakDb) / std::max(synth::peakOf(out), 1e-9),
                                 synth::dbToGain(song.loudnessDb) / std::max(synth::rmsOf(out), 1e-9));
    synth::scale(out, gain);
    return out;
}

} // namespace music
