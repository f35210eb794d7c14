#include "economy/UIFreeGift.h"

#include <string>

#include "config/SettingsKeys.h"
#include "economy/IncentiveService.h"
#include "economy/StoreManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/anim/Animator.h"
#include "platform/store/Settings.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"

void UIFreeGift::OnEnable() {
    Instance = this;
    // Always from rest: a panel switched off halfway would otherwise refuse every later tap.
    isToClose = true;
    SetShown(tutorial, true);
    SetShown(backButton, true);
    StartRoutine(EntryAnimation());
    SetRubyParentShown(false);
}

void UIFreeGift::OnDisable() {
    if (Instance.Get() == this) Instance.Reset();
    SetRubyParentShown(true);
}

int UIFreeGift::GetRandomGiftValue() {
    if (giftvalues.empty()) {
        engine::Log::Warning("UIFreeGift: the gift table is empty; nothing is paid");
        return 0;
    }
    const int value = giftvalues[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(giftvalues.size())))];
    StoreManager::GiveProduct(SettingsKeys::VIRTUAL_CURRENCY.name, value);
    if (UIGiftValue) UIGiftValue->text = std::to_string(value);
    return value;
}

engine::Routine UIFreeGift::EntryAnimation() {
    SetShown(UIGiftBox, true);
    if (UIGiftValue) UIGiftValue->gameObject().SetActive(false);
    if (!UIGiftBoxHolder) co_return;
    UIGiftBoxHolder->transform().SetLocalPosition({0, kDropHeight, 0});
    co_await Land(UIGiftBoxHolder, {1, 0.75f, 1});
}

engine::Routine UIFreeGift::Opening() {
    // Paid at the tap, in the transaction that restarts the clock: paying at the end of the
    // opening would lose the gift to a game ended during that second, its clock already restarted.
    // The amount is only shown at the end. Paid only while still due: a second copy of the game
    // may have paid it since this panel opened; the box then opens empty.
    bool paid = false;
    engine::Settings::Batch([&] {
        if (!IncentiveService::IsFreeGiftStillDue()) return;
        IncentiveService::SaveCurrentTime(IncentiveService::DAILY_OFFER_TIME);
        IncentiveService::SetFlagToFirstTimeOffer();
        GetRandomGiftValue();
        paid = true;
    });
    if (!paid) {
        engine::Log::Info("UIFreeGift: the free gift is no longer due (taken meanwhile); nothing is paid");
        if (UIGiftValue) UIGiftValue->text = "0";
    }
    isToClose = false;
    SetShown(tutorial, false);
    SetShown(backButton, false);
    if (UIGiftBoxAnimator) UIGiftBoxAnimator->SetTrigger("triggerToOpen");
    co_await engine::WaitSeconds(kOpeningSeconds);
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->celebrate);
    SetShown(UIGiftBox, false);
    if (UIGiftValue) UIGiftValue->gameObject().SetActive(true);
    if (coinParticleSystem) coinParticleSystem->Play();
    SetShown(backButton, true);
    isToClose = true;
}

