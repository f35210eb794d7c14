/*
 * Answers each press of a service button with the click sound and one call to the browser, the app
 * host or a game service; Rate, Like and Share send their analytics event before anything else.
 * The sound manager and social service are looked up per press and skipped when absent. The sound
 * switch is the exception in order, clicking from its callback.
 */
#include "interface/ServiceActions.h"

#include "config/BuildConfig.h"
#include "economy/AnalyticsService.h"
#include "platform/app/AppHost.h"
#include "platform/sdk/SystemBrowser.h"
#include "services/SocialService.h"
#include "services/SoundManager.h"
#include "services/UISound.h"
#include "services/Vibration.h"

void ServiceActions::Click() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->button);
}

void ServiceActions::ToggleSound() {
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        // Click and icon wait for the callback, which brings the new state; a click made before
        // the flip would be played under the old setting.
        sound->ToggleSound([](bool isSoundOn) {
            Click();
            UISound::UpdateSoundIcon(isSoundOn);
        });
    }
}

void ServiceActions::ToggleVibration() {
    Click();
    // A buzz as it comes on says what the switch does.
    if (Vibration::Toggle()) Vibration::Buzz();
}

void ServiceActions::Install() {
    Click();
    engine::AppHost::Install();
}

void ServiceActions::Rate() {
    AnalyticsService::Report(AppEvent::RateClicked);
    Click();
    engine::SystemBrowser::Open(config::kStorePageUrl);
}

void ServiceActions::Like() {
    AnalyticsService::Report(AppEvent::FbLikeClicked);
    Click();
    engine::SystemBrowser::Open(config::kSocialPageUrl);
}

void ServiceActions::More() {
    Click();
    engine::SystemBrowser::Open(config::kDeveloperPageUrl);
}

void ServiceActions::Share() {
    AnalyticsService::Report(AppEvent::ShareButtonClicked);
    Click();
    if (SocialService* social = SocialService::Instance.Get()) social->Share(true);
}

void ServiceActions::Leaderboard() {
    Click();
    if (SocialService* social = SocialService::Instance.Get()) social->ShowLeaderBoard();
}

void ServiceActions::Achievements() {
    Click();
    if (SocialService* social = SocialService::Instance.Get()) social->ShowAchievement();
}
