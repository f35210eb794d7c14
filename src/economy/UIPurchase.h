#pragma once
// UIPurchase: the shop page. Filled in when the shop lands; the play button checks that no shop
// page exists before it starts a match.

#include "platform/scene/Behaviour.h"

class UIPurchase : public engine::Behaviour {
public:
    /// The shop page on screen; empty while there is none.
    static inline engine::Ref<UIPurchase> Instance;

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
