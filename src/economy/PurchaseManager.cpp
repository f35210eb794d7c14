#include "economy/PurchaseManager.h"

#include "config/SettingsKeys.h"
#include "economy/AdService.h"
#include "economy/IncentiveService.h"
#include "economy/StoreManager.h"
#include "economy/UIGamePlayCurrency.h"
#include "economy/UIPurchasePageCurrency.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"
#include "services/SoundManager.h"

void PurchaseManager::Awake() {
    if (!Instance) Instance = this;
}

void PurchaseManager::OnEnable() {
    // Once: the manager lives for the run, and a second subscription would grant and start twice.
    if (subscribedToStart_) return;
    subscribedToStart_ = true;
    StoreManager::OnStoreInitialized.Add(this, [this] { OnStoreInitialized(); });
}

void PurchaseManager::Select(ItemInfo& info, bool ignoreBuying) {
    const std::string character = info.name();
    if (StoreManager::IsPurchased(character)) {
        Unlock(info);
        SetLastSelectedItem(info);
        OnSelectItem.Invoke(info, false);
        return;
    }
    if (ignoreBuying) return;
    if (StoreManager::GetBalance(SettingsKeys::VIRTUAL_CURRENCY.name) < CHARACTER_PRICE) {
        OnSelectItem.Invoke(info, true);
        return;
    }
    engine::Ref<ItemInfo> card = &info;   // a handler of the purchase may close the page
    StoreManager::Buy(character);
    if (!card) return;
    // A catalogue price above the test's 100 coins (or a card the catalogue lacks) leaves the
    // character unbought: selecting it anyway would hand it over for free.
    if (!StoreManager::IsPurchased(character)) {
        OnSelectItem.Invoke(info, true);
        return;
    }
    Unlock(info);
    SetLastSelectedItem(info);
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundManager::Instance->celebrate);
    OnSelectItem.Invoke(info, false);
}

void PurchaseManager::Lock(ItemInfo& info) {
    if (info.locker) info.locker->SetActive(true);
}

void PurchaseManager::Unlock(ItemInfo& info) {
    if (info.locker) info.locker->SetActive(false);
}

void PurchaseManager::SetLastSelectedItem(ItemInfo& info) { engine::Settings::Set(info.key, info.name()); }

bool PurchaseManager::IsCharacterAvailable() {
    if (StoreManager::GetBalance(SettingsKeys::VIRTUAL_CURRENCY.name) < CHARACTER_PRICE) return false;
    if (!StoreManager::instance) return false;
    for (const PricedItem& item : StoreManager::instance->catalogue) {
        if (!StoreManager::IsPurchased(item.id)) return true;
    }
    return false;
}

void PurchaseManager::OnStoreInitialized() {
    if (!subscribedToChanges_) {
        subscribedToChanges_ = true;
        StoreManager::OnPurchaseComplete.Add(this, [this](std::string id, bool success) { OnPurchaseComplete(id, success); });
    }
    // Granted so that its count ends at exactly 1: a count of 2 or more (a grant made twice) would
    // otherwise grow at every start and never read as owned again.
    // One transaction: a kill between the reset and the grant would leave the character unowned.
    engine::Settings::Batch([] {
        const int held = StoreManager::GetBalance(SettingsKeys::FIRST_CHARACTER.name);
        if (held == 1) return;
        if (held != 0) engine::Settings::Set(SettingsKeys::FIRST_CHARACTER, 0);
        StoreManager::GiveProduct(SettingsKeys::FIRST_CHARACTER.name, 1);
    });
    if (AdService::Instance) AdService::Instance->Init();
    engine::Log::Info("OnStoreInitialized");
}

void PurchaseManager::OnPurchaseComplete(const std::string&, bool) {
    const int balance = StoreManager::GetBalance(SettingsKeys::VIRTUAL_CURRENCY.name);
    UIGamePlayCurrency::UpdateCurrency(balance);
    UIPurchasePageCurrency::UpdateCurrency(balance);
    if (IncentiveService::Instance) IncentiveService::Instance->CheckOffer();
}
