#pragma once
// ParticleEffects: switches its object off once every particle system of its list has stopped —
// the compound form of ParticleEffect.

#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Behaviour.h"

class ParticleEffects : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> ps;   ///< set in the scene; destroyed entries count as stopped
    bool isToDisable = false;                              ///< this frame's verdict: all stopped

protected:
    void Update() override;
};
