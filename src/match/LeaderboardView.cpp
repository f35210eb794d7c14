/*
 * Turns crafts' points into an ordered stack of text rows. Start clones the rows once into
 * playerScoreList, whose order never changes afterwards. Each refresh runs from Update through
 * UpdateLeaderboard: Standing copies fresh points into the rows and returns them sorted, the texts
 * are rewritten, and Layout positions, hides and colours them. Standing changes only the rows'
 * points, so it can be called between refreshes without moving anything on screen.
 */
#include "match/LeaderboardView.h"

#include <algorithm>
#include <string>

#include "match/GlobalData.h"
#include "match/PlayerView.h"
#include "match/ScoreManager.h"
#include "match/Vect.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"

void LeaderboardView::Start() {
    engine::Transform* parent = root ? &root->transform() : &transform();
    // A copy, so the ghost's empty entry never gets into playerViews.
    std::vector<engine::Ref<PlayerView>> rows = playerViews;
    if (ghostPoints) rows.emplace_back();   // the ghost's row last, so it loses ties
    for (const engine::Ref<PlayerView>& craft : rows) {
        if (!playerScoreInfoTemplate) {
            engine::Log::Error("LeaderboardView '" + name() + "': no row template, the ranking stays empty");
            break;
        }
        engine::GameObject& copy = playerScoreInfoTemplate.Instantiate(parent);
        copy.transform().SetLocalScale(Vect::one);
        copy.transform().SetLocalPosition(Vect::zero);
        copy.transform().SetLocalRotation(engine::math::Identity());
        copy.SetActive(true);
        PlayerScoreInfoView* row = copy.GetComponentInChildren<PlayerScoreInfoView>(true);
        if (!row) {
            engine::Log::Error("LeaderboardView '" + name() + "': the row template '" + playerScoreInfoTemplate.name() +
                               "' has no PlayerScoreInfoView");
            copy.scene().Destroy(copy);
            break;
        }
        row->pv = craft;
        // An empty reference is what marks the ghost, so the crafts in playerViews must exist when
        // this runs.
        row->isGhost = !craft;
        playerScoreList.emplace_back(row);
    }
    // Every row starts at 0 points: roster order, the player's row marked.
    std::vector<engine::Ref<PlayerScoreInfoView>> ranked;
    for (const engine::Ref<PlayerScoreInfoView>& row : playerScoreList) {
        // Testing pv first keeps a row without a craft from matching an empty player.
        if (row && row->mark) row->mark->SetActive(row->pv && row->pv == player);
        if (row && row->ghostMark) row->ghostMark->SetActive(row->isGhost);
        if (row) ranked.push_back(row);
    }
    Layout(ranked);
}

void LeaderboardView::Update() {
    if (!GlobalData::isInGamePlay) return;
    // The frame that refreshes adds no time of its own: with frames of 0.25 s, four bring dt to 1
    // and the fifth refreshes, a period of 1.25 s.
    if (dt < 1) {
        dt += engine::Time::deltaTime();
    } else {
        dt = 0;
        UpdateLeaderboard();
    }
}

int LeaderboardView::PointsOf(const PlayerView& craft) const {
    return &craft == player.Get() ? ScoreManager::score : craft.score;
}

std::vector<engine::Ref<PlayerScoreInfoView>> LeaderboardView::Standing() {
    std::vector<engine::Ref<PlayerScoreInfoView>> ranked;
    for (const engine::Ref<PlayerScoreInfoView>& row : playerScoreList) {
        if (!row) continue;
        if (row->pv) row->points = PointsOf(*row->pv);
        // Calling an empty std::function throws, hence the second test.
        if (row->isGhost && ghostPoints) row->points = ghostPoints();
        ranked.push_back(row);
    }
    // The input is in roster order, not the last ranking, so a stable sort settles ties the same
    // way each time: points 5, 9, 5 give the second row, the first, then the third.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const engine::Ref<PlayerScoreInfoView>& a, const engine::Ref<PlayerScoreInfoView>& b) {
                         return a->points > b->points;
                     });
    return ranked;
}

void LeaderboardView::UpdateLeaderboard() {
    if (root) root->SetActive(true);
    const std::vector<engine::Ref<PlayerScoreInfoView>> ranked = Standing();
    for (size_t rank = 0; rank < ranked.size(); ++rank) {
        PlayerScoreInfoView& row = *ranked[rank];
        if (row.isGhost) {
            row.Show(rank, std::to_string(row.points) + " " + ghostName, false);
            continue;
        }
        // A craft destroyed mid-match keeps its last line rather than blanking the row.
        if (!row.pv) continue;
        row.Show(rank, std::to_string(row.points) + " " + row.pv->name, row.pv == player);
    }
    Layout(ranked);
}

// With offset 2, playerGap 1 and the player fifth of six, the top three sit at 0, -2 and -4, the
// hidden fourth takes no slot, and the player lands at -7. A ghost and a player both below third
// share the single gap.
void LeaderboardView::Layout(const std::vector<engine::Ref<PlayerScoreInfoView>>& ranked) {
    currentOffset = 0;
    bool gapped = false;
    for (size_t rank = 0; rank < ranked.size(); ++rank) {
        PlayerScoreInfoView& row = *ranked[rank];
        engine::GameObject& rowRoot = row.Root();
        const bool isPlayer = row.pv && row.pv == player;
        const bool shown = rank < kVisibleRows || isPlayer || row.isGhost;
        // One gap before the rows shown below the first three (the player's, a ghost's).
        if (shown && rank >= kVisibleRows && !gapped) {
            currentOffset += playerGap;
            gapped = true;
        }
        // Only shown rows take a slot: the player's row below third comes right after the third.
        rowRoot.transform().SetLocalPosition({0, -currentOffset, 0});
        if (shown) currentOffset += offset;
        rowRoot.SetActive(shown);
        const engine::Color colour = rank < textColors.size() ? textColors[rank] : otherColor;
        if (row.place) {
            row.place->color = colour;
        } else if (row.score) {
            row.score->color = colour;
        }
    }
}
