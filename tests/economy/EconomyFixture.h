#pragma once
// EconomyFixture: a headless engine stepped at 0.05 s from a fresh run's statics (settings in
// memory, no score, the economy's start-up flag cleared), with the doors the economy reads from
// the machine replaced by test doubles installed through the same hooks the game uses:
//
//   TestClock       a wall clock the test sets (WallClock::Install)
//   RecordedEvents  an app-event SDK that is ready at once and keeps the names it is given
//   FakeAdNetwork   an advertising network whose start and loads answer when the test says so

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/EconomyRig.h"
#include "content/GameContent.h"
#include "economy/StoreManager.h"
#include "match/ScoreManager.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AppEvents.h"
#include "platform/sdk/WallClock.h"
#include "platform/store/Settings.h"

namespace economytest {

class TestClock final : public engine::WallClock {
public:
    // Tests compare against this start as literal text, such as "2024_3_7_10_0_0", so changing it
    // breaks them.
    engine::DateTime now{2024, 3, 7, 10, 0, 0};
    engine::DateTime Now() const override { return now; }
    // Going through a count of seconds carries into minutes, hours and days: 10:00:00 plus 21600
    // becomes 16:00:00.
    void Advance(long long seconds) { now = engine::DateTime::FromSeconds(now.ToSeconds() + seconds); }
};

class RecordedEvents final : public engine::AppEvents {
public:
    std::vector<std::string> names;
    bool IsInitialized() const override { return true; }
    void LogAppEvent(const std::string& eventName) override { names.push_back(eventName); }
    void ActivateApp() override {}
    int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
};

// ---- the advertising network double ----

struct FakeLoads {
    int requests = 0;        // LoadAd calls
    bool pending = false;    // asked and not yet answered
    std::string unit;
};

class FakeBanner final : public engine::BannerView {
public:
    FakeLoads load;
    bool loaded = false, visible = false, destroyed = false;
    void LoadAd(const engine::AdRequest&) override { ++load.requests, load.pending = true; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Destroy() override { destroyed = true; }
    // State is settled before the event fires, so a handler that calls LoadAd again leaves pending
    // true instead of having it cleared afterwards.
    void Answer(bool fill) {
        load.pending = false;
        loaded = fill;
        if (fill) OnAdLoaded.Invoke(); else OnAdFailedToLoad.Invoke("no fill");
    }
};

class FakeInterstitial final : public engine::InterstitialAd {
public:
    FakeLoads load;
    bool loaded = false, showing = false, destroyed = false;
    int shows = 0;
    void LoadAd(const engine::AdRequest&) override { ++load.requests, load.pending = true; }
    // An advert is good for one showing: shows is never reset, so this stays false after Close,
    // even if another load is answered with a fill.
    bool IsLoaded() const override { return loaded && !showing && shows == 0; }
    void Show() override {
        // A Show on an unready advert is dropped without an event, so shows counts only real
        // showings.
        if (!IsLoaded()) return;
        showing = true;
        ++shows;
    }
    void Destroy() override { destroyed = true; }
    void Answer(bool fill) {
        load.pending = false;
        loaded = fill;
        if (fill) OnAdLoaded.Invoke(); else OnAdFailedToLoad.Invoke("no fill");
    }
    void Close() {
        showing = false;
        OnAdClosed.Invoke();
    }
};

class FakeRewarded final : public engine::RewardedAd {
public:
    FakeLoads load;
    bool loaded = false, showing = false, destroyed = false;
    int shows = 0;
    void LoadAd(const engine::AdRequest&) override { ++load.requests, load.pending = true; }
    bool IsLoaded() const override { return loaded && shows == 0; }
    void Show() override {
        if (!IsLoaded()) return;
        showing = true;
        ++shows;
    }
    void Destroy() override { destroyed = true; }
    void Answer(bool fill) {
        load.pending = false;
        loaded = fill;
        if (fill) OnAdLoaded.Invoke(); else OnAdFailedToLoad.Invoke("no fill");
    }
    // Kept apart from Close so that a test picks the order, or closes the video with no reward
    // earned.
    void Earn() { OnUserEarnedReward.Invoke(); }
    void Close() {
        showing = false;
        OnAdClosed.Invoke();
    }
    // Called after Show, which has already raised shows, so the failed advert counts as used and
    // IsLoaded stays false.
    void FailToShow() {
        showing = false;
        OnAdFailedToShow.Invoke("the network could not show it");
    }
};

class FakeAdNetwork final : public engine::AdNetwork {
public:
    std::vector<std::function<void()>> starts;
    std::vector<std::shared_ptr<FakeBanner>> banners;
    std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
    std::vector<std::shared_ptr<FakeRewarded>> rewarded;

    void Initialize(std::function<void()> onComplete) override { starts.push_back(std::move(onComplete)); }
    // Creating a banner requests nothing; pending stays false until LoadAd. The list shares
    // ownership, so a test can still inspect a banner its user has released.
    std::shared_ptr<engine::BannerView> CreateBanner(const std::string& unit, engine::AdSize, engine::AdPosition) override {
        banners.push_back(std::make_shared<FakeBanner>());
        banners.back()->load.unit = unit;
        return banners.back();
    }
    std::shared_ptr<engine::InterstitialAd> CreateInterstitial(const std::string& unit) override {
        interstitials.push_back(std::make_shared<FakeInterstitial>());
        interstitials.back()->load.unit = unit;
        return interstitials.back();
    }
    std::shared_ptr<engine::RewardedAd> CreateRewarded(const std::string& unit) override {
        rewarded.push_back(std::make_shared<FakeRewarded>());
        rewarded.back()->load.unit = unit;
        return rewarded.back();
    }
    /// Finishes every start asked for so far.
    void CompleteStart() {
        // The callbacks are moved out first because one may call Initialize again; that adds to
        // starts, not to the list being looped over, and waits for the next CompleteStart.
        auto done = std::move(starts);
        starts.clear();
        for (auto& d : done) d();
    }
    /// Answers the newest load of each kind that is still pending.
    void AnswerAll(bool fill) {
        if (!banners.empty() && banners.back()->load.pending) banners.back()->Answer(fill);
        if (!interstitials.empty() && interstitials.back()->load.pending) interstitials.back()->Answer(fill);
        if (!rewarded.empty() && rewarded.back()->load.pending) rewarded.back()->Answer(fill);
    }
};

// ---- the fixture ----

class EconomyFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;

    EconomyFixture() {
        engine::Log::SetEcho(false);
        clock = std::make_shared<TestClock>();
        engine::WallClock::Install(clock);
        events = std::make_shared<RecordedEvents>();
        engine::AppEvents::Install(events);
        ads = std::make_shared<FakeAdNetwork>();
        engine::AdNetwork::Install(ads);
    }
    ~EconomyFixture() override {
        engine::WallClock::Install(nullptr);
    }

    engine::Scene& scene() { return e.scene(); }
    void Frames(int n) { e.Run(n, kDt); }
    // Adding a half rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one: 0.5 s gives 10 frames.
    void Seconds(float s) { e.Run(static_cast<int>(s / kDt + 0.5f), kDt); }
    static int Coins() { return StoreManager::GetBalance("VIRTUAL_CURRENCY"); }
    // Writes the stored balance directly, bypassing StoreManager::GiveProduct and the offer check
    // that runs with it.
    static void SetCoins(int n) { engine::Settings::SetInt("VIRTUAL_CURRENCY", n); }

    std::shared_ptr<TestClock> clock;
    std::shared_ptr<RecordedEvents> events;
    std::shared_ptr<FakeAdNetwork> ads;
    engine::Engine e;   // last: made after the doubles, torn down before them
};

}  // namespace economytest
