#pragma once
// ParticleEffect: switches its object off once the particle system on the same object has
// stopped, so a pooled one-shot effect hands itself back.

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Behaviour.h"

class ParticleEffect : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> ps;   ///< the system of this object, taken at start

protected:
    void Start() override;
    void Update() override;
};
