#pragma once
// PlayerScoreInfoView: one row of the live ranking — the craft it shows and its "points name"
// label. The panel positions, colours and shows or hides the row's `root`; the game-over page
// copies `score`'s text into its own rows.

#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

class PlayerView;

class PlayerScoreInfoView : public engine::Behaviour {
public:
    engine::Ref<PlayerView> pv;                  ///< the craft shown in this row
    engine::Ref<engine::ui::Text> score;         ///< "240 iAmRock"
    engine::Ref<engine::GameObject> root;        ///< what the panel positions; empty: the row's own object

    /// The object the panel moves, colours and switches: `root`, or the row's own object without one.
    engine::GameObject& Root() { return root ? *root : gameObject(); }
};
