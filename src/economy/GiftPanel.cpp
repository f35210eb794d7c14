/*
 * Gates a gift screen's two buttons on one flag, isToClose: a tap on the box clears it and starts
 * the screen's own Opening, and both buttons stay dead until it is set again.
 */
#include "economy/GiftPanel.h"

#include "common/tween/Actions.h"
#include "match/ScoreManager.h"
#include "services/SoundManager.h"

void GiftPanel::OpenGiftBox() {
    if (!isToClose) return;
    isToClose = false;   // at once: a second tap in the same frame is ignored too
    StartRoutine(Opening());
}

void GiftPanel::Back() {
    if (!isToClose) return;
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->button);
    OnBack();
}

engine::Routine GiftPanel::Land(engine::Ref<engine::GameObject> piece, engine::Vec3 squash) {
    if (!piece) co_return;
    // Started, not awaited, so the move and the wait run side by side: the squash begins at 0.17
    // s, just before the 0.2 s move ends.
    StartRoutine(Actions::Move(piece, {0, 0, 0}, 0.2f));
    co_await engine::WaitSeconds(0.17f);
    co_await Actions::ZoomTo(piece, squash, 0.1f);
    co_await Actions::ZoomTo(piece, {1, 1, 1}, 0.1f);
}

void GiftPanel::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void GiftPanel::SetRubyParentShown(bool shown) {
    if (ScoreManager* scores = ScoreManager::Instance.Get()) SetShown(scores->rubyParent, shown);
}
