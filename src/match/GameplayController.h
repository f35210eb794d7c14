#pragma once
// GameplayController: the match clock and its time warnings, and the scene's holders for the
// point pop-ups and the live ranking panel.
//
// The clock runs only while the match runs (GlobalData::isInGamePlay) and the play page exists; it
// counts down `seconds` by the frame time, shows "m:ss" on the play page, warns at 30 and 10 whole
// seconds left, and ends the match on the first frame at or below zero.

#include <string>

#include "common/util/ObjectPool.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

class LeaderboardView;

class GameplayController : public engine::Behaviour {
public:
    float seconds = 120;                               ///< seconds left in the match (the match length at start)
    engine::Ref<LeaderboardView> lv;                   ///< the live ranking panel, shown and hidden as a whole
    engine::Ref<engine::GameObject> rootCoinPopUp;     ///< parent of the point pop-ups
    engine::Ref<ObjectPool> coinPopUpPool;             ///< copies of the point pop-up
    engine::Ref<engine::GameObject> timeRemaining;     ///< the time warning, inactive except while shown
    engine::Ref<engine::ui::Text> remainingText;       ///< the number inside the time warning

    /// Shows the time warning with `second` for 1 s of game time. Started on every frame whose
    /// whole seconds left are 30 or 10, so overlapping runs are normal.
    engine::Routine ShowTimeRemaining(int second);

    /// `seconds` as the clock shows it: minutes and seconds components of the span rounded to the
    /// nearest millisecond, "{0:D1}:{1:D2}" (95.4 → "1:35", 9.9 → "0:09"; an hour wraps the minutes).
    static std::string FormatTime(float seconds);

protected:
    void Update() override;
};
