// The final ranking on the game-over page: taken at the moment the match ends, sorted by points,
// numbered, the player's row marked and reading the score card's figure, with the crafts' name
// tags hidden under it — also after a revive, whose reload starts the craft's own points afresh
// while the match score carries on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/BotRoster.h"
#include "content/Difficulty.h"
#include "interface/UIGameOver.h"
#include "interface/UIGamePlay.h"
#include "match/GameManager.h"
#include "match/GameplayController.h"
#include "match/GlobalData.h"
#include "match/LeaderboardView.h"
#include "match/PlayerScoreInfoView.h"
#include "match/ScoreManager.h"
#include "match/UIGameOverScore.h"
#include "platform/scene/Scene.h"
#include "tests/content/ContentFixture.h"

namespace {

struct Row {
    std::string name, place, text;
    int points = 0;
    bool marked = false;
    const PlayerView* craft = nullptr;
};

}  // namespace

class GameOverRanking : public ContentFixture {
protected:
    GameplayController* Clock() { return Controller::self->gameplayController.Get(); }

    /// The autopilot plays a match cut to `seconds` once it runs; the frames stop at game over.
    void PlayShortMatch(float seconds) {
        auto pilot = GameContent::MakeAutopilot();
        bool cut = false;
        for (int i = 0; i < 20000 && !GlobalData::isGameOver; ++i) {
            pilot(*e, input);
            if (!cut && GlobalData::isInGamePlay) {
                Clock()->seconds = seconds;
                cut = true;
            }
            e->Frame(kFrame);
        }
        ASSERT_TRUE(GlobalData::isGameOver);
    }

    /// Frames until the game-over page has listed the ranking and the revive offer has run out.
    void WaitForTheMenu() {
        for (int i = 0; i < 30 && !UIGameOver::Instance; ++i) e->Frame(kFrame);
        ASSERT_TRUE(UIGameOver::Instance);
        for (int i = 0; i < 6 * 60; ++i) e->Frame(kFrame);   // the five-second revive offer
    }

    std::vector<Row> Rows() {
        std::vector<Row> out;
        engine::GameObject* list = UIGameOver::Instance->playerScoreInfoTemplateTransform.Get();
        if (!list) return out;
        for (engine::Transform* child : list->transform().children()) {
            auto* view = child->gameObject().GetComponent<PlayerScoreInfoView>();
            if (!view || !view->score || !view->place || !view->mark) continue;
            Row r{child->gameObject().name, view->place->text, view->score->text};
            r.points = std::stoi(r.text.substr(0, r.text.find(' ')));
            r.marked = view->mark->activeSelf();
            r.craft = view->pv.Get();
            out.push_back(r);
        }
        return out;
    }

    /// Sorted, numbered and named by place, exactly one row marked, the player's, reading the
    /// score card's figure. Returns the player's row.
    Row CheckTheList() {
        const std::vector<Row> rows = Rows();
        EXPECT_EQ(rows.size(), 1u + BotRoster::kCount);
        Row mine;
        int marked = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].place, std::to_string(i + 1));
            EXPECT_EQ(rows[i].name, "RankingRow" + std::to_string(i + 1));
            if (i > 0) {
                EXPECT_GE(rows[i - 1].points, rows[i].points) << "row " << i + 1;
            }
            if (rows[i].marked) {
                ++marked;
                mine = rows[i];
            }
        }
        EXPECT_EQ(marked, 1);
        EXPECT_EQ(mine.craft, Players()->selfPlayer.Get());
        EXPECT_EQ(mine.text, std::to_string(ScoreManager::score) + " " + Players()->selfPlayer->name);
        EXPECT_EQ(UIGameOverScore::Instance->currentScoreText->text, std::to_string(mine.points)) << "row and card agree";
        return mine;
    }
};

TEST_F(GameOverRanking, TheListIsSortedNumberedMarksThePlayerAndAgreesWithTheCardAlsoAfterARevive) {
    // At the hardest level: on a fresh install's the autopilot's win leads the game-over page down
    // another path, whose pop-up and scene load are still under way when the revive is asked for.
    Start(7, CityBlock::kShippedBlocks, {}, [] { Difficulty::SetOverride(Difficulty::kTop); });
    PlayShortMatch(20);
    WaitForTheMenu();
    const Row first = CheckTheList();
    ASSERT_GT(first.points, 0) << "the autopilot scored";
    // The crafts' name tags do not show through the results.
    for (const auto& craft : Clock()->lv->playerViews) EXPECT_FALSE(craft->playerName->activeSelf()) << craft->name;

    GameManager::Instance->DoRevive();
    for (int i = 0; i < 240 && !(UIGamePlay::Instance && GlobalData::isInGamePlay); ++i) e->Frame(kFrame);
    ASSERT_TRUE(GlobalData::isInGamePlay);
    ASSERT_EQ(ScoreManager::score, first.points) << "carried over";
    EXPECT_EQ(Players()->selfPlayer->score, 0) << "the reloaded craft starts afresh";

    // Nobody steers the revived craft: its own points stay 0 while the row shows the match score.
    Clock()->seconds = 2;
    for (int i = 0; i < 400 && !GlobalData::isGameOver; ++i) e->Frame(kFrame);
    ASSERT_TRUE(GlobalData::isGameOver);
    WaitForTheMenu();
    const Row revived = CheckTheList();
    EXPECT_EQ(revived.points, first.points);
}
