// The desktop game service: its sign-in answering on the main loop, and the scores and achievement
// progress it keeps in the settings store — refused while signed out or for identifiers that
// could break the stored lists, and read back past damaged entries.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/DesktopGameServices.h"
#include "platform/store/Settings.h"

namespace {

// Exercises the desktop sign-in, scores, achievements and screens against a live engine.
// Authenticate answers only once enough frames have run, and reports, reads and screens all depend
// on that answer. Scores and progress live in the settings store, not in the service object, so a
// second service sees what the first one wrote. The fixture therefore empties the store before
// each test.
class DesktopGameServicesTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;
    DesktopGameServicesTest() {
        engine::Settings::DeleteAll();
        engine::Log::SetEcho(false);
    }
    /// A service that has signed in (or refused) through its own dialog.
    std::unique_ptr<engine::DesktopGameServices> SignedIn(bool signsIn = true) {
        auto s = std::make_unique<engine::DesktopGameServices>(
            engine::DesktopGameServices::Options{.signsIn = signsIn, .answerSeconds = 0.2f});
        // No callback is needed: the service remembers the outcome itself. The ten frames that
        // follow cover 0.5 s, past the 0.2 s delay, so the sign-in is settled on return.
        s->Authenticate({});
        e.Run(10, kDt);
        return s;
    }
    static std::vector<long long> Scores(engine::GameServices& s, const std::string& id) {
        // The -1 tells a callback that never ran from one that delivered an empty list. The result
        // is returned straight away, so this relies on LoadScores calling back before it returns.
        std::vector<long long> out{-1};
        s.LoadScores(id, [&](std::vector<long long> v) { out = std::move(v); });
        return out;
    }
    static double Progress(engine::GameServices& s, const std::string& id) {
        // Stays -1 when the identifier is not in the list, which differs from an achievement held
        // at 0.
        double percent = -1;
        s.LoadAchievements([&](std::vector<engine::GameServices::Achievement> all) {
            for (const auto& a : all) {
                if (a.id == id) percent = a.percentCompleted;
            }
        });
        return percent;
    }
    engine::Engine e;
};

TEST_F(DesktopGameServicesTest, SignInAnswersOnceAfterItsDelayAsTheCommandLineChose) {
    for (bool signsIn : {true, false}) {
        SCOPED_TRACE(signsIn ? "ok" : "refuse");
        engine::DesktopGameServices s({.signsIn = signsIn, .answerSeconds = 0.5f});
        int answers = 0;
        // Starts as the opposite of the expected answer, so a callback that never sets it fails
        // the test.
        bool outcome = !signsIn;
        s.Authenticate([&](bool ok) { ++answers, outcome = ok; });
        // Five frames reach 0.25 s of the 0.5 s delay, so no answer yet; the next ten reach 0.75
        // s, and the last twenty show it is not repeated.
        e.Run(5, kDt);
        EXPECT_EQ(answers, 0);
        e.Run(10, kDt);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(outcome, signsIn);
        EXPECT_EQ(s.IsAuthenticated(), signsIn);
        e.Run(20, kDt);
        EXPECT_EQ(answers, 1);
    }
}

TEST_F(DesktopGameServicesTest, TheLeaderboardKeepsTheBestDifferentScoresBestFirstAcrossServices) {
    auto s = SignedIn();
    // Thirteen reports with 120 twice leave twelve different scores, and ten are kept. The list is
    // full once 6 arrives, so 8 pushes out 1 and 9 pushes out 2.
    for (long long score : {5, 120, 40, 7, 300, 1, 2, 3, 120, 4, 6, 8, 9}) {
        bool taken = false;
        s->ReportScore(score, "Board_1", [&](bool ok) { taken = ok; });
        // A repeated score is still reported as taken, although it adds no entry.
        EXPECT_TRUE(taken);
    }
    const std::vector<long long> best{300, 120, 40, 9, 8, 7, 6, 5, 4, 3};
    EXPECT_EQ(Scores(*s, "Board_1"), best);
    EXPECT_EQ(Scores(*SignedIn(), "Board_1"), best);   // the next run reads the same store
    EXPECT_TRUE(Scores(*s, "Board_2").empty());
}

TEST_F(DesktopGameServicesTest, ReportsAreRefusedWhileSignedOutOrForIdentifiersThatCouldBreakTheStore) {
    // Both services share one store, so "Board" does hold a score when the signed-out service
    // reads it as empty at the end.
    auto refused = SignedIn(false);
    auto s = SignedIn();
    s->ReportScore(50, "Board", {});
    s->ReportProgress("First", 100, {});
    struct Case {
        engine::DesktopGameServices* service;
        std::string id;
        const char* why;
    };
    const Case cases[] = {
        {refused.get(), "Board", "signed out"},
        {s.get(), "", "empty"},
        {s.get(), "Board,99", "a list separator"},
        {s.get(), "First:100", "a progress separator"},
        {s.get(), "Board\n", "a line break"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Set to true before each report, so a refusal must actually call back with false to pass.
        bool taken = true;
        c.service->ReportScore(999, c.id, [&](bool ok) { taken = ok; });
        EXPECT_FALSE(taken);
        taken = true;
        c.service->ReportProgress(c.id, 100, [&](bool ok) { taken = ok; });
        EXPECT_FALSE(taken);
    }
    EXPECT_EQ(Scores(*s, "Board"), std::vector<long long>{50});
    // Progress is stored as identifier:percent, with commas between entries. An identifier
    // containing either character would read back as something else, which is why the cases above
    // are refused.
    EXPECT_EQ(engine::Settings::GetString(engine::DesktopGameServices::kAchievementsKey), "First:100");
    EXPECT_TRUE(Scores(*refused, "Board").empty());   // nothing to read while signed out
}

TEST_F(DesktopGameServicesTest, ProgressNeverGoesBackAndStaysWithinAHundred) {
    auto s = SignedIn();
    s->ReportProgress("A", 40, {});
    // A lower report leaves the stored 40 alone.
    s->ReportProgress("A", 20, {});
    EXPECT_DOUBLE_EQ(Progress(*s, "A"), 40);
    s->ReportProgress("A", 250, {});
    EXPECT_DOUBLE_EQ(Progress(*s, "A"), 100);
    // Clamped to 0 and still stored: an achievement that was not held would read as -1 here.
    s->ReportProgress("B", -5, {});
    EXPECT_DOUBLE_EQ(Progress(*s, "B"), 0);
}

TEST_F(DesktopGameServicesTest, DamagedStoredListsReadAsWhatCanBeRead) {
    // Only 12, 7 and -3 can be read: the others are a word, an empty entry and a number too large
    // for 64 bits. Negative scores are valid.
    engine::Settings::SetString(engine::DesktopGameServices::ScoresKey("Board"), "12,abc,,7,99999999999999999999,-3");
    // Skipped are the entry with no colon, the one whose percent is not a number and the one with
    // no identifier. A appears twice, and the later 10 does not lower its 100.
    engine::Settings::SetString(engine::DesktopGameServices::kAchievementsKey, "A:100,broken,B:x,:50,C:70,A:10");
    auto s = SignedIn();
    EXPECT_EQ(Scores(*s, "Board"), (std::vector<long long>{12, 7, -3}));
    EXPECT_DOUBLE_EQ(Progress(*s, "A"), 100);
    EXPECT_DOUBLE_EQ(Progress(*s, "C"), 70);
    EXPECT_DOUBLE_EQ(Progress(*s, "B"), -1);   // not held
    s->ReportScore(20, "Board", {});            // a report rewrites the list cleanly
    // The new score takes its place in order, and the unreadable entries are gone from the stored
    // text.
    EXPECT_EQ(engine::Settings::GetString(engine::DesktopGameServices::ScoresKey("Board")), "20,12,7,-3");
}

TEST_F(DesktopGameServicesTest, ScreensGoToThePresenterOnlyForASignedInPlayer) {
    std::vector<engine::DesktopGameServices::Screen> shown;
    engine::DesktopGameServices::SetPresenter([&](engine::DesktopGameServices::Screen s) { shown.push_back(s); });
    auto refused = SignedIn(false);
    // The presenter is already installed, so only the refused sign-in keeps this from reaching it.
    refused->ShowLeaderboardUI();
    EXPECT_TRUE(shown.empty());
    auto s = SignedIn();
    s->ShowAchievementsUI();
    s->ShowLeaderboardUI();
    EXPECT_EQ(shown, (std::vector{engine::DesktopGameServices::Screen::Achievements, engine::DesktopGameServices::Screen::Leaderboard}));
    // The presenter refers to the local list, so it must be removed before that list goes out of
    // scope.
    engine::DesktopGameServices::SetPresenter({});
}

}  // namespace
