#pragma once
// AdNetwork: the advertising SDK as the game sees it — start it once, then make banner, full-screen
// and rewarded-video objects by advert unit and load them. Every answer (start finished, loaded,
// failed, earned, closed) arrives on the main loop, inside a frame, never on another thread.
//
// The desktop build installs the DemoAdNetwork; an Android build installs a backend over the phone
// SDK that posts the SDK's callbacks to the main loop. Every advert comes as a handle (a shared_ptr)
// whose advert outlives its last holder until the end of the frame. Game code reads only this
// interface:
//
//   engine::AdNetwork& ads = engine::AdNetwork::Current();
//   ads.Initialize([] { ... });
//   auto video = ads.CreateRewarded(unitId);
//   video->OnUserEarnedReward.Add([] { ... });
//   video->LoadAd({});

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/sdk/AdRequest.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/InterstitialAd.h"
#include "platform/sdk/RewardedAd.h"

namespace engine {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// Starts the network; `onComplete` runs once, on the main loop, when it is ready for loads.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    /// A new banner for `unitId` (not loaded yet).
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    /// A new full-screen advert for `unitId` (not loaded yet).
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    /// A new rewarded video for `unitId` (not loaded yet).
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
    /// A full-screen advert or a rewarded video covers the game now. On a phone the advert is an
    /// activity of its own over the game's; the frame loop pauses game time and keeps the game's
    /// keys from it while this holds, and the advert takes the back key itself.
    virtual bool IsCoveringScreen() const { return false; }

    /// Whether the installed network's advert covers the game (false when none is installed).
    static bool CoversScreen();

    /// The installed network; before any Install, a DemoAdNetwork that fills every request.
    static AdNetwork& Current();
    /// Makes `network` the one Current() answers with (nullptr: back to a fresh default).
    static void Install(std::shared_ptr<AdNetwork> network);

    /// Destroys the adverts whose last handle was dropped since the last call (the Engine, at the
    /// end of each frame, before the scene's destroys).
    static void DestroyReleased();

protected:
    /// A new advert of type `T` as the handle the game holds. Dropping the last handle destroys the
    /// advert at the end of the frame, not at once: the game may drop it from inside one of the
    /// advert's own events (a new advert made as the old one closes), which is still being raised.
    /// Weak references to it read empty at once, as with any shared_ptr.
    template <class T, class... Args>
    static std::shared_ptr<T> MakeAdvert(Args&&... args) {
        return std::shared_ptr<T>(new T(std::forward<Args>(args)...),
                                  [](T* advert) { DestroyAtEndOfFrame([advert] { delete advert; }); });
    }

private:
    static void DestroyAtEndOfFrame(std::function<void()> destroy);
};

}  // namespace engine
