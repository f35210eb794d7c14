/*
 * Rebuilds the game-over page's offers on each check: the boxes are hidden, then three independent
 * tests each decide whether to report and show one. The gift's test is more than a query, since it
 * may write the clock to the settings. A payout repeats that same test inside its Batch, so the
 * button and the payment follow one rule.
 */
#include "economy/IncentiveService.h"

#include "economy/AdService.h"
#include "economy/AnalyticsService.h"
#include "economy/OfferBoxes.h"
#include "economy/PurchaseManager.h"
#include "common/tween/Actions.h"
#include "common/util/SavedTime.h"
#include "platform/core/Log.h"
#include "platform/sdk/WallClock.h"
#include "platform/store/Settings.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& box, bool on) {
    if (box) box->SetActive(on);
}

}  // namespace

void IncentiveService::Awake() {
    if (!Instance) Instance = this;
}

// ---- offers ----

void IncentiveService::CheckOffer() {
    OfferBoxes* page = OfferBoxes::Current();
    if (!page) return;
    // Clears the previous check's result, so an offer no longer due disappears; the tests below
    // only show boxes.
    DisableOfferBoxes();
    if (AdService::IsVideoAvailable()) {
        AnalyticsService::Report(AppEvent::CoinVideoOfferedFromGameover);
        Show(page->watchAd, true);
    }
    if (IsFreeGiftDue()) {
        AnalyticsService::Report(AppEvent::FreeGiftOffered);
        Show(page->freeGift, true);
        if (page->freeGift) SlideIn(*page->freeGift);
    }
    if (PurchaseManager::Instance && PurchaseManager::Instance->IsCharacterAvailable()) {
        AnalyticsService::Report(AppEvent::CharacterUnlockOffered);
        Show(page->unlockItem, true);
        if (page->unlockItem) SlideIn(*page->unlockItem);
    }
    if (page->incentiveHorizontalGroup) page->incentiveHorizontalGroup->SetEnabled(true);
}

void IncentiveService::DisableOfferBoxes() {
    OfferBoxes* page = OfferBoxes::Current();
    if (!page) return;
    // Stays off until CheckOffer has shown its last box; a caller that only hides the boxes leaves
    // the layout off.
    if (page->incentiveHorizontalGroup) page->incentiveHorizontalGroup->SetEnabled(false);
    Show(page->freeGift, false);
    Show(page->watchAd, false);
    Show(page->unlockItem, false);
}

void IncentiveService::SlideIn(engine::GameObject& box) {
    engine::Transform* button = box.transform().Find("Button");
    if (!button) {
        engine::Log::Warning("IncentiveService: offer box '" + box.name + "' has no \"Button\" child to slide in");
        return;
    }
    // With isLeft false at first, a check that shows both boxes starts the gift's button at x =
    // -400 and the unlock's at 400.
    button->SetLocalPosition({isLeft ? SLIDE_DISTANCE : -SLIDE_DISTANCE, 0, 0});
    isLeft = !isLeft;
    // The slide runs on this service (it outlives the page); a service switched off cannot run
    // routines, and a button left off its box would be out of reach.
    if (!isActiveAndEnabled()) {
        button->SetLocalPosition(engine::Vec3(0));
        return;
    }
    StartRoutine(Actions::Move(&button->gameObject(), engine::Vec3(0), SLIDE_SECONDS));
}

// ---- the free gift's timing ----

bool IncentiveService::IsToShowDailyOffer() {
    const std::string stored = engine::Settings::Get(DAILY_OFFER_TIME);
    const std::optional<engine::DateTime> taken = GetTime(stored);
    if (!taken) {
        if (!stored.empty()) engine::Log::Warning("IncentiveService: unreadable gift time '" + stored + "'; the clock starts again");
        // With nothing stored yet, this starts the six-hour count and answers no, but
        // IsFreeGiftDue then asks the first-time flag, which can still make the gift due.
        SaveCurrentTime(DAILY_OFFER_TIME);
        return false;
    }
    const long long span = engine::WallClock::Current().Now().ToSeconds() - taken->ToSeconds();
    // Exactly six hours is enough: taken at 09:05:12, the gift is due at 15:05:12 (21600 s), not a
    // second earlier.
    return span >= MAX_HOURS_TO_SHOW_DAILY_OFFER * 3600LL;
}

// The first-time rule is asked only when the daily one says no (the daily one may store the time).
bool IncentiveService::IsFreeGiftDue() { return IsToShowDailyOffer() || IsToShowFirstTimeOffer(); }

bool IncentiveService::IsToShowFirstTimeOffer() { return engine::Settings::Get(FIRST_TIME_OFFER) == 0; }

bool IncentiveService::IsFreeGiftStillDue() {
    // Stated before anything writes them (the six-hour rule itself may store the time).
    engine::Settings::RequireUnchanged(DAILY_OFFER_TIME);
    engine::Settings::RequireUnchanged(FIRST_TIME_OFFER);
    return IsFreeGiftDue();
}

// Until this is written the first-time rule keeps answering yes, so the gift stays due even right
// after its clock restarts.
void IncentiveService::SetFlagToFirstTimeOffer() { engine::Settings::Set(FIRST_TIME_OFFER, 1); }

void IncentiveService::SaveCurrentTime(engine::StringKey key) { SavedTime::SaveNow(key); }

std::string IncentiveService::ToSavedTime(const engine::DateTime& t) { return SavedTime::Of(t); }

std::optional<engine::DateTime> IncentiveService::GetTime(const std::string& timeString) { return SavedTime::Read(timeString); }
