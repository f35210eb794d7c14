#pragma once
// ParticleSimulation: where the particles of one ParticleSystem are, for drawing. The system itself
// keeps only its playing state (so headless runs and tests pay nothing for particles); the renderer
// keeps one simulation per drawn system and steps it each frame with the game's frame time.
//
// Follows the system: a burst of burstCount particles whenever a cycle starts (Play, or a loop
// wrapping round), emissionRate particles a second while it emits, nothing once it has stopped.
// Particles start at the system's world position, fly out in random directions at startSpeed,
// fall with gravityModifier × 9.81 units/s², and fade out over startLifetime. Directions come from
// the simulation's own generator, so drawing never disturbs the game's seeded random sequence.

#include <cstdint>
#include <vector>

#include "platform/render/ParticleSystem.h"

namespace engine {

class ParticleSimulation {
public:
    struct Particle {
        Vec3 position{0, 0, 0};   ///< world
        Vec3 velocity{0, 0, 0};   ///< world units per second
        float age = 0;            ///< seconds
        float lifetime = 1;       ///< seconds
    };

    static constexpr int kMaxParticles = 1000;   ///< per system; emission beyond it is dropped

    explicit ParticleSimulation(uint32_t seed = 1) : rng_(seed ? seed : 1) {}

    /// Advances by `dt` seconds of game time (0 while paused) following `system`, emitting at `origin`.
    void Step(const ParticleSystem& system, const Vec3& origin, float dt);
    const std::vector<Particle>& particles() const { return particles_; }

    /// The colour to draw a particle with: the start colour, its alpha fading to 0 over the life.
    static Color ColorOf(const ParticleSystem& system, const Particle& p);

private:
    void Emit(const ParticleSystem& system, const Vec3& origin, int count);
    float Random01();

    std::vector<Particle> particles_;
    uint32_t rng_;
    float lastElapsed_ = 0;
    bool wasPlaying_ = false;
    float emitCarry_ = 0;   // fraction of a particle owed by the emission rate
};

}  // namespace engine
