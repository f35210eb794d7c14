/*
 * Runs an effect as a clock with two flags, simulating no individual particles. Play starts it,
 * Update advances it by the frame's delta time, and once emission is over stopAt_ decides when
 * playing ends. The particle count is worked out from the settings.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Time.h"

namespace engine {

void ParticleSystem::OnEnable() {
    RenderListed::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0;
    stopAt_ = duration + startLifetime;
}

void ParticleSystem::Stop(bool clear) {
    if (!playing_) return;
    emitting_ = false;
    stopAt_ = clear ? elapsed_ : elapsed_ + startLifetime;
    if (clear) playing_ = false;
}

int ParticleSystem::particleCount() const {
    if (!playing_) return 0;
    if (emitting_ || elapsed_ < stopAt_) return burstCount + static_cast<int>(emissionRate * startLifetime);
    return 0;
}

void ParticleSystem::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    // With duration 1 and startLifetime 1, emission ends at elapsed 1 and playing at 2.
    if (emitting_ && !loop && elapsed_ >= duration) {
        emitting_ = false;
        stopAt_ = duration + startLifetime;
    }
    if (emitting_ && loop && elapsed_ >= duration) {
        elapsed_ = 0;   // a new cycle
    }
    if (!emitting_ && elapsed_ >= stopAt_) playing_ = false;
}

}  // namespace engine
