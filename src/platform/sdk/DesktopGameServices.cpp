/*
 * Keeps scores and achievement progress as text in the settings store and treats sign-in as a
 * timed answer. A report reads the stored list, merges the new value and writes the whole list
 * back, so the store is the only copy and nothing is cached here. Reports, loads and screens
 * depend on the signed-in flag, which is set only when a queued sign-in falls due in the per-frame
 * step. The installed service and the screen presenter live in the SDK context, outside any one
 * service object.
 */
#include "platform/sdk/DesktopGameServices.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/sdk/SdkContext.h"
#include "platform/sdk/ServiceTicks.h"
#include "platform/store/Settings.h"

namespace engine {

namespace {

/// The comma-separated entries of `text`, empty ones skipped.
std::vector<std::string_view> Split(std::string_view text) {
    // The views point into the caller's text, which must outlive them. For "a,,b" the passes give
    // "a", then nothing because start and end are both 2, then "b". Empty text gives no parts.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size()) {
        // With no further comma, find returns npos and min turns it into the text's end. The next
        // start then lies past the size and ends the loop.
        const size_t end = std::min(text.find(',', start), text.size());
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool ParseNumber(std::string_view text, long long& out) {
    if (text.empty()) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed, so "12x" fails although 12 was parsed. A value too large
    // for long long fails through the error code.
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::vector<long long> ReadScores(const std::string& key) {
    std::vector<long long> scores;
    const std::string stored = Settings::GetString(key);   // the views below point into it
    for (std::string_view part : Split(stored)) {
        long long value = 0;
        if (ParseNumber(part, value)) scores.push_back(value);
    }
    // LoadScores hands this list out as it is, so best-first order is set here whatever order the
    // text had.
    std::sort(scores.begin(), scores.end(), std::greater<>());
    return scores;
}

std::vector<GameServices::Achievement> ReadAchievements() {
    std::vector<GameServices::Achievement> out;
    const std::string stored = Settings::GetString(DesktopGameServices::kAchievementsKey);   // the views point into it
    for (std::string_view part : Split(stored)) {
        // Splits at the last colon. A valid identifier holds no colon, so "a:b:50" gives the
        // identifier "a:b", which the check below drops.
        const size_t colon = part.rfind(':');
        if (colon == std::string_view::npos) continue;
        const std::string id(part.substr(0, colon));
        long long percent = 0;
        if (!DesktopGameServices::IsValidId(id) || !ParseNumber(part.substr(colon + 1), percent)) continue;
        // When an identifier appears twice, the first entry wins.
        if (std::any_of(out.begin(), out.end(), [&](const auto& a) { return a.id == id; })) continue;
        // A stored percentage outside the range is pulled in, so 250 reads as 100.
        out.push_back({id, static_cast<double>(std::clamp(percent, 0LL, 100LL))});
    }
    return out;
}

void WriteAchievements(const std::vector<GameServices::Achievement>& all) {
    std::string text;
    for (const auto& a : all) {
        if (!text.empty()) text += ',';
        // The cast loses nothing, since reported values are floored and stored ones are read as
        // whole numbers.
        text += a.id + ":" + std::to_string(static_cast<int>(a.percentCompleted));
    }
    Settings::SetString(DesktopGameServices::kAchievementsKey, text);
}

}  // namespace

GameServices& GameServices::Current() {
    // Bound by reference so that the default created below is stored in the context and later
    // calls return the same object.
    auto& services = SdkContext::Current().gameServices;
    if (!services) services = std::make_shared<DesktopGameServices>();
    return *services;
}

void GameServices::Install(std::shared_ptr<GameServices> services) { SdkContext::Current().gameServices = std::move(services); }

DesktopGameServices::DesktopGameServices() : DesktopGameServices(Options{}) {}

DesktopGameServices::DesktopGameServices(Options options) : options_(options) {}

DesktopGameServices::~DesktopGameServices() {
    // The step captures this object and may still be registered while a sign-in is waiting.
    if (tickId_) ServiceTicks::Remove(tickId_);
}

bool DesktopGameServices::IsValidId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

std::string DesktopGameServices::ScoresKey(const std::string& leaderboardId) { return "GAME_SERVICES_SCORES_" + leaderboardId; }

void DesktopGameServices::SetPresenter(std::function<void(Screen)> presenter) { SdkContext::Current().gameScreens = std::move(presenter); }

// Each call queues its own answer with its own delay, even when the player is already signed in.
void DesktopGameServices::Authenticate(std::function<void(bool success)> done) {
    ++requests_;
    Log::Info("game services: sign-in requested");
    pending_.push_back({options_.answerSeconds, std::move(done)});
    // Added while a sign-in is pending, taken out after its answer: an idle service costs no frame.
    if (!tickId_) tickId_ = ServiceTicks::Add([this](float seconds) { Tick(seconds); });
}

void DesktopGameServices::Tick(float seconds) {
    std::vector<std::function<void(bool)>> due;
    for (auto& p : pending_) {
        p.remaining -= seconds;
        // With 0.5 seconds to wait and frames of 0.25, the remainder goes 0.25, then 0, and the
        // answer falls due on the second frame.
        if (p.remaining <= 0) due.push_back(std::move(p.done));
    }
    std::erase_if(pending_, [](const Pending& p) { return p.remaining <= 0; });
    // The queue and the step are settled before any callback runs. A callback that calls
    // Authenticate again finds a zero id and registers a new step.
    if (pending_.empty() && tickId_) {
        ServiceTicks::Remove(tickId_);
        tickId_ = 0;
    }
    for (auto& done : due) {
        // Set before the callback, so that a callback can report scores straight away.
        authenticated_ = authenticated_ || options_.signsIn;
        Log::Info(options_.signsIn ? "game services: signed in" : "game services: sign-in refused");
        if (done) done(options_.signsIn);
    }
}

void DesktopGameServices::ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> done) {
    const bool taken = authenticated_ && IsValidId(leaderboardId);
    if (taken) {
        std::vector<long long> scores = ReadScores(ScoresKey(leaderboardId));
        // One player on a desktop: the same best reported at every sign-in is one row, not many.
        if (std::find(scores.begin(), scores.end(), score) == scores.end()) scores.push_back(score);
        std::sort(scores.begin(), scores.end(), std::greater<>());
        // Sorting first makes the cut fall on the lowest scores. With ten higher scores stored, a
        // new 5 is dropped here, yet the report is still answered true.
        if (scores.size() > static_cast<size_t>(kKeptScores)) scores.resize(kKeptScores);
        std::string text;
        for (long long s : scores) text += (text.empty() ? "" : ",") + std::to_string(s);
        Settings::SetString(ScoresKey(leaderboardId), text);
        Log::Info("game services: score " + std::to_string(score) + " reported");
    }
    if (done) done(taken);
}

void DesktopGameServices::ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) {
    // NaN would pass through the clamp and reach the cast to int when stored, so non-finite values
    // are refused here.
    const bool taken = authenticated_ && IsValidId(achievementId) && std::isfinite(percent);
    if (taken) {
        std::vector<Achievement> all = ReadAchievements();
        // Rounding down keeps 99.9 at 99, so only a full 100 unlocks.
        const double clamped = std::clamp(std::floor(percent), 0.0, 100.0);
        auto it = std::find_if(all.begin(), all.end(), [&](const Achievement& a) { return a.id == achievementId; });
        if (it == all.end()) {
            all.push_back({achievementId, clamped});
        } else {
            // With 60 stored, a report of 40 leaves 60 in place and is still answered true.
            it->percentCompleted = std::max(it->percentCompleted, clamped);   // progress never goes back
        }
        WriteAchievements(all);
        if (clamped >= 100) Log::Info("game services: achievement " + achievementId + " unlocked");
    }
    if (done) done(taken);
}

void DesktopGameServices::LoadScores(const std::string& leaderboardId, std::function<void(std::vector<long long>)> done) {
    if (!done) return;
    // The callback runs before this method returns. A signed-out player or an invalid identifier
    // gets an empty list, the same as a leaderboard without scores.
    done(authenticated_ && IsValidId(leaderboardId) ? ReadScores(ScoresKey(leaderboardId)) : std::vector<long long>{});
}

void DesktopGameServices::LoadAchievements(std::function<void(std::vector<Achievement>)> done) {
    if (!done) return;
    done(authenticated_ ? ReadAchievements() : std::vector<Achievement>{});
}

void DesktopGameServices::ShowLeaderboardUI() { Present(Screen::Leaderboard, "leaderboard"); }

void DesktopGameServices::ShowAchievementsUI() { Present(Screen::Achievements, "achievements"); }

// Both screens share this path. Signed out, the request ends with a warning and the presenter is
// not called.
void DesktopGameServices::Present(Screen screen, const char* what) {
    if (!authenticated_) {
        Log::Warning(std::string("game services: the ") + what + " screen needs a signed-in player");
        return;
    }
    Log::Info(std::string("game services: showing the ") + what + " screen");
    if (const auto& presenter = SdkContext::Current().gameScreens) presenter(screen);
}

}  // namespace engine
