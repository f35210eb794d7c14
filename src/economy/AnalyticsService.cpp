#include "economy/AnalyticsService.h"

#include "match/GameManager.h"
#include "platform/core/Log.h"
#include "platform/sdk/AppEvents.h"

void AnalyticsService::Report(AppEvent event) { Report(std::string(AppEventName(event))); }

void AnalyticsService::Report(const std::string& eventName) {
    engine::AppEvents& sdk = engine::AppEvents::Current();
    if (sdk.IsInitialized()) sdk.LogAppEvent(eventName);
}

void AnalyticsService::Awake() {
    // The match reports its steps through this service, which lives for the whole run.
    GameManager::OnStep.Add(this, [](GameManager::Step step) {
        switch (step) {
            case GameManager::Step::SceneStart: Report(AppEvent::MenuScene); break;
            case GameManager::Step::Play: Report(AppEvent::GamePlayScene); break;
            case GameManager::Step::GameOver: Report(AppEvent::GameOverScene); break;
            case GameManager::Step::Revive: Report(AppEvent::RevivalScene); break;
            case GameManager::Step::Reset: break;
        }
    });
    engine::AppEvents& sdk = engine::AppEvents::Current();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // Static handlers: the answer may come after this object is gone, and needs nothing of it.
    sdk.Init(&AnalyticsService::OnInitComplete, [](bool) {});
}

void AnalyticsService::OnInitComplete() {
    engine::AppEvents& sdk = engine::AppEvents::Current();
    if (!sdk.IsInitialized()) {
        engine::Log::Warning("AnalyticsService: the app-event SDK failed to initialise; events are dropped");
        return;
    }
    sdk.ActivateApp();
    Report(AppEvent::GameStart);
}
