#pragma once
// RewardedAd: one rewarded video of an advertising network — loaded, shown once, and earning its
// reward only when the player watches it to the end. Events arrive on the main loop, inside a frame,
// in this order for one showing: OnUserEarnedReward (only after a full view), then OnAdClosed.
// Once shown it is spent: load a new object for the next one.

#include <string>

#include "platform/core/Event.h"
#include "platform/sdk/AdRequest.h"

namespace engine {

class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    Event<> OnAdLoaded;                      ///< ready to show
    Event<std::string> OnAdFailedToLoad;     ///< with the network's reason, for the log
    Event<> OnUserEarnedReward;              ///< the video was watched to its end
    Event<> OnAdClosed;                      ///< the player closed it (earned or not)
    Event<std::string> OnAdFailedToShow;     ///< Show could not put it on screen (the reason, for the log)

    /// Asks the network for a video; the answer is OnAdLoaded or OnAdFailedToLoad, a moment later.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// Loaded and not yet shown.
    virtual bool IsLoaded() const = 0;
    /// Plays the video over the game when it is loaded; otherwise nothing happens.
    virtual void Show() = 0;
    /// Releases the video (closing it when shown, without events). Safe to call twice.
    virtual void Destroy() = 0;
};

}  // namespace engine
