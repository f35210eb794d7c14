#pragma once
// SavedTime: the saved-time text — a local date-time stored as year_month_day_hour_minute_second
// without leading zeros ("2024_3_7_9_5_12") — which offer timing and the rating prompt both keep
// in the settings store.
//
//   SavedTime::SaveNow(DAILY_OFFER_TIME);
//   std::optional<engine::DateTime> taken = SavedTime::Read(engine::Settings::Get(DAILY_OFFER_TIME));

#include <optional>
#include <string>

#include "platform/sdk/DateTime.h"
#include "platform/store/SettingKey.h"

class SavedTime {
public:
    SavedTime() = delete;

    /// Stores the saved-time text of now (WallClock) under `key`.
    static void SaveNow(engine::StringKey key);
    /// The saved-time text of `time`.
    static std::string Of(const engine::DateTime& time);
    /// Reads a saved-time text: the first six "_"-separated fields as year, month, day, hour,
    /// minute, second. Empty when a field is missing, not a plain decimal number, or out of range.
    static std::optional<engine::DateTime> Read(const std::string& text);
};
