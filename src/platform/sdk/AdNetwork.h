#pragma once
// AdNetwork: the advertising SDK as the game sees it — start it once, then make banner, full-screen
// and rewarded-video objects by advert unit and load them. Every answer (start finished, loaded,
// failed, earned, closed) arrives on the main loop, inside a frame, never on another thread.
//
// The desktop build installs the DemoAdNetwork; an Android build installs a backend over the phone
// SDK that posts the SDK's callbacks to the main loop. Game code reads only this interface:
//
//   engine::AdNetwork& ads = engine::AdNetwork::Current();
//   ads.Initialize([] { ... });
//   auto video = ads.CreateRewarded(unitId);
//   video->OnUserEarnedReward.Add([] { ... });
//   video->LoadAd({});

#include <functional>
#include <memory>
#include <string>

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

    /// The installed network; before any Install, a DemoAdNetwork that fills every request.
    static AdNetwork& Current();
    /// Makes `network` the one Current() answers with (nullptr: back to a fresh default).
    static void Install(std::shared_ptr<AdNetwork> network);
};

}  // namespace engine
