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

struct AnimationState;
// {"name": "walk", "frames": ["enemies/snail_walk_0", ...], "fps": 8, "loop": true}
template <>
struct FieldCodec<AnimationState> {
    static bool read(const nlohmann::json& j, AnimationState& out, std::string& err, TemplateContext&);
    static nlohmann::json write(const AnimationState& v);
};

// Camera, renderers, UI elements, physics, animation. Safe to call twice.
void registerEngineComponents();

} // namespace eng
