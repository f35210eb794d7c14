#pragma once
// GlobalData: the match flags that outlive a scene load. All false when the application starts
// (and when each new Engine is made); nothing resets them on a reload, so a revive can hand its
// state to the next load of the scene.
//
//   Menu      all clear (isReviveTaken may be set just before a revived start)
//   Starting  isToMove                    (play pressed; the menu's exit animation runs)
//   Running   isToMove, isInGamePlay      (clock, bots and ranking move)
//   Over      isGameOver                  (the game-over page is up)

#include "platform/core/PerRun.h"

class GlobalData {
public:
    GlobalData() = delete;

    /// The match is running: the clock counts, bots move, the live ranking refreshes.
    static inline engine::PerRun<bool> isInGamePlay{false};
    /// The match has ended and the game-over page is up.
    static inline engine::PerRun<bool> isGameOver{false};
    /// The player's own craft may be steered.
    static inline engine::PerRun<bool> isToMove{false};
    /// The next scene start is a revived start; consumed by the menu page when it hands over.
    static inline engine::PerRun<bool> isReviveTaken{false};
};
