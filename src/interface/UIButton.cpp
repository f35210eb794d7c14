#include "interface/UIButton.h"

#include "config/BuildConfig.h"
#include "config/SettingsKeys.h"
#include "economy/AdService.h"
#include "economy/AnalyticsService.h"
#include "economy/IncentiveService.h"
#include "economy/StoreManager.h"
#include "economy/UIPurchase.h"
#include "interface/IncentivePopUp.h"
#include "interface/Navigation.h"
#include "interface/UI.h"
#include "interface/UIGameOver.h"
#include "interface/UIMenu.h"
#include "match/Controller.h"
#include "match/GameManager.h"
#include "match/GlobalData.h"
#include "match/PlayerController.h"
#include "platform/sdk/SystemBrowser.h"
#include "platform/ui/InputField.h"
#include "services/SocialService.h"
#include "services/SoundManager.h"
#include "services/UISound.h"

namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->button);
}

void AnnounceCoins() {
    if (IncentivePopUp* popUp = IncentivePopUp::Instance.Get()) popUp->Open(UIButton::kRewardText, "OK", false, [](bool) {});
}

}  // namespace

void UIButton::Achievements() {
    Click();
    if (SocialService* social = SocialService::Instance.Get()) social->ShowAchievement();
}

void UIButton::Back() {
    Click();
    if (Navigation* nav = Navigation::Instance.Get()) nav->Back();
}

void UIButton::DeactiveButton(engine::GameObject& object) { object.SetActive(false); }

void UIButton::DisableButton(engine::GameObject& object) { object.SetActive(false); }

void UIButton::Home() {
    Click();
    if (Navigation* nav = Navigation::Instance.Get()) nav->LoadScene(0, true);
}

void UIButton::Leaderboard() {
    Click();
    if (SocialService* social = SocialService::Instance.Get()) social->ShowLeaderBoard();
}

void UIButton::Like() {
    AnalyticsService::Report(AppEvent::FbLikeClicked);
    Click();
    engine::SystemBrowser::Open(config::kSocialPageUrl);
}

void UIButton::More() {
    Click();
    engine::SystemBrowser::Open(config::kDeveloperPageUrl);
}

void UIButton::OpenFreeGiftPanel() { Click(); }

void UIButton::OpenCharacterGiftPanel() { Click(); }

void UIButton::Play() {
    if (GlobalData::isInGamePlay || GlobalData::isGameOver || UIPurchase::Instance) return;
    if (GameManager* gm = GameManager::Instance.Get()) gm->DoPlay();
}

void UIButton::SetName(const engine::ui::InputField& field) {
    Controller* c = Controller::self.Get();
    if (PlayerController* players = c ? c->playerController.Get() : nullptr) players->SetName(field.text);
}

void UIButton::Purchase() {
    Click();
    if (UI* ui = UI::Instance.Get()) ui->Show(ui->purchaseTemplate, true, true);
}

void UIButton::PurchasePopUp() {
    if (IncentivePopUp* popUp = IncentivePopUp::Instance.Get()) popUp->OpenCoinPopUp();
}

void UIButton::Rate() {
    AnalyticsService::Report(AppEvent::RateClicked);
    Click();
    engine::SystemBrowser::Open(config::kStorePageUrl);
}

void UIButton::Replay() {
    Click();
    if (GameManager* gm = GameManager::Instance.Get()) gm->DoReplay();
}

void UIButton::Settings() {
    if (UIMenu* menu = UIMenu::Instance.Get()) menu->ToggleSettingsButton();
    Click();
}

void UIButton::Share() {
    AnalyticsService::Report(AppEvent::ShareButtonClicked);
    Click();
    if (SocialService* social = SocialService::Instance.Get()) social->Share(true);
}

void UIButton::ToggleSound() {
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        sound->ToggleSound([](bool isSoundOn) {
            Click();
            UISound::UpdateSoundIcon(isSoundOn);
        });
    }
}

void UIButton::UnlockItem(bool isBall) {
    (void)isBall;
    AnalyticsService::Report(AppEvent::CharacterUnlocked);
}

void UIButton::WatchAd() {
    Click();
    UIGameOver* page = UIGameOver::Instance.Get();
    if (page && page->watchAd) page->watchAd->SetActive(false);
    if (AdService* ads = AdService::Instance.Get()) {
        // A video closed before its end earns nothing: paying for it anyway would make the
        // "watch to earn" offer a free button.
        ads->ShowVideoAd([](bool isRewarded) {
            if (!isRewarded) return;
            StoreManager::GiveProduct(SettingsKeys::VIRTUAL_CURRENCY.name, kRewardCoins);
            AnnounceCoins();
        });
    }
    AnalyticsService::Report(page ? AppEvent::CoinVideoTakenFromGameover : AppEvent::CoinVideoOfferedFromPurchasePage);
}

void UIButton::FreeGift() {
    AnalyticsService::Report(AppEvent::FreeGiftTaken);
    StoreManager::GiveProduct(SettingsKeys::VIRTUAL_CURRENCY.name, kRewardCoins);
    AnnounceCoins();
    IncentiveService::SaveCurrentTime(SettingsKeys::DAILY_OFFER_TIME);
    IncentiveService::SetFlagToFirstTimeOffer();
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->unlock);
    UIGameOver* page = UIGameOver::Instance.Get();
    if (page && page->freeGift) page->freeGift->SetActive(false);
}
