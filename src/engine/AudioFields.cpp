/*
 * Turns the clip field of an object template into a loaded clip, and lists the AudioSource fields
 * a template may set. Reading checks the JSON value first and turns to the audio service last, so
 * a rejected value loads nothing.
 */
#include "engine/AudioFields.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Files.h"

namespace eng {

bool FieldCodec<AudioClipPtr>::read(const nlohmann::json& j, AudioClipPtr& out, std::string& err, TemplateContext&) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    // The comma expression stores the message and yields false; out keeps its old value on every
    // failure.
    if (!j.is_string()) return err = "expected the asset path of a sound", false;
    const std::string path = j.get<std::string>();
    if (path.empty()) return err = "expected the asset path of a sound", false;
    if (!Files::asset(path)) return err = "\"" + path + "\" is not a path inside the asset folder", false;
    if (!Engine::exists()) return err = "sounds can only be read while the engine runs", false;
    out = Engine::instance().service<Audio>().clip(path);
    return true;
}

void registerAudioComponents() {
    ComponentRegistry::add<AudioSource>("AudioSource", [](Fields<AudioSource>& f) {
        f.property<AudioClipPtr>("clip", &AudioSource::clip, &AudioSource::setClip)
            .property<float>("volume", &AudioSource::volume, &AudioSource::setVolume)
            .property<bool>("loop", &AudioSource::loop, &AudioSource::setLoop)
            .field("playOnStart", &AudioSource::playOnStart);
    });
}

} // namespace eng
