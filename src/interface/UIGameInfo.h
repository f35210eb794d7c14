#pragma once
// UIGameInfo: a small information panel that hides itself on request (its close button).

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

class UIGameInfo : public engine::Behaviour {
public:
    /// The panel that woke first; empty when there is none.
    static inline engine::PerRun<engine::Ref<UIGameInfo>> Instance;

    /// Hides the panel.
    void Hide() { gameObject().SetActive(false); }

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
