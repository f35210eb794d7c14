#include "economy/StoreManager.h"

#include <algorithm>
#include <climits>

#include "config/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"

namespace {
int Saturate(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }
}  // namespace

int StoreManager::GetBalance(const std::string& id) { return engine::Settings::GetInt(id); }

void StoreManager::GiveProduct(const std::string& id, int amount) {
    if (id.empty()) {
        engine::Log::Warning("StoreManager: GiveProduct without an id is ignored");
        return;
    }
    engine::Settings::SetInt(id, Saturate(static_cast<long long>(GetBalance(id)) + amount));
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
    const long long left = static_cast<long long>(GetBalance(currency)) - bought.price;
    if (left < 0) {
        OnPurchaseComplete.Invoke(bought.id, false);
        return;
    }
    engine::Settings::SetInt(bought.id, 1);
    engine::Settings::SetInt(currency, Saturate(left));
    OnPurchaseComplete.Invoke(bought.id, true);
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
