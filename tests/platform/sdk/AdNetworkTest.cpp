// The advert handles every network hands out: an advert dropped inside one of its own events lives
// until the end of the frame, and goes before the scene's own destroys.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/ServiceTicks.h"
#include "tests/platform/scene/Probe.h"

namespace {

using Log_ = std::vector<std::string>;

// A full-screen advert that an SDK answers through a plain pointer, as a phone SDK's callback
// would: nothing holds it while its events are raised.
class ProbeAd final : public engine::InterstitialAd {
public:
    explicit ProbeAd(Log_* log) : log_(log) {}
    ~ProbeAd() override { log_->push_back("advert destroyed"); }
    void LoadAd(const engine::AdRequest&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}
    int closes = 0;

private:
    Log_* log_;
};

class ProbeNetwork final : public engine::AdNetwork {
public:
    explicit ProbeNetwork(Log_* log) : log_(log) {}
    void Initialize(std::function<void()> onComplete) override { onComplete(); }
    std::shared_ptr<engine::BannerView> CreateBanner(const std::string&, engine::AdSize, engine::AdPosition) override {
        return nullptr;
    }
    std::shared_ptr<engine::InterstitialAd> CreateInterstitial(const std::string&) override {
        auto ad = MakeAdvert<ProbeAd>(log_);
        made = ad.get();
        return ad;
    }
    std::shared_ptr<engine::RewardedAd> CreateRewarded(const std::string&) override { return nullptr; }
    ProbeAd* made = nullptr;

private:
    Log_* log_;
};

// Logs its end-of-frame routine, to place the advert's end in the frame.
struct EndProbe : engine::Behaviour {
    Log_* log;
    explicit EndProbe(Log_* l) : log(l) {}
    void Start() override { StartRoutine(AtTheEnd()); }
    engine::Routine AtTheEnd() {
        co_await engine::EndOfFrame{};
        log->push_back("EndOfFrame");
    }
};

TEST(AdNetwork, AnAdvertDroppedInsideItsOwnEventIsDestroyedAtTheEndOfTheFrame) {
    Log_ log;
    engine::Engine e;
    ProbeNetwork network(&log);
    std::shared_ptr<engine::InterstitialAd> held = network.CreateInterstitial("unit");
    ProbeAd* ad = network.made;
    // The game's pattern: on close, the old advert is replaced (its handle dropped) ...
    held->OnAdClosed.Add([&] {
        held = network.CreateInterstitial("unit");
        log.push_back("replaced");
    });
    // ... and a later handler of the same event still reaches the old one.
    held->OnAdClosed.Add([&] { ++ad->closes; });
    const int close = engine::ServiceTicks::Add([&](float) {
        if (!ad) return;
        ad->OnAdClosed.Invoke();
        log.push_back(ad->closes == 1 ? "event ended" : "second handler missed");
        ad = nullptr;
    });
    e.scene().CreateObject("frame").AddComponent<EndProbe>(&log);
    engine::GameObject& victim = e.scene().CreateObject("victim");
    victim.AddComponent<Probe>(&log, "victim");
    engine::Ref<engine::GameObject> doomed = victim;
    log.clear();

    e.scene().Destroy(*doomed);   // an object destroyed in the same frame goes after the advert
    e.Frame(0.02f);
    EXPECT_EQ(log, (Log_{"replaced", "event ended", "EndOfFrame", "advert destroyed", "victim.OnDisable",
                         "victim.OnDestroy"}));
    engine::ServiceTicks::Remove(close);
    log.clear();
    held.reset();   // outside a frame: still at the end of the next one
    EXPECT_EQ(log, Log_{});
    e.Frame(0.02f);
    EXPECT_EQ(log, Log_{"advert destroyed"});
}

}  // namespace
