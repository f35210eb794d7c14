// The advert service over a network double: start-up, the full-screen cadence, the rewarded
// video's one answer, and retries of failed loads.

#include <string>
#include <vector>

#include "economy/AdService.h"
#include "match/ScoreManager.h"
#include "tests/economy/EconomyFixture.h"

using economytest::EconomyFixture;

namespace {

class AdvertsTest : public EconomyFixture {
protected:
    AdService& Service() {
        engine::GameObject& holder = scene().CreateObject("Ads");
        auto& service = holder.AddComponent<AdService>();
        service.AndroidBannerID = "unit-banner";
        service.AndroidInterstitialID = "unit-full";
        service.AndroidRewardedID = "unit-video";
        scene().CreateObject("BannerCanvas", &holder.transform()).SetActive(false);
        Frames(1);
        return service;
    }
    /// A started service whose first adverts have all loaded.
    AdService& Ready() {
        AdService& service = Service();
        service.Init();
        ads->CompleteStart();
        ads->AnswerAll(true);
        return service;
    }
};

TEST_F(AdvertsTest, NothingExistsBeforeTheNetworkIsReady) {
    AdService& service = Service();
    int answers = 0;
    service.ShowVideoAd([&](bool) { ++answers; });
    EXPECT_FALSE(AdService::IsVideoAvailable());
    AdService::ShowBanner();
    service.Init();
    service.Init();   // once per run
    EXPECT_EQ(ads->starts.size(), 1u);
    EXPECT_TRUE(ads->banners.empty());
    EXPECT_TRUE(events->names.empty());
    EXPECT_EQ(answers, 0);
}

TEST_F(AdvertsTest, WhenTheNetworkIsReadyTheBannerShowsAndOneOfEachAdvertLoads) {
    AdService& service = Service();
    service.Init();
    ads->CompleteStart();
    ASSERT_EQ(ads->banners.size(), 1u);
    ASSERT_EQ(ads->interstitials.size(), 1u);
    ASSERT_EQ(ads->rewarded.size(), 1u);
    EXPECT_EQ(ads->banners[0]->load.unit, "unit-banner");
    EXPECT_EQ(ads->interstitials[0]->load.unit, "unit-full");
    EXPECT_EQ(ads->rewarded[0]->load.unit, "unit-video");
    EXPECT_TRUE(service.bannerShowing);
    EXPECT_TRUE(service.transform().Find("BannerCanvas")->gameObject().activeSelf());
    EXPECT_EQ(events->Count("banner_shown"), 1);   // at the request, loaded or not
    EXPECT_FALSE(AdService::IsVideoAvailable());
    ads->AnswerAll(true);
    EXPECT_TRUE(ads->banners[0]->visible);
    EXPECT_TRUE(AdService::IsVideoAvailable());
}

TEST_F(AdvertsTest, TheFullScreenAdvertComesAtTheSecondCheckThenEveryThird) {
    AdService& service = Ready();
    std::vector<int> counts;
    for (int check = 0; check < 7; ++check) {
        service.CheckToShowFullScreenAd();
        counts.push_back(service.CURRENT_COUNT);
        if (ads->interstitials.back()->showing) ads->interstitials.back()->Close();   // the next one loads at once
        ads->AnswerAll(true);
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(ads->interstitials.size(), 3u);   // two shown, the third loaded and waiting
    EXPECT_EQ(ads->interstitials[0]->shows + ads->interstitials[1]->shows, 2);
}

TEST_F(AdvertsTest, AHighScoringMatchBringsTheAdvertAtOnceAndRestartsTheCountEvenWithNoneLoaded) {
    struct Case {
        int score;
        bool loaded;
        int countAfter;
        int shown;
    };
    for (const Case c : {Case{250, true, 0, 1}, Case{200, false, 0, 0}, Case{199, true, 2, 0}}) {
        SCOPED_TRACE(c.score);
        engine::AdNetwork::Install(ads = std::make_shared<economytest::FakeAdNetwork>());
        AdService& service = Service();
        service.Init();
        ads->CompleteStart();
        if (c.loaded) ads->AnswerAll(true);
        ScoreManager::score = c.score;
        service.CheckToShowFullScreenAd();   // the first check of the run: 2, short of the cadence
        EXPECT_EQ(service.CURRENT_COUNT, c.countAfter);
        EXPECT_EQ(ads->interstitials.back()->shows, c.shown);
        scene().Destroy(service.gameObject());
        Frames(1);
    }
}

TEST_F(AdvertsTest, AWatchedVideoAnswersTrueOnceAndAVideoClosedEarlyAnswersFalseOnce) {
    AdService& service = Ready();
    std::vector<bool> answers;
    service.ShowVideoAd([&](bool earned) { answers.push_back(earned); });
    EXPECT_FALSE(AdService::IsVideoAvailable());   // playing
    service.ShowVideoAd([&](bool) { answers.push_back(false); });   // ignored while it plays
    ads->rewarded[0]->Earn();
    EXPECT_EQ(answers, (std::vector<bool>{true}));   // at the reward, before the close
    ads->rewarded[0]->Close();
    Frames(2);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    ASSERT_EQ(ads->rewarded.size(), 2u);   // the next video is asked for once the close is answered
    EXPECT_TRUE(ads->rewarded[0]->destroyed);

    // A reward the network tells just after the close still counts.
    ads->AnswerAll(true);
    answers.clear();
    service.ShowVideoAd([&](bool earned) { answers.push_back(earned); });
    ads->rewarded[1]->Close();
    ads->rewarded[1]->Earn();
    Frames(2);
    EXPECT_EQ(answers, (std::vector<bool>{true}));

    // Closed early with no reward: false, once, a frame after the close.
    ads->AnswerAll(true);
    answers.clear();
    service.ShowVideoAd([&](bool earned) { answers.push_back(earned); });
    ads->rewarded[2]->Close();
    EXPECT_TRUE(answers.empty());
    Frames(2);
    ads->rewarded[2]->Earn();   // far too late: the video is long released
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

TEST_F(AdvertsTest, AVideoThatFailsToShowNeverAnswersAndItsCallerHearsWhenTheNextHasLoaded) {
    AdService& service = Ready();
    std::vector<bool> answers;
    int offeredAgain = 0;
    service.ShowVideoAd([&](bool earned) { answers.push_back(earned); }, [&] { ++offeredAgain; });
    ads->rewarded[0]->FailToShow();
    EXPECT_EQ(ads->rewarded.size(), 2u) << "a fresh video is asked for";
    ads->rewarded[0]->Earn();    // a confused network's reward and close after the failure
    ads->rewarded[0]->Close();
    Frames(2);
    EXPECT_TRUE(answers.empty()) << "a video never seen grants nothing";
    EXPECT_EQ(offeredAgain, 0);
    ads->AnswerAll(true);
    EXPECT_EQ(offeredAgain, 1) << "when the next video is ready";
    EXPECT_TRUE(engine::Log::Contains("rewarded video could not be shown"));

    // A video shown and closed does not offer itself again.
    service.ShowVideoAd([&](bool earned) { answers.push_back(earned); }, [&] { ++offeredAgain; });
    ads->rewarded[1]->Close();
    Frames(2);
    ads->AnswerAll(true);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(offeredAgain, 1);
}

TEST_F(AdvertsTest, ACallerMayShowTheNextVideoFromInsideItsAnswer) {
    AdService& service = Ready();
    int answers = 0;
    service.ShowVideoAd([&](bool) {
        ++answers;
        service.ShowVideoAd([&](bool) { ++answers; });   // none loaded yet: never answers
    });
    ads->rewarded[0]->Close();
    Frames(2);   // the replaced video is released after the frame
    EXPECT_EQ(answers, 1);
}

TEST_F(AdvertsTest, FailedLoadsAreRetriedEveryTwoSecondsAndLogged) {
    AdService& service = Service();
    service.Init();
    ads->CompleteStart();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ads->AnswerAll(false);
        Seconds(1.9f);
        EXPECT_EQ(ads->banners.size(), static_cast<size_t>(round));   // not yet
        Seconds(0.2f);
        EXPECT_EQ(ads->banners.size(), static_cast<size_t>(round + 1));
        EXPECT_EQ(ads->interstitials.size(), static_cast<size_t>(round + 1));
        EXPECT_EQ(ads->rewarded.size(), static_cast<size_t>(round + 1));
        EXPECT_EQ(ads->rewarded.back()->load.requests, 1);
        EXPECT_FALSE(AdService::IsVideoAvailable());
    }
    EXPECT_TRUE(engine::Log::Contains("rewarded video failed to load (no fill); retrying in 2 s"));
    EXPECT_TRUE(engine::Log::Contains("retrying the banner"));
    EXPECT_EQ(events->Count("banner_shown"), 1);
    // A load that finally fills ends the retries.
    ads->AnswerAll(true);
    Seconds(5);
    EXPECT_EQ(ads->rewarded.size(), 4u);
    EXPECT_TRUE(AdService::IsVideoAvailable());
    EXPECT_TRUE(ads->banners.back()->visible);
}

}  // namespace
