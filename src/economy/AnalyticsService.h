#pragma once
// AnalyticsService: the one door for app events ("menu_scene", "game_play_scene", …) to the
// social-network SDK. The SDK start and the delivery are filled in when event reporting lands.

#include <string>

#include "platform/scene/Behaviour.h"

class AnalyticsService : public engine::Behaviour {
public:
    /// Reports the app event `eventName` when the SDK is ready; dropped otherwise. Never blocks.
    static void Report(const std::string& eventName) {}
};
