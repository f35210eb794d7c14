/*
 * Scans the list each frame up to the first living system still running; an empty list switches
 * the object off on the first update.
 */
#include "common/util/ParticleEffects.h"

void ParticleEffects::Update() {
    isToDisable = true;
    for (const auto& system : ps) {
        if (system && !system->isStopped()) {
            isToDisable = false;
            return;
        }
    }
    gameObject().SetActive(false);
}
