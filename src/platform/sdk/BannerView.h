#pragma once
// BannerView: one banner advert of an advertising network — loaded once, then shown or hidden any
// number of times. Its events arrive on the main loop, inside a frame. A banner that failed to load
// stays failed: load a new one (the network may hand out a fresh object each time).

#include <string>

#include "platform/core/Event.h"
#include "platform/sdk/AdRequest.h"

namespace engine {

class BannerView {
public:
    virtual ~BannerView() = default;

    Event<> OnAdLoaded;                      ///< the banner can be seen (when shown)
    Event<std::string> OnAdFailedToLoad;     ///< with the network's reason, for the log

    /// Asks the network for a banner; the answer is one of the two events, a moment later.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// Makes the banner visible once it has loaded (and at once when it has).
    virtual void Show() = 0;
    /// Hides the banner; a later Show brings it back without a new load.
    virtual void Hide() = 0;
    /// Releases the banner: hidden, no more events. Safe to call twice.
    virtual void Destroy() = 0;
};

}  // namespace engine
