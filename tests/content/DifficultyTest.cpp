// The difficulty that follows the player: the levels, the rule that moves the stored level, the
// run's override that leaves it alone, and the stored value read as outside input.

#include <gtest/gtest.h>

#include <string>

#include "config/SettingsKeys.h"
#include "content/Difficulty.h"
#include "match/GlobalData.h"
#include "match/ScoreManager.h"
#include "platform/store/Settings.h"
#include "tests/content/ContentFixture.h"

// The level table, the step rule and the command-line parser are checked as plain functions, with
// no engine running. The fixture below then checks the same rule through the game: it stores a
// level, builds a match, plants the scores, raises the game-over flag and reads the setting back.
// The order matters there, since the level has to be in place before the game is built and the
// scores before the match ends.
TEST(DifficultyLevels, RunFromGentleToTheTunedSceneAndNeverGetEasierGoingUp) {
    const Difficulty::Level top = Difficulty::At(Difficulty::kTop);
    EXPECT_EQ(top.bots.slowest, BotRoster::kTopRules.slowest);
    EXPECT_EQ(top.bots.fastest, BotRoster::kTopRules.fastest);
    EXPECT_EQ(top.bots.nearestStart, BotRoster::kTopRules.nearestStart);
    EXPECT_EQ(top.startCrowd, 0);
    const Difficulty::Level fresh = Difficulty::At(0);
    EXPECT_LT(fresh.bots.fastest, BotRoster::kPlayerSpeed) << "on a fresh install every bot is slower than the player";
    for (int level = 1; level <= Difficulty::kTop; ++level) {
        // Comparing neighbours is enough, because if no single step gets easier, no longer climb
        // does. Harder means faster bots, a smaller nearestStart and a smaller starting crowd;
        // equal values are allowed.
        const Difficulty::Level below = Difficulty::At(level - 1), here = Difficulty::At(level);
        EXPECT_GE(here.bots.slowest, below.bots.slowest) << level;
        EXPECT_GE(here.bots.fastest, below.bots.fastest) << level;
        EXPECT_LE(here.bots.nearestStart, below.bots.nearestStart) << level;
        EXPECT_LE(here.startCrowd, below.startCrowd) << level;
        EXPECT_LE(here.bots.slowest, here.bots.fastest) << level;
    }
}

TEST(DifficultyLevels, MoveUpAfterTheTopThreeAndDownAfterTheBottomHalf) {
    struct Case {
        int level, place, next;
    } cases[] = {
        {0, 1, 1}, {4, 3, 5}, {Difficulty::kTop, 1, Difficulty::kTop},   // up, never past the top
        {4, 4, 4}, {4, 7, 4},                                            // the middle keeps it
        {4, 8, 3}, {4, 13, 3}, {0, 13, 0},                               // down, never below 0
    };
    // The cases sit on both sides of each boundary in a field of 13: from level 4, place 3 gives
    // 5, places 4 and 7 leave 4, and place 8 gives 3.
    for (const Case& c : cases) {
        EXPECT_EQ(Difficulty::Next(c.level, c.place, 13), c.next) << "level " << c.level << ", place " << c.place;
    }
}

TEST(DifficultyLevels, ACommandLineLevelIsAWholeNumberInRangeOrTop) {
    struct Case {
        const char* text;
        int level;   // -1: refused
    } cases[] = {{"top", Difficulty::kTop}, {"0", 0}, {"9", 9}, {"07", 7},  {"10", -1}, {"-1", -1},
                 {"", -1},                  {"3x", -1}, {"TOP", -1}, {"1.5", -1}, {"99999999999", -1}};
    // A number above the top is refused here, not clamped as a stored level is, and one too long
    // for an int must be refused as well, not wrapped into range. A leading zero is accepted, so
    // "07" is 7.
    for (const Case& c : cases) {
        const auto parsed = Difficulty::Parse(c.text);
        EXPECT_EQ(parsed.value_or(-1), c.level) << "'" << c.text << "'";
    }
}

class DifficultyMatchTest : public ContentFixture {
protected:
    /// A match built with `stored` in the settings (and `override` for the run, when set), ended
    /// with the player on `playerPoints` against bots on 10 points each; the stored level after it.
    int StoredAfterMatch(int stored, std::optional<int> override, int playerPoints) {
        // The callback runs after the engine is fresh and before the game is registered, so the
        // match is built with these values. The override is set even when empty, so each case
        // states its own.
        Start(7, CityBlock::kShippedBlocks, {}, [&] {
            engine::Settings::Set(SettingsKeys::DIFFICULTY_LEVEL, stored);
            Difficulty::SetOverride(override);
        });
        e->Frame(kFrame);
        // The report gives the level actually played: an override of 2 wins over a stored 5, and a
        // stored 40 is played as kTop.
        EXPECT_EQ(GameContent::Report().difficulty, override.value_or(std::clamp(stored, 0, Difficulty::kTop)));
        // Planted scores fix the player's place without playing: 50 comes first, 0 comes last and
        // 10 ties with the bots. They must be set before the flag, as the frames after it settle
        // the result.
        for (const auto& bot : Players()->playerViews) bot->score = 10;
        ScoreManager::score = playerPoints;
        GlobalData::isGameOver = true;
        e->Frame(kFrame);
        e->Frame(kFrame);
        return engine::Settings::Get(SettingsKeys::DIFFICULTY_LEVEL);
    }
};

TEST_F(DifficultyMatchTest, TheStoredLevelFollowsThePlayersPlaceUnlessTheRunSetsOne) {
    struct Case {
        const char* what;
        int stored;
        std::optional<int> override;
        int playerPoints;
        int after;
    } cases[] = {
        {"a fresh install's first, won", 0, std::nullopt, 50, 1},
        {"last of 13", 5, std::nullopt, 0, 4},
        {"a tie counts for the player", 5, std::nullopt, 10, 6},
        {"a run at a level of its own", 5, 2, 50, 5},
        {"a stored level out of range plays the nearest", 40, std::nullopt, 0, Difficulty::kTop - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The step starts from the clamped level: a stored 40 that finishes last becomes kTop - 1,
        // not 39.
        EXPECT_EQ(StoredAfterMatch(c.stored, c.override, c.playerPoints), c.after);
    }
}
