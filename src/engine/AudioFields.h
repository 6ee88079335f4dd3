#pragma once
// Clips in object templates, and the template fields of AudioSource.
//
// A clip field names its clip by asset path:
//
//   {"type": "AudioSource", "clip": "audio/music/main.ogg", "volume": 0.8,
//    "loop": true, "playOnStart": false}
//
// The clip is loaded when the template is read (through the running engine's
// Audio service: an effect is decoded, a music piece opens its stream), so
// instantiating never stalls on a decoder. `null` means no
// clip. A path outside the asset folder is a template error; a file that is
// missing or cannot be decoded gives Audio's silent clip and one log line.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Audio.h"
#include "engine/Templates.h"

namespace eng {

template <>
struct FieldCodec<AudioClipPtr> {
    static bool read(const nlohmann::json& j, AudioClipPtr& out, std::string& err, TemplateContext&);
    static nlohmann::json write(const AudioClipPtr& v) { return v ? nlohmann::json(v->path()) : nlohmann::json(); }
};

// Registers the engine's sound components with the template registry:
// "AudioSource" with clip, volume, loop and playOnStart. Safe to call again.
void registerAudioComponents();

} // namespace eng
