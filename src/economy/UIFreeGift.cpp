#include "economy/UIFreeGift.h"

#include <string>

#include "config/SettingsKeys.h"
#include "economy/IncentiveService.h"
#include "economy/StoreManager.h"
#include "common/tween/Actions.h"
#include "match/ScoreManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/anim/Animator.h"
#include "platform/store/Settings.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetRubyParentShown(bool shown) {
    if (ScoreManager* scores = ScoreManager::Instance.Get()) SetShown(scores->rubyParent, shown);
}

}  // namespace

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

void UIFreeGift::OpenGiftBox() {
    if (!isToClose) return;
    isToClose = false;   // at once: a second tap in the same frame is ignored too
    StartRoutine(Opening());
}

void UIFreeGift::Back() {
    if (!isToClose) return;
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->button);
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
    StartRoutine(Actions::Move(UIGiftBoxHolder, {0, 0, 0}, 0.2f));
    co_await engine::WaitSeconds(0.17f);
    // The landing squash. z stays 1: a flat z would make the holder's transform singular for
    // anything three-dimensional placed under it.
    co_await Actions::ZoomTo(UIGiftBoxHolder, {1, 0.75f, 1}, 0.1f);
    co_await Actions::ZoomTo(UIGiftBoxHolder, {1, 1, 1}, 0.1f);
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

