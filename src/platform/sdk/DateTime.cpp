/*
 * Converts calendar dates to a count of seconds and back with integer arithmetic alone. ToSeconds
 * and FromSeconds both go through a day number relative to 1970-01-01, using two helpers that are
 * inverses of each other. Only IsValid checks the fields, so doubtful input has to pass it before
 * it is converted.
 */
#include "platform/sdk/DateTime.h"

#include <cstdio>

namespace engine {

namespace {

constexpr long long kDay = 86400;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date, by eras of 400 years (146 097 days each);
// exact for every year, with no table and no call into the C library's time-zone machinery.
long long DaysFromCivil(long long y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last.
    // 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 is
    // 719468, which the final subtraction brings to 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;                                    // [0, 399]
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;   // [0, 365]
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
    return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

bool DateTime::IsValid() const {
    // The month has to be in range before DaysInMonth uses it as an array index.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    if (day < 1 || day > DaysInMonth(year, month)) return false;
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

long long DateTime::ToSeconds() const {
    return DaysFromCivil(year, month, day) * kDay + hour * 3600LL + minute * 60LL + second;
}

DateTime DateTime::FromSeconds(long long seconds) {
    long long days = seconds / kDay;
    long long rest = seconds % kDay;
    // Division truncates toward zero, so a moment before 1970 borrows a day: -1 gives days 0 and
    // rest -1, corrected to day -1 and rest 86399, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kDay;
        --days;
    }
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string DateTime::ToIsoString() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buffer;
}

}  // namespace engine
