// The match score and its label pop, the best-score rules, the score labels of the two pages, the
// icon beside a growing number, and the celebration's bursts.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "interface/UIGameOver.h"
#include "match/CelebrationParticleSystem.h"
#include "match/ScoreManager.h"
#include "match/UIGameOverScore.h"
#include "match/UIGamePlayScore.h"
#include "match/UIScore.h"
#include "platform/render/ParticleSystem.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Settings.h"

using engine::GameObject;
using engine::Settings;
using engine::Vec3;
using engine::ui::Text;

namespace {

// Drives the score code through its static functions and checks the labels, stored settings and
// effects that come out. A gain goes from the score manager to the play page's label, which then
// swells and shrinks over the following frames; at the end of a match the score is compared with
// the stored best, which may reveal a label and call back. Score and settings are static and
// outlive a test, so the shared fixture clears them before creating the manager. The last tests
// step the icon and the celebration by counted frames, since both act during a frame.
constexpr const char* kBestKey = "best_score_key";

class Scoring : public ::testing::Test {
protected:
    Scoring() {
        engine::Log::SetEcho(false);
        Settings::Close();   // this run's settings in memory: nothing on disk is touched
        Settings::DeleteAll();
        ScoreManager::ResetScore();
        GameObject& manager = Create("ScoreManager");
        manager.AddComponent<ScoreManager>();
    }
    // The body runs before the engine member is destroyed, so the scene still exists while the
    // settings are wiped and the log echo returns.
    ~Scoring() override {
        Settings::DeleteAll();
        engine::Log::SetEcho(true);
    }

    GameObject& Create(const std::string& name, engine::Transform* parent = nullptr) {
        return engine.scene().CreateObject(name, parent);
    }
    Text& Label(const std::string& name, engine::Transform* parent) {
        return Create(name, parent).AddComponent<Text>();
    }

    /// The play page's score labels, as the page template builds them.
    UIGamePlayScore& PlayPage() {
        GameObject& page = Create("PlayPage");
        auto& labels = page.AddComponent<UIGamePlayScore>();
        labels.currentScoreText = &Label("Score", &page.transform());
        labels.bestScoreText = &Label("Best", &page.transform());
        return labels;
    }
    /// The game-over page: its high-score label (hidden) and its score labels.
    UIGameOverScore& GameOverPage() {
        GameObject& page = Create("GameOverPage");
        auto& over = page.AddComponent<UIGameOver>();
        over.highScoreLabel = &Create("HighScore", &page.transform());
        over.highScoreLabel->SetActive(false);
        auto& labels = page.AddComponent<UIGameOverScore>();
        labels.currentScoreText = &Label("Score", &page.transform());
        labels.bestScoreText = &Label("Best", &page.transform());
        return labels;
    }

    engine::Engine engine;
};

}  // namespace

// ---- the best score ----

TEST_F(Scoring, BestScoreRules) {
    struct Case {
        std::optional<int> storedBest;   // nothing: a first match ever
        int score;
        int bestAfter;
        bool labelShown;
        bool celebrated;
    };
    // A new best must beat the stored one, and with none stored a score has to be above 0 to be
    // written. The announcement has its own threshold: a first best of 5 is stored quietly, while
    // 6 shows the label and calls back.
    const Case cases[] = {
        {40, 40, 40, false, false},       // equal to the best: nothing at all
        {40, 12, 40, false, false},
        {std::nullopt, 0, 0, false, false},
        {std::nullopt, 3, 3, false, false},   // a first best of 3: stored, no label
        {std::nullopt, 5, 5, false, false},
        {std::nullopt, 6, 6, true, true},
        {100, 240, 240, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("best " + (c.storedBest ? std::to_string(*c.storedBest) : std::string("none")) + ", score " +
                     std::to_string(c.score));
        // Wipes the best left by the previous case; without this the 40 of the first rows would
        // still stand when 3 is tested as a first best.
        Settings::DeleteAll();
        if (c.storedBest) Settings::SetInt(kBestKey, *c.storedBest);
        UIGameOverScore& page = GameOverPage();
        ScoreManager::score = c.score;
        // Records the number of calls as well as their argument, so a second call or a false fails
        // the comparison just as a missing one does.
        std::vector<bool> calls;
        ScoreManager::SetBestScore([&](bool b) { calls.push_back(b); });

        EXPECT_EQ(ScoreManager::GetBestScore(), c.bestAfter);
        // A score of 0 with nothing stored leaves the key absent, so a first match stays
        // distinguishable from a stored best of 0.
        EXPECT_EQ(Settings::HasKey(kBestKey), c.storedBest.has_value() || c.score > 0);
        EXPECT_EQ(UIGameOver::Instance->highScoreLabel->activeSelf(), c.labelShown);
        EXPECT_EQ(calls, c.celebrated ? std::vector<bool>{true} : std::vector<bool>{});

        // The game-over page then shows both numbers, the best one read back after the update.
        EXPECT_EQ(UIGameOverScore::UpdateCurrentScore(ScoreManager::score)->text, std::to_string(c.score));
        EXPECT_EQ(UIGameOverScore::UpdateBestScore(ScoreManager::GetBestScore())->text,
                  "BEST " + std::to_string(c.bestAfter));

        // Each case builds its own page and removes it here, so that a label shown by one case is
        // not read by the next.
        engine.scene().Destroy(page.gameObject());
        engine.Frame(0.02f);
    }
}

TEST_F(Scoring, ANewBestIsStoredEvenWithoutAGameOverPageOrCallback) {
    // 9 is high enough to be announced, so this reaches the steps that would use the page and the
    // callback.
    ScoreManager::score = 9;
    ScoreManager::SetBestScore(nullptr);
    EXPECT_EQ(ScoreManager::GetBestScore(), 9);
}

TEST_F(Scoring, ScoreLabelsAnswerNothingWithoutAPageAndTheFirstPageWins) {
    EXPECT_EQ(UIGamePlayScore::UpdateCurrentScore(1), nullptr);
    EXPECT_EQ(UIGameOverScore::UpdateBestScore(1), nullptr);

    UIGamePlayScore& first = PlayPage();
    UIGamePlayScore& second = PlayPage();
    // The static call returns the label it wrote to, so comparing addresses shows which page
    // answered.
    EXPECT_EQ(UIGamePlayScore::UpdateCurrentScore(31), first.currentScoreText.Get());
    EXPECT_EQ(UIGamePlayScore::UpdateBestScore(240), first.bestScoreText.Get());
    EXPECT_EQ(first.currentScoreText->text, "31");
    EXPECT_EQ(first.bestScoreText->text, "240") << "the play page shows the bare number";
    EXPECT_EQ(second.currentScoreText->text, "");

    engine.scene().Destroy(first.gameObject());
    EXPECT_EQ(UIGamePlayScore::UpdateCurrentScore(2), nullptr) << "the next page takes over when it wakes, not before";
}

// ---- the match score ----

TEST_F(Scoring, IncreaseScoreShowsTheScoreAndPopsTheLabelUpAndBack) {
    UIGamePlayScore& page = PlayPage();
    GameObject& label = page.currentScoreText->gameObject();
    ScoreManager::IncreaseScore(10);
    EXPECT_EQ(ScoreManager::score, 10);
    EXPECT_EQ(page.currentScoreText->text, "10");

    // 0.05 s frames: up to 1.2 over two frames, then back to 1 over two more.
    std::vector<float> scales;
    // Six frames cover the four of the pop and two more, which show that the scale is still 1
    // after the pop is over.
    for (int i = 0; i < 6; ++i) {
        engine.Frame(0.05f);
        scales.push_back(label.transform().localScale().x);
    }
    EXPECT_GT(scales[0], 1.0f);
    EXPECT_LT(scales[0], 1.2f);
    EXPECT_EQ(scales[1], 1.2f) << "the top of the pop, exactly";
    EXPECT_LT(scales[2], 1.2f);
    EXPECT_GT(scales[2], 1.0f);
    EXPECT_EQ(scales[3], 1.0f) << "back at rest";
    EXPECT_EQ(scales[5], 1.0f);
}

TEST_F(Scoring, QuickGainsAddUpAndTheLabelStillComesToRest) {
    UIGamePlayScore& page = PlayPage();
    GameObject& label = page.currentScoreText->gameObject();
    ScoreManager::IncreaseScore(10);
    engine.Frame(0.05f);
    engine.Frame(0.05f);
    // The label is at its 1.2 peak here, so a gain that added to the current scale would go past
    // the limit checked below.
    ScoreManager::IncreaseScore(5);   // during the way back down
    engine.Frame(0.05f);
    ScoreManager::IncreaseScore(1);
    EXPECT_EQ(page.currentScoreText->text, "16");
    for (int i = 0; i < 3; ++i) {
        engine.Frame(0.05f);
        EXPECT_LE(label.transform().localScale().x, 1.2f);
    }
    // Fourth frame since the last gain: 4 × 0.05 s = 0.2 s is one whole pop, so the scale has to
    // be exactly 1 even after three overlapping gains.
    engine.Frame(0.05f);
    EXPECT_EQ(label.transform().localScale(), Vec3(1));
}

TEST_F(Scoring, IncreaseScoreSurvivesNoPageALostLabelAndOverflow) {
    ScoreManager::IncreaseScore(7);
    EXPECT_EQ(ScoreManager::score, 7) << "no play page: counted all the same";

    UIGamePlayScore& page = PlayPage();
    ScoreManager::IncreaseScore(1);
    engine.Frame(0.05f);
    engine.scene().Destroy(page.gameObject());   // the page goes mid-pop (game over)
    // 0.25 s is longer than the 0.2 s pop, so both its rising and its falling part come due after
    // the label is gone.
    engine.Run(5, 0.05f);

    // Adding 5 here would pass INT_MAX by 3, and signed overflow is undefined in C++.
    ScoreManager::score = INT_MAX - 2;
    ScoreManager::IncreaseScore(5);
    EXPECT_EQ(ScoreManager::score, INT_MAX) << "saturates instead of wrapping to a negative score";
}

// ---- the icon beside a number ----

TEST_F(Scoring, UIScoreMovesTheIconLeftOfTheTextOnlyWhenTheCharacterCountChanges) {
    GameObject& counter = Create("Counter");
    auto& ui = counter.AddComponent<UIScore>();
    ui.text = &Label("Number", &counter.transform());
    ui.icon = &Create("Icon", &counter.transform());
    // Starting with y 7 and z 3 shows what survives a move: y is kept and z is set to 0.
    ui.icon->transform().SetLocalPosition({5, 7, 3});
    ui.textSize = 10;
    ui.xOffset = 4;

    struct Case {
        std::string text;
        float iconX;   // -(characters + 1) × textSize - xOffset
    };
    // Each text differs in length from the one before, so each triggers a move. For 42 the sum is
    // -(2 + 1) × 10 - 4 = -34; counting bytes in the last row would give -54 instead.
    const Case cases[] = {
        {"42", -34},
        {"7", -24},
        {"1205", -54},
        {"+\xE2\x82\xAC", -34},   // "+€": two characters in four bytes
    };
    for (const Case& c : cases) {
        ui.text->text = c.text;
        engine.Frame(0.02f);
        EXPECT_EQ(ui.icon->transform().localPosition(), Vec3(c.iconX, 7, 0)) << '"' << c.text << '"';
    }

    ui.icon->transform().SetLocalPosition({1, 2, 3});
    ui.text->text = "99";   // the same count as before
    engine.Frame(0.02f);
    EXPECT_EQ(ui.icon->transform().localPosition(), Vec3(1, 2, 3)) << "nothing happens while the count is unchanged";
}

// ---- celebration ----

namespace {

// Adds a celebration root with two switched-off bursts as its children. The tests count frames
// from the moment the root is created, so an extra frame here would shift the turns they expect.
class Celebration : public Scoring {
protected:
    static constexpr float kDt = 0.25f;   // with the default 1 s wait, a burst every sixth frame

    Celebration() {
        engine::Random::Seed(7);
        GameObject& root = Create("Celebration");
        celebration = &root.AddComponent<CelebrationParticleSystem>();
        for (const char* name : {"BurstA", "BurstB"}) {
            GameObject& o = Create(name, &root.transform());
            auto& ps = o.AddComponent<engine::ParticleSystem>();
            o.SetActive(false);
            celebration->particleSystems.emplace_back(&ps);
        }
    }

    GameObject& Burst(int i) { return celebration->particleSystems[i]->gameObject(); }
    void Frames(int n) { engine.Run(n, kDt); }

    CelebrationParticleSystem* celebration = nullptr;
};

}  // namespace

TEST_F(Celebration, BurstsTakeTheFirstFreeSystemAndABusyTurnWaitsAFullInterval) {
    for (const auto& ps : celebration->particleSystems) ps->loop = true;   // never stop on their own
    Frames(5);
    EXPECT_FALSE(Burst(0).activeSelf());
    Frames(1);   // frame 6
    ASSERT_TRUE(Burst(0).activeSelf());
    EXPECT_TRUE(celebration->particleSystems[0]->isPlaying());
    const Vec3 p = Burst(0).transform().localPosition();
    // The burst appears at a random place in local coordinates, up to 1 to either side of its root
    // and 0 to 2 above it.
    EXPECT_TRUE(p.x >= -1 && p.x <= 1 && p.y >= 0 && p.y <= 2 && p.z == 0) << p.x << ", " << p.y << ", " << p.z;
    EXPECT_FALSE(Burst(1).activeSelf());

    Frames(6);   // frame 12
    EXPECT_TRUE(Burst(1).activeSelf());
    Frames(6);   // frame 18: both busy, the turn is skipped
    EXPECT_EQ(celebration->time, 0) << "the wait starts over";

    Frames(2);
    celebration->particleSystems[0]->Stop(true);
    Frames(1);   // frame 21
    EXPECT_FALSE(Burst(0).activeSelf()) << "a stopped burst is switched off";
    Frames(2);   // frame 23
    EXPECT_FALSE(Burst(0).activeSelf()) << "free, but the next turn is a full wait after the skipped one";
    Frames(1);   // frame 24
    EXPECT_TRUE(Burst(0).activeSelf());
    EXPECT_TRUE(celebration->particleSystems[0]->isPlaying());
}

TEST_F(Celebration, AfterDisableItSwitchesItselfOffOnlyOnceEveryBurstIsOff) {
    for (const auto& ps : celebration->particleSystems) {
        ps->duration = 1;
        ps->startLifetime = 1;   // stopped 2 s after it plays
    }
    Frames(6);
    ASSERT_TRUE(Burst(0).activeSelf());
    celebration->Disable();
    Frames(6);   // a turn would be due here
    EXPECT_FALSE(Burst(1).activeSelf()) << "no new bursts while winding down";
    EXPECT_TRUE(celebration->gameObject().activeSelf()) << "burst A still plays";
    // Burst A began at frame 6 and lasts 2 s, or 8 frames of 0.25 s, so it still played at frame
    // 12 and has ended by frame 16; the celebration then goes off in turn.
    Frames(4);
    EXPECT_FALSE(Burst(0).activeSelf());
    EXPECT_FALSE(celebration->gameObject().activeSelf());
}

TEST_F(Celebration, AZeroWaitBurstsEveryOtherFrameWithoutDividingByZero) {
    celebration->maxWaitForNextParticle = 0;
    for (const auto& ps : celebration->particleSystems) ps->loop = true;
    // With the 1 s wait a turn comes two frames after the four that make up the second. Those two
    // remain when the wait is 0, so turns fall on frames 2 and 4.
    Frames(2);
    EXPECT_TRUE(Burst(0).activeSelf());
    Frames(2);
    EXPECT_TRUE(Burst(1).activeSelf());
}
