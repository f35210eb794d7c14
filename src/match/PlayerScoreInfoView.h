#pragma once
// PlayerScoreInfoView: one row of a ranking — the craft it shows, its "points name" label and,
// where the row's artwork has them, a place label ("1", "2", …) and a mark shown only on the
// player's own row. The live panel positions, colours and shows or hides the row's `root`; the
// game-over page builds its own rows from the panel's standing.

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

class PlayerView;

class PlayerScoreInfoView : public engine::Behaviour {
public:
    engine::Ref<PlayerView> pv;                  ///< the craft shown in this row
    engine::Ref<engine::ui::Text> score;         ///< "240 iAmRock"
    engine::Ref<engine::ui::Text> place;         ///< "1" for the leader; optional
    engine::Ref<engine::GameObject> mark;        ///< shown on the player's row only; optional
    engine::Ref<engine::GameObject> ghostMark;   ///< shown on a ghost's row only (a race's sender); optional
    bool isGhost = false;                        ///< the row of a ghost, which has no craft (pv stays empty)
    engine::Ref<engine::GameObject> root;        ///< what the panel positions; empty: the row's own object
    int points = 0;                              ///< the points of the last refresh (kept if the craft goes)

    /// The object the panel moves, colours and switches: `root`, or the row's own object without one.
    engine::GameObject& Root() { return root ? *root : gameObject(); }

    /// Writes the row: place `rank` + 1, "points name", the mark shown when `isPlayer`.
    void Show(size_t rank, const std::string& text, bool isPlayer) {
        if (score) score->text = text;
        if (place) place->text = std::to_string(rank + 1);
        if (mark) mark->SetActive(isPlayer);
        if (ghostMark) ghostMark->SetActive(isGhost);
    }
};
