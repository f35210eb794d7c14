#pragma once
// AdService: the game's adverts — the banner, the full-screen advert between matches and the
// rewarded video. The SDK start, the loads and the overlays are filled in when adverts land; until
// then no video is ever available and nothing is shown.

#include <functional>

#include "platform/scene/Behaviour.h"

class AdService : public engine::Behaviour {
public:
    /// The service of this run; empty when there is none.
    static inline engine::Ref<AdService> Instance;

    /// True when a rewarded video is loaded and can be shown now.
    static bool IsVideoAvailable() { return false; }
    /// Shows the rewarded video when one is loaded and calls `isRewarded` once when it ends (true
    /// when the reward was earned); with none loaded nothing is shown and the callback never runs.
    void ShowVideoAd(std::function<void(bool)> isRewarded) {}
    /// Called at each game-over menu that shows no rating question: may show the full-screen advert.
    void CheckToShowFullScreenAd() {}

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
