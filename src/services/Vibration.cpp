/*
 * Keeps the switch in the settings store alone, so each call reads it afresh and a toggle counts
 * from the next Buzz.
 */
#include "services/Vibration.h"

#include "config/SettingsKeys.h"
#include "platform/app/AppHost.h"
#include "platform/store/Settings.h"

bool Vibration::IsOn() { return engine::Settings::Get(SettingsKeys::IS_VIBRATION) == 0; }

bool Vibration::Toggle() {
    const bool on = !IsOn();
    engine::Settings::Set(SettingsKeys::IS_VIBRATION, on ? 0 : 1);
    return on;
}

void Vibration::Buzz() {
    if (IsOn()) engine::AppHost::Vibrate(kBuzzMilliseconds);
}
