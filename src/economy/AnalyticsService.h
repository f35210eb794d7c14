#pragma once
// AnalyticsService: the one door for app events to the social-network SDK (AppEvents). It starts
// the SDK when its object wakes and reports "game_start" once the SDK is ready; every other part
// reports through the static Report with one of the AppEvents. Events carry no value and no
// parameters, and reporting never blocks or fails the game: before the SDK is ready (or when its
// start failed) events are dropped, not queued.
//
//   AnalyticsService::Report(AppEvent::MenuScene);

#include <string>

#include "economy/AppEvent.h"
#include "platform/scene/Behaviour.h"

class AnalyticsService : public engine::Behaviour {
public:
    /// Reports `event` under its name (AppEventName) when the SDK is ready; dropped otherwise.
    static void Report(AppEvent event);
    /// Reports an event by its raw name, as Report(AppEvent) does. Never blocks.
    static void Report(const std::string& eventName);

protected:
    /// Starts the SDK (or, when it already runs, counts an app launch).
    void Awake() override;

private:
    static void OnInitComplete();
};
