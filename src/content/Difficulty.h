#pragma once
// Difficulty: how hard a match is, a level from 0 (a fresh install's) to kTop, stored under
// SettingsKeys::DIFFICULTY_LEVEL and moved after every match by the player's final place:
//
//   place 1-3 of 13     one level up (at most kTop)
//   place 8-13          one level down (at least 0)
//   place 4-7           the level stays
//
// A level decides only what the scene leaves open: the bots' speeds (drawn per bot within the
// level's range), how near the own craft's start they may begin, and how many people the street
// party round that start has beyond its own. The roster is always all twelve bots, and every rule
// of the match (points, growth, the bots' hunting, the coins) is the same at every level. kTop is
// the scene as it was tuned for the autopilot, which plays like an expert.
//
// A level given for one run (--difficulty, SetOverride) plays every match of the run at that
// level and never moves the stored one.
//
//   const Difficulty::Level level = Difficulty::At(Difficulty::Current());
//   Difficulty::RecordPlace(place);   // at game over

#include <optional>
#include <string>

#include "content/BotRoster.h"
#include "platform/core/PerRun.h"

class Difficulty {
public:
    Difficulty() = delete;

    static constexpr int kTop = 9;   ///< the hardest level; 0 is a fresh install's

    /// What one level sets.
    struct Level {
        BotRoster::Rules bots;   ///< the bots' speeds and how near the start they begin
        int startCrowd = 0;      ///< people added to the party round the start (CityBlock::Layout)
    };
    static Level At(int level);

    /// The level the next scene load plays: the run's override, else the stored level (clamped
    /// into 0 … kTop: the settings file is outside input).
    static int Current();
    /// The level the scene now running was built with; set by the scene builder.
    static inline engine::PerRun<int> played{0};

    /// The stored level after a match at `level` ending in `place` (1 = first) of `crafts`.
    static int Next(int level, int place, int crafts);
    /// Moves the stored level after a match played at `played` that ended in `place`, unless the
    /// run has an override.
    static void RecordPlace(int place, int crafts);

    /// Plays the whole run at `level` (empty: the stored level again). Like `played`, it belongs
    /// to the run: every new Engine starts without one.
    static void SetOverride(std::optional<int> level);
    static std::optional<int> Override();

    /// "top" or a whole number from 0 to kTop → the level; anything else → empty.
    static std::optional<int> Parse(const std::string& text);
};
