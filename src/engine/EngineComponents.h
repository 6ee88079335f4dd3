#pragma once
// Registers the engine's own components with the template registry, and the
// field types that name engine resources (sprites) in templates.
#include "engine/Templates.h"

namespace eng {

struct Sprite;

// A sprite named "sheet/frame" (or a one-frame sheet by its name alone).
template <>
struct FieldCodec<const Sprite*> {
    static bool read(const nlohmann::json& j, const Sprite*& out, std::string& err, TemplateContext&);
    static nlohmann::json write(const Sprite* const& v);
};

// Camera, renderers, UI elements (and more as they land). Safe to call twice.
void registerEngineComponents();

} // namespace eng
