/*
 * Turns what the carousel and the shop manager report into selections, celebrations and the
 * missing-coins feedback. A settled card goes on to PurchaseManager::Select only when its
 * character is owned; the manager's OnSelectItem event leads either to the shake or, for a name
 * not yet in owned_, to the bursts. Choices are judged against owned_, so Start seeds it before it
 * switches the carousel on and subscribes to it. The shop subscription follows enable and disable,
 * while the carousel's lasts until destruction.
 */
#include "economy/UIPurchase.h"

#include "config/SettingsKeys.h"
#include "economy/AnalyticsService.h"
#include "economy/CoinBox.h"
#include "economy/PurchaseManager.h"
#include "economy/ScrollSnapLayoutGroup.h"
#include "economy/StoreManager.h"
#include "economy/UIGamePlayCurrency.h"
#include "economy/UIPurchasePageCurrency.h"
#include "match/CelebrationParticleSystem.h"
#include "platform/store/Settings.h"
#include "platform/ui/RectTransform.h"
#include "services/SoundManager.h"

void UIPurchase::Awake() {
    // The first page to wake keeps the slot; a later one leaves it alone while that Ref still
    // holds.
    if (!Instance) Instance = this;
}

void UIPurchase::OnEnable() {
    AnalyticsService::Report(AppEvent::PurchaseScene);
    // An id of 0 means not subscribed. The check keeps a repeated enable from adding a second
    // handler, which would answer each choice twice.
    if (selectItemId_ == 0) {
        selectItemId_ = PurchaseManager::OnSelectItem.Add(this, [this](ItemInfo& info, bool notEnough) {
            OnSelectItem(info, notEnough);
        });
    }
}

void UIPurchase::OnDisable() {
    if (selectItemId_ != 0) PurchaseManager::OnSelectItem.Remove(selectItemId_);
    selectItemId_ = 0;
}

void UIPurchase::Start() {
    if (ScrollSnapLayoutGroup* carousel = carScrollSnapLayoutGroup.Get()) {
        if (carousel->scrollPanel) {
            for (engine::Transform* card : carousel->scrollPanel->transform().children()) {
                // Seeds by the card object's name, which OnSelectItem later compares with
                // info.name(); an owned card missed here would be celebrated as a purchase on its
                // first choice.
                if (StoreManager::IsPurchased(card->gameObject().name)) owned_.insert(card->gameObject().name);
            }
        }
        SetPositions(*carousel);
        carousel->gameObject().SetActive(true);
        carouselId_ = carousel->OnSelect.Add(this, [this](engine::GameObject& item) { CarScrollSnapLayoutGroup_OnSelect(item); });
    }
    const int balance = StoreManager::GetBalance(SettingsKeys::VIRTUAL_CURRENCY.name);
    UIGamePlayCurrency::UpdateCurrency(balance);
    UIPurchasePageCurrency::UpdateCurrency(balance);
}

void UIPurchase::OnDestroy() {
    if (ScrollSnapLayoutGroup* carousel = carScrollSnapLayoutGroup.Get(); carousel && carouselId_ != 0) {
        carousel->OnSelect.Remove(carouselId_);
    }
    carouselId_ = 0;
    notEnoughCurrencySequence.Kill();
}

void UIPurchase::SetPositions(ScrollSnapLayoutGroup& slg) {
    if (!slg.scrollPanel) return;
    const auto& cards = slg.scrollPanel->transform().children();
    if (cards.empty()) return;
    // The first card's key stands for the whole row, so the lookup holds only while the cards
    // share one key.
    const ItemInfo* first = cards.front()->gameObject().GetComponent<ItemInfo>();
    if (!first) return;
    const std::string stored = engine::Settings::Get(first->key);
    if (stored.empty()) return;
    for (engine::Transform* card : cards) {
        if (card->gameObject().name == stored) {
            slg.MoveTo(card->gameObject());
            return;
        }
    }
}

void UIPurchase::CarScrollSnapLayoutGroup_OnSelect(engine::GameObject& item) {
    ItemInfo* info = item.GetComponent<ItemInfo>();
    if (!info || !StoreManager::IsPurchased(item.name)) return;
    if (PurchaseManager* shop = PurchaseManager::Instance.Get()) shop->Select(*info, true);
}

void UIPurchase::OnSelectItem(ItemInfo& info, bool notEnoughCurrency) {
    if (notEnoughCurrency) {
        NotEnoughVC();
        return;
    }
    // insert reports true only for a new name and runs before the celebration test, so a purchase
    // is recorded even without bursts. With A and B owned at the start, choosing C celebrates;
    // choosing C again does not.
    if (owned_.insert(info.name()).second && celebration) {
        // An earlier run left alive would still switch the bursts off at its own end: with
        // purchases at 0 s and 1.5 s, the second celebration would be cut at 2 s, after half a
        // second.
        StopRoutine(celebrating_);
        celebrating_ = StartRoutine(Celebrate());
    }
}

engine::Routine UIPurchase::Celebrate() {
    engine::Ref<CelebrationParticleSystem> bursts = celebration;
    bursts->isDisable = false;
    bursts->time = 2;   // the first burst at once
    bursts->gameObject().SetActive(true);
    co_await engine::WaitSeconds(kCelebrationSeconds);
    // The bursts may have been destroyed during the wait, so the Ref is tested again.
    if (bursts) bursts->Disable();
}

void UIPurchase::NotEnoughVC() {
    if (CoinBox* popUp = CoinBox::Current()) popUp->OpenCoinPopUp();
    // A shake asked for while one plays starts again from where the display is now.
    notEnoughCurrencySequence.Kill();
    // The last step goes to x 0, not to where the shake began, so a shake killed midway leaves no
    // lasting offset once the next one ends. The display therefore has to rest at x 0.
    if (coinRoot) {
        notEnoughCurrencySequence = engine::Tween::Sequence()
                                        .Then(engine::Tween::MoveX(coinRoot, -kShakeOffset, kShakeStep))
                                        .Then(engine::Tween::MoveX(coinRoot, kShakeOffset, kShakeStep))
                                        .Then(engine::Tween::MoveX(coinRoot, 0, kShakeStep))
                                        .LinkTo(coinRoot);
    }
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->notEnoughVC);
}
