#pragma once
// Short bursts of particles (dust, sparkles, coin pops). emit(n) throws n
// particles from the object's position; each flies at a random speed and
// angle from the ranges, falls with gravity, and fades from the start colour
// and size to the end ones over its lifetime. Particles live in world space
// (they stay behind when the object moves). Randomness comes from
// eng::Random only, so a replay emits the same particles.
#include <vector>

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace eng {

struct ParticleSettings {
    float speedMin = 2, speedMax = 4;         // world units per second
    float angleMin = 0, angleMax = 360;       // degrees, 0 = right, 90 = up
    float lifetimeMin = 0.4f, lifetimeMax = 0.8f;
    Vec2 gravity{0, -15};                     // world units per second squared
    Color startColor = Color::white();
    Color endColor = Color::rgba8(255, 255, 255, 0);
    float startSize = 0.25f, endSize = 0.05f; // world units (square side or sprite height)
    const Sprite* sprite = nullptr;           // nullptr: plain squares
    int maxParticles = 256;                   // further emits are dropped
};

class ParticleBurst : public Renderer {
public:
    ParticleBurst() = default;
    explicit ParticleBurst(const ParticleSettings& s) : settings_(s) {}
    const char* typeName() const override { return "ParticleBurst"; }

    ParticleSettings& settings() { return settings_; }
    void setSettings(const ParticleSettings& s) { settings_ = s; }

    void emit(int count);
    void clear() { live_ = 0; }
    int aliveCount() const { return live_; }
    // Advances the particles by dt seconds (update() does this with the frame's game time).
    void simulate(float dt);

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
    };
    const Particle* particles() const { return pool_.data(); }

    void update() override;
    bool worldBounds(Rect& out) const override;
    void draw(Graphics& g, const CameraView& view) override;

private:
    ParticleSettings settings_;
    std::vector<Particle> pool_;
    int live_ = 0;
    Rect bounds_{};
};

} // namespace eng
