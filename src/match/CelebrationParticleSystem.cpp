#include "match/CelebrationParticleSystem.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"

void CelebrationParticleSystem::Disable() { isDisable = true; }

void CelebrationParticleSystem::Update() {
    for (const auto& ps : particleSystems) {
        if (ps && ps->gameObject().activeSelf() && ps->isStopped()) ps->gameObject().SetActive(false);
    }

    if (time > 1 && !isDisable) {
        Burst();
        time = 0;   // also when every burst was busy: the next try waits a full interval
    } else if (maxWaitForNextParticle > 0) {
        time += engine::Time::deltaTime() / maxWaitForNextParticle;
    } else {
        time = 2;   // no wait configured: ready again on the next frame instead of dividing by zero
    }

    if (isDisable) {
        for (const auto& ps : particleSystems) {
            if (ps && ps->gameObject().activeSelf()) return;
        }
        gameObject().SetActive(false);
    }
}

void CelebrationParticleSystem::Burst() {
    for (const auto& ps : particleSystems) {
        if (!ps || ps->gameObject().activeSelf()) continue;
        ps->gameObject().SetActive(true);
        if (!ps) return;   // its enable handler destroyed it
        const float x = engine::Random::Range(minRandomXRange, maxRandomXRange);
        const float y = engine::Random::Range(minRandomYRange, maxRandomYRange);
        ps->transform().SetLocalPosition({x, y, 0});
        ps->Play();
        return;
    }
}
