#include "config/GameServiceIds.h"

namespace config {

const char* const kLeaderboardId = "BeamupLeaderboard1";
const char* const kAchievementIds[7] = {
    "BeamupAchievement1", "BeamupAchievement2", "BeamupAchievement3", "BeamupAchievement4",
    "BeamupAchievement5", "BeamupAchievement6", "BeamupAchievement7",
};
const int kAchievementScores[7] = {5, 50, 75, 100, 200, 500, 1000};
// Run by the body that keeps the internet's reserved example names: always there, plain HTTP.
const char* const kConnectivityProbeUrl = "http://example.com/";

}  // namespace config
