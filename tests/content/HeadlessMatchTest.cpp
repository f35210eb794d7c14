// The headless match: the autopilot plays a seeded match from the menu to game over, the report
// names every craft with its points and size, the match score is the own craft's points, and the
// program run with the same seed writes the same report — also when another match was played in
// the same process before it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "config/SettingsKeys.h"
#include "content/BotRoster.h"
#include "content/GameScene.h"
#include "content/Difficulty.h"
#include "interface/UIGameOver.h"
#include "match/GameManager.h"
#include "match/GlobalData.h"
#include "match/ScoreManager.h"
#include "platform/store/Settings.h"
#include "tests/content/ContentFixture.h"
#include "tests/platform/store/TempDir.h"

constexpr uint64_t kSeedAlone = 9;   // a seed on which the autopilot swallows rivals at the top level

namespace {

/// The program's report of the seeded match played alone (its own process and data folder) agrees
/// with `played`, a match of `frames` frames played in this process.
void ExpectTheProgramAlonePlays(const MatchReport& played, long long frames, const std::string& options = {}) {
    testutil::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string report = dir / "report.json";
    const std::string cmd = std::string(BEAMUP_BINARY) + " --headless --autoplay " + options + " --seed " + std::to_string(kSeedAlone) +
                            " --data-dir " + dir.path() + " --report " + report + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The next start finds the match's score stored as the best.
    std::ofstream(dir / "best.txt") << "expect setting best_score_key " << played.matchScore << "\nquit\n";
    const std::string check = std::string(BEAMUP_BINARY) + " --headless --data-dir " + dir.path() + " --script " +
                              (dir / "best.txt") + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << "the best score was not stored";

    std::ifstream in(report);
    ASSERT_TRUE(in);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j.at("seed").get<uint64_t>(), kSeedAlone);
    EXPECT_EQ(j.at("frames").get<long long>(), frames);
    EXPECT_EQ(j.at("match_score").get<int>(), played.matchScore);
    EXPECT_EQ(j.at("kills").get<int>(), played.kills);
    EXPECT_EQ(j.at("coins").get<int>(), played.coins);
    EXPECT_EQ(j.at("difficulty").get<int>(), played.difficulty);
    ASSERT_EQ(j.at("crafts").size(), played.crafts.size());
    for (size_t i = 0; i < played.crafts.size(); ++i) {
        const auto& c = j.at("crafts")[i];
        const auto& want = played.crafts[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(c.at("name").get<std::string>(), want.name);
        EXPECT_EQ(c.at("points").get<int>(), want.points);
        EXPECT_FLOAT_EQ(c.at("scale").get<float>(), want.scale);
        EXPECT_EQ(c.at("is_player").get<bool>(), want.isPlayer);
    }
}

}  // namespace

class HeadlessMatchTest : public ContentFixture {
protected:
    static constexpr uint64_t kSeed = kSeedAlone;
};

// One test for the one match: CTest runs every test in a process of its own, so the checks that
// read the same two minutes of play share a test rather than playing it again each.
TEST_F(HeadlessMatchTest, ASeededMatchReportsEveryCraftScoresNothingAfterTheClockAndMatchesTheProgram) {
    // At the hardest level, as the program below plays it (--difficulty top).
    Start(kSeed, CityBlock::kShippedBlocks, {}, [] { Difficulty::SetOverride(Difficulty::kTop); });
    const size_t objectsAtStart = e->scene().objectCount();
    const long long frames = PlayToGameOver();
    const size_t objectsAtEnd = e->scene().objectCount();
    ASSERT_TRUE(GlobalData::isGameOver);
    const MatchReport report = GameContent::Report();
    const int bestScore = engine::Settings::Get(SettingsKeys::BEST_SCORE);   // stored when the match ended
    for (int i = 0; i < 300; ++i) e->Frame(kFrame);
    const MatchReport fiveSecondsLater = GameContent::Report();   // the game-over page left standing
    e.reset();

    // Half a second on the menu, two minutes of play and the five-second revive countdown, untaken,
    // at 60 frames a second.
    EXPECT_GE(frames, 7500);
    EXPECT_LE(frames, 7600);

    const auto& crafts = report.crafts;
    ASSERT_EQ(crafts.size(), 1u + BotRoster::kCount);
    EXPECT_TRUE(crafts[0].isPlayer);
    EXPECT_EQ(crafts[0].name, "Player");
    const std::set<std::string> table(PlayerController::kAIPlayerNames,
                                      PlayerController::kAIPlayerNames + PlayerController::kAIPlayerNameCount);
    std::set<std::string> names;
    for (size_t i = 1; i < crafts.size(); ++i) {
        EXPECT_FALSE(crafts[i].isPlayer);
        EXPECT_TRUE(table.count(crafts[i].name)) << "'" << crafts[i].name << "' is not from the name table";
        names.insert(crafts[i].name);
        EXPECT_GT(crafts[i].points, 0) << crafts[i].name << " swallowed nothing";
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(BotRoster::kCount)) << "two bots share a name";

    EXPECT_EQ(report.matchScore, crafts[0].points);
    EXPECT_GT(crafts[0].scale, 4.1f) << "the autopilot never reached the towers' tier";
    const auto grown = std::count_if(crafts.begin(), crafts.end(), [](const MatchReport::Craft& c) { return c.scale > 1.0f; });
    EXPECT_GE(grown, 3) << "the crafts hardly grew";
    // Grown to the towers' tier, the autopilot swallows a rival on this seed; each is worth its
    // points, which the score holds along with everything else swallowed.
    EXPECT_GE(report.kills, 1) << "the autopilot swallowed no craft";
    EXPECT_LE(report.kills * GameScene::kCraftPoints, report.matchScore);
    // The run ends once the game-over page has paid the match's coins and its menu has stored the
    // best score, so the report and the store say so.
    EXPECT_EQ(report.coins, UIGameOver::kMatchReward);
    EXPECT_EQ(bestScore, report.matchScore);

    // Hundreds of swallows and pop-ups later the scene holds what it held at the start, plus the
    // skins, the play page, both rankings' rows (a handful of objects a craft each) and a few pooled
    // labels: nothing is left behind per swallow.
    EXPECT_LE(objectsAtEnd, objectsAtStart + 40 + 20 * (1 + BotRoster::kCount));

    // Nothing scores once the clock has run out: pulls under way when it ran out still finish, and
    // crafts still hover over things, but none of it may change the outcome the game-over page
    // shows and stores.
    EXPECT_EQ(fiveSecondsLater.matchScore, report.matchScore);
    EXPECT_EQ(fiveSecondsLater.kills, report.kills);
    ASSERT_EQ(fiveSecondsLater.crafts.size(), report.crafts.size());
    for (size_t i = 0; i < report.crafts.size(); ++i) {
        EXPECT_EQ(fiveSecondsLater.crafts[i].points, report.crafts[i].points) << report.crafts[i].name;
    }

    // The program run with the same seed writes the same report.
    EXPECT_EQ(report.difficulty, Difficulty::kTop);
    ExpectTheProgramAlonePlays(report, frames, "--difficulty top");
}

TEST_F(HeadlessMatchTest, ASecondEngineInTheProcessPlaysTheMatchAsIfAlone) {
    // The first run ends on its game-over page as a revive is taken: flags set, a score and kills
    // to carry into a revived start, coins and a best score stored, services started and
    // listening. None of it may reach the second run.
    testutil::TempDir first, second;
    ASSERT_TRUE(first.ok() && second.ok());
    Start(kSeedAlone + 4, CityBlock::kShippedBlocks, first.path());
    PlayToGameOver();
    ASSERT_TRUE(GlobalData::isGameOver);
    for (int i = 0; i < 120; ++i) e->Frame(kFrame);
    ASSERT_TRUE(GameManager::Instance);
    GameManager::Instance->DoRevive();
    ASSERT_GT(ScoreManager::score, 0);
    e.reset();

    Start(kSeedAlone, CityBlock::kShippedBlocks, second.path());
    const long long frames = PlayToGameOver();
    const MatchReport report = GameContent::Report();
    e.reset();
    ExpectTheProgramAlonePlays(report, frames);
}
