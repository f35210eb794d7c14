// The live ranking panel: one row per listed craft in roster order, refreshed about once a second
// while the match runs, and only the first three rows visible.

#include "tests/match/Arena.h"

#include <string>
#include <vector>

#include "match/LeaderboardView.h"
#include "match/PlayerScoreInfoView.h"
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
    }

    void Frames(int n) { engine.Run(n, kFrame); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& row : panel->playerScoreList) out.push_back(row->score->text);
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

TEST_F(LiveRanking, RowsFollowTheRosterAndOnlyTheFirstThreeShowWhateverThePoints) {
    Frames(1);   // start: the rows are built
    ASSERT_EQ(panel->playerScoreList.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(panel->playerScoreList[i]->pv.Get(), panel->playerViews[i].Get()) << "row " << i;
        EXPECT_EQ(panel->playerScoreList[i]->root->transform().localPosition(), engine::Vec3(2.0f * i, 0, 0))
            << "row " << i;
    }
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(panel->playerScoreList[0]->score->color, kGold);
    EXPECT_EQ(panel->playerScoreList[2]->score->color, kBronze);
    EXPECT_EQ(panel->playerScoreList[3]->score->color, engine::Color::White()) << "later rows keep their colour";

    GlobalData::isInGamePlay = true;
    Frames(5);
    EXPECT_TRUE(panel->root->activeSelf());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"10 iAmRock", "20 Zed", "30 Mia", "40 Bo", "900 Ace"}));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false, false})) << "not sorted: the leader stays hidden";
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

    panel->playerViews[0]->score = 250;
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
