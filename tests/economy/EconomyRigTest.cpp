// The economy's services in a scene, on the desktop's demo network: made once per run and kept
// across scene loads, with adverts that fill, or fail and retry for as long as the run lasts.

#include <algorithm>
#include <memory>
#include <string>

#include "content/EconomyRig.h"
#include "economy/AdService.h"
#include "economy/IncentiveService.h"
#include "economy/PurchaseManager.h"
#include "economy/StoreManager.h"
#include "platform/sdk/DemoAdNetwork.h"
#include "tests/economy/EconomyFixture.h"

using economytest::EconomyFixture;

namespace {

constexpr int kScene = 42;

class EconomyRigTest : public EconomyFixture {
protected:
    EconomyRigTest() {
        engine::Scene::RegisterScene(kScene, [](engine::Scene& s) { EconomyRig::Build(s); });
    }

    void Demo(bool fill) {
        engine::DemoAdNetwork::Options o;
        o.fill = fill;
        engine::AdNetwork::Install(std::make_shared<engine::DemoAdNetwork>(o));
    }
    static int LogCount(const std::string& text) {
        const auto lines = engine::Log::Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
};

TEST_F(EconomyRigTest, TheServicesAreMadeOnceAndOutliveSceneLoads) {
    Demo(true);
    int announced = 0;
    const auto id = StoreManager::OnStoreInitialized.Add([&] { ++announced; });
    ASSERT_TRUE(scene().LoadSceneNow(kScene));
    Frames(1);
    AdService* ads = AdService::Instance.Get();
    ASSERT_NE(ads, nullptr);
    ads->CURRENT_COUNT = 7;
    for (int load = 0; load < 2; ++load) {
        scene().LoadScene(kScene);
        Frames(2);
    }
    StoreManager::OnStoreInitialized.Remove(id);
    EXPECT_EQ(scene().FindAll("EconomyServices").size(), 1u);
    EXPECT_EQ(AdService::Instance.Get(), ads);
    EXPECT_EQ(ads->CURRENT_COUNT, 7);   // the cadence carries over from match to match
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(StoreManager::instance && PurchaseManager::Instance && IncentiveService::Instance);
    EXPECT_EQ(StoreManager::instance->catalogue.size(), 20u);
    EXPECT_EQ(engine::Settings::GetInt("char0"), 1);
}

TEST_F(EconomyRigTest, OnAFillingNetworkTheBannerAndTheVideoAreReadySoonAfterStart) {
    Demo(true);
    EconomyRig::Build(scene());
    Seconds(3);
    EXPECT_TRUE(AdService::IsVideoAvailable());
    EXPECT_NE(scene().Find("AdBannerStrip"), nullptr);
    EXPECT_NE(scene().Find("BannerCanvas"), nullptr);
    EXPECT_EQ(events->Count("banner_shown"), 1);
}

TEST_F(EconomyRigTest, WithNoFillEveryLoadFailsAndIsRetriedForAsLongAsTheRunLasts) {
    Demo(false);
    EconomyRig::Build(scene());
    Seconds(1.6f);   // started (0.5 s) and the first loads answered (1 s)
    EXPECT_EQ(LogCount("failed to load (no fill)"), 3);
    Seconds(30);
    // Each cycle is 1 s of loading and 2 s of waiting: some ten more rounds of three.
    EXPECT_GE(LogCount("failed to load (no fill)"), 3 * 10);
    EXPECT_GE(LogCount("retrying the rewarded video"), 9);
    EXPECT_FALSE(AdService::IsVideoAvailable());
    EXPECT_EQ(scene().Find("AdBannerStrip"), nullptr);
}

}  // namespace
