#pragma once
// ChallengeRecorder: records the own craft's path while a match runs — its place on the ground,
// its scale and the match score, four times a second of match time — and at every game over turns
// the recording into the match's challenge code, which the share carries as a link. It also keeps
// the race of a challenge in step with the match: play pressed on an invitation starts the race,
// the race's game over is its result.
//
// The recording belongs to the run, not to one load of the scene: a revive's reload goes on
// recording where the match stopped (the respawn's jump is in it, and the ghost fades across it),
// while a normal load (a replay, home) starts afresh. Its clock, the seconds the match has run
// over every revive, is the ghost's clock too (ChallengeGhost), so a ghost replays its match at
// the pace it was recorded.
//
//   auto& recorder = scene.CreateObject("ChallengeRecorder").AddComponent<ChallengeRecorder>();
//   recorder.craft = &self;  recorder.seed = matchSeed;  recorder.difficulty = level;
//   …game over…   ChallengeRecorder::LastCode()   // the code of the match just finished

#include <cstdint>
#include <string>
#include <vector>

#include "match/ChallengeCode.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"

class PlayerView;

class ChallengeRecorder : public engine::Behaviour {
public:
    engine::Ref<PlayerView> craft;   ///< the own craft, recorded
    std::uint64_t seed = 0;          ///< the seed the scene's match was drawn from
    int difficulty = 0;              ///< the level it was built at

    /// Seconds of match time recorded so far, over every revive of the match.
    static double Elapsed();
    /// The recording so far: sample i was taken at i × ChallengeCode::kSampleInterval seconds.
    static const std::vector<ChallengeCode::Sample>& Samples();
    /// The code of the last match of this run to reach its game over; empty before one (and from
    /// the next normal load on).
    static const std::string& LastCode();

    /// The code of the recording so far: this match's seed and level, the player's name and skin,
    /// the match score.
    ChallengeCode Code() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    /// The game over of this load: the end taken as a last sample, the code made and handed to the
    /// share, the race's result kept (the ghost's points at the same sample as the last one here).
    void MatchEnded();
    /// Takes the next sample if it is due within `ahead` seconds; false when none is (or the
    /// recording is full).
    bool TakeSample(double ahead);

    struct Recording {
        double elapsed = 0;
        std::vector<ChallengeCode::Sample> samples;
        std::string lastCode;
    };
    static inline engine::PerRun<Recording> recording_;
    bool ended_ = false;   // this load's game over has been handled
};
