#include "common/util/ParticleEffect.h"

void ParticleEffect::Start() { ps = GetComponent<engine::ParticleSystem>(); }

void ParticleEffect::Update() {
    // Without a system there is nothing to wait for, but also no sign the effect is over: leave
    // the object as it is rather than switch off something that never played.
    if (ps && ps->isStopped()) gameObject().SetActive(false);
}
