#include "platform/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ParticleSimulation::Random01() {
    // xorshift32: small, fast, and private to this simulation.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSimulation::Emit(const ParticleSystem& system, const Vec3& origin, int count) {
    count = std::min(count, kMaxParticles - static_cast<int>(particles_.size()));
    for (int i = 0; i < count; ++i) {
        // A uniform direction on the sphere: z uniform in [-1, 1], angle uniform round it.
        const float z = Random01() * 2 - 1;
        const float a = Random01() * 6.2831853f;
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        Particle p;
        p.position = origin;
        p.velocity = Vec3(r * std::cos(a), z, r * std::sin(a)) * system.startSpeed * (0.6f + 0.4f * Random01());
        p.lifetime = std::max(0.01f, system.startLifetime * (0.7f + 0.3f * Random01()));
        particles_.push_back(p);
    }
}

void ParticleSimulation::Step(const ParticleSystem& system, const Vec3& origin, float dt) {
    if (!system.isPlaying()) {
        particles_.clear();
        wasPlaying_ = false;
        lastElapsed_ = 0;
        emitCarry_ = 0;
        return;
    }
    dt = std::max(0.0f, dt);
    const Vec3 gravity(0, -9.81f * system.gravityModifier, 0);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // A cycle starts when the system begins to play or its clock goes back (Play again, a loop).
    const bool cycleStarted = !wasPlaying_ || system.elapsed() < lastElapsed_;
    if (cycleStarted && system.isEmitting()) Emit(system, origin, std::max(0, system.burstCount));
    if (system.isEmitting() && system.emissionRate > 0) {
        emitCarry_ += system.emissionRate * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(system, origin, n);
    }
    wasPlaying_ = true;
    lastElapsed_ = system.elapsed();
}

Color ParticleSimulation::ColorOf(const ParticleSystem& system, const Particle& p) {
    Color c = system.startColor;
    const float life = p.lifetime > 0 ? math::Clamp01(p.age / p.lifetime) : 1;
    c.a *= 1 - life * life;   // holds its colour for most of the life, then fades quickly
    return c;
}

}  // namespace engine
