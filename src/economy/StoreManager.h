#pragma once
// StoreManager: the coin wallet and the ownership of coin-priced items. Both live only in the
// settings store — a key holds a count, an item is owned exactly when its count is 1 — so every
// read sees the latest write and nothing is lost when the app stops. The wallet is the one place
// where coins are added or taken away.
//
// Every operation is static and synchronous; the events are raised inside the call, after the
// writes, so a handler that reads the balance sees the new value.
//
//   StoreManager::GiveProduct(SettingsKeys::VIRTUAL_CURRENCY.name, 50);   // OnPurchaseComplete("VIRTUAL_CURRENCY", true)
//   StoreManager::Buy("char3");                                           // OnPurchaseComplete("char3", paid)
//   if (StoreManager::IsPurchased("char3")) ...
//
// Lifecycle: the wallet that wakes first takes `instance`; when it starts it fills the empty
// currency ids of its catalogue and, once per run, raises OnStoreInitialized. Handlers of that
// event subscribe when their object is enabled, which comes before any start in the scene.

#include <string>
#include <vector>

#include "economy/PricedItem.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/core/Event.h"

class StoreManager : public engine::Behaviour {
public:
    /// The living wallet; empty before one wakes and once it is destroyed.
    static inline engine::PerRun<engine::Ref<StoreManager>> instance;

    /// What is sold, in order; set with the scene. Buy sells the first entry with a matching id.
    std::vector<PricedItem> catalogue;

    using PurchaseComplete = engine::Event<std::string, bool>::Handler;   ///< (id, success)
    using StoreInitialized = engine::Event<>::Handler;
    /// Raised at the end of every GiveProduct (true) and of every Buy that found its item (true:
    /// paid; false: the balance was too small, or the item is owned already).
    static inline engine::PerRun<engine::Event<std::string, bool>> OnPurchaseComplete;
    /// Raised once per run, when the first wallet starts.
    static inline engine::PerRun<engine::Event<>> OnStoreInitialized;
    /// OnStoreInitialized has been raised in this run (a fresh run starts false).
    static inline engine::PerRun<bool> isStoreInitialized{false};

    /// The count stored under `id` ("VIRTUAL_CURRENCY" for coins), clamped to 0...INT_MAX; 0 when
    /// absent or unreadable. A count stored as a whole-number text or real reads as that number.
    static int GetBalance(const std::string& id);
    /// Adds `amount` to the count under `id` (coins, or 1 to grant an item; the sum is clamped to
    /// 0...INT_MAX) as one atomic update of the store, then raises OnPurchaseComplete(id, true).
    /// An empty id is refused (logged, nothing written, no event).
    static void GiveProduct(const std::string& id, int amount);
    /// Sells the catalogue item `id` for its price: paid when the balance covers it and the item is
    /// not owned yet (the item's count becomes 1, the balance drops, both in one transaction),
    /// refused otherwise. Both conditions are read inside that transaction, so a second copy of the
    /// game buying at the same moment cannot make either copy pay twice; a purchase that waits for
    /// the other copy's lock is checked again when stored, and dropped if they no longer hold. An
    /// id the catalogue lacks, or no living wallet, does nothing and raises nothing.
    static void Buy(const std::string& id);
    /// True exactly when the count under `id` is 1 (2, from a second grant, reads as not owned).
    static bool IsPurchased(const std::string& id);

protected:
    void Awake() override;
    void Start() override;
};
