#pragma once
// LeaderboardView: the live ranking panel beside the field, shown and hidden as a whole with its
// object. At start it builds one row per listed craft under `root`, in the order of playerViews;
// while the match runs it rewrites every row as "points name" about once a second (on the first
// frame after a full second has gathered) and lays the rows out `offset` apart along the root's
// local x. Only the first three rows are shown, in roster order whatever the points: the rows are
// not sorted.

#include <vector>

#include "match/PlayerScoreInfoView.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

class PlayerView;

class LeaderboardView : public engine::Behaviour {
public:
    std::vector<engine::Ref<PlayerView>> playerViews;              ///< the crafts listed, in row order
    engine::Template playerScoreInfoTemplate;                      ///< one row; carries a PlayerScoreInfoView
    engine::Ref<engine::GameObject> root;                          ///< parent of the rows, shown at the first refresh
    std::vector<engine::Ref<PlayerScoreInfoView>> playerScoreList; ///< the rows, in the order of playerViews
    float offset = 2;                                              ///< spacing of consecutive rows on local x
    float currentOffset = 0;                                       ///< running position during layout
    std::vector<engine::Color> textColors;                         ///< text colours of rows 0, 1 and 2
    float dt = 0;                                                  ///< seconds gathered since the last refresh

    /// Shows the root, rewrites every row's text from its craft and lays the rows out again
    /// (first three shown, the rest hidden; colours are left as they are).
    void UpdateLeaderboard();

protected:
    void Start() override;
    void Update() override;

private:
    /// Places the rows `offset` apart from 0 and shows only the first three; colours them too
    /// when `colour` (the first layout).
    void Layout(bool colour);
};
