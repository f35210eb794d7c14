#pragma once
// GameOverPage: the page a match ends on — "TIME'S UP!", the final ranking, then the revive offer
// (a 5-second ring, the revive button, the skip button after 2 s) and, once that is over, the
// game-over menu: the match score, the best score with its "NEW BEST!" badge, the row of offer
// boxes, and replay, home and share. A race ends in its result instead of "TIME'S UP!"
// ("ChallengeResult": "YOU WIN BY N", "NAME WINS BY N", "IT'S A TIE") and leads the offer row with
// CHALLENGE BACK, which shares this match's code as share does.
//
//   ui.gameOverTemplate = GameOverPage::MakeTemplate();

#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

class UIRevive;

/// Swaps the revive offer for the game-over menu once the countdown has ended (or been skipped),
/// with a short zoom, so the menu arrives where the offer was.
class GameOverReveal : public engine::Behaviour {
public:
    engine::Ref<UIRevive> revive;
    engine::Ref<engine::GameObject> revivePanel;
    engine::Ref<engine::GameObject> menu;

protected:
    void Update() override;
};

class GameOverPage {
public:
    GameOverPage() = delete;

    static constexpr const char* kName = "GameOverPage";

    static engine::Template MakeTemplate();
};
