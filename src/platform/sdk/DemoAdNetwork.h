#pragma once
// DemoAdNetwork: the desktop stand-in for the advertising SDK. No network is asked: every request
// is answered by a timer stepped on the main loop (ServiceTicks), and the adverts are plain interface
// overlays the engine draws over the game.
//
//   start       completes `startSeconds` after Initialize
//   loads       answer `loadSeconds` after LoadAd: loaded when filling, failed ("no fill") when not
//               (`--ads nofill`), failed at once for an empty advert unit
//   banner      a strip across the bottom of the screen, canvas "AdBanner", shown while loaded and
//               wanted; taps go through it to the game (a stand-in that caught them would steal the
//               steering pad's presses along the bottom edge)
//   full-screen canvas "AdOverlay" over everything, catching every press, with the button "AdClose";
//               closing raises OnAdClosed
//   rewarded    the same overlay counting down `rewardSeconds`; at zero it raises OnUserEarnedReward
//               and says so; closing raises OnAdClosed, and closing before zero earns nothing
//
// One overlay at a time: a Show while another advert covers the screen is ignored (logged), as a
// phone SDK refuses it. The overlays and the banner are kept across scene loads, so a revive that
// reloads the scene under a playing video leaves the video in place.
//
//   auto demo = std::make_shared<engine::DemoAdNetwork>(engine::DemoAdNetwork::Options{.fill = false});
//   engine::AdNetwork::Install(demo);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/AdNetwork.h"

namespace engine {

class DemoAdNetwork final : public AdNetwork, public std::enable_shared_from_this<DemoAdNetwork> {
public:
    struct Options {
        bool fill = true;             ///< false: every load fails with "no fill"
        float startSeconds = 0.5f;    ///< from Initialize to its completion, seconds
        float loadSeconds = 1.0f;     ///< from LoadAd to its answer, seconds
        float rewardSeconds = 5.0f;   ///< the rewarded video's length, seconds
    };

    DemoAdNetwork();
    explicit DemoAdNetwork(Options options);
    ~DemoAdNetwork() override;

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;

    const Options& options() const { return options_; }
    /// A full-screen advert or a rewarded video covers the game now.
    bool IsShowingOverlay() const;
    bool IsCoveringScreen() const override { return IsShowingOverlay(); }

private:
    friend class DemoBanner;
    friend class DemoInterstitial;
    friend class DemoRewarded;
    template <class Interface, class Self>
    friend class DemoCoveringAd;
    struct Timer {
        float remaining;
        std::function<void()> fire;
    };
    /// Runs `fire` on the main loop after `seconds` of frames.
    void After(float seconds, std::function<void()> fire);
    /// Calls `step` with each frame's seconds until it answers false.
    void EachFrame(std::function<bool(float)> step);
    void Tick(float seconds);
    /// Takes the screen for `owner` (false while another advert holds it); `onBack` is what the
    /// back key does while it holds the screen (the close button's work).
    bool ClaimOverlay(const std::shared_ptr<void>& owner, std::function<void()> onBack);
    void ReleaseOverlay(const void* owner);

    Options options_;
    std::vector<Timer> timers_;
    std::vector<std::function<bool(float)>> steppers_;   // per-frame work of a playing video; false: done
    std::weak_ptr<void> overlayOwner_;
    std::function<void()> overlayBack_;
    int tickId_ = 0;
};

}  // namespace engine
