#pragma once
// CelebrationParticleSystem: a stream of particle bursts at random spots while its object is
// active (a new record, a gift). Every maxWaitForNextParticle seconds it plays the first burst
// whose object is free (inactive) at a random local position, and it switches off each burst
// object once that burst has stopped. After Disable it starts no more bursts and switches its own
// object off as soon as every burst object is off.
//
//   celebration.gameObject().SetActive(true);   // ... and later
//   celebration.Disable();

#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Behaviour.h"

class CelebrationParticleSystem : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;   ///< the bursts, each on its own object
    float maxWaitForNextParticle = 1;    ///< seconds between bursts; 0 or less: a burst every frame
    float minRandomXRange = -1;          ///< local x of a burst, from ...
    float maxRandomXRange = 1;           ///< ... to
    float minRandomYRange = 0;           ///< local y of a burst, from ...
    float maxRandomYRange = 2;           ///< ... to
    float time = 0;                      ///< progress toward the next burst; a burst once above 1
    bool isDisable = false;              ///< winding down: no new bursts

    /// Starts winding down: no new bursts; the object switches itself off once all bursts are off.
    void Disable();

protected:
    void Update() override;

private:
    /// Plays the first burst whose object is inactive, at a random local position; none free: nothing.
    void Burst();
};
