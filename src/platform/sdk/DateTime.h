#pragma once
// DateTime: a calendar date and time to the second, as a wall clock shows it — no time zone and no
// daylight-saving rule attached. Differences are taken on the calendar itself (every day 86 400 s),
// so the span from 23:00 on 31 December to 05:00 on 1 January is six hours, whatever the year.
//
//   engine::DateTime gift{2024, 12, 31, 23, 0, 0};
//   long long span = now.ToSeconds() - gift.ToSeconds();   // seconds, negative when now is earlier

#include <string>

namespace engine {

struct DateTime {
    int year = 1970;
    int month = 1;    ///< 1..12
    int day = 1;      ///< 1..31, within the month
    int hour = 0;     ///< 0..23
    int minute = 0;   ///< 0..59
    int second = 0;   ///< 0..59

    /// Year 1..9999 and every field within its range (29 February only in leap years).
    bool IsValid() const;
    /// Seconds since 1970-01-01 00:00:00 on the calendar (negative before it). Valid dates only.
    long long ToSeconds() const;
    /// The date and time `seconds` after 1970-01-01 00:00:00 (the inverse of ToSeconds).
    static DateTime FromSeconds(long long seconds);
    /// "2024-03-07T09:05:12": the form the app-event log writes.
    std::string ToIsoString() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace engine
