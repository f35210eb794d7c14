#include "match/LeaderboardView.h"

#include <string>

#include "match/GlobalData.h"
#include "match/PlayerView.h"
#include "match/Vect.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/core/Time.h"

namespace {
constexpr size_t kVisibleRows = 3;
}

void LeaderboardView::Start() {
    engine::Transform* parent = root ? &root->transform() : &transform();
    for (const engine::Ref<PlayerView>& craft : playerViews) {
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
        playerScoreList.emplace_back(row);
    }
    Layout(true);
}

void LeaderboardView::Update() {
    if (!GlobalData::isInGamePlay) return;
    if (dt < 1) {
        dt += engine::Time::deltaTime();
    } else {
        dt = 0;
        UpdateLeaderboard();
    }
}

void LeaderboardView::UpdateLeaderboard() {
    if (root) root->SetActive(true);
    for (const engine::Ref<PlayerScoreInfoView>& row : playerScoreList) {
        // A craft destroyed mid-match keeps its last line rather than blanking the row.
        if (row && row->pv && row->score) row->score->text = std::to_string(row->pv->score) + " " + row->pv->name;
    }
    Layout(false);
}

void LeaderboardView::Layout(bool colour) {
    currentOffset = 0;
    size_t i = 0;
    for (const engine::Ref<PlayerScoreInfoView>& row : playerScoreList) {
        if (!row) continue;
        engine::GameObject& rowRoot = row->Root();
        rowRoot.transform().SetLocalPosition({currentOffset, 0, 0});
        currentOffset += offset;
        if (i < kVisibleRows) {
            if (colour && row->score && i < textColors.size()) row->score->color = textColors[i];
            rowRoot.SetActive(true);
        } else {
            rowRoot.SetActive(false);
        }
        ++i;
    }
}
