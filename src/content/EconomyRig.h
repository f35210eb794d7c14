#pragma once
// EconomyRig: the economy's run-long services in a scene — one root "EconomyServices", kept across
// scene loads, carrying
//
//   StoreManager       the wallet, with the catalogue of the twenty characters at 100 coins each
//   PurchaseManager    the character shop (grants "char0" and starts the adverts at start-up)
//   IncentiveService   the game-over offers and the free gift's timing
//   AdService          the adverts, unit ids from the build settings; child "BannerCanvas"
//   AnalyticsService   app events (starts the SDK when it wakes)
//
// Build runs inside the scene's builder at every load; the first load makes the services and
// later loads find them alive and make nothing (so counters and subscriptions carry over).
//
//   EconomyRig::Build(scene);   // in GameScene::Build

#include <vector>

#include "economy/PricedItem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

class EconomyRig {
public:
    EconomyRig() = delete;

    /// The services root: made in `scene` on the first call of a run, the living one afterwards.
    static engine::GameObject& Build(engine::Scene& scene);
    /// The shop's catalogue: "char0" … "char19", each at 100 coins.
    static std::vector<PricedItem> Catalogue();
};
