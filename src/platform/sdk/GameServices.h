#pragma once
// GameServices: the platform's game service as the game uses it — sign the local player in, report
// a score to a leaderboard, report achievement progress, read both back, and show the service's own
// leaderboard and achievement screens. Every answer arrives on the main loop, inside a frame.
//
// The desktop build installs DesktopGameServices (local sign-in, scores and achievements kept in
// the settings store, the screens shown as game pages); an Android build installs a backend over
// the phone's game service that posts its callbacks to the main loop. Game code reads only this:
//
//   engine::GameServices& services = engine::GameServices::Current();
//   if (!services.IsAuthenticated()) services.Authenticate([](bool ok) { ... });
//   services.ReportScore(120, leaderboardId, [](bool) {});

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameServices {
public:
    /// What the service holds for one achievement.
    struct Achievement {
        std::string id;
        double percentCompleted = 0;   ///< 0..100; 100 is unlocked
    };

    virtual ~GameServices() = default;

    /// True while the local player is signed in to the service.
    virtual bool IsAuthenticated() const = 0;
    /// Signs the local player in (the service may show its own dialog); `done` runs exactly once
    /// on the main loop with the outcome.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    /// Reports `score` to the leaderboard `leaderboardId`; `done` (may be empty) hears whether the
    /// service took it. Refused while signed out.
    virtual void ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
    /// Reports `percent` (0..100; 100 unlocks) for the achievement `achievementId`; `done` (may be
    /// empty) hears whether the service took it. Refused while signed out.
    virtual void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) = 0;
    /// The scores kept for `leaderboardId`, best first (empty while signed out).
    virtual void LoadScores(const std::string& leaderboardId, std::function<void(std::vector<long long>)> done) = 0;
    /// Every achievement the player has progress on (empty while signed out).
    virtual void LoadAchievements(std::function<void(std::vector<Achievement>)> done) = 0;
    /// Shows the service's leaderboard screen over the game.
    virtual void ShowLeaderboardUI() = 0;
    /// Shows the service's achievement screen over the game.
    virtual void ShowAchievementsUI() = 0;

    /// The installed service; before any Install, a DesktopGameServices that signs in.
    static GameServices& Current();
    /// Makes `services` the one Current() answers with (nullptr: back to a fresh default).
    static void Install(std::shared_ptr<GameServices> services);
};

}  // namespace engine
