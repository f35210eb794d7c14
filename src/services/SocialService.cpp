/*
 * Runs the game-service sign-in and the screenshot share as two chains of callbacks. Login is the
 * one place that sends a sign-in request; the start-up check and both service screens go through
 * it and differ only in the callback they pass. Share either starts the capture routine or asks
 * for the permission and returns, in which case one of the three permission listeners calls Share
 * again. Those listeners are added in Start, after Awake has settled which service is Instance.
 */
#include "services/SocialService.h"

#include "config/GameServiceIds.h"
#include "services/MessageBox.h"
#include "match/ScoreManager.h"
#include "platform/core/Paths.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/GameServices.h"
#include "platform/store/Settings.h"
#include "services/NativeActivity.h"
#include "services/ShareAPI.h"

namespace {

// Stands in wherever a callback is expected but the answer changes nothing.
void Ignore(bool) {}

}  // namespace

void SocialService::Awake() {
    if (!Instance) Instance = this;
}

void SocialService::Start() {
    CheckLogin();
    // A second living service leaves the answers to the first: two listeners would share twice.
    if (Instance.Get() != this) return;
    // Share returns right after asking for the permission, so these three listeners are what
    // carries the share on once the player has answered.
    NativeActivity::OnPermissionGranted.Add(this, [this](const std::string& p) { OnPermissionGranted(p); });
    NativeActivity::OnPermissionDeniedOnce.Add(this, [this](const std::string& p) { OnPermissionDeniedOnce(p); });
    NativeActivity::OnPermissionDeniedForever.Add(this, [this](const std::string& p) { OnPermissionDeniedForever(p); });
}

// ---- sign-in ----

bool SocialService::IsAlreadyLoggedIn() { return engine::Settings::Get(IS_LOGGED_IN) == 0; }

void SocialService::SetLoginStatus(bool loggedIn) { engine::Settings::Set(IS_LOGGED_IN, loggedIn ? 0 : 1); }

void SocialService::LogOut() { SetLoginStatus(false); }

void SocialService::CheckLogin() {
    if (IsAlreadyLoggedIn()) Login(Ignore);
}

void SocialService::Login(std::function<void(bool)> success) {
    engine::GameServices& services = engine::GameServices::Current();
    if (services.IsAuthenticated()) {
        if (success) success(true);
        return;
    }
    // The callback owns `success`, since the answer may come after Login has returned, and it
    // captures no service object. The status is stored first, so `success` already sees the new
    // value; the best score is reported last.
    services.Authenticate([success = std::move(success)](bool ok) {
        SetLoginStatus(ok);
        if (success) success(ok);
        if (ok) SetScore(ScoreManager::GetBestScore());
    });
}

// ---- leaderboard and achievements ----

std::map<int, std::string> SocialService::AchievementIds() {
    std::map<int, std::string> ids;
    // Pairs the two build arrays by position, so both need seven entries in the same order. A
    // score listed twice would keep only its later identifier.
    for (int i = 0; i < 7; ++i) ids[config::kAchievementScores[i]] = config::kAchievementIds[i];
    return ids;
}

void SocialService::SetScore(int score) {
    engine::GameServices& services = engine::GameServices::Current();
    if (services.IsAuthenticated()) services.ReportScore(static_cast<long long>(score), config::kLeaderboardId, Ignore);
}

void SocialService::UnlockAchievement() {
    const auto it = ACHIEVEMENT_IDS.find(ScoreManager::score);
    if (it != ACHIEVEMENT_IDS.end()) UnlockAchievement(it->second);
}

void SocialService::UnlockAchievement(const std::string& id) {
    engine::GameServices& services = engine::GameServices::Current();
    if (services.IsAuthenticated()) services.ReportProgress(id, 100.0, Ignore);
}

void SocialService::ShowLeaderBoard() {
    if (engine::GameServices::Current().IsAuthenticated()) {
        engine::GameServices::Current().ShowLeaderboardUI();
        return;
    }
    // Calls Login directly instead of CheckLogin, so pressing the button signs in even when the
    // stored status has switched the automatic sign-in off.
    Login([](bool ok) {
        if (ok) {
            engine::GameServices::Current().ShowLeaderboardUI();
        } else {
            OpenNetworkPopUp();
        }
    });
}

void SocialService::ShowAchievement() {
    if (engine::GameServices::Current().IsAuthenticated()) {
        engine::GameServices::Current().ShowAchievementsUI();
        return;
    }
    Login([](bool ok) {
        if (ok) {
            engine::GameServices::Current().ShowAchievementsUI();
        } else {
            OpenNetworkPopUp();
        }
    });
}

void SocialService::OpenNetworkPopUp() {
    if (MessageBox* popUp = MessageBox::Current()) {
        popUp->Open("", kNetworkProblem, "", "OK", false, Ignore, Ignore);
    } else {
        engine::Log::Warning("game services: sign-in failed and there is no pop-up to say so");
    }
}

// ---- share ----

std::string SocialService::SharedImagePath() {
    const std::string& cache = engine::Paths::cacheFolder();
    // An empty folder has to stay an empty path: joined regardless, it would name
    // "/shared_img.png" in the root of the file system. ShareScreenshot tests for the empty
    // result.
    return cache.empty() ? std::string() : cache + "/" + kSharedImageName;
}

void SocialService::Share(bool requestPermission) {
    NativeActivity* bridge = NativeActivity::Instance.Get();
    if (requestPermission && !bridge) {
        // No bridge, no way to ask: the picture goes to the game's own cache folder, which needs none.
        engine::Log::Warning("share: no NativeActivity to ask for the storage permission; sharing without it");
    }
    // The order of the tests matters: `!bridge` comes before the call through `bridge`, so a
    // missing bridge ends the condition there. Only a requested check with a bridge and no
    // permission reaches the request below.
    if (!requestPermission || !bridge || bridge->IsPermitted(AndroidPermission::WRITE_EXTERNAL_STORAGE)) {
        StartRoutine(ShareScreenshot(kShareTitle, kShareMessage));
        return;
    }
    bridge->RequestPremission(AndroidPermission::WRITE_EXTERNAL_STORAGE);
}

// Passes false so that the answer is not followed by another check, which could ask the player
// again.
void SocialService::OnPermissionGranted(const std::string&) { Share(false); }

void SocialService::OnPermissionDeniedOnce(const std::string&) {
    MessageBox* popUp = MessageBox::Current();
    if (!popUp) {
        engine::Log::Warning("share: the storage permission was refused and there is no pop-up to ask again");
        return;
    }
    // The buttons may be pressed after this service is gone; the Ref then tests false and the
    // press does nothing, where a captured `this` would dangle.
    engine::Ref<SocialService> self(this);
    popUp->Open("", kPermissionQuestion, "ACCEPT", "SHARE ANYWAY", false,
                [self](bool) {
                    if (self) self->Share(true);
                },
                [self](bool) {
                    if (self) self->Share(false);
                });
}

// Shares without the permission, since the picture is written to the game's own cache folder.
void SocialService::OnPermissionDeniedForever(const std::string&) { Share(false); }

// The texts are taken by value because the routine is suspended before it uses them; references
// could outlive the strings they were bound to.
engine::Routine SocialService::ShareScreenshot(std::string title, std::string message) {
    co_await engine::EndOfFrame();   // everything of this frame drawn
    engine::Engine* running = engine::Engine::Current();
    engine::Renderer* renderer = running ? running->renderer() : nullptr;
    engine::Screenshot picture;
    // Covers three cases in turn: no renderer, a capture that fails, and a capture that succeeds
    // but holds no picture. Each ends in Refuse, so the player is told as well as the log.
    if (!renderer || !renderer->CaptureScreen(picture) || picture.empty()) {
        engine::Log::Warning("share: there is no screen to capture in this run; nothing shared");
        ShareAPI::Refuse("NO SCREEN TO SHARE");
        co_return;
    }
    const std::string path = SharedImagePath();
    if (path.empty()) {
        engine::Log::Error("share: there is no cache folder to write the picture to; nothing shared");
        ShareAPI::Refuse("NO ROOM FOR THE PICTURE");
        co_return;
    }
    std::string error;
    if (!picture.WritePng(path, error)) {
        // Handing on the last share's picture would share the wrong screen.
        engine::Log::Error("share: " + error + "; nothing shared");
        ShareAPI::Refuse("THE PICTURE COULD NOT BE SAVED");
        co_return;
    }
    ShareAPI::ShareImage(title, message, picture, path, shareLink);
}
