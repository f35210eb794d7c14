#include "economy/StoreManager.h"

#include <algorithm>
#include <climits>

#include "config/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"

// Counts are clamped to 0...INT_MAX when read and when written: a negative or oversized value
// written by something else (an old version, a hand edit) is neither shown nor spent from.
int StoreManager::GetBalance(const std::string& id) {
    return static_cast<int>(std::clamp<long long>(engine::Settings::GetInt64(id), 0, INT_MAX));
}

void StoreManager::GiveProduct(const std::string& id, int amount) {
    if (id.empty()) {
        engine::Log::Warning("StoreManager: GiveProduct without an id is ignored");
        return;
    }
    // One atomic update in the store: a second copy of the game granting at the same time adds
    // to this grant instead of overwriting it.
    engine::Settings::AddInt(id, amount, 0, INT_MAX);
    OnPurchaseComplete.Invoke(id, true);
}

void StoreManager::Buy(const std::string& id) {
    if (!instance) return;
    const auto& items = instance->catalogue;
    const auto item = std::find_if(items.begin(), items.end(), [&](const PricedItem& p) { return p.id == id; });
    if (item == items.end()) return;
    // Copied: a handler of the event may change the catalogue.
    const PricedItem bought = *item;
    const std::string currency = bought.virtualCurrencyID.empty() ? SettingsKeys::VIRTUAL_CURRENCY.name : bought.virtualCurrencyID;
    // Ownership and payment in one transaction: a kill between two commits would hand the item
    // over for free. Both conditions — the coins cover the price, the item is not owned yet — are
    // part of it: read under the store's write lock, and checked again if the transaction has to
    // wait for a second copy of the game to let go of the file, so neither copy pays twice or
    // spends coins the other already spent.
    bool paid = false;
    engine::Settings::Batch([&] {
        if (bought.price > 0 && !engine::Settings::Require(currency, bought.price, LLONG_MAX)) return;
        if (IsPurchased(bought.id)) return;
        engine::Settings::RequireUnchanged(bought.id);
        engine::Settings::SetInt(bought.id, 1);
        engine::Settings::AddInt(currency, -bought.price, 0, INT_MAX);
        paid = true;
    });
    OnPurchaseComplete.Invoke(bought.id, paid);
}

bool StoreManager::IsPurchased(const std::string& id) { return engine::Settings::GetInt(id) == 1; }

void StoreManager::Awake() {
    if (!instance) instance = this;
}

void StoreManager::Start() {
    for (PricedItem& item : catalogue) {
        if (item.virtualCurrencyID.empty()) item.virtualCurrencyID = SettingsKeys::VIRTUAL_CURRENCY.name;
    }
    if (isStoreInitialized) return;
    isStoreInitialized = true;
    OnStoreInitialized.Invoke();
}
