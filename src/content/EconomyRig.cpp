#include "content/EconomyRig.h"

#include <string>

#include "config/AdUnits.h"
#include "config/SettingsKeys.h"
#include "content/Characters.h"
#include "economy/AdService.h"
#include "economy/AnalyticsService.h"
#include "economy/IncentiveService.h"
#include "economy/PurchaseManager.h"
#include "economy/StoreManager.h"
#include "platform/core/PerRun.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

// Above the pages, below the banner the network draws: the space the banner takes.
constexpr int kBannerCanvasOrder = 850;
constexpr float kBannerHeight = 150;   // reference units

engine::Ref<engine::GameObject>& Services() {
    static engine::PerRun<engine::Ref<engine::GameObject>> services;
    return services;
}

}  // namespace

std::vector<PricedItem> EconomyRig::Catalogue() {
    std::vector<PricedItem> items;
    for (int i = 0; i < Characters::kCount; ++i) {
        items.push_back({Characters::Name(i), PurchaseManager::CHARACTER_PRICE, SettingsKeys::VIRTUAL_CURRENCY.name});
    }
    return items;
}

engine::GameObject& EconomyRig::Build(engine::Scene& scene) {
    // A DontDestroy holder is not used: it keeps one object per run, and sound holds it already.
    if (engine::GameObject* living = Services().Get()) return *living;
    engine::GameObject& root = scene.CreateObject("EconomyServices");
    root.MarkDontDestroyOnLoad();
    Services() = &root;

    root.AddComponent<StoreManager>().catalogue = Catalogue();
    root.AddComponent<PurchaseManager>();
    root.AddComponent<IncentiveService>();
    auto& ads = root.AddComponent<AdService>();
    ads.AndroidBannerID = config::kAndroidBannerID;
    ads.AndroidInterstitialID = config::kAndroidInterstitialID;
    ads.AndroidRewardedID = config::kAndroidRewardedID;
    root.AddComponent<AnalyticsService>();

    // The banner's layer: the strip along the bottom edge that the banner covers, for pages to
    // keep clear of (and for a later look behind a banner that has not loaded).
    engine::GameObject& bannerCanvas = scene.CreateObject("BannerCanvas", &root.transform());
    bannerCanvas.AddComponent<engine::ui::RectTransform>();
    bannerCanvas.AddComponent<engine::ui::Canvas>().sortingOrder = kBannerCanvasOrder;
    engine::GameObject& space = scene.CreateObject("BannerSpace", &bannerCanvas.transform());
    auto& rect = space.AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {0, kBannerHeight};
    bannerCanvas.SetActive(false);   // switched on with the banner
    return root;
}
