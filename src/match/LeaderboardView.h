#pragma once
// LeaderboardView: the live ranking panel beside the field, shown and hidden as a whole with its
// object. At start it builds one row per listed craft under `root`; while the match runs it ranks
// the crafts about once a second (on the first frame after a full second has gathered) and lays
// the rows out in that order, `offset` apart down the root's local y.
//
// The ranking is by points, most first; crafts with equal points keep their roster order. The
// player's own craft (`player`) counts the match score (ScoreManager::score), not the craft's own
// points: the two agree until a revive, whose reload starts the craft's points afresh while the
// match score carries on. The first three places are shown; the player's row is always shown too,
// in a fourth slot with its place when it ranks lower, and carries its mark.
//
// A race adds the ghost's row (ghostName, ghostPoints): ranked with the crafts by the points the
// ghost has at each refresh, always shown as the player's row is, and marked as the ghost's.
//
// The game-over page reads the same standing, refreshed at the moment it asks (Standing()).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "match/PlayerScoreInfoView.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

class PlayerView;

class LeaderboardView : public engine::Behaviour {
public:
    /// Places shown whatever the player's place.
    static constexpr size_t kVisibleRows = 3;

    std::vector<engine::Ref<PlayerView>> playerViews;              ///< the crafts listed, in roster order
    engine::Ref<PlayerView> player;                                ///< the player's own craft, if listed
    engine::Template playerScoreInfoTemplate;                      ///< one row; carries a PlayerScoreInfoView
    engine::Ref<engine::GameObject> root;                          ///< parent of the rows, shown at the first refresh
    std::vector<engine::Ref<PlayerScoreInfoView>> playerScoreList; ///< the rows, in the order of playerViews
    float offset = 2;                                              ///< spacing of consecutive places down local y
    float playerGap = 0;                                           ///< extra space before the player's fourth slot
    float currentOffset = 0;                                       ///< running position during layout
    std::vector<engine::Color> textColors;                         ///< text colours of places 1, 2 and 3
    engine::Color otherColor = engine::Color::White();             ///< text colour of a lower place
    float dt = 0;                                                  ///< seconds gathered since the last refresh
    std::string ghostName;                                         ///< the ghost's name in its row
    std::function<int()> ghostPoints;                              ///< the ghost's points now; empty: no ghost row

    /// Shows the root, ranks the crafts, rewrites every row ("points name", place, mark) and lays
    /// the rows out again: the first three places shown, and the player's row wherever it ranks.
    void UpdateLeaderboard();

    /// The rows ranked now: refreshed from their crafts, most points first, ties in roster order.
    /// A row whose craft has gone keeps the points of its last refresh.
    std::vector<engine::Ref<PlayerScoreInfoView>> Standing();

    /// The points `craft` ranks by: the match score for the player's craft, its own points otherwise.
    int PointsOf(const PlayerView& craft) const;

protected:
    void Start() override;
    void Update() override;

private:
    /// Places the ranked rows down local y from 0, shows the first three and the player's, colours
    /// them by place.
    void Layout(const std::vector<engine::Ref<PlayerScoreInfoView>>& ranked);
};
