// The match clock, its warnings, and what a scene start, game over and revive do to the flags.

#include "tests/match/Arena.h"

#include "interface/UIGamePlay.h"
#include "match/GameManager.h"
#include "match/LeaderboardView.h"

// Drives the match clock and the scene-start, game-over and revive transitions by setting
// GlobalData's static flags, running frames and reading back the clock, labels and flags. The
// fixture adds to Arena the objects these paths touch: a GameManager, the ranking panel and a
// hidden warning with its number. The manager's start runs in the first frame and overwrites the
// running flags, so a test that needs a match under way runs a frame before setting them. The
// start tests do the reverse, setting flags first to see what the start makes of them.
class MatchFlow : public Arena {
protected:
    MatchFlow() {
        engine::GameObject& managerObject = scene().CreateObject("GameManager");
        manager = &managerObject.AddComponent<GameManager>();

        // Game over switches off the object behind lv, so the panel has to exist before a test
        // lets the clock run out.
        engine::GameObject& panel = scene().CreateObject("Leaderboard");
        gameplay->lv = &panel.AddComponent<LeaderboardView>();

        engine::GameObject& warning = scene().CreateObject("TimeRemaining");
        engine::GameObject& number = scene().CreateObject("Number", &warning.transform());
        gameplay->timeRemaining = &warning;
        gameplay->remainingText = &number.AddComponent<engine::ui::Text>();
        warning.SetActive(false);
    }

    /// The play page, as the page manager would build it.
    UIGamePlay& PlayPage() {
        // Kept out of the constructor because the clock stands still without a play page, and one
        // test checks just that. The text starts as the full two minutes, so a clock that writes
        // too early shows up as a change.
        engine::GameObject& page = scene().CreateObject("PlayPage");
        engine::GameObject& time = scene().CreateObject("Time", &page.transform());
        auto& play = page.AddComponent<UIGamePlay>();
        play.time = &time.AddComponent<engine::ui::Text>();
        play.time->text = "2:00";
        return play;
    }

    bool Warning() const { return gameplay->timeRemaining->activeSelf(); }
    const std::string& WarningText() const { return gameplay->remainingText->text; }

    GameManager* manager = nullptr;
};

TEST_F(MatchFlow, ClockCountsOnlyWhileTheMatchRunsOnThePlayPage) {
    Frames(5);
    EXPECT_FLOAT_EQ(gameplay->seconds, 120) << "menu: no match";
    GlobalData::isInGamePlay = true;
    Frames(5);
    EXPECT_FLOAT_EQ(gameplay->seconds, 120) << "running, but no play page yet";

    UIGamePlay& play = PlayPage();
    GlobalData::isInGamePlay = false;
    GlobalData::isToMove = true;   // play pressed, the menu's exit animation still runs
    Frames(5);
    EXPECT_FLOAT_EQ(gameplay->seconds, 120);
    EXPECT_EQ(play.time->text, "2:00");

    GlobalData::isInGamePlay = true;
    // One 0.02 s step takes 120 to 119.98, and dropping the fraction already gives 1:59.
    Frames(1);
    EXPECT_EQ(play.time->text, "1:59") << "the first running frame";
}

TEST_F(MatchFlow, MatchEndsOnTheFirstFrameAtOrBelowZero) {
    UIGamePlay& play = PlayPage();
    Frames(1);   // the scene start resets the flags
    GlobalData::isInGamePlay = GlobalData::isToMove = true;
    gameplay->seconds = 0.5f;

    // Calls the engine directly with a quarter second, since 0.5 - 0.25 - 0.25 is exactly 0 in
    // floating point. The usual 0.02 s steps would drift past zero and miss the boundary case.
    engine.Frame(0.25f);   // exact in binary: 0.25 left
    EXPECT_FALSE(GlobalData::isGameOver);
    EXPECT_EQ(play.time->text, "0:00");
    // Both 0.25 and 0 seconds read as 0:00, so a marker text is needed to tell whether the ending
    // frame writes the label.
    play.time->text = "last";
    engine.Frame(0.25f);   // exactly 0
    EXPECT_TRUE(GlobalData::isGameOver);
    EXPECT_FALSE(GlobalData::isInGamePlay);
    EXPECT_FALSE(GlobalData::isToMove);
    EXPECT_FALSE(gameplay->lv->gameObject().activeSelf()) << "the ranking panel goes at game over";
    EXPECT_EQ(play.time->text, "last") << "not updated on the ending frame";

    engine.Frame(0.25f);
    EXPECT_FLOAT_EQ(gameplay->seconds, 0) << "stopped";
}

TEST_F(MatchFlow, WarningsShowThirtyAndTenWhileTheClockIsOnThem) {
    PlayPage();
    Frames(1);   // the scene start resets the flags
    GlobalData::isInGamePlay = true;
    // From 31 the first frame already falls in the thirties, at 30.98. The 1100 frames take off 22
    // seconds and stop near 9, beyond the end of the second warning.
    gameplay->seconds = 31;

    // Frame numbers start at 1, so -1 means that the event has not been seen.
    struct Span { int second; int clockFrame = -1, firstFrame = -1, lastFrame = -1; };
    Span spans[] = {{30}, {10}};
    // Frame i leaves 31 - 0.02 * i seconds; record the frames the warning is up and what it says.
    for (int i = 1; i <= 1100 && !GlobalData::isGameOver; ++i) {
        Frames(1);
        const int shown = static_cast<int>(gameplay->seconds);
        for (Span& s : spans) {
            if (shown == s.second && s.clockFrame < 0) s.clockFrame = i;
            // Matching the text as well as the visibility keeps the two warnings' spans apart, as
            // they share one label.
            if (!Warning() || WarningText() != std::to_string(s.second)) continue;
            if (s.firstFrame < 0) s.firstFrame = i;
            s.lastFrame = i;
            EXPECT_GE(shown, s.second - 1) << "frame " << i;
        }
        if (shown == 30 || shown == 10) {
            EXPECT_TRUE(Warning()) << "frame " << i << " at " << gameplay->seconds;
        }
        if (shown == 29 && gameplay->seconds < 28.5f) {
            EXPECT_FALSE(Warning());
        }
    }
    for (const Span& s : spans) {
        SCOPED_TRACE(s.second);
        EXPECT_NE(s.clockFrame, -1);
        EXPECT_EQ(s.firstFrame, s.clockFrame) << "up on the first frame below " << s.second + 1;
        // One second after its first showing, give or take the frame the clock drifts by.
        EXPECT_NEAR(s.lastFrame - s.firstFrame, 50, 1);
    }
    EXPECT_FALSE(Warning());
}

TEST_F(MatchFlow, ClockTextIsMinutesAndSecondsOfTheRoundedSpan) {
    // The span is rounded to milliseconds first and then cut to whole seconds: 59.9996 becomes
    // 60.000 and reads 1:00, while 59.9994 becomes 59.999 and reads 0:59. Hours are dropped, not
    // carried into the minutes, so 3725 gives 2:05 and not 62:05.
    const std::pair<float, const char*> cases[] = {
        {119.98f, "1:59"}, {95.4f, "1:35"}, {9.9f, "0:09"}, {60, "1:00"},
        {59.9996f, "1:00"},   // rounds up to a whole minute at the millisecond
        {59.9994f, "0:59"},
        {0.0004f, "0:00"},
        {3725, "2:05"},       // 1 h 2 min 5 s: the minutes component
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(GameplayController::FormatTime(seconds), text) << seconds;
}

TEST_F(MatchFlow, NormalStartClearsScoreAndKillsAndWaitsAtTheMenu) {
    ScoreManager::score = 9;
    ScoreManager::kills = 3;
    GlobalData::isGameOver = GlobalData::isInGamePlay = true;
    Frames(1);   // the manager starts
    EXPECT_EQ(ScoreManager::score, 0);
    EXPECT_EQ(ScoreManager::kills, 0);
    EXPECT_FALSE(GlobalData::isGameOver);
    EXPECT_FALSE(GlobalData::isInGamePlay);
    EXPECT_FALSE(GlobalData::isToMove) << "still at the menu";
}

TEST_F(MatchFlow, RevivedStartCarriesScoreAndKillsIntoPlay) {
    PlayerView& self = Craft("Player", {0, 0, 0});
    players->selfPlayer = &self;
    // Hidden beforehand, so that finding it active later proves the revived start switched it on.
    self.playerName->SetActive(false);
    ScoreManager::score = 9;
    ScoreManager::kills = 3;
    GlobalData::isGameOver = true;
    GlobalData::isReviveTaken = true;
    Frames(1);
    EXPECT_EQ(ScoreManager::score, 9);
    EXPECT_EQ(ScoreManager::kills, 3);
    EXPECT_TRUE(GlobalData::isToMove) << "straight into play";
    EXPECT_FALSE(GlobalData::isGameOver);
    EXPECT_TRUE(self.playerName->activeSelf()) << "the own name label shows in play";
}

TEST_F(MatchFlow, ReviveMarksTheNextStartAndRestoresTimeScale) {
    Frames(1);
    // A stopped time scale would freeze scaled time in the revived match too, so DoRevive has to
    // put it back to 1.
    engine::Time::SetTimeScale(0);
    manager->DoRevive();
    EXPECT_TRUE(GlobalData::isReviveTaken);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}
