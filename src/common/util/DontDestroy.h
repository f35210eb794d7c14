#pragma once
// DontDestroy: keeps its scene object alive across scene loads — the holder of the run-long
// services. The first one to wake wins; a later copy (the one a reloaded scene builds again)
// removes its own object as it wakes.

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"

class DontDestroy : public engine::Behaviour {
public:
    /// The surviving holder; empty before the first wakes and once it has been destroyed.
    static engine::PerRun<engine::Ref<DontDestroy>> Instance;

protected:
    void Awake() override;
};
