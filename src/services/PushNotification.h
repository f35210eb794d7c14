#pragma once
// PushNotification: the place push notifications would start from. The game sends and receives
// none: Init does nothing and nothing calls it, and appId is read by no one.

#include <string>

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"

class PushNotification : public engine::Behaviour {
public:
    /// The one that woke first while it lives; empty when there is none.
    static inline engine::PerRun<engine::Ref<PushNotification>> Instance;

    std::string appId;   ///< set in the scene; not read

    /// Does nothing (any number of times).
    static void Init() {}

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
