// Calendar arithmetic: spans across days, months, leap days and years, and which dates exist.

#include <gtest/gtest.h>

#include "platform/sdk/DateTime.h"

namespace {

using engine::DateTime;

// Works on differences of ToSeconds, so each row checks the calendar between two dates and not the
// count itself.
TEST(DateTimeTest, SpansAreCalendarSecondsAcrossEveryBoundary) {
    struct Case {
        DateTime from, to;
        long long seconds;
    };
    const Case cases[] = {
        {{2024, 3, 7, 23, 0, 0}, {2024, 3, 8, 5, 0, 0}, 6 * 3600},
        {{2024, 12, 31, 23, 0, 0}, {2025, 1, 1, 5, 0, 0}, 6 * 3600},
        {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 2 * 86400},   // leap year
        {{2023, 2, 28, 12, 0, 0}, {2023, 3, 1, 12, 0, 0}, 86400},
        {{1900, 2, 28, 0, 0, 0}, {1900, 3, 1, 0, 0, 0}, 86400},         // no leap day in 1900
        {{2000, 2, 28, 0, 0, 0}, {2000, 3, 1, 0, 0, 0}, 2 * 86400},     // but in 2000
        {{1969, 12, 31, 23, 59, 59}, {1970, 1, 1, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.to.ToSeconds() - c.from.ToSeconds(), c.seconds) << c.from.ToIsoString() << " → " << c.to.ToIsoString();
        // The way back must be exact as well, also below zero: 1969-12-31T23:59:59 is -1.
        EXPECT_EQ(DateTime::FromSeconds(c.from.ToSeconds()), c.from);
        EXPECT_EQ(DateTime::FromSeconds(c.to.ToSeconds()), c.to);
    }
    // Pins the zero point, which the spans above cannot do: they would hold for a count from any
    // other moment.
    EXPECT_EQ((DateTime{1970, 1, 1, 0, 0, 0}.ToSeconds()), 0);
    EXPECT_EQ((DateTime{9999, 12, 31, 23, 59, 59}.ToIsoString()), "9999-12-31T23:59:59");
}

TEST(DateTimeTest, OnlyRealDatesAreValid) {
    // The accepted edges: a leap day at its last second, and the first day of year 1.
    EXPECT_TRUE((DateTime{2024, 2, 29, 23, 59, 59}.IsValid()));
    EXPECT_TRUE((DateTime{1, 1, 1, 0, 0, 0}.IsValid()));
    // Each entry has a single field out of range, mostly by one step: 29 February in a common
    // year, month 13, hour 24, year 10000. Second 60 is refused too, so there are no leap seconds.
    for (const DateTime& bad : {DateTime{2023, 2, 29}, DateTime{2024, 4, 31}, DateTime{2024, 0, 1}, DateTime{2024, 13, 1},
                                DateTime{2024, 1, 0}, DateTime{0, 1, 1}, DateTime{10000, 1, 1},
                                DateTime{2024, 1, 1, 24, 0, 0}, DateTime{2024, 1, 1, 0, -1, 0}, DateTime{2024, 1, 1, 0, 0, 60}}) {
        EXPECT_FALSE(bad.IsValid()) << bad.ToIsoString();
    }
}

}  // namespace
