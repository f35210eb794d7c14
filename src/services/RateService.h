#pragma once
// RateService: the rating question of the game-over menu. Filled in when the rating prompt lands;
// until then it is never due.

#include "platform/scene/Behaviour.h"

class RateService : public engine::Behaviour {
public:
    /// The service of this load of the scene; empty when there is none.
    static inline engine::Ref<RateService> Instance;

    /// True when the rating question should be asked now (counts one check).
    bool IsToShowDailyRating() { return false; }
    /// Asks the rating question in the message pop-up.
    void ShowRatingPopUp() {}

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
