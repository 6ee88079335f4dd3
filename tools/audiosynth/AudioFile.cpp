/*
 * Turns interleaved float samples into WAV or Ogg Vorbis files and back, and works out which
 * sources a generator has to render. Both writers build the whole file in memory and pass it to
 * one helper that puts it on disk, so a refused encoder setting is reported before the disk is
 * touched. The 16-bit rounding is shared by the quantizer and the WAV writer, and the WAV reader
 * divides by the same 32767, so quantized samples come back from a WAV unchanged. Readers and
 * writers return false with a message in `error`, and nothing is remembered between calls.
 */
#include "AudioFile.h"

#include "Synth.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace synth {
namespace {

// Lets the File pointer close its stream on every way out of a function, the early error returns
// included.
struct FileCloser {
    void operator()(FILE* f) const { if (f) std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Clamps before scaling, so a sample beyond full scale saturates instead of wrapping to the
// opposite sign. The factor is 32767 on both sides, so -32768 is never produced; 0.5 becomes
// 16383.5 and rounds away from zero to 16384.
int16_t toPcm(float v) {
    const double s = std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0;
    return static_cast<int16_t>(std::lround(s));
}

// Appends the low byte first whatever the host's byte order, as RIFF requires: 0x1234 is stored as
// 34 12.
void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

bool writeAll(const std::string& path, const std::string& data, std::string& error) {
    // Written beside the target and renamed, so a failed run never leaves half a file.
    const std::string tmp = path + ".tmp";
    File f(std::fopen(tmp.c_str(), "wb"));
    if (!f) { error = "cannot write " + tmp; return false; }
    if (std::fwrite(data.data(), 1, data.size(), f.get()) != data.size()) { error = "short write to " + tmp; return false; }
    // The stream has to be closed here, which also flushes its buffer, before the rename puts the
    // file under its final name.
    f.reset();
    if (std::rename(tmp.c_str(), path.c_str()) != 0) { error = "cannot rename " + tmp; return false; }
    return true;
}

} // namespace

void quantize16(std::vector<float>& samples) {
    for (float& v : samples) v = static_cast<float>(toPcm(v) / 32767.0);
}

bool writeWav(const std::string& path, const std::vector<float>& samples, int channels, std::string& error) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes plus the data. A
    // hundred stereo frames are 200 samples, so 400 data bytes and a RIFF size of 436.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<uint16_t>(channels));
    put32(out, kSampleRate);
    // Bytes per second, then bytes per frame below; for stereo at 44.1 kHz these are 176400 and 4.
    put32(out, static_cast<uint32_t>(kSampleRate * channels * 2));
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (float v : samples) put16(out, static_cast<uint16_t>(toPcm(v)));
    return writeAll(path, out, error);
}

bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int channels, float quality,
                    std::string& error) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    // A refused setup still leaves `vi` initialised, so it is cleared before returning. Nothing
    // else has been set up yet.
    if (vorbis_encode_init_vbr(&vi, channels, kSampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        error = "the Vorbis encoder refused its settings";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "leaplands musicgen");

    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);

    ogg_stream_state os;
    // A fixed serial number keeps the output byte-for-byte reproducible.
    ogg_stream_init(&os, 0x4c4c4150);

    std::string out;
    auto appendPage = [&](const ogg_page& og) {
        out.append(reinterpret_cast<const char*>(og.header), static_cast<size_t>(og.header_len));
        out.append(reinterpret_cast<const char*>(og.body), static_cast<size_t>(og.body_len));
    };

    // A Vorbis stream opens with three header packets in this order. Flushing, rather than waiting
    // for full pages, closes the header pages so that audio data begins on a fresh page.
    ogg_packet header, headerComm, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComm);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page og;
    while (ogg_stream_flush(&os, &og) != 0) appendPage(og);

    // Counts whole frames; samples left over from an incomplete last frame are not encoded.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t chunk = 4096;
    size_t pos = 0;
    bool eos = false;
    // Feeds up to 4096 frames per pass and drains the encoder after each one. The loop ends on the
    // page marked end-of-stream and not when the input runs out, because the encoder still holds
    // audio at that point.
    while (!eos) {
        if (pos < frames) {
            const size_t count = std::min(chunk, frames - pos);
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(pos + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            vorbis_analysis_wrote(&vd, static_cast<int>(count));
            pos += count;
        } else {
            // Writing zero frames tells the encoder that the input is over. Without it no packet
            // would carry the end mark and the loop would not finish.
            vorbis_analysis_wrote(&vd, 0);
        }
        // Each finished block goes through analysis and the bitrate manager, which hands back
        // packets; the packets gather in the Ogg stream until a page is ready.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    appendPage(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }

    // Torn down in reverse order of dependence: the block and the analysis state refer to `vi`, so
    // `vi` is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return writeAll(path, out, error);
}

bool readWav(const std::string& path, std::vector<float>& samples, int& channels, int& rate, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) { error = "cannot open " + path; return false; }
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Going through uint8_t keeps bytes above 0x7f from being sign-extended into the upper bits
    // where char is signed.
    auto u16 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(data[at]) | static_cast<uint8_t>(data[at + 1]) << 8);
    };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0) {
        error = path + " is not a WAV file";
        return false;
    }
    bool haveFormat = false;
    // Walks the chunks after the 12-byte RIFF header and skips unknown ones. A chunk that claims
    // more bytes than the file holds ends the walk, which leads to the "no audio data" error.
    for (size_t at = 12; at + 8 <= data.size();) {
        const std::string id = data.substr(at, 4);
        const size_t size = u32(at + 4);
        const size_t body = at + 8;
        if (body + size > data.size()) break;
        if (id == "fmt " && size >= 16) {
            if (u16(body) != 1 || u16(body + 14) != 16) { error = path + " is not 16-bit PCM"; return false; }
            channels = static_cast<int>(u16(body + 2));
            rate = static_cast<int>(u32(body + 4));
            // A data chunk is only accepted after the format is known; one that comes earlier is
            // skipped like an unknown chunk.
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            samples.resize(size / 2);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<float>(static_cast<int16_t>(u16(body + 2 * i)) / 32767.0);
            return true;
        }
        // Chunks are padded to an even length, and the size field does not count the pad byte: a
        // 5-byte body at 20 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    error = path + " has no audio data";
    return false;
}

std::vector<std::string> expandSources(int argc, char** argv, int first, const std::string& extension) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    for (int i = first; i < argc; ++i) {
        const fs::path p = argv[i];
        // Anything that is not a folder is passed on as given, without checking its extension or
        // that it exists. Folders are not searched recursively.
        if (!fs::is_directory(p)) {
            out.push_back(p.string());
            continue;
        }
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(p))
            if (entry.is_regular_file() && entry.path().extension() == extension) found.push_back(entry.path().string());
        // Directory iteration has no defined order, so sorting keeps the result the same on each
        // run.
        std::sort(found.begin(), found.end());
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

bool parseGeneratorArgs(int argc, char** argv, const char* tool, const char* sourceKind, const std::string& extension,
                        GeneratorArgs& out) {
    // The flag counts only as the first argument. With `tool --check out a.song`, `first` is 2,
    // the folder is argv[2] and the sources start at argv[3].
    out.check = argc > 1 && std::string(argv[1]) == "--check";
    const int first = out.check ? 2 : 1;
    if (argc < first + 2) {
        std::fprintf(stderr,
                     "usage: %s [--check] <output folder> <%s%s or folder>...\n"
                     "  --check  render in memory and fail when a file in the output folder differs\n",
                     tool, sourceKind, extension.c_str());
        return false;
    }
    out.outDir = argv[first];
    out.sources = expandSources(argc, argv, first + 1, extension);
    if (out.sources.empty()) {
        std::fprintf(stderr, "%s: no %s files given\n", tool, sourceKind);
        return false;
    }
    return true;
}

// Only the last extension goes, so "a.b.song" gives "a.b". A name without a dot is returned whole.
std::string fileStem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool readOggVorbis(const std::string& path, std::vector<float>& samples, int& channels, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        error = "cannot open " + path + " as Ogg Vorbis";
        return false;
    }
    channels = ov_info(&vf, -1)->channels;
    samples.clear();
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns the number of frames decoded, which may be fewer than asked for, 0 at the end
        // and a negative value on error. `pcm` points to one array per channel inside the decoder,
        // so the frames are interleaved into `samples` before the next call.
        const long frames = ov_read_float(&vf, &pcm, 4096, &section);
        if (frames == 0) break;
        if (frames < 0) {
            ov_clear(&vf);
            error = "decoding error in " + path;
            return false;
        }
        for (long i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c) samples.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    return true;
}

} // namespace synth
