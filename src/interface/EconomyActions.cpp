#include "interface/EconomyActions.h"

#include "config/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"
#include "economy/AdService.h"
#include "economy/AnalyticsService.h"
#include "economy/IncentiveService.h"
#include "economy/StoreManager.h"
#include "interface/IncentivePopUp.h"
#include "interface/UI.h"
#include "interface/UIGameOver.h"
#include "interface/ServiceActions.h"
#include "services/SoundManager.h"

namespace {

void AnnounceCoins() {
    if (IncentivePopUp* popUp = IncentivePopUp::Instance.Get()) popUp->Open(EconomyActions::kRewardText, "OK", false, [](bool) {});
}

}  // namespace

void EconomyActions::OpenShop() {
    ServiceActions::Click();
    if (UI* ui = UI::Instance.Get()) ui->Show(ui->purchaseTemplate, true, true);
}

void EconomyActions::OpenCoinBox() {
    if (IncentivePopUp* popUp = IncentivePopUp::Instance.Get()) popUp->OpenCoinPopUp();
}

void EconomyActions::WatchAd() {
    ServiceActions::Click();
    UIGameOver* page = UIGameOver::Instance.Get();
    if (page && page->watchAd) page->watchAd->SetActive(false);
    if (AdService* ads = AdService::Instance.Get()) {
        // Paid on either answer: the player took the offer by starting the video, and the answer
        // only says whether the network saw it to its end. A video that never showed pays nothing
        // and puts the offer back once the next video is ready.
        const engine::Ref<UIGameOver> offeredOn = page;
        ads->ShowVideoAd(
            [](bool) {
                StoreManager::GiveProduct(SettingsKeys::VIRTUAL_CURRENCY.name, kRewardCoins);
                AnnounceCoins();
            },
            [offeredOn] {
                const UIGameOver* shown = offeredOn.Get();
                if (shown && shown->watchAd) shown->watchAd->SetActive(true);
            });
    }
    AnalyticsService::Report(page ? AppEvent::CoinVideoTakenFromGameover : AppEvent::CoinVideoOfferedFromPurchasePage);
}

void EconomyActions::FreeGift() {
    AnalyticsService::Report(AppEvent::FreeGiftTaken);
    // The coins with the gift's clock and flag, in one transaction: a kill in between would pay
    // without restarting the clock, or restart it without paying. Paid only while still due: a
    // second copy of the game may have paid it since this page showed the box.
    bool paid = false;
    engine::Settings::Batch([&] {
        if (!IncentiveService::IsFreeGiftStillDue()) return;
        StoreManager::GiveProduct(SettingsKeys::VIRTUAL_CURRENCY.name, kRewardCoins);
        IncentiveService::SaveCurrentTime(SettingsKeys::DAILY_OFFER_TIME);
        IncentiveService::SetFlagToFirstTimeOffer();
        paid = true;
    });
    UIGameOver* page = UIGameOver::Instance.Get();
    if (!paid) {
        engine::Log::Info("EconomyActions: the free gift is no longer due (taken meanwhile); nothing is paid");
    } else {
        AnnounceCoins();
        if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->unlock);
    }
    if (page && page->freeGift) page->freeGift->SetActive(false);
}

void EconomyActions::ReportCharacterUnlocked() { AnalyticsService::Report(AppEvent::CharacterUnlocked); }
