// Game services as the game drives them: the stored sign-in rule, the screens behind a sign-in,
// the best score reported on sign-in, and achievements that unlock on exact scores only.

#include <gtest/gtest.h>

#include "config/GameServiceIds.h"
#include "match/CONSTANT.h"
#include "services/SocialService.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

// Plays sign-ins against the fixture's FakeGameServices, which holds each request until Answer
// settles it; the tests then check what was stored, reported and shown. The value under
// IS_LOGGED_IN steers the automatic sign-in: absent or 0 lets a start ask, 1 keeps it quiet, and
// an answer writes 0 for accepted or 1 for refused. Tests that need a quiet start therefore store
// 1 before StartService. Whether a score, an achievement or a screen gets through depends instead
// on the fake's `authenticated`, which Answer(true) sets and some tests set by hand.
class SocialServiceTest : public ServicesFixture {
protected:
    /// A service on its own object, woken and started (its start runs the automatic sign-in).
    SocialService& StartService() {
        // Whatever the start should find in the settings must be stored before this call, since
        // the frame below already runs it.
        SocialService& s = scene().CreateObject("Services").AddComponent<SocialService>();
        Frames(1);
        return s;
    }
};

TEST_F(SocialServiceTest, EveryAnswerToASignInDecidesWhetherTheNextStartAsks) {
    struct Case {
        const char* what;
        bool stored;       // a value under "CS_IS_LOGGED_IN" before the start
        int storedValue;
        bool answer;       // the player's answer to the automatic sign-in
        int requestsAtStart;
        int storedAfter;   // -1: still absent
    };
    // In the third row a stored 0 counts like a first launch: one request, and the refusal turns
    // it into 1. In the last row the stored 1 means no request, so Answer(true) finds nothing
    // pending and the 1 stays.
    const Case cases[] = {
        {"first launch, accepted", false, 0, true, 1, 0},
        {"first launch, refused", false, 0, false, 1, 1},
        {"signed in last time, refused now", true, 0, false, 1, 1},
        {"refused last time: no request", true, 1, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store and one fake, so both are reset here. This also wipes the best
        // score, which is why 42 is stored again for each case.
        engine::Settings::DeleteAll();
        services->authenticated = false;
        services->requests = 0;
        services->scores.clear();
        if (c.stored) engine::Settings::Set(SocialService::IS_LOGGED_IN, c.storedValue);
        engine::Settings::Set(CONSTANT::BEST_SCORE_KEY, 42);
        SocialService& service = StartService();
        EXPECT_EQ(services->requests, c.requestsAtStart);
        services->Answer(c.answer);
        // Ten frames are 0.5 s, enough for a pop-up to open, so the check below that none is open
        // is not merely early.
        Frames(10);
        if (c.storedAfter < 0) {
            EXPECT_FALSE(engine::Settings::Has(SocialService::IS_LOGGED_IN));
        } else {
            EXPECT_EQ(engine::Settings::Get(SocialService::IS_LOGGED_IN, -1), c.storedAfter);
        }
        // A successful sign-in reports the stored best, once; a refusal reports nothing and says nothing.
        const bool reported = c.requestsAtStart > 0 && c.answer;
        // Must stop the test on a mismatch, because the next check reads scores[0].
        ASSERT_EQ(services->scores.size(), reported ? 1u : 0u);
        if (reported) {
            EXPECT_EQ(services->scores[0], std::make_pair(42LL, std::string(config::kLeaderboardId)));
        }
        EXPECT_FALSE(popUp->IsOpen());
        // Removed before the next case, so that its request count comes from one service's start
        // alone.
        scene().Destroy(service.gameObject());
        Frames(1);
    }
}

TEST_F(SocialServiceTest, AButtonAfterARefusalAsksAgainAndOpensTheScreenOrTheNetworkNotice) {
    engine::Settings::Set(SocialService::IS_LOGGED_IN, 1);
    StartService();
    ASSERT_EQ(services->requests, 0);

    // The stored 1 holds back only the automatic sign-in; a button still makes a request.
    SocialService::ShowLeaderBoard();
    ASSERT_EQ(services->requests, 1);
    services->Answer(false);
    // PopUpShows needs the notice fully open, hence ten frames here, while the achievements screen
    // further down needs only one.
    Frames(10);
    EXPECT_EQ(services->leaderboardShown, 0);
    ASSERT_TRUE(PopUpShows(SocialService::kNetworkProblem));
    EXPECT_FALSE(popUp->submit->activeSelf());   // one button: "OK"
    EXPECT_TRUE(popUp->cancel->activeSelf());
    EXPECT_EQ(popUp->cancelTextValue->text, "OK");
    popUp->Cancel();
    Frames(10);
    EXPECT_FALSE(popUp->IsOpen());

    SocialService::ShowAchievement();
    ASSERT_EQ(services->requests, 2);
    services->Answer(true);
    Frames(1);
    EXPECT_EQ(services->achievementsShown, 1);
    // The leaderboard asked for before the refusal was dropped with it, so the later success opens
    // only the achievements.
    EXPECT_EQ(services->leaderboardShown, 0);
    EXPECT_EQ(engine::Settings::Get(SocialService::IS_LOGGED_IN, -1), 0);
    EXPECT_FALSE(popUp->IsOpen());
}

TEST_F(SocialServiceTest, ASignedInPlayerGetsTheScreensAtOnceWithoutARequestOrAReport) {
    engine::Settings::Set(SocialService::IS_LOGGED_IN, 1);   // no sign-in at start
    StartService();
    // Set directly rather than through Answer, so no sign-in callback runs; that is why no score
    // is reported and the stored 1 stays.
    services->authenticated = true;   // signed in through the service itself
    SocialService::ShowLeaderBoard();
    SocialService::ShowAchievement();
    EXPECT_EQ(services->leaderboardShown, 1);
    EXPECT_EQ(services->achievementsShown, 1);
    EXPECT_EQ(services->requests, 0);
    EXPECT_TRUE(services->scores.empty());
    EXPECT_EQ(engine::Settings::Get(SocialService::IS_LOGGED_IN, -1), 1);   // untouched
}

TEST_F(SocialServiceTest, ABestScoreReachedWhileSignedOutReachesTheLeaderboardAtTheNextSignIn) {
    engine::Settings::Set(SocialService::IS_LOGGED_IN, 1);
    StartService();
    ScoreManager::score = 130;
    ScoreManager::SetBestScore([](bool) {});
    EXPECT_TRUE(services->scores.empty());   // dropped, not queued
    EXPECT_EQ(ScoreManager::GetBestScore(), 130);

    SocialService::Login({});
    services->Answer(true);
    // Checked without stepping a frame: the report is made inside the sign-in callback that Answer
    // calls. The 130 comes from the stored best, as the earlier report was dropped.
    ASSERT_EQ(services->scores.size(), 1u);
    EXPECT_EQ(services->scores[0].first, 130);

    ScoreManager::score = 150;   // signed in now: the new best goes at once
    ScoreManager::SetBestScore([](bool) {});
    ASSERT_EQ(services->scores.size(), 2u);
    EXPECT_EQ(services->scores[1].first, 150);
}

TEST_F(SocialServiceTest, AchievementsUnlockWhenTheMatchScoreLandsExactlyOnTheirScore) {
    struct Case {
        const char* what;
        std::vector<int> gains;
        bool signedIn;
        std::vector<int> unlockedIndexes;   // into the build's achievement list
    };
    // Gains add up from 0 after each reset. {3, 2, 45} passes through 3, 5 and 50 and unlocks two;
    // {74, 2} goes from 74 to 76 and unlocks none; {75} unlocks only its own, not the 5 and 50 it
    // jumped over.
    const Case cases[] = {
        {"exactly 5", {5}, true, {0}},
        {"5 reached in two steps, then 50", {3, 2, 45}, true, {0, 1}},
        {"75 exactly: the third", {75}, true, {2}},
        {"76 passes 75 without landing", {74, 2}, true, {}},
        {"1000: the seventh", {600, 400}, true, {6}},
        {"signed out: nothing is reported", {5}, false, {}},
    };
    StartService();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreManager::ResetScore();
        services->progress.clear();
        // Overwritten per case; the request made by the start above is left unanswered and plays
        // no part.
        services->authenticated = c.signedIn;
        for (int g : c.gains) ScoreManager::IncreaseScore(g);
        // Comparing the sizes first catches unlocks too many and keeps the indexing below within
        // `progress`.
        ASSERT_EQ(services->progress.size(), c.unlockedIndexes.size());
        for (size_t i = 0; i < c.unlockedIndexes.size(); ++i) {
            // Compared by position, so the unlocks must also come in the order the scores were
            // reached.
            EXPECT_EQ(services->progress[i].first, config::kAchievementIds[c.unlockedIndexes[i]]);
            EXPECT_DOUBLE_EQ(services->progress[i].second, 100.0);
        }
    }
}

}  // namespace
}  // namespace servicestest
