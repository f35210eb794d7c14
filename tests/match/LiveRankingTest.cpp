// The live ranking panel: one row per listed craft, ranked by points (ties in roster order) about
// once a second while the match runs; the first three places and the player's own row visible.

#include "tests/match/Arena.h"

#include <algorithm>
#include <string>
#include <vector>

#include "match/LeaderboardView.h"
#include "match/PlayerScoreInfoView.h"
#include "match/ScoreManager.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"

namespace {

class LiveRanking : public Arena {
protected:
    using GameObject = engine::GameObject;
    static constexpr float kFrame = 0.25f;   // exact in binary: four frames make one second

    LiveRanking() {
        GameObject& panelObject = scene().CreateObject("Leaderboard");
        GameObject& rows = scene().CreateObject("Rows", &panelObject.transform());
        rows.SetActive(false);   // shown at the first refresh
        panel = &panelObject.AddComponent<LeaderboardView>();
        panel->root = &rows;
        panel->textColors = {kGold, kSilver, kBronze};
        panel->playerScoreInfoTemplate = engine::Template("Row", [](GameObject& root) {
            auto& row = root.AddComponent<PlayerScoreInfoView>();
            GameObject& label = root.scene().CreateObject("Score", &root.transform());
            row.score = &label.AddComponent<engine::ui::Text>();
            GameObject& place = root.scene().CreateObject("Place", &root.transform());
            row.place = &place.AddComponent<engine::ui::Text>();
            row.mark = &root.scene().CreateObject("Mark", &root.transform());
            row.root = &root;
        });
        gameplay->lv = panel;

        const char* names[] = {"iAmRock", "Zed", "Mia", "Bo", "Ace"};
        for (int i = 0; i < 5; ++i) {
            PlayerView& craft = Craft(names[i], {20.0f * i, 0, 0});   // far apart: nobody swallows anybody
            craft.score = 10 * (i + 1);
            panel->playerViews.emplace_back(&craft);
        }
        panel->playerViews[4]->score = 900;   // the leader by far, listed last
        panel->player = panel->playerViews[0];
        ScoreManager::score = panel->player->score;   // as in a match without a revive
    }

    void Frames(int n) { engine.Run(n, kFrame); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& row : panel->playerScoreList) out.push_back(row->score->text);
        return out;
    }
    /// The shown rows top to bottom, as "place: text" ("1: 900 Ace"); the player's with a "*".
    std::vector<std::string> Board() const {
        std::vector<const PlayerScoreInfoView*> shown;
        for (const auto& row : panel->playerScoreList)
            if (row->root->activeSelf()) shown.push_back(row.Get());
        std::stable_sort(shown.begin(), shown.end(), [](const PlayerScoreInfoView* a, const PlayerScoreInfoView* b) {
            return a->root->transform().localPosition().y > b->root->transform().localPosition().y;
        });
        std::vector<std::string> out;
        for (const PlayerScoreInfoView* row : shown)
            out.push_back(row->place->text + ": " + row->score->text + (row->mark->activeSelf() ? " *" : ""));
        return out;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (const auto& row : panel->playerScoreList) out.push_back(row->root->activeSelf());
        return out;
    }

    static constexpr engine::Color kGold{1, 0.8f, 0, 1}, kSilver{0.7f, 0.7f, 0.7f, 1}, kBronze{0.8f, 0.5f, 0.2f, 1};
    LeaderboardView* panel = nullptr;
};

}  // namespace

TEST_F(LiveRanking, RowsAreRankedByPointsWithTiesInRosterOrderAndThePlayerAlwaysInSight) {
    Frames(1);   // start: the rows are built, in roster order, the player's marked
    ASSERT_EQ(panel->playerScoreList.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(panel->playerScoreList[i]->pv.Get(), panel->playerViews[i].Get()) << i;
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(panel->playerScoreList[0]->mark->activeSelf());
    EXPECT_FALSE(panel->playerScoreList[1]->mark->activeSelf());

    struct Case {
        const char* what;
        int points[5];   // iAmRock (the player), Zed, Mia, Bo, Ace
        std::vector<std::string> board;
    };
    const Case cases[] = {
        {"the player fifth: shown fourth with its place; a tie keeps the roster order",
         {4, 40, 40, 5, 900},
         {"1: 900 Ace", "2: 40 Zed", "3: 40 Mia", "5: 4 iAmRock *"}},
        {"the player in the top three: three rows, no fourth",
         {50, 40, 40, 5, 900},
         {"1: 900 Ace", "2: 50 iAmRock *", "3: 40 Zed"}},
        {"the player tied with a bot listed after it ranks first of the two",
         {40, 30, 40, 50, 20},
         {"1: 50 Bo", "2: 40 iAmRock *", "3: 40 Mia"}},
        {"the player last, fourth slot",
         {0, 1, 2, 3, 4},
         {"1: 4 Ace", "2: 3 Bo", "3: 2 Mia", "5: 0 iAmRock *"}},
    };
    GlobalData::isInGamePlay = true;
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) panel->playerViews[i]->score = c.points[i];
        ScoreManager::score = c.points[0];
        Frames(5);   // one refresh
        EXPECT_EQ(Board(), c.board) << c.what;
    }
    // Colours go by place: the leader gold, whoever it is.
    for (const auto& row : panel->playerScoreList) {
        if (row->pv->name == "Ace") {
            EXPECT_EQ(row->place->color, kGold);
        }
        if (row->pv->name == "Mia") {
            EXPECT_EQ(row->place->color, kBronze);
        }
    }
}

TEST_F(LiveRanking, ThePlayersRowShowsTheMatchScoreWhichOutlivesARevive) {
    // After a revive's reload the craft's own points start afresh; the match score carries on.
    panel->player->score = 3;
    ScoreManager::score = 677;
    GlobalData::isInGamePlay = true;
    Frames(6);
    EXPECT_EQ(Board(), (std::vector<std::string>{"1: 900 Ace", "2: 677 iAmRock *", "3: 40 Bo"}));
    EXPECT_EQ(panel->PointsOf(*panel->player), 677);
    EXPECT_EQ(panel->PointsOf(*panel->playerViews[1]), 20);
}

TEST_F(LiveRanking, ARefreshComesOnTheFirstFrameAfterAFullSecondAndOnlyWhileTheMatchRuns) {
    Frames(8);
    EXPECT_FALSE(panel->root->activeSelf()) << "menu: no refresh";
    EXPECT_EQ(Texts()[0], "");
    EXPECT_EQ(panel->dt, 0) << "no time gathered outside a match";

    GlobalData::isInGamePlay = true;
    Frames(4);   // one second gathered
    EXPECT_EQ(Texts()[0], "");
    Frames(1);
    EXPECT_EQ(Texts()[0], "10 iAmRock") << "the frame after the full second";

    ScoreManager::score = 250;
    Frames(4);
    EXPECT_EQ(Texts()[0], "10 iAmRock") << "at most one refresh per 1.25 s here";
    Frames(1);
    EXPECT_EQ(Texts()[0], "250 iAmRock");

    panel->playerViews[1]->score = 77;
    GlobalData::isInGamePlay = false;   // game over
    Frames(10);
    EXPECT_EQ(Texts()[1], "20 Zed") << "no refresh once the match has stopped";
}

TEST_F(LiveRanking, ABrokenRowTemplateLeavesAnEmptyPanelNotACrash) {
    engine::Log::ClearLines();
    panel->playerScoreInfoTemplate = engine::Template("Bare", [](GameObject&) {});
    GlobalData::isInGamePlay = true;
    Frames(6);
    EXPECT_TRUE(panel->playerScoreList.empty());
    EXPECT_TRUE(engine::Log::Contains("has no PlayerScoreInfoView"));
    EXPECT_TRUE(panel->root->activeSelf());
}
