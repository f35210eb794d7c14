// Challenges in the shipped scene: the recording of a match (four samples a second, on through a
// revive), a friend's code raced as a ghost that follows its recording and touches nothing, the
// list of played challenges, and the program's --challenge: refused codes, the report's fields.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "config/SettingsKeys.h"
#include "content/BotRoster.h"
#include "content/Difficulty.h"
#include "content/GameScene.h"
#include "match/ChallengeCode.h"
#include "match/ChallengeGhost.h"
#include "match/ChallengeRecorder.h"
#include "match/ChallengeSession.h"
#include "match/GameManager.h"
#include "match/GameplayController.h"
#include "match/GlobalData.h"
#include "match/LeaderboardView.h"
#include "match/ScoreManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/content/ContentFixture.h"
#include "tests/platform/store/TempDir.h"

namespace {

// Runs challenges from both ends: inside the test process on the shipped scene, then through the
// program as a child process. The scene tests start a short match, step frames until a condition
// on the match holds, and read the recorder, the session and the scene's objects. Recorder and
// session are static state, which is how a recording can outlive a reload of the scene. One
// made-up code serves as the friend's in both halves, so its places and points can be worked out
// by hand.
constexpr float kInterval = ChallengeCode::kSampleInterval;

/// A friend's two seconds: a straight drive east from the start at 4 m/s, growing once, ten
/// points a sample.
ChallengeCode FriendsDrive() {
    ChallengeCode code;
    code.seed = 7;
    code.difficulty = 9;
    code.name = "Zoë";
    code.skin = "char5";
    // Ten more than the last sample's 80 points, which lets the tests tell the sender's final
    // score from the points the ghost has reached.
    code.score = 90;
    // Nine samples span eight intervals of 0.25 s, so two seconds. One metre a sample makes the 4
    // m/s, and the growth to 1.1 comes with sample 4, at 1.0 s.
    for (int i = 0; i < 9; ++i) {
        code.samples.push_back({BotRoster::kPlayerStart.x + i, BotRoster::kPlayerStart.z, i < 4 ? 1.0f : 1.1f, 10 * i});
    }
    return code;
}

class Challenge : public ContentFixture {
protected:
    /// Frames until `done` holds or `seconds` of them have run; whether it holds.
    bool Until(const std::function<bool()>& done, float seconds) {
        // The condition is checked before a frame is run, so one that already holds costs no
        // frame. The limit is counted in frames of game time, not by the wall clock.
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) e->Frame(kFrame);
        // Asked once more so that the last frame counts too; the condition must therefore bear
        // being called again.
        return done();
    }
    // Goes from the menu into a running match and needs Start before it. False means the match did
    // not begin within three seconds of the tap.
    bool Play() {
        for (int i = 0; i < 10; ++i) e->Frame(kFrame);   // the scene's first frames: its starts
        Tap("PlayButton");
        return Until([] { return static_cast<bool>(GlobalData::isInGamePlay); }, 3);
    }
};

TEST_F(Challenge, TheRecordingSamplesFourTimesASecondAndGoesOnThroughARevive) {
    Start(7, CityBlock::kShippedBlocks, {}, {}, 3);
    ASSERT_TRUE(Play());
    Until([] { return ChallengeRecorder::Elapsed() >= 2; }, 3);
    // Sample i at i × 0.25 s of match time: the one at 0 s and one for every quarter since.
    EXPECT_EQ(ChallengeRecorder::Samples().size(), static_cast<size_t>(std::floor(ChallengeRecorder::Elapsed() / kInterval)) + 1);
    EXPECT_NEAR(ChallengeRecorder::Samples().front().x, BotRoster::kPlayerStart.x, 0.01f);
    EXPECT_NEAR(ChallengeRecorder::Samples().front().z, BotRoster::kPlayerStart.z, 0.01f);

    ASSERT_TRUE(Until([] { return static_cast<bool>(GlobalData::isGameOver); }, 3));
    // Kept now, because the recorder goes on adding samples after the revive.
    const size_t atEnd = ChallengeRecorder::Samples().size();
    const double endSeconds = ChallengeRecorder::Elapsed();
    EXPECT_NEAR(endSeconds, 3, 0.05);
    // The end is the code's last sample: the final score, this match's seed.
    std::string why;
    const auto code = ChallengeCode::Decode(ChallengeRecorder::LastCode(), why);
    ASSERT_TRUE(code) << why;
    EXPECT_EQ(code->seed, 7u);
    EXPECT_EQ(code->samples.size(), atEnd);
    EXPECT_EQ(code->score, ScoreManager::score);
    EXPECT_EQ(code->samples.back().points, ScoreManager::score);

    // A revive reloads the scene and the recording goes on where the match stopped.
    GameManager::Instance->DoRevive();
    ASSERT_TRUE(Until([] { return static_cast<bool>(GlobalData::isInGamePlay); }, 5));
    // The count against the clock further down would also hold for a recording begun afresh; this
    // check shows that the earlier samples survived the reload.
    EXPECT_GE(ChallengeRecorder::Samples().size(), atEnd);
    Until([&] { return ChallengeRecorder::Elapsed() >= endSeconds + 1; }, 2);
    // The same rule as before the revive, now on the summed clock: at 4.1 s it is floor(16.4) + 1,
    // or 17 samples.
    EXPECT_EQ(ChallengeRecorder::Samples().size(), static_cast<size_t>(std::floor(ChallengeRecorder::Elapsed() / kInterval)) + 1);
    ASSERT_TRUE(Until([] { return static_cast<bool>(GlobalData::isGameOver); }, 3));
    EXPECT_NEAR(ChallengeRecorder::Elapsed(), 6, 0.1) << "two clocks of three seconds";
    ASSERT_TRUE(ChallengeCode::Decode(ChallengeRecorder::LastCode(), why)) << why;
}

TEST_F(Challenge, TheGhostRidesItsRecordingSeeThroughTouchingNothingAndRanksAsAMarkedRow) {
    const ChallengeCode friends = FriendsDrive();
    // The challenge is opened from the callback given to Start, and the ghost is expected in the
    // scene as soon as Start returns.
    Start(7, CityBlock::kShippedBlocks, {}, [&] { ChallengeSession::Open(friends, "0badc0de"); }, 5);
    engine::GameObject* ghost = e->scene().Find("ChallengeGhost");
    ASSERT_TRUE(ghost);
    // The root carries the ghost's place and scale, while this child is what gets shown and
    // hidden.
    engine::Transform* bodyAt = ghost->transform().Find("GhostBody");
    ASSERT_TRUE(bodyAt);
    engine::GameObject* body = &bodyAt->gameObject();
    ASSERT_TRUE(ChallengeSession::Pending());
    EXPECT_FALSE(body->activeSelf()) << "on the menu, before the race";
    EXPECT_EQ(Difficulty::played, 9) << "the sender's level";

    ASSERT_TRUE(Play());
    ASSERT_TRUE(ChallengeSession::Racing());
    // At a sample and between two: where the recording says, on the match clock.
    for (double at : {0.25, 0.37, 1.0, 1.6}) {
        // The wait ends on the first frame at or past the wanted time, so the checks below use the
        // recorder's real clock and not the wanted one.
        Until([at] { return ChallengeRecorder::Elapsed() >= at; }, 2);
        const ChallengeCode::Pose pose = friends.At(static_cast<float>(ChallengeRecorder::Elapsed()));
        EXPECT_TRUE(body->activeSelf());
        EXPECT_NEAR(ghost->transform().position().x, pose.x, 1e-3f) << at;
        // Worked out without the code's own interpolation, so a mistake in At cannot hide: at 1.6
        // s the ghost is 6.4 m east, between samples 6 and 7.
        EXPECT_NEAR(ghost->transform().position().x, BotRoster::kPlayerStart.x + 4 * ChallengeRecorder::Elapsed(), 1e-3f) << at;
        EXPECT_NEAR(ghost->transform().position().z, BotRoster::kPlayerStart.z, 1e-3f) << at;
        EXPECT_NEAR(ghost->transform().localScale().x, pose.scale, 1e-4f) << at;
    }
    for (engine::MeshRenderer* r : ghost->GetComponentsInChildren<engine::MeshRenderer>()) EXPECT_LT(r->opacity, 1);
    // Scenery: nothing to collide with, no craft of the field.
    EXPECT_TRUE(ghost->GetComponentsInChildren<engine::Collider>(true).empty());
    EXPECT_TRUE(ghost->GetComponentsInChildren<PlayerView>(true).empty());
    EXPECT_EQ(GameContent::Report().crafts.size(), 1u + BotRoster::kCount);

    // Its row in the live ranking: the recording's points, its name, its own mark.
    Until([] { return ChallengeRecorder::Elapsed() >= 2.5; }, 2);
    LeaderboardView* ranking = Controller::self->gameplayController->lv.Get();
    ASSERT_TRUE(ranking);
    // Counted so that a ranking with no ghost row fails instead of skipping the checks in the
    // loop.
    int ghostRows = 0;
    for (const auto& row : ranking->Standing()) {
        if (!row->isGhost) continue;
        ++ghostRows;
        // The recording ended at 2 s, so from there the row stays at the last sample's 80 and does
        // not jump to the code's score of 90.
        EXPECT_EQ(row->points, 80);
        EXPECT_EQ(row->score->text, "80 Zoë");
        EXPECT_TRUE(row->Root().activeSelf());
        EXPECT_TRUE(row->ghostMark->activeSelf());
        EXPECT_FALSE(row->mark->activeSelf());
    }
    EXPECT_EQ(ghostRows, 1);

    ASSERT_TRUE(Until([] { return static_cast<bool>(GlobalData::isGameOver); }, 4));
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(ChallengeSession::LastOutcome()->ghostScore, 80);
    EXPECT_TRUE(ChallengeSession::IsPlayed("0badc0de"));
    EXPECT_EQ(engine::Settings::Get(SettingsKeys::DIFFICULTY_LEVEL), 0) << "a race leaves the player's level alone";
}

TEST_F(Challenge, EveryMatchOfARunIsDrawnFromASeedOfItsOwnSoItsCodeNamesIt) {
    // The level shapes the bots' starts as well as the seed does, so both runs are held to the
    // same one.
    const auto topLevel = [] { Difficulty::SetOverride(Difficulty::kTop); };
    const auto botStarts = [this] {
        std::vector<engine::Vec3> at;
        for (int i = 1; i <= BotRoster::kCount; ++i) at.push_back(e->scene().Find("Bot" + std::to_string(i))->transform().position());
        return at;
    };
    Start(7, CityBlock::kShippedBlocks, {}, topLevel, 2);
    EXPECT_EQ(GameScene::matchSeed, 7u) << "the run's first match is the run's seed";
    ASSERT_TRUE(Play());
    ASSERT_TRUE(Until([] { return static_cast<bool>(GlobalData::isGameOver); }, 4));
    GameManager::Instance->DoReplay();
    // A replay that kept the first seed would time out here.
    ASSERT_TRUE(Until([] { return !GlobalData::isGameOver && GameScene::matchSeed != 7u; }, 5));
    for (int i = 0; i < 5; ++i) e->Frame(kFrame);
    const uint64_t second = GameScene::matchSeed;
    const std::vector<engine::Vec3> replayed = botStarts();

    // A new run on that seed at that level lays out the same match.
    Start(second, CityBlock::kShippedBlocks, {}, topLevel, 2);
    // As many frames as after the replay, so both layouts are read at the same stage.
    for (int i = 0; i < 5; ++i) e->Frame(kFrame);
    const std::vector<engine::Vec3> fresh = botStarts();
    for (size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_NEAR(fresh[i].x, replayed[i].x, 1e-4f) << "Bot" << i + 1;
        EXPECT_NEAR(fresh[i].z, replayed[i].z, 1e-4f) << "Bot" << i + 1;
    }
}

TEST_F(Challenge, PlayedChallengesAreRememberedTheLastFiftyAndNotOfferedAgain) {
    Start(7);
    // Of these four words only the last is eight hex digits, the form of the names remembered
    // below.
    engine::Settings::Set(SettingsKeys::CHALLENGES_PLAYED, "zz 0000000G \x1b[2J 12345678");   // outside input
    for (int i = 0; i < 60; ++i) {
        // Eight hex digits and the closing zero.
        char name[9];
        std::snprintf(name, sizeof name, "%08x", 0xa0000000u + i);
        ChallengeSession::RememberPlayed(name);
    }
    // The sixty names leave a000000a to a000003b in the list. Adding a0000003 at the end pushes
    // out a000000a, which makes a000000b the oldest.
    ChallengeSession::RememberPlayed("a0000003");   // again: moves to the newest end
    std::istringstream stored(engine::Settings::Get(SettingsKeys::CHALLENGES_PLAYED));
    std::vector<std::string> list;
    for (std::string w; stored >> w;) list.push_back(w);
    ASSERT_EQ(list.size(), static_cast<size_t>(ChallengeSession::kRemembered));
    EXPECT_EQ(list.back(), "a0000003");
    EXPECT_EQ(list.front(), "a000000b");
    EXPECT_FALSE(ChallengeSession::IsPlayed("12345678")) << "the oldest went";

    ChallengeSession::Open(FriendsDrive(), "a0000003");
    EXPECT_TRUE(ChallengeSession::Opened());
    EXPECT_FALSE(ChallengeSession::Pending()) << "played before: no invitation";
    // With nothing pending, starting a race has no effect.
    ChallengeSession::StartRace();
    EXPECT_FALSE(ChallengeSession::Racing());
}

// ---- the program ----

struct ProgramRun {
    // The program's exit code, or -1 when it did not end by exiting, for instance on a signal.
    int status;
    std::string err;
};

// Waits for the program to finish. The arguments go through the shell as they stand, so any
// quoting is up to the caller, and err.log is overwritten by each run in the same directory.
ProgramRun RunBeamup(const std::string& args, const testutil::TempDir& dir) {
    const std::string cmd = std::string(BEAMUP_BINARY) + " " + args + " 2>" + (dir / "err.log") + " >/dev/null";
    const int raw = std::system(cmd.c_str());
    std::ifstream in(dir / "err.log");
    std::stringstream err;
    err << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, err.str()};
}

TEST(ChallengeProgram, ABadCodeIsRefusedWithOneLineAndNothingStored) {
    const std::string good = FriendsDrive().Encode();
    std::string altered = good;
    // The new letter depends on the old one, so the code is changed even if an A stood there
    // already.
    altered[10] = altered[10] == 'A' ? 'B' : 'A';
    const struct {
        const char* what;
        std::string code;
    } cases[] = {
        {"damaged", good.substr(0, 20) + "*" + good.substr(21)},
        {"truncated", good.substr(0, good.size() - 5)},
        {"altered", altered},
        {"oversized", std::string(ChallengeCode::kMaxText + 1, 'A')},
        {"empty", "''"},
    };
    testutil::TempDir dir;
    ASSERT_TRUE(dir.ok());
    for (const auto& c : cases) {
        // One path for all the cases, which works because none of them may create it.
        const std::string data = dir / "data";
        // The empty case is written as a pair of quotes, since the shell would otherwise drop it
        // and the next option would be read as the code.
        const ProgramRun run = RunBeamup("--headless --autoplay --challenge " + c.code + " --data-dir " + data, dir);
        EXPECT_EQ(run.status, 2) << c.what;
        // A search from the end limited to position 0 finds the text only at the very start of the
        // output.
        EXPECT_EQ(run.err.rfind("beamup: bad --challenge: the challenge code cannot be played: ", 0), 0u) << c.what << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": " << run.err;
        EXPECT_FALSE(std::filesystem::exists(data)) << c.what << ": nothing is stored";
    }
}

TEST(ChallengeProgram, ARaceReportsTheSenderTheGhostAndTheResultAndTheCodeOfItsOwnMatch) {
    testutil::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const ChallengeCode friends = FriendsDrive();
    // Five seconds of match outlast the two of the recording, so the ghost reaches its last
    // sample.
    const ProgramRun run = RunBeamup("--headless --autoplay --fixed-dt 0.05 --match-seconds 5 --challenge " + friends.Encode() +
                                " --data-dir " + (dir / "data") + " --report " + (dir / "report.json"),
                            dir);
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(dir / "report.json");
    // Parsing without exceptions: a missing or broken report gives a discarded value, which the
    // next check catches.
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["seed"], 7) << "the challenge's seed";
    EXPECT_EQ(report["difficulty"], 9) << "and its level";
    EXPECT_EQ(report["crafts"].size(), 1u + BotRoster::kCount) << "the ghost is no craft";
    const nlohmann::json& race = report["challenge"];
    EXPECT_EQ(race["name"], "Zoë");
    EXPECT_EQ(race["score"], 90);
    EXPECT_EQ(race["ghost_score"], 80) << "its last sample by the clock's end";
    const int mine = report["match_score"];
    // The race is decided against the sender's final 90, not the ghost's 80, so a match score of
    // 85 loses.
    EXPECT_EQ(race["result"], mine > 90 ? "win" : mine < 90 ? "lose" : "tie");
    std::string why;
    const auto own = ChallengeCode::Decode(report["challenge_code"].get<std::string>(), why);
    ASSERT_TRUE(own) << why;
    // The player's own code names the challenge's seed, because the race was run on it.
    EXPECT_EQ(own->seed, 7u);
    EXPECT_EQ(own->score, mine);
}

}  // namespace
