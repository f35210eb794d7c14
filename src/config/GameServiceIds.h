#pragma once
// Build settings of the platform services: the game service's identifiers for this game (issued by
// the service, 18 characters each) and the address of the connectivity probe.

namespace config {

extern const char* const kLeaderboardId;            ///< the one leaderboard: best scores
/// The seven score achievements, in the order of their scores: 5, 50, 75, 100, 200, 500, 1000.
extern const char* const kAchievementIds[7];
extern const int kAchievementScores[7];
/// A well-known web site that always answers plain HTTP; asked only by the connectivity check.
extern const char* const kConnectivityProbeUrl;

}  // namespace config
