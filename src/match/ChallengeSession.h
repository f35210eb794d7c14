#pragma once
// ChallengeSession: the run's challenge — a code a friend sent (opened from the command line or
// the page's address) and where it stands:
//
//   opened     Open(): the menu shows "NAME CHALLENGES YOU: BEAT N" (Pending) unless this code
//              was played to its end before (the store remembers it)
//   racing     play pressed on that menu: the match races the sender's ghost (Racing), through
//              revives too, until the next normal scene load
//   finished   the first game over of the race stores the code as played, so opening the same
//              link again (a page reload) offers it no more
//
// It belongs to the run (a PerRun state): a scene reload keeps it, a new Engine starts without one.
// The match it names is the challenge's seed and level; the scene builder asks Pending() and
// Racing() for them.
//
//   std::string why;
//   if (auto code = ChallengeCode::Decode(text, why)) ChallengeSession::Open(*code, ChallengeCode::Fingerprint(text));
//   if (const ChallengeCode* c = ChallengeSession::Pending()) banner.text = c->InvitationText();

#include <optional>
#include <string>

#include "match/ChallengeCode.h"
#include "platform/core/PerRun.h"

class ChallengeSession {
public:
    ChallengeSession() = delete;

    /// How many played challenges the store remembers: the newest ones.
    static constexpr int kRemembered = 50;

    /// What the last game over of a race ended at, for the report and the result line.
    struct Outcome {
        int myScore = 0;      ///< the match score when the clock ran out
        int ghostScore = 0;   ///< the ghost's points at that moment
    };

    /// Opens `code` (named `fingerprint`) for this run. A code played to its end before is
    /// opened as played: no banner, no race, and the log says so.
    static void Open(const ChallengeCode& code, const std::string& fingerprint);
    /// The code opened this run, raced or not; null when none.
    static const ChallengeCode* Opened();
    /// The code the menu invites to: opened, not yet raced nor played before; null otherwise.
    static const ChallengeCode* Pending();
    /// The code the match under way races; null when it races none.
    static const ChallengeCode* Racing();

    /// Play was pressed on the invitation: the match races the pending code.
    static void StartRace();
    /// The race's clock ran out with `outcome`: stored as played (the first time), kept for the
    /// report. A revive goes on racing; the next game over replaces the outcome.
    static void Finish(const Outcome& outcome);
    /// A normal scene load after the race: the run plays ordinary matches from here on.
    static void EndRace();
    /// The outcome of the race's last game over; empty before one.
    static std::optional<Outcome> LastOutcome();

    /// Whether the store remembers `fingerprint` as played.
    static bool IsPlayed(const std::string& fingerprint);
    /// Adds `fingerprint` to the stored list (once), dropping the oldest beyond kRemembered. The
    /// stored text is outside input: anything in it that is no fingerprint is dropped.
    static void RememberPlayed(const std::string& fingerprint);

private:
    struct State {
        std::optional<ChallengeCode> code;
        std::string fingerprint;
        bool playedBefore = false;
        bool racing = false;
        bool finished = false;
        std::optional<Outcome> outcome;
    };
    static inline engine::PerRun<State> state_;
};
