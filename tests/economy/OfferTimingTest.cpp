// Offer timing: the saved-time text, the free gift's six-hour rule, and the game-over offer boxes.

#include <optional>
#include <string>
#include <vector>

#include "economy/IncentiveService.h"
#include "economy/PurchaseManager.h"
#include "interface/UIGameOver.h"
#include "tests/economy/EconomyFixture.h"

using economytest::EconomyFixture;
using engine::DateTime;

namespace {

struct Layout : engine::Behaviour {};   // stands in for the row layout of the boxes

class OfferTimingTest : public EconomyFixture {
protected:
    /// The services, started, and a game-over page with its three offer boxes.
    void OpenPage() {
        EconomyRig::Build(scene());
        Frames(1);
        engine::GameObject& pageObject = scene().CreateObject("GameOver");
        page = &pageObject.AddComponent<UIGameOver>();
        page->watchAd = &Box(pageObject, "WatchAd");
        page->freeGift = &Box(pageObject, "FreeGift");
        page->unlockItem = &Box(pageObject, "UnlockItem");
        page->incentiveHorizontalGroup = &pageObject.AddComponent<Layout>();
        Frames(1);   // the page starts (and pays its 30 coins)
    }
    engine::GameObject& Box(engine::GameObject& page, const std::string& name) {
        engine::GameObject& box = scene().CreateObject(name, &page.transform());
        scene().CreateObject("Button", &box.transform());
        return box;
    }
    static float ButtonX(const engine::Ref<engine::GameObject>& box) {
        return box->transform().Find("Button")->localPosition().x;
    }
    /// -1: the box's button is coming from the left, +1 from the right (the slide takes its
    /// first step in the frame it starts, so it is already a little way in), 0: at home.
    static int Side(const engine::Ref<engine::GameObject>& box) {
        const float x = ButtonX(box);
        return x < -300 ? -1 : x > 300 ? 1 : x == 0 ? 0 : 99;
    }
    IncentiveService& Offers() { return *IncentiveService::Instance; }

    UIGameOver* page = nullptr;
};

TEST_F(OfferTimingTest, SavedTimeTextRoundTripsWithoutLeadingZeros) {
    EXPECT_EQ(IncentiveService::ToSavedTime({2024, 3, 7, 9, 5, 12}), "2024_3_7_9_5_12");
    EXPECT_EQ(IncentiveService::GetTime("2024_3_7_9_5_12"), (DateTime{2024, 3, 7, 9, 5, 12}));
    EXPECT_EQ(IncentiveService::GetTime("2024_03_07_09_05_12"), (DateTime{2024, 3, 7, 9, 5, 12}));
    EXPECT_EQ(IncentiveService::GetTime("2024_3_7_9_5_12_77"), (DateTime{2024, 3, 7, 9, 5, 12}));   // first six fields
    clock->now = {2031, 12, 31, 23, 59, 59};
    IncentiveService::SaveCurrentTime(engine::StringKey{"SOME_TIME"});
    EXPECT_EQ(engine::Settings::GetString("SOME_TIME"), "2031_12_31_23_59_59");
}

TEST_F(OfferTimingTest, TextsThatAreNotATimeReadAsNothing) {
    for (const char* text : {"", "2024_3_7", "2024_3_7_9_5", "a_b_c_d_e_f", "2024_3_7_9_5_12x", "2024_3_7_9__12",
                             " 2024_3_7_9_5_12", "2024_13_1_0_0_0", "2023_2_29_0_0_0", "2024_4_31_0_0_0",
                             "2024_3_7_24_0_0", "2024_3_7_9_60_0", "99999999999_1_1_0_0_0", "0_1_1_0_0_0"}) {
        EXPECT_EQ(IncentiveService::GetTime(text), std::nullopt) << '"' << text << '"';
    }
    EXPECT_TRUE(IncentiveService::GetTime("2024_2_29_0_0_0"));   // a leap day is a day
}

TEST_F(OfferTimingTest, TheGiftIsDueSixHoursAfterItWasTaken) {
    OpenPage();
    struct Case {
        const char* stored;
        DateTime now;
        bool due;
    };
    const std::vector<Case> cases = {
        {"2024_3_7_10_0_0", {2024, 3, 7, 15, 59, 59}, false},
        {"2024_3_7_10_0_0", {2024, 3, 7, 16, 0, 0}, true},
        {"2024_3_7_21_30_0", {2024, 3, 8, 3, 29, 0}, false},   // across midnight
        {"2024_3_7_21_30_0", {2024, 3, 8, 3, 30, 0}, true},
        {"2024_12_31_23_0_0", {2025, 1, 1, 4, 59, 59}, false},  // across a year's end
        {"2024_12_31_23_0_0", {2025, 1, 1, 5, 0, 0}, true},
        {"2024_2_28_22_0_0", {2024, 2, 29, 4, 0, 0}, true},     // into a leap day
        {"2024_2_28_22_0_0", {2024, 3, 1, 3, 0, 0}, true},
        {"2024_3_7_16_0_0", {2024, 3, 7, 10, 0, 0}, false},     // clock set back before the stored time
        {"2024_3_7_10_0_0", {2025, 3, 7, 10, 0, 0}, true},
    };
    for (const Case& c : cases) {
        engine::Settings::Set(IncentiveService::DAILY_OFFER_TIME, c.stored);
        clock->now = c.now;
        EXPECT_EQ(Offers().IsToShowDailyOffer(), c.due) << c.stored << " at " << c.now.ToIsoString();
        EXPECT_EQ(engine::Settings::Get(IncentiveService::DAILY_OFFER_TIME), c.stored);   // only read
    }
}

TEST_F(OfferTimingTest, NoOrAnUnreadableStoredTimeStartsTheClockNowAndIsNotDue) {
    OpenPage();
    for (const char* stored : {"", "garbage", "2024_13_40_99_0_0"}) {
        engine::Settings::Set(IncentiveService::DAILY_OFFER_TIME, stored);
        clock->now = {2024, 3, 7, 10, 0, 0};
        EXPECT_FALSE(Offers().IsToShowDailyOffer()) << stored;
        EXPECT_EQ(engine::Settings::Get(IncentiveService::DAILY_OFFER_TIME), "2024_3_7_10_0_0") << stored;
        clock->Advance(6 * 3600);
        EXPECT_TRUE(Offers().IsToShowDailyOffer()) << stored;
    }
    // A damaged time on the page itself: the boxes are still decided, the page goes on.
    engine::Settings::Set(IncentiveService::DAILY_OFFER_TIME, "2024_x");
    engine::Settings::Set(IncentiveService::FIRST_TIME_OFFER, 1);
    Offers().CheckOffer();
    EXPECT_FALSE(page->freeGift->activeSelf());
    EXPECT_TRUE(page->incentiveHorizontalGroup->enabled());
}

TEST_F(OfferTimingTest, AFreshInstallOffersTheGiftAndStartsItsClock) {
    OpenPage();   // its 30 coins already ran a check through the wallet
    events->names.clear();
    engine::Settings::Delete(IncentiveService::DAILY_OFFER_TIME);
    Offers().CheckOffer();
    EXPECT_TRUE(page->freeGift->activeSelf());
    EXPECT_FALSE(page->watchAd->activeSelf());     // no video loaded: hidden, not reported
    EXPECT_FALSE(page->unlockItem->activeSelf());  // 30 coins buy nothing
    EXPECT_EQ(engine::Settings::Get(IncentiveService::DAILY_OFFER_TIME), "2024_3_7_10_0_0");
    EXPECT_EQ(events->names, (std::vector<std::string>{"free_gift_offered"}));

    // Taken: no gift until six hours have passed.
    IncentiveService::SaveCurrentTime(IncentiveService::DAILY_OFFER_TIME);
    IncentiveService::SetFlagToFirstTimeOffer();
    clock->Advance(6 * 3600 - 1);
    Offers().CheckOffer();
    EXPECT_FALSE(page->freeGift->activeSelf());
    clock->Advance(1);
    Offers().CheckOffer();
    EXPECT_TRUE(page->freeGift->activeSelf());
}

TEST_F(OfferTimingTest, OfferButtonsSlideInFromAlternatingSidesAcrossChecks) {
    OpenPage();
    Seconds(1);   // the slides of the page's own start-up check are over
    SetCoins(100);   // an unowned character is affordable, the gift is due (first time)
    const bool startLeft = Offers().isLeft;
    Offers().CheckOffer();
    ASSERT_TRUE(page->freeGift->activeSelf());
    ASSERT_TRUE(page->unlockItem->activeSelf());
    const int from = startLeft ? 1 : -1;   // isLeft false: from the left
    EXPECT_EQ(Side(page->freeGift), from);
    EXPECT_EQ(Side(page->unlockItem), -from);
    EXPECT_EQ(Offers().isLeft, startLeft);   // flipped twice
    Seconds(0.5f);
    EXPECT_EQ(Side(page->freeGift), 0);
    EXPECT_EQ(Side(page->unlockItem), 0);

    // Only the unlock box now: it comes from the side the gift came from.
    engine::Settings::Set(IncentiveService::FIRST_TIME_OFFER, 1);
    Offers().CheckOffer();
    ASSERT_FALSE(page->freeGift->activeSelf());
    EXPECT_EQ(Side(page->unlockItem), from);
    Offers().CheckOffer();
    EXPECT_EQ(Side(page->unlockItem), -from);
}

TEST_F(OfferTimingTest, TheWatchAdBoxFollowsTheVideoAndEachShownBoxIsReported) {
    OpenPage();
    ads->CompleteStart();
    ads->AnswerAll(true);   // banner, full-screen and video loaded
    SetCoins(100);
    events->names.clear();
    Offers().CheckOffer();
    EXPECT_TRUE(page->watchAd->activeSelf());
    EXPECT_EQ(events->names, (std::vector<std::string>{"coin_video_offered_from_gameover", "free_gift_offered",
                                                       "character_unlock_offered"}));
}

TEST_F(OfferTimingTest, WithoutAGameOverPageNothingIsDecided) {
    EconomyRig::Build(scene());
    Frames(1);
    engine::Settings::Delete(IncentiveService::DAILY_OFFER_TIME);
    events->names.clear();
    IncentiveService::Instance->CheckOffer();
    StoreManager::GiveProduct("VIRTUAL_CURRENCY", 500);   // the wallet's check too
    EXPECT_TRUE(events->names.empty());
    EXPECT_FALSE(engine::Settings::Has(IncentiveService::DAILY_OFFER_TIME));
}

}  // namespace
