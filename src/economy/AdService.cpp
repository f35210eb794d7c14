#include "economy/AdService.h"

#include <utility>

#include "economy/AnalyticsService.h"
#include "match/ScoreManager.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ReferenceSpace.h"
#include "services/CrossPromotion.h"

void AdService::Awake() {
    // The first service to wake keeps the role; a later one leaves Instance alone while that one
    // is still there.
    if (!Instance) Instance = this;
}

// ---- start-up ----

void AdService::Init() {
    if (isInitStarted_) {
        engine::Log::Warning("AdService: Init called again; the adverts already started");
        return;
    }
    isInitStarted_ = true;
    // The network may answer after this object is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    engine::Ref<AdService> self = this;
    engine::AdNetwork::Current().Initialize([self] {
        if (self) self->OnNetworkReady();
    });
    // The cross-promotion client starts with the adverts, at once, without waiting for the network.
    CrossPromotion::Init();
}

void AdService::OnNetworkReady() {
    // The request comes before ShowBanner, which returns without setting bannerShowing while
    // bannerView is empty.
    RequestBanner();
    ShowBanner();
    RequestInterstitial();
    RequestRewarded();
}

// `what` is taken by value because the routine outlives the call that started it; a reference to
// the caller's temporary would dangle after the wait.
engine::Routine AdService::RetryAfterWait(void (AdService::*request)(), std::string what) {
    co_await engine::WaitSeconds(RETRY_SECONDS);
    engine::Log::Info("AdService: retrying the " + what);
    (this->*request)();
}

// ---- banner ----

void AdService::RetireBanner() {
    if (!bannerView) return;
    bannerView->OnAdLoaded.Remove(bannerLoaded_);
    bannerView->OnAdFailedToLoad.Remove(bannerFailed_);
    bannerView->Destroy();
    bannerView.reset();
    // bannerShowing is left as it was, so a replacement banner shows itself once loaded; clearing
    // bannerReady_ first makes the call below give the reserved strip back to the pages.
    bannerReady_ = false;
    ReserveBannerSpace();
}

void AdService::RequestBanner() {
    RetireBanner();
    bannerView = engine::AdNetwork::Current().CreateBanner(AndroidBannerID, engine::AdSize::SmartBanner,
                                                           engine::AdPosition::Bottom);
    bannerLoaded_ = bannerView->OnAdLoaded.Add(this, [this] {
        // ShowBanner may have run before the load finished, so the wish recorded in bannerShowing
        // is applied here.
        if (bannerShowing) {
            bannerView->Show();
        } else {
            bannerView->Hide();
        }
        // Set before the call below, which reserves nothing while this flag is false.
        bannerReady_ = true;
        ReserveBannerSpace();
    });
    bannerFailed_ = bannerView->OnAdFailedToLoad.Add(this, [this](std::string reason) {
        engine::Log::Warning("AdService: banner failed to load (" + reason + "); retrying in 2 s");
        StartRoutine(RetryAfterWait(&AdService::RequestBanner, "banner"));
    });
    // The load starts last, so its answer finds both handlers registered.
    bannerView->LoadAd({});
}

void AdService::ShowBanner() {
    AdService* self = Instance.Get();
    if (!self || !self->bannerView) return;
    self->bannerShowing = true;
    self->bannerView->Show();
    self->SetBannerCanvas(true);
    self->ReserveBannerSpace();
    AnalyticsService::Report(AppEvent::BannerShown);
}

void AdService::SetBannerCanvas(bool on) {
    if (engine::Transform* canvas = transform().Find("BannerCanvas")) canvas->gameObject().SetActive(on);
}

void AdService::ReserveBannerSpace() {
    // The pages keep clear of a banner that is up, so no button sits under it; while none has
    // loaded (or none fills) they reach the bottom edge.
    const engine::Transform* space = transform().Find("BannerSpace");
    // Either a missing child or one without a RectTransform leaves this null, and the reserved
    // height is then 0.
    const auto* strip = space ? space->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    const bool up = bannerShowing && bannerReady_ && strip;
    engine::ui::ReferenceSpace::SetReservedBottom(up ? strip->sizeDelta.y : 0);
}

// ---- full-screen advert ----

void AdService::RetireInterstitial() {
    if (!interstitial) return;
    interstitial->OnAdLoaded.Remove(interstitialLoaded_);
    interstitial->OnAdFailedToLoad.Remove(interstitialFailed_);
    interstitial->OnAdClosed.Remove(interstitialClosed_);
    interstitial->OnAdFailedToShow.Remove(interstitialShowFailed_);
    interstitial->Destroy();
    interstitial.reset();
}

void AdService::RequestInterstitial() {
    RetireInterstitial();
    interstitial = engine::AdNetwork::Current().CreateInterstitial(AndroidInterstitialID);
    // Nothing to do on load: the methods that show the advert ask IsLoaded at that moment.
    interstitialLoaded_ = interstitial->OnAdLoaded.Add(this, [] {});
    interstitialFailed_ = interstitial->OnAdFailedToLoad.Add(this, [this](std::string reason) {
        engine::Log::Warning("AdService: full-screen advert failed to load (" + reason + "); retrying in 2 s");
        StartRoutine(RetryAfterWait(&AdService::RequestInterstitial, "full-screen advert"));
    });
    // The next one is loaded as soon as this one has been seen.
    interstitialClosed_ = interstitial->OnAdClosed.Add(this, [this] { RequestInterstitial(); });
    interstitialShowFailed_ = interstitial->OnAdFailedToShow.Add(this, [this](std::string reason) {
        engine::Log::Warning("AdService: full-screen advert could not be shown (" + reason + "); loading another");
        RequestInterstitial();
    });
    interstitial->LoadAd({});
}

void AdService::ShowInterstitialAd() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void AdService::CheckToShowFullScreenAd() {
    ++CURRENT_COUNT;
    // CURRENT_COUNT starts at 1, so with the default limit of 3 the first check makes it 2 and the
    // second makes it 3, which is due. After the reset to 0 the next one takes three checks. With
    // no advert loaded the count keeps growing past the limit, and the first check that finds one
    // loaded shows it.
    const bool cadence = interstitial && interstitial->IsLoaded() && CURRENT_COUNT >= MAX_COUNT_TO_SHOW_FULLSCREEN_AD;
    if (!cadence && ScoreManager::score < SCORE_FOR_FULLSCREEN_AD) return;
    engine::Log::Info("SHOW AD");
    CURRENT_COUNT = 0;
    ShowInterstitialAd();
}

// ---- rewarded video ----

void AdService::RetireRewarded() {
    if (!rewardedAd) return;
    rewardedAd->OnAdLoaded.Remove(rewardedLoaded_);
    rewardedAd->OnAdFailedToLoad.Remove(rewardedFailed_);
    rewardedAd->OnUserEarnedReward.Remove(rewardEarned_);
    rewardedAd->OnAdClosed.Remove(rewardedClosed_);
    rewardedAd->OnAdFailedToShow.Remove(rewardedShowFailed_);
    rewardedAd->Destroy();
    rewardedAd.reset();
}

void AdService::RequestRewarded() {
    RetireRewarded();
    rewardedAd = engine::AdNetwork::Current().CreateRewarded(AndroidRewardedID);
    rewardedLoaded_ = rewardedAd->OnAdLoaded.Add(this, [this] {
        if (auto again = std::exchange(offerWhenLoaded_, nullptr)) again();
    });
    rewardedFailed_ = rewardedAd->OnAdFailedToLoad.Add(this, [this](std::string reason) {
        engine::Log::Warning("AdService: rewarded video failed to load (" + reason + "); retrying in 2 s");
        StartRoutine(RetryAfterWait(&AdService::RequestRewarded, "rewarded video"));
    });
    // The callback is taken out before it runs: it may show another video or reload the scene.
    rewardEarned_ = rewardedAd->OnUserEarnedReward.Add(this, [this] {
        if (auto answer = std::exchange(isRewarded, nullptr)) answer(true);
    });
    // A network may tell of the reward just after the close: the answer waits for the frame after
    // the close, so a reward arriving by then still counts.
    rewardedClosed_ = rewardedAd->OnAdClosed.Add(this, [this] { StartRoutine(AnswerAfterClose()); });
    // Never shown, so never answered: an answer would be taken as a video seen and grant its
    // reward. The caller hears again when the next video is ready, and may offer it then.
    rewardedShowFailed_ = rewardedAd->OnAdFailedToShow.Add(this, [this](std::string reason) {
        engine::Log::Warning("AdService: rewarded video could not be shown (" + reason + "); loading another");
        isRewarded = nullptr;
        if (auto again = std::exchange(offerAgain_, nullptr)) offerWhenLoaded_ = std::move(again);
        RequestRewarded();
    });
    rewardedAd->LoadAd({});
}

engine::Routine AdService::AnswerAfterClose() {
    co_await engine::NextFrame();
    offerAgain_ = nullptr;
    if (auto answer = std::exchange(isRewarded, nullptr)) answer(false);
    RequestRewarded();
}

void AdService::ShowVideoAd(std::function<void(bool)> callback, std::function<void()> offerAgain) {
    if (!rewardedAd || !rewardedAd->IsLoaded()) return;
    isRewarded = std::move(callback);
    offerAgain_ = std::move(offerAgain);
    rewardedAd->Show();
}

bool AdService::IsVideoAvailable() {
    const AdService* self = Instance.Get();
    return self && self->rewardedAd && self->rewardedAd->IsLoaded();
}
