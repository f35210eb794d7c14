/*
 * Connects the game to the engine and to the program's command line. Registering puts physics and
 * characters in place and then loads the scene, whose builder receives the block count and match
 * length chosen at start-up. The option table checks texts with the same parsers that the later
 * readers use, so a value that passed there reads the same way afterwards. The report is gathered
 * from static match state and from the crafts of the current scene, so it must be taken before
 * either is reset.
 */
#include "content/GameContent.h"

#include <memory>
#include <string>

#include "config/SettingsKeys.h"
#include "content/Autopilot.h"
#include "content/Characters.h"
#include "content/Difficulty.h"
#include "content/GameScene.h"
#include "match/ChallengeGhost.h"
#include "match/ChallengeRecorder.h"
#include "match/ChallengeSession.h"
#include "match/Controller.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "match/ScoreManager.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/store/Settings.h"

namespace {

/// `text` as a match length: plain decimal digits making 1 … kMaxMatchSeconds; 0 for anything else.
int ParseMatchSeconds(const std::string& text) {
    // Four digits are enough for the limit of 3600 and keep the sum below at 9999 or less, so it
    // cannot overflow. A padded "0060" still reads as 60, while "00060" is turned down.
    if (text.empty() || text.size() > 4) return 0;
    int seconds = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        // Shifts the digits so far one place left and adds the new one: "75" goes from 0 to 7 to
        // 75.
        seconds = seconds * 10 + (c - '0');
    }
    // "3601" becomes 0 here, and "0" is 0 already, so callers need only test for a result above
    // zero.
    return seconds <= GameContent::kMaxMatchSeconds ? seconds : 0;
}

}  // namespace

void GameContent::RegisterGame(engine::Engine& engine, int blocks, int matchSeconds) {
    engine.SetPhysics(std::make_unique<engine::BulletPhysicsWorld>());
    Characters::Register();
    // Both numbers are captured by value because the builder is kept for later loads, after this
    // call's arguments are gone.
    engine::Scene::RegisterScene(GameScene::kIndex, [blocks, matchSeconds](engine::Scene& scene) {
        GameScene::Build(scene, blocks, matchSeconds);
    });
    // Comes last, since loading runs the builder registered just above.
    engine.scene().LoadSceneNow(GameScene::kIndex);
}

// Fills in the static match figures first, so they are reported even when there is no scene and
// the craft list stays empty.
MatchReport GameContent::Report() {
    MatchReport report;
    report.matchScore = ScoreManager::score;
    report.kills = ScoreManager::kills;
    report.coins = engine::Settings::Get(SettingsKeys::VIRTUAL_CURRENCY);
    report.difficulty = Difficulty::played;
    report.challengeCode = ChallengeRecorder::LastCode();
    if (const ChallengeCode* race = ChallengeSession::Racing()) {
        // The clock's last run-out; a run ended before one reports the race as it stands.
        const ChallengeSession::Outcome at = ChallengeSession::LastOutcome().value_or(
            ChallengeSession::Outcome{.myScore = ScoreManager::score, .ghostScore = ChallengeGhost::Points()});
        // The ghost's points and the result word both come from the same outcome, so they describe
        // one moment of the race.
        report.challenge = MatchReport::Challenge{race->SenderName(), race->score, at.ghostScore, race->ResultWord(at.myScore)};
    }
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return report;
    Controller* c = Controller::self.Get();
    // Without a controller or its player list this stays null, and every craft is then reported as
    // not the player's.
    PlayerController* players = c ? c->playerController.Get() : nullptr;
    // Creation order: the scene builds the own craft first, then the roster.
    for (PlayerView* craft : scene->FindObjectsOfType<PlayerView>(true)) {
        report.crafts.push_back({craft->name, craft->score, craft->transform().localScale().x,
                                 players && players->selfPlayer == craft});
    }
    return report;
}

// Designated initialisers must follow the order in which the option's fields are declared, so keep
// that order when adding one.
std::vector<engine::CommandLineOption> GameContent::CommandLineOptions() {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. It is case-sensitive and does not look at the rest of the address.
    const auto webAddress = [](const std::string& v) { return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0; };
    return {
        {.name = "--ads", .values = {"fill", "nofill"}, .defaultValue = "fill",
         .help = "the demo advert network fills every request, or none"},
        {.name = "--signin", .values = {"ok", "refuse"}, .defaultValue = "ok",
         .help = "the local game services accept or refuse sign-in"},
        {.name = "--permission", .values = {"grant", "deny-once", "deny-forever"}, .defaultValue = "grant",
         .help = "answer to the storage permission request"},
        {.name = "--promo-base", .valueName = "URL", .help = "address of the cross-promotion service", .check = webAddress,
         .expected = "an http:// or https:// address"},
        {.name = "--match-seconds", .defaultValue = std::to_string(GameScene::kMatchSeconds), .valueName = "N",
         .help = "length of a match in seconds", .check = [](const std::string& v) { return ParseMatchSeconds(v) > 0; },
         .expected = "a whole number of seconds from 1 to " + std::to_string(kMaxMatchSeconds)},
        {.name = "--difficulty", .valueName = "LEVEL",
         .help = "play this run at a level from 0 (a fresh install's) to 9, or top, leaving the stored level alone",
         .check = [](const std::string& v) { return Difficulty::Parse(v).has_value(); },
         .expected = "a whole number from 0 to 9, or top"},
        {.name = "--challenge", .valueName = "CODE",
         .help = "open a friend's challenge: its seed and level, the sender's ghost to beat",
         .refuse = [](const std::string& v) {
             std::string why;
             // An empty string accepts the code; otherwise the text carries the reason that
             // decoding left in `why`.
             return ChallengeCode::Decode(v, why) ? std::string() : "the challenge code cannot be played: " + why;
         }},
    };
}

// The optional keeps a seed of 0 distinct from having no challenge.
std::optional<uint64_t> GameContent::ChallengeSeed(const engine::CommandLine& cl) {
    std::string why;
    const std::optional<ChallengeCode> code = ChallengeCode::Decode(cl.option("--challenge"), why);
    return code ? std::optional<uint64_t>(code->seed) : std::nullopt;
}

void GameContent::OpenChallenge(const engine::CommandLine& cl) {
    const std::string& text = cl.option("--challenge");
    std::string why;
    if (const std::optional<ChallengeCode> code = ChallengeCode::Decode(text, why)) {
        // The fingerprint is taken from the text as given, not from the decoded fields.
        ChallengeSession::Open(*code, ChallengeCode::Fingerprint(text));
    }
}

int GameContent::MatchSeconds(const engine::CommandLine& cl) {
    const int seconds = ParseMatchSeconds(cl.option("--match-seconds"));
    return seconds > 0 ? seconds : GameScene::kMatchSeconds;
}

engine::AutopilotStep GameContent::MakeAutopilot(bool matchAfterMatch) {
    Autopilot::Tuning tuning;
    tuning.matchAfterMatch = matchAfterMatch;
    // Shared ownership keeps the pilot alive as long as the returned step, and copies of that step
    // drive the same pilot.
    auto pilot = std::make_shared<Autopilot>(tuning);
    return [pilot](engine::Engine& engine, engine::ScriptedInput& input) { return pilot->Step(engine, input); };
}
