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

// Rounds to 16-bit and back, so measurements see what the file will hold.
void quantize16(std::vector<float>& samples);

} // namespace synth
