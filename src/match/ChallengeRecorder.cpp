#include "match/ChallengeRecorder.h"

#include "config/BuildConfig.h"
#include "match/ChallengeSession.h"
#include "match/GlobalData.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "match/ScoreManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/Settings.h"
#include "services/SocialService.h"

double ChallengeRecorder::Elapsed() { return static_cast<const Recording&>(recording_).elapsed; }

const std::vector<ChallengeCode::Sample>& ChallengeRecorder::Samples() {
    return static_cast<const Recording&>(recording_).samples;
}

const std::string& ChallengeRecorder::LastCode() { return static_cast<const Recording&>(recording_).lastCode; }

void ChallengeRecorder::Awake() {
    // A revived start goes on with the match; any other load is a new match (or the menu before one).
    if (GlobalData::isReviveTaken) return;
    static_cast<Recording&>(recording_) = Recording{};
    SocialService::shareLink = std::string();
    ChallengeSession::EndRace();
}

void ChallengeRecorder::LateUpdate() {
    if (GlobalData::isGameOver) {
        if (!ended_) MatchEnded();
        ended_ = true;
        return;
    }
    // Play pressed under an invitation: this match is the race.
    if (GlobalData::isToMove) ChallengeSession::StartRace();
    if (!GlobalData::isInGamePlay || !craft) return;
    // The match's first frame is its 0 s; every later one moves the clock on. Then the samples due
    // by now, each the craft as it stands (a long frame repeats the pose).
    Recording& r = recording_;
    if (!r.samples.empty()) r.elapsed += engine::Time::deltaTime();
    while (TakeSample(0)) {
    }
}

bool ChallengeRecorder::TakeSample(double ahead) {
    Recording& r = recording_;
    if (!craft || r.samples.size() >= ChallengeCode::kMaxSamples ||
        static_cast<double>(r.samples.size()) * ChallengeCode::kSampleInterval > r.elapsed + ahead + 1e-6) {
        return false;
    }
    const engine::Vec3 at = craft->transform().position();
    r.samples.push_back({at.x, at.z, craft->transform().localScale().x, ScoreManager::score});
    return true;
}

ChallengeCode ChallengeRecorder::Code() const {
    ChallengeCode code;
    code.seed = seed;
    code.difficulty = difficulty;
    code.name = craft && !craft->name.empty() ? craft->name : engine::Settings::Get(PlayerController::PLAYER_NAME, "Player");
    code.skin = engine::Settings::Get(PlayerController::SKIN_PREFAB_KEY, PlayerController::DEFAULT_SKIN);
    code.score = ScoreManager::score;
    code.samples = Samples();
    return code;
}

void ChallengeRecorder::MatchEnded() {
    Recording& r = recording_;
    // The end as the next sample, due within the interval: the code's last sample is the final
    // score, and a race compares the two matches at the same sample.
    TakeSample(ChallengeCode::kSampleInterval);
    r.lastCode = Code().Encode();
    SocialService::shareLink = config::ChallengeLink(r.lastCode);
    engine::Log::Info("challenge code of this match: " + std::to_string(r.lastCode.size()) + " letters, " +
                      std::to_string(r.samples.size()) + " samples");
    if (const ChallengeCode* race = ChallengeSession::Racing()) {
        const float end = static_cast<float>(r.samples.empty() ? 0 : r.samples.size() - 1) * ChallengeCode::kSampleInterval;
        const int ghost = race->At(end).points;
        ChallengeSession::Finish({.myScore = ScoreManager::score, .ghostScore = ghost});
        engine::Log::Info("challenge: " + race->ResultText(ScoreManager::score) + " (the ghost had " +
                          std::to_string(ghost) + ")");
    }
}
