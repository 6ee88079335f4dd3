// libFuzzer target for the object-template reader: any bytes give a template
// or a clean error, never a crash; parsed templates instantiate safely.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Templates.h"

namespace {
// The fields cover a different type each, from plain numbers to an object pointer and a list, so
// input that names "Probe" can reach the reader's conversion for every one of them.
struct Probe : eng::Component {
    int lives = 1;
    float speed = 0;
    std::string kind;
    eng::Vec2 size;
    eng::Color tint;
    eng::GameObject* target = nullptr;
    std::vector<float> path;
    static void describe(eng::Fields<Probe>& f) {
        f.field("lives", &Probe::lives)
            .field("speed", &Probe::speed)
            .field("kind", &Probe::kind)
            .field("size", &Probe::size)
            .field("tint", &Probe::tint)
            .field("target", &Probe::target)
            .field("path", &Probe::path);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The lambda runs for the first input only, so Probe is registered once and before anything is
    // parsed. The engine is kept for the life of the process.
    static eng::Engine* engine = [] {
        eng::ComponentRegistry::add<Probe>("Probe");
        return new eng::Engine(eng::EngineConfig{.headless = true});
    }();
    std::string error;
    auto t = eng::Templates::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", error);
    if (t) {
        eng::GameObject* o = t->instantiate(engine->scene());
        // All inputs share one scene, so the instance is destroyed and flushed here; otherwise
        // objects would pile up from input to input.
        if (o) o->destroy();
        engine->scene().flushDestroyed();
    }
    return 0;
}
