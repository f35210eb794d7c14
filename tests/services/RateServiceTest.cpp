// The rating prompt's timing: never the first check of a launch, the clock started by the first
// eligible check, due from exactly four hours on (four seconds with debug), never after "YES",
// and what a damaged or future stored moment does.

#include <gtest/gtest.h>

#include "config/BuildConfig.h"
#include "platform/sdk/SystemBrowser.h"
#include "services/RateService.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

class RateServiceTest : public ServicesFixture {
protected:
    RateServiceTest() { rate = &scene().CreateObject("Rate").AddComponent<RateService>(); }
    RateService* rate = nullptr;
};

TEST_F(RateServiceTest, ThePromptComesAtTheFirstCheckFourHoursAfterTheClockStarted) {
    struct Step {
        long long advance;   // seconds the wall clock moves before this check
        bool due;
        const char* why;
    };
    const Step steps[] = {
        {0, false, "first check of the launch: nothing stored"},
        {0, false, "second check starts the clock"},
        {4 * 3600 - 1, false, "one second short of four hours"},
        {1, true, "exactly four hours"},
        {3600, true, "still due until the prompt is shown"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        clock->Advance(s.advance);
        EXPECT_EQ(rate->IsToShowDailyRating(), s.due);
        if (&s == &steps[0]) {
            EXPECT_FALSE(engine::Settings::Has(RateService::DAILY_RATE_TIME));
        }
        if (&s == &steps[1]) {
            EXPECT_EQ(engine::Settings::Get(RateService::DAILY_RATE_TIME), "2024_3_7_10_0_0");
        }
    }
    rate->ShowRatingPopUp();   // restarts the clock
    EXPECT_FALSE(rate->IsToShowDailyRating());
    clock->Advance(4 * 3600);
    EXPECT_TRUE(rate->IsToShowDailyRating());
}

TEST_F(RateServiceTest, DebugMeasuresTheIntervalInSeconds) {
    rate->debug = true;
    rate->IsToShowDailyRating();
    rate->IsToShowDailyRating();   // clock started
    clock->Advance(3);
    EXPECT_FALSE(rate->IsToShowDailyRating());
    clock->Advance(1);
    EXPECT_TRUE(rate->IsToShowDailyRating());
}

TEST_F(RateServiceTest, EveryLaunchSkipsItsFirstCheckEvenWhenLongOverdue) {
    engine::Settings::Set(RateService::DAILY_RATE_TIME, "2020_1_1_0_0_0");
    EXPECT_FALSE(rate->IsToShowDailyRating());
    EXPECT_TRUE(rate->IsToShowDailyRating());
    RateService::RATE_SHOW_COUNT = 0;   // the game starts again
    EXPECT_FALSE(rate->IsToShowDailyRating());
    EXPECT_TRUE(rate->IsToShowDailyRating());
}

TEST_F(RateServiceTest, AStoredMomentThatIsDamagedOrInTheFutureShowsNoPrompt) {
    struct Case {
        const char* stored;
        bool restartsClock;   // the damaged text is replaced by now
    };
    const Case cases[] = {
        {"2024_3_7_10", true},
        {"yesterday", true},
        {"2024_2_30_10_0_0", true},     // no such day
        {"2024_3_7_12_0_0", false},     // two hours ahead of the clock (set back)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        RateService::RATE_SHOW_COUNT = 1;
        engine::Settings::Set(RateService::DAILY_RATE_TIME, c.stored);
        EXPECT_FALSE(rate->IsToShowDailyRating());
        EXPECT_EQ(engine::Settings::Get(RateService::DAILY_RATE_TIME),
                  c.restartsClock ? std::string("2024_3_7_10_0_0") : std::string(c.stored));
    }
    clock->Advance(6 * 3600 - 1);   // the future moment plus four hours, less a second
    EXPECT_FALSE(rate->IsToShowDailyRating());
    clock->Advance(1);
    EXPECT_TRUE(rate->IsToShowDailyRating());
}

TEST_F(RateServiceTest, YesRatesForGoodAndOpensTheStorePageNoOnlyWaits) {
    RateService::RATE_SHOW_COUNT = 1;
    engine::Settings::Set(RateService::DAILY_RATE_TIME, "2024_3_7_0_0_0");
    ASSERT_TRUE(rate->IsToShowDailyRating());

    rate->ShowRatingPopUp();
    EXPECT_EQ(engine::Settings::Get(RateService::DAILY_RATE_TIME), "2024_3_7_10_0_0");
    Seconds(0.5f);
    ASSERT_TRUE(PopUpShows(RateService::kQuestion));
    EXPECT_EQ(popUp->submitTextValue->text, "YES");
    EXPECT_EQ(popUp->cancelTextValue->text, "NO");
    popUp->Cancel();
    Seconds(0.5f);
    EXPECT_FALSE(rate->IsAlreadyRated());

    clock->Advance(4 * 3600);
    ASSERT_TRUE(rate->IsToShowDailyRating());
    rate->ShowRatingPopUp();
    Seconds(0.5f);
    popUp->Submit();
    Seconds(0.5f);
    EXPECT_TRUE(rate->IsAlreadyRated());
    EXPECT_EQ(engine::SystemBrowser::lastOpened(), config::kStorePageUrl);
    clock->Advance(100 * 3600);
    EXPECT_FALSE(rate->IsToShowDailyRating());
}

}  // namespace
}  // namespace servicestest
