/*
 * Keeps one challenge for the run and derives its stage from three flags: Pending() and Racing()
 * hand out the same stored code, or null, depending on playedBefore, racing and finished. Open()
 * replaces the whole state, StartRace() turns a pending code into a racing one, and Finish()
 * records how it ended. Fingerprints of finished races go to the settings store as space-separated
 * text, oldest first, which Open() consults through IsPlayed().
 */
#include "match/ChallengeSession.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "config/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"

namespace {

bool IsFingerprint(const std::string& word) {
    return word.size() == 8 && std::all_of(word.begin(), word.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

/// The stored fingerprints, oldest first, without anything malformed.
std::vector<std::string> StoredPlayed() {
    std::istringstream in(engine::Settings::Get(SettingsKeys::CHALLENGES_PLAYED));
    std::vector<std::string> list;
    for (std::string word; in >> word;) {
        if (IsFingerprint(word)) list.push_back(word);
    }
    return list;
}

}  // namespace

void ChallengeSession::Open(const ChallengeCode& code, const std::string& fingerprint) {
    State& s = state_;
    // Without this, the flags and outcome of an earlier challenge would carry over to the new
    // code.
    s = State{};
    s.code = code;
    s.fingerprint = fingerprint;
    s.playedBefore = IsPlayed(fingerprint);
    engine::Log::Info("challenge: " + code.SenderName() + " scored " + std::to_string(code.score) + " on seed " +
                      std::to_string(code.seed) +
                      (s.playedBefore ? ", played here before: the menu opens as usual" : ""));
}

const ChallengeCode* ChallengeSession::Opened() {
    const State& s = state_;
    // The pointer aims into the run's state, so it must not be held across another Open().
    return s.code ? &*s.code : nullptr;
}

const ChallengeCode* ChallengeSession::Pending() {
    const State& s = state_;
    return s.code && !s.playedBefore && !s.racing && !s.finished ? &*s.code : nullptr;
}

const ChallengeCode* ChallengeSession::Racing() {
    const State& s = state_;
    return s.code && s.racing ? &*s.code : nullptr;
}

void ChallengeSession::StartRace() {
    // ChallengeRecorder calls this on each frame while isToMove holds; once racing is set
    // Pending() is null, so repeats change nothing.
    if (Pending()) static_cast<State&>(state_).racing = true;
}

void ChallengeSession::Finish(const Outcome& outcome) {
    State& s = state_;
    if (!s.racing) return;
    // Replaced before the finished check, so a game over after a revive updates the outcome while
    // the store is written just once.
    s.outcome = outcome;
    if (s.finished) return;
    s.finished = true;
    RememberPlayed(s.fingerprint);
}

// A race left before its game over has finished still false, so Pending() offers it again.
void ChallengeSession::EndRace() { static_cast<State&>(state_).racing = false; }

std::optional<ChallengeSession::Outcome> ChallengeSession::LastOutcome() {
    const State& s = state_;
    return s.outcome;
}

bool ChallengeSession::IsPlayed(const std::string& fingerprint) {
    const std::vector<std::string> list = StoredPlayed();
    return std::find(list.begin(), list.end(), fingerprint) != list.end();
}

void ChallengeSession::RememberPlayed(const std::string& fingerprint) {
    if (!IsFingerprint(fingerprint)) return;
    std::vector<std::string> list = StoredPlayed();
    // Erasing before appending moves a repeated fingerprint to the newest end instead of listing
    // it twice.
    std::erase(list, fingerprint);
    list.push_back(fingerprint);
    // With 50 stored and a new one added, 51 - 50 = 1, so the loop skips the oldest entry.
    const std::size_t drop = list.size() > kRemembered ? list.size() - kRemembered : 0;
    std::string text;
    for (std::size_t i = drop; i < list.size(); ++i) text += (text.empty() ? "" : " ") + list[i];
    engine::Settings::Set(SettingsKeys::CHALLENGES_PLAYED, text);
}
