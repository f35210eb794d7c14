#pragma once
// AdService: the game's adverts through the advertising network (engine::AdNetwork) — a banner
// along the bottom for the whole run, a full-screen advert between matches at a fixed cadence, and
// the rewarded video the player watches for coins or a revive.
//
// Each advert is loaded ahead of time, loaded again once shown, and a failed load is retried every
// 2 s (game time), without limit, each failure and retry logged. The service starts once per run
// (Init, from the character shop's start-up) and lives with the other services, so its cadence
// counter carries over from match to match. Every network answer arrives on the main loop.
//
// The rewarded video answers its caller exactly once per video actually shown: true as soon as
// the reward is earned, false when the video closes first. A video that is not shown — none
// loaded, or the network failing to put it on screen — never answers, so it grants nothing; after
// a failure the caller may be told when the video loaded in its place is ready, to offer it again.
// The advert unit ids are build settings, set on the service with the scene.
//
// The object carries a child "BannerCanvas", the interface layer of the banner, switched on with it.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/scene/Routine.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/InterstitialAd.h"
#include "platform/sdk/RewardedAd.h"

class AdService : public engine::Behaviour {
public:
    static constexpr float RETRY_SECONDS = 2;             ///< wait before a failed load is asked again
    static constexpr int SCORE_FOR_FULLSCREEN_AD = 200;   ///< a match score that brings the full-screen advert at once

    /// The service of this run; empty when there is none.
    static inline engine::PerRun<engine::Ref<AdService>> Instance;

    // ---- settings, set with the scene (build settings) ----
    std::string AndroidBannerID;         ///< advert unit of the banner
    std::string AndroidInterstitialID;   ///< advert unit of the full-screen advert
    std::string AndroidRewardedID;       ///< advert unit of the rewarded video

    // ---- state ----
    int MAX_COUNT_TO_SHOW_FULLSCREEN_AD = 3;   ///< the full-screen cadence, in game-over checks
    int CURRENT_COUNT = 1;                     ///< checks since the last full-screen advert
    std::shared_ptr<engine::BannerView> bannerView;        ///< empty until the network is ready
    bool bannerShowing = false;                            ///< the banner is meant to be visible
    std::shared_ptr<engine::InterstitialAd> interstitial;  ///< empty until the network is ready
    std::shared_ptr<engine::RewardedAd> rewardedAd;        ///< empty until the network is ready
    std::function<void(bool)> isRewarded;                  ///< the caller of the video being shown

    /// Starts the adverts: the network, then (when it is ready) the banner, shown, and one
    /// full-screen advert and one rewarded video loaded. Once per run; a second call is ignored.
    void Init();
    /// At each game-over menu that shows no rating question: counts the check and shows the
    /// full-screen advert when it is due (every MAX_COUNT_TO_SHOW_FULLSCREEN_AD checks with one
    /// loaded, or at once after a match score of 200 or more; a due check restarts the count even
    /// when none is loaded).
    void CheckToShowFullScreenAd();
    /// Shows the rewarded video when one is loaded and calls `isRewarded` once when it ends (true:
    /// earned; false: closed first). With none loaded nothing is shown and the callback never runs.
    /// When the network fails to show the video the callback never runs either; `offerAgain` (if
    /// given) runs once, when the video loaded in its place is ready.
    void ShowVideoAd(std::function<void(bool)> isRewarded, std::function<void()> offerAgain = {});
    /// A rewarded video is loaded and can be shown now (false before Init and while one plays).
    static bool IsVideoAvailable();
    /// Makes the banner visible (once one has loaded) with "BannerCanvas", and reports
    /// "banner_shown". Nothing before the network is ready.
    static void ShowBanner();
    /// Shows the full-screen advert when one is loaded; otherwise nothing.
    void ShowInterstitialAd();

protected:
    void Awake() override;

private:
    void OnNetworkReady();
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewarded();
    // Drop the current object's handlers and handle; safe inside its own events, since the network
    // destroys a released advert only at the end of the frame.
    void RetireBanner();
    void RetireInterstitial();
    void RetireRewarded();
    engine::Routine RetryAfterWait(void (AdService::*request)(), std::string what);
    /// The rewarded callback's answer after a close, a frame late so a reward told just after
    /// the close still counts; then the next video is loaded.
    engine::Routine AnswerAfterClose();
    void SetBannerCanvas(bool on);
    /// Keeps the banner's strip clear of the pages (ui::ReferenceSpace::SetReservedBottom) while a
    /// loaded banner is showing.
    void ReserveBannerSpace();

    bool isInitStarted_ = false;
    std::function<void()> offerAgain_;          // of the video being shown, for a failure to show
    std::function<void()> offerWhenLoaded_;     // a failed showing's caller, told at the next load
    // Handler registrations on the current advert objects, removed when an object is replaced.
    bool bannerReady_ = false;   // the current banner has loaded
    engine::Event<>::Id bannerLoaded_ = 0, interstitialLoaded_ = 0, interstitialClosed_ = 0, rewardedLoaded_ = 0,
                        rewardEarned_ = 0, rewardedClosed_ = 0;
    engine::Event<std::string>::Id bannerFailed_ = 0, interstitialFailed_ = 0, rewardedFailed_ = 0, interstitialShowFailed_ = 0,
                                   rewardedShowFailed_ = 0;
};
