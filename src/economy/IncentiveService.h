#pragma once
// IncentiveService: which offer boxes the game-over page shows, and the stored times and flags
// behind the daily gift. Filled in when offer timing lands; until then no offer is shown.

#include <string>

#include "platform/scene/Behaviour.h"

class IncentiveService : public engine::Behaviour {
public:
    /// The service of this load of the scene; empty when there is none.
    static inline engine::Ref<IncentiveService> Instance;

    /// Decides and shows the game-over offers.
    void CheckOffer() {}
    /// Stores the current moment under `key` (the daily gift's "DAILY_OFFER_TIME").
    static void SaveCurrentTime(const std::string& key) {}
    /// Marks the first-time gift as taken.
    static void SetFlagToFirstTimeOffer() {}

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
