/*
 * Runs the gift screen's entry and opening as coroutines and restores its pieces between showings.
 * Awake records where the box rests and how large its holder is; OnEnable puts those values back
 * before starting the entry, because Opening reparents the box and enlarges the holder. Opening
 * plays its steps in sequence and raises OnOpened last.
 */
#include "economy/UICharacterGift.h"

#include "common/tween/Actions.h"
#include "platform/render/ParticleSystem.h"
#include "platform/anim/Animator.h"
#include "services/SoundManager.h"

void UICharacterGift::Awake() {
    if (UIGiftBox) {
        engine::Transform* parent = UIGiftBox->transform().parent();
        boxParent_ = parent ? &parent->gameObject() : nullptr;
        boxPosition_ = UIGiftBox->transform().localPosition();
        boxScale_ = UIGiftBox->transform().localScale();
    }
    if (UIGiftBoxHolder) holderScale_ = UIGiftBoxHolder->transform().localScale();
    rested_ = true;
}

void UICharacterGift::OnEnable() {
    Instance = this;
    isToClose = true;
    // Back on its tray: an earlier opening moved the box onto the panel and grew its holder.
    if (rested_ && UIGiftBox && boxParent_) {
        // Reparenting comes before the position and scale, which are local to the tray.
        UIGiftBox->transform().SetParent(&boxParent_->transform(), false);
        UIGiftBox->transform().SetLocalPosition(boxPosition_);
        UIGiftBox->transform().SetLocalScale(boxScale_);
    }
    if (UIGiftBoxHolder) UIGiftBoxHolder->transform().SetLocalScale(holderScale_);
    SetShown(UIBackButton, true);
    SetShown(UIUseCoinButton, true);
    StartRoutine(EntryAnimation());
    SetRubyParentShown(false);
}

void UICharacterGift::OnDisable() {
    // Clears the reference only if it still points here, so another panel that has since taken it
    // is left registered.
    if (Instance.Get() == this) Instance.Reset();
}

void UICharacterGift::OnBack() { SetRubyParentShown(true); }

engine::Routine UICharacterGift::EntryAnimation() {
    SetShown(UIGiftBox, true);
    co_await Land(UICar, {0.9f, 1, 1});
}

engine::Routine UICharacterGift::Opening() {
    SetShown(UIBackButton, false);
    SetShown(UIUseCoinButton, false);
    // Locals kept: an interface element is placed by its rectangle, so its offset from the tray
    // becomes its offset from the panel's middle, where the tray rests.
    if (UIGiftBox) UIGiftBox->transform().SetParent(&transform(), false);
    if (UICar) co_await Actions::Move(UICar, {20, 0, 0}, 0.2f);
    // Started without waiting, so the box, its holder and the departing tray move during the same
    // 0.2 seconds.
    if (UIGiftBox) StartRoutine(Actions::Move(UIGiftBox, {0, 0, 0}, 0.2f));
    if (UIGiftBoxHolder) StartRoutine(Actions::ZoomTo(UIGiftBoxHolder, {1.5f, 1.5f, 1}, 0.2f));
    if (UICar) co_await Actions::Move(UICar, {-850, 0, 0}, 0.2f);
    else co_await engine::WaitSeconds(0.2f);
    if (UIGiftBoxAnimator) UIGiftBoxAnimator->SetTrigger("triggerToOpen");
    co_await engine::WaitSeconds(kOpeningSeconds);
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->celebrate);
    if (particle) particle->Play();
    SetShown(UIGiftBox, false);
    SetShown(UIBackButton, true);
    isToClose = true;
    // Set before the event, so handlers already see the finished state.
    isFinished = true;
    OnOpened.Invoke();
}
