#pragma once
// SocialService: the platform's game service — sign-in, the one leaderboard, the seven score
// achievements and the service's screens — and the screenshot share behind the share button.
//
// Sign-in. "CS_IS_LOGGED_IN" holds the inverse of the wish to sign in: 0 (or nothing) signs the
// player in automatically at start, 1 does not. Every answer to a sign-in request stores it (0 on
// success, 1 on refusal or failure); after a refusal the game asks again only when the player
// presses the leaderboard or achievement button. A successful sign-in reports the stored best
// score, so a best reached while signed out reaches the leaderboard then (nothing is queued).
//
// Achievements unlock on exact scores: UnlockAchievement() runs whenever the match score changes
// and unlocks the achievement whose score equals it; a score that jumps past a threshold unlocks
// nothing.
//
// Share. Share(true) checks the storage permission through NativeActivity and asks for it when
// missing; the answer continues the flow: granted or denied for good → share; denied once → a
// question ("ACCEPT" asks again, "SHARE ANYWAY" shares). The share waits for the end of the frame,
// captures the drawn screen as a 24-bit picture, writes it as PNG to "shared_img.png" in the cache
// folder (replacing the last one) and hands it to ShareAPI. Without a screen (headless) or a
// writable cache folder nothing is shared and the log says why. Only Instance listens to the
// permission answers, and its subscriptions end with it, so one answer starts one share however
// often the service is made.
//
//   SocialService::Instance->Share(true);
//   SocialService::ShowLeaderBoard();

#include <functional>
#include <map>
#include <string>

#include "config/SettingsKeys.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Routine.h"

class SocialService : public engine::Behaviour {
public:
    /// The service that woke first in this run while it lives; empty when there is none.
    static inline engine::PerRun<engine::Ref<SocialService>> Instance;

    static constexpr engine::IntKey IS_LOGGED_IN = SettingsKeys::IS_LOGGED_IN;   ///< 0 = sign in at start
    static constexpr const char* kShareTitle = "#QuorvaleGame";
    static constexpr const char* kShareMessage = "Hey!! Download this awesome game now!! #QuorvaleGame";
    static constexpr const char* kSharedImageName = "shared_img.png";
    static constexpr const char* kNetworkProblem = "THERE WAS A PROBLEM CONNECTING TO NETWORK!";
    static constexpr const char* kPermissionQuestion = "TO SHARE SCREENSHOT WE NEED READ AND WRITE PERMISSION!";

    /// The address shared beside the picture and the texts (the last finished match as a
    /// challenge link); empty: the share carries no link. Set by the match, cleared with a new one.
    static inline engine::PerRun<std::string> shareLink;

    /// Score → achievement identifier: 5, 50, 75, 100, 200, 500 and 1000 (from the build settings).
    std::map<int, std::string> ACHIEVEMENT_IDS = AchievementIds();

    // ---- sign-in ----
    /// True when the player should be signed in at start ("CS_IS_LOGGED_IN" reads 0).
    static bool IsAlreadyLoggedIn();
    /// Stores 0 under "CS_IS_LOGGED_IN" when `loggedIn`, 1 when not.
    static void SetLoginStatus(bool loggedIn);
    /// Stops the automatic sign-in at the next start (the service's own sign-in stays).
    static void LogOut();
    /// Signs in when IsAlreadyLoggedIn(), ignoring the answer; otherwise nothing.
    void CheckLogin();
    /// Signed in already: `success`(true) at once, nothing stored. Otherwise asks the service; its
    /// answer stores the status, calls `success` (may be empty) and, on success, reports the best score.
    static void Login(std::function<void(bool)> success);

    // ---- leaderboard and achievements ----
    /// Reports `score` to the leaderboard when signed in; otherwise nothing (and nothing queued).
    static void SetScore(int score);
    /// Unlocks the achievement whose score equals the current match score exactly, if any.
    void UnlockAchievement();
    /// Reports the achievement `id` complete (100 %) when signed in; otherwise nothing.
    static void UnlockAchievement(const std::string& id);
    /// Shows the service's leaderboard; signs in first when needed, the network notice if that fails.
    static void ShowLeaderBoard();
    /// Shows the service's achievements; signs in first when needed, the network notice if that fails.
    static void ShowAchievement();
    /// The build's score → identifier map.
    static std::map<int, std::string> AchievementIds();

    // ---- share ----
    /// Shares a screenshot; with `requestPermission` the storage permission is checked (and asked
    /// for) first, without it the share goes ahead at once.
    void Share(bool requestPermission);
    /// The answers to a permission request (the permission named is not looked at).
    void OnPermissionGranted(const std::string& permission);
    void OnPermissionDeniedOnce(const std::string& permission);
    void OnPermissionDeniedForever(const std::string& permission);
    /// Where the shared picture is written: "shared_img.png" in the cache folder (empty before start-up).
    static std::string SharedImagePath();

protected:
    void Awake() override;
    void Start() override;

private:
    static void OpenNetworkPopUp();
    engine::Routine ShareScreenshot(std::string title, std::string message);
};
