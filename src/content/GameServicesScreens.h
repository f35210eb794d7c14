#pragma once
// GameServicesScreens: the game service's own screens on the desktop, built as game pages — the
// leaderboard ("LeaderboardScreen": the kept best scores, best first, the first three in gold,
// silver and bronze) and the achievements ("AchievementsScreen": the seven score achievements,
// unlocked ones in gold with "UNLOCKED", locked ones pale with a lock and "LOCKED"). Each is a
// full-screen overlay on its own canvas over the pages and under the message pop-up, with a
// backdrop that takes every press and a close button ("<page>Close") that removes it.
//
// Install hands them to DesktopGameServices, which shows them when the game asks the service for
// its screens (signed in only); the service's data is read through GameServices, so the pages show
// what the service holds, not what the game believes. A page lives in the scene it opened in.
//
//   GameServicesScreens::Install();   // once a run (ServicesRig does it)

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

class GameServicesScreens {
public:
    GameServicesScreens() = delete;

    static constexpr int kOrder = 45;   ///< canvas order: over the incentive pop-up (40), under the message pop-up (50)
    static constexpr const char* kLeaderboardName = "LeaderboardScreen";
    static constexpr const char* kAchievementsName = "AchievementsScreen";

    /// Makes the desktop game service present its screens with the pages below.
    static void Install();
    /// Builds the leaderboard page in `scene` (replacing one already open) and returns its root.
    static engine::GameObject& ShowLeaderboard(engine::Scene& scene);
    /// Builds the achievements page in `scene` (replacing one already open) and returns its root.
    static engine::GameObject& ShowAchievements(engine::Scene& scene);
};
