#pragma once
// InterstitialAd: one full-screen advert of an advertising network — loaded, shown once over the
// whole game, closed by the player. Its events arrive on the main loop, inside a frame. Once shown
// it is spent: load a new object for the next one.

#include <string>

#include "platform/core/Event.h"
#include "platform/sdk/AdRequest.h"

namespace engine {

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    Event<> OnAdLoaded;                      ///< ready to show
    Event<std::string> OnAdFailedToLoad;     ///< with the network's reason, for the log
    Event<> OnAdClosed;                      ///< the player closed it after it was shown
    Event<std::string> OnAdFailedToShow;     ///< Show could not put it on screen (the reason, for the log)

    /// Asks the network for an advert; the answer is OnAdLoaded or OnAdFailedToLoad, a moment later.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// Loaded and not yet shown.
    virtual bool IsLoaded() const = 0;
    /// Covers the game with the advert when it is loaded; otherwise nothing happens.
    virtual void Show() = 0;
    /// Releases the advert (closing it when shown, without OnAdClosed). Safe to call twice.
    virtual void Destroy() = 0;
};

}  // namespace engine
