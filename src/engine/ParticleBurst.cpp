/*
 * Simulates and draws short-lived particles from a pool whose first live_ entries are the living
 * ones. emit fills entries behind them, simulate ages, moves and removes them while rebuilding
 * bounds_, and draw blends size and colour by age. worldBounds returns the rectangle of the last
 * simulate call.
 */
#include "engine/ParticleBurst.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace eng {

void ParticleBurst::emit(int count) {
    if (count <= 0) return;
    const int cap = std::max(0, settings_.maxParticles);
    // The pool grows straight to the cap once and does not shrink when the cap is lowered.
    if (static_cast<int>(pool_.size()) < cap) pool_.resize(cap);
    const Vec2 origin = transform().position().xy();
    for (int i = 0; i < count && live_ < cap; ++i) {
        Particle& p = pool_[live_++];
        const float speed = Random::range(settings_.speedMin, settings_.speedMax);
        const float angle = Random::range(settings_.angleMin, settings_.angleMax) * kDegToRad;
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.lifetime = std::max(1e-3f, Random::range(settings_.lifetimeMin, settings_.lifetimeMax));
        p.age = 0;
    }
    // A step of zero seconds moves nothing but rebuilds bounds_, so the new particles are covered
    // before the next update.
    simulate(0);
}

void ParticleBurst::simulate(float dt) {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < live_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = pool_[--live_];  // order does not matter; keep the pool packed
            continue;
        }
        p.velocity += settings_.gravity * dt;
        p.position += p.velocity * dt;
        // A dead first particle is replaced without advancing i, so index 0 is reached by the
        // first survivor, which seeds the bounds.
        if (i == 0) {
            minX = maxX = p.position.x;
            minY = maxY = p.position.y;
        } else {
            minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
            minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
        }
        ++i;
    }
    float pad = std::max(settings_.startSize, settings_.endSize);
    if (settings_.sprite) {
        const Vec2 ws = settings_.sprite->worldSize();
        // Size is the sprite's height, so a wide sprite needs more margin: at 2:1 and size 0.25
        // the pad is 0.5.
        if (ws.y > 0) pad *= std::max(1.f, ws.x / ws.y);
    }
    bounds_ = {minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad};
}

void ParticleBurst::update() {
    if (live_ > 0) simulate(Time::deltaTime());
}

bool ParticleBurst::worldBounds(Rect& out) const {
    if (live_ == 0) return false;
    out = bounds_;
    return true;
}

void ParticleBurst::draw(Graphics& g, const CameraView& view) {
    const float ppu = view.pixelsPerUnit;
    for (int i = 0; i < live_; ++i) {
        const Particle& p = pool_[i];
        const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        const Color c = lerp(settings_.startColor, settings_.endColor, t);
        const float size = lerp(settings_.startSize, settings_.endSize, t) * ppu;
        const Vec2 s = view.toScreen(p.position);
        if (settings_.sprite && settings_.sprite->texture) {
            const Sprite& sp = *settings_.sprite;
            const float h = size, w = sp.rect.h > 0 ? size * sp.rect.w / sp.rect.h : size;
            g.drawTexture(*sp.texture, sp.rect, {s.x - w * 0.5f, s.y - h * 0.5f, w, h}, c);
        } else {
            g.fillRect({s.x - size * 0.5f, s.y - size * 0.5f, size, size}, c);
        }
    }
}

} // namespace eng
