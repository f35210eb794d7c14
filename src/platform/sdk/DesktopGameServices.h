#pragma once
// DesktopGameServices: the desktop stand-in for the platform's game service. No server is asked:
//
//   sign-in      answers `answerSeconds` after Authenticate (a dialog's time), on the main loop
//                (ServiceTicks): signed in when `signsIn` (`--signin ok`), refused when not
//                (`--signin refuse`); the player stays signed in for the rest of the run
//   leaderboard  the best `kKeptScores` different scores reported to each leaderboard (a score
//                reported again is not a second row), kept in the settings
//                store under "GAME_SERVICES_SCORES_<id>" as decimal numbers joined by ","
//   achievements the highest progress reported for each, in the settings store under
//                "GAME_SERVICES_ACHIEVEMENTS" as "<id>:<whole percent>" entries joined by ","
//   screens      handed to the presenter the game installs (SetPresenter: its own pages); with
//                none, a line in the log
//
// Reports and loads answer at once (the store is local). Identifiers are letters, digits, "_", "-"
// and "." only: any other is refused (answered false), so an identifier can never break the stored
// lists. A stored list that cannot be read is taken for what it holds that can (bad entries
// dropped), never a reason to fail.
//
//   engine::GameServices::Install(std::make_shared<engine::DesktopGameServices>(
//       engine::DesktopGameServices::Options{.signsIn = false}));

#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/GameServices.h"

namespace engine {

class DesktopGameServices final : public GameServices {
public:
    struct Options {
        bool signsIn = true;          ///< false: every sign-in is refused
        float answerSeconds = 0.5f;   ///< from Authenticate to its answer, seconds of frames
    };
    enum class Screen { Leaderboard, Achievements };

    static constexpr int kKeptScores = 10;   ///< scores kept per leaderboard

    DesktopGameServices();
    explicit DesktopGameServices(Options options);
    ~DesktopGameServices() override;

    bool IsAuthenticated() const override { return authenticated_; }
    void Authenticate(std::function<void(bool success)> done) override;
    void ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> done) override;
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) override;
    void LoadScores(const std::string& leaderboardId, std::function<void(std::vector<long long>)> done) override;
    void LoadAchievements(std::function<void(std::vector<Achievement>)> done) override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;

    /// Sign-in requests asked so far in this service's life.
    int authenticateRequests() const { return requests_; }
    /// Installs what shows the screens (the game's pages); empty: the screens are only logged.
    /// Kept, for this engine, across services installed later.
    static void SetPresenter(std::function<void(Screen)> presenter);
    /// The settings key of a leaderboard's scores.
    static std::string ScoresKey(const std::string& leaderboardId);
    static constexpr const char* kAchievementsKey = "GAME_SERVICES_ACHIEVEMENTS";   ///< settings key, every achievement
    /// True for an identifier this stand-in takes (see above).
    static bool IsValidId(const std::string& id);

private:
    void Tick(float seconds);
    void Present(Screen screen, const char* what);

    struct Pending {
        float remaining;
        std::function<void(bool)> done;
    };
    Options options_;
    bool authenticated_ = false;
    int requests_ = 0;
    std::vector<Pending> pending_;
    int tickId_ = 0;
};

}  // namespace engine
