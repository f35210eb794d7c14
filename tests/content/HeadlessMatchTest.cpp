// The headless match: the autopilot plays a seeded match from the menu to game over, the report
// names every craft with its points and size, the match score is the own craft's points, and the
// program run with the same seed writes the same report.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/BotRoster.h"
#include "content/Difficulty.h"
#include "interface/UIGameOver.h"
#include "match/GlobalData.h"
#include "platform/store/Settings.h"
#include "tests/content/ContentFixture.h"
#include "tests/platform/store/TempDir.h"

namespace {

struct Played {
    MatchReport report;
    MatchReport fiveSecondsLater;   // the game-over page left standing
    long long frames = 0;
    size_t objectsAtStart = 0, objectsAtEnd = 0;
};

}  // namespace

class HeadlessMatchTest : public ContentFixture {
protected:
    static constexpr uint64_t kSeed = 7;

    /// One seeded match played in this process, shared by the tests (a match takes a while).
    const Played& Match() {
        static Played played = [this] {
            Played p;
            // At the hardest level, as the program below plays it (--difficulty top).
            Start(kSeed, CityBlock::kShippedBlocks, [] { Difficulty::SetOverride(Difficulty::kTop); });
            p.objectsAtStart = e->scene().objectCount();
            p.frames = PlayToGameOver();
            p.objectsAtEnd = e->scene().objectCount();
            EXPECT_TRUE(GlobalData::isGameOver);
            p.report = GameContent::Report();
            for (int i = 0; i < 300; ++i) e->Frame(kFrame);
            p.fiveSecondsLater = GameContent::Report();
            e.reset();
            return p;
        }();
        return played;
    }
};

TEST_F(HeadlessMatchTest, ASeededMatchEndsWithEveryCraftNamedAndTheOwnPointsAsTheMatchScore) {
    const Played& m = Match();
    // Half a second on the menu, then two minutes of play at 60 frames a second.
    EXPECT_GE(m.frames, 7200);
    EXPECT_LE(m.frames, 7300);

    const auto& crafts = m.report.crafts;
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

    EXPECT_EQ(m.report.matchScore, crafts[0].points);
    EXPECT_GT(crafts[0].scale, 4.1f) << "the autopilot never reached the towers' tier";
    const auto grown = std::count_if(crafts.begin(), crafts.end(), [](const MatchReport::Craft& c) { return c.scale > 1.0f; });
    EXPECT_GE(grown, 3) << "the crafts hardly grew";
    EXPECT_GE(m.report.kills, 0);
    // The run ends once the game-over page has paid the match's coins, so the report says so.
    EXPECT_EQ(m.report.coins, UIGameOver::kMatchReward);

    // Hundreds of swallows and pop-ups later the scene holds what it held at the start, plus the
    // skins, the play page, both rankings' rows (a handful of objects a craft each) and a few pooled
    // labels: nothing is left behind per swallow.
    EXPECT_LE(m.objectsAtEnd, m.objectsAtStart + 40 + 20 * (1 + BotRoster::kCount));
}

TEST_F(HeadlessMatchTest, NothingScoresOnceTheClockHasRunOut) {
    // Pulls under way when the clock ran out still finish, and crafts still hover over things: none
    // of it may change the outcome the game-over page shows and stores.
    const Played& m = Match();
    EXPECT_EQ(m.fiveSecondsLater.matchScore, m.report.matchScore);
    EXPECT_EQ(m.fiveSecondsLater.kills, m.report.kills);
    ASSERT_EQ(m.fiveSecondsLater.crafts.size(), m.report.crafts.size());
    for (size_t i = 0; i < m.report.crafts.size(); ++i) {
        EXPECT_EQ(m.fiveSecondsLater.crafts[i].points, m.report.crafts[i].points) << m.report.crafts[i].name;
    }
}

TEST_F(HeadlessMatchTest, TheProgramWritesTheSameReportForTheSameSeed) {
    const Played& m = Match();
    testutil::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string report = dir / "report.json";
    const std::string cmd = std::string(BEAMUP_BINARY) + " --headless --autoplay --difficulty top --seed " +
                            std::to_string(kSeed) + " --data-dir " + dir.path() + " --report " + report + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    std::ifstream in(report);
    ASSERT_TRUE(in);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j.at("seed").get<uint64_t>(), kSeed);
    EXPECT_EQ(j.at("frames").get<long long>(), m.frames);
    EXPECT_EQ(j.at("match_score").get<int>(), m.report.matchScore);
    EXPECT_EQ(j.at("kills").get<int>(), m.report.kills);
    EXPECT_EQ(j.at("coins").get<int>(), m.report.coins);
    EXPECT_EQ(j.at("difficulty").get<int>(), Difficulty::kTop);
    EXPECT_EQ(m.report.difficulty, Difficulty::kTop);
    ASSERT_EQ(j.at("crafts").size(), m.report.crafts.size());
    for (size_t i = 0; i < m.report.crafts.size(); ++i) {
        const auto& c = j.at("crafts")[i];
        const auto& want = m.report.crafts[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(c.at("name").get<std::string>(), want.name);
        EXPECT_EQ(c.at("points").get<int>(), want.points);
        EXPECT_FLOAT_EQ(c.at("scale").get<float>(), want.scale);
        EXPECT_EQ(c.at("is_player").get<bool>(), want.isPlayer);
    }
}
