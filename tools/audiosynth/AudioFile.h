#pragma once
// Writing rendered sound: 16-bit PCM WAV and Ogg Vorbis, both at 44.1 kHz.
#include <string>
#include <vector>

namespace synth {

// samples are interleaved floats in [-1, 1]; channels is 1 or 2.
bool writeWav(const std::string& path, const std::vector<float>& samples, int channels, std::string& error);

// quality is libvorbis' VBR quality (-0.1 .. 1.0). The stream carries the exact
// sample count, so a decoder returns exactly samples.size() / channels frames.
bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int channels, float quality,
                    std::string& error);

// Reads a 16-bit PCM WAV file (any chunk layout) to interleaved floats.
bool readWav(const std::string& path, std::vector<float>& samples, int& channels, int& rate, std::string& error);

// Source files to render: each argument is a file, or a folder whose files
// ending in `extension` are taken in name order.
std::vector<std::string> expandSources(int argc, char** argv, int first, const std::string& extension);

// The command line both generators share: `tool [--check] <output folder> <sources or folders>...`.
struct GeneratorArgs {
    bool check = false;
    std::string outDir;
    std::vector<std::string> sources;
};
// False (after printing the usage or the problem) when the command line is not usable.
bool parseGeneratorArgs(int argc, char** argv, const char* tool, const char* sourceKind, const std::string& extension,
                        GeneratorArgs& out);

// A path's file name without folder and extension ("src/music/main.song" -> "main").
std::string fileStem(const std::string& path);

// Decodes an Ogg Vorbis file to interleaved floats (for checking what was written).
bool readOggVorbis(const std::string& path, std::vector<float>& samples, int& channels, std::string& error);

// Rounds to 16-bit and back, so measurements see what the file will hold.
void quantize16(std::vector<float>& samples);

} // namespace synth
