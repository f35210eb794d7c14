// The app events' names: what the dashboards count, so two events must never share one.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "economy/AppEvent.h"

TEST(AppEventTest, EveryEventHasItsOwnNonEmptyName) {
    std::set<std::string> seen;
    for (int i = 0; i < static_cast<int>(AppEvent::Count); ++i) {
        const std::string name = AppEventName(static_cast<AppEvent>(i));
        EXPECT_FALSE(name.empty()) << "event " << i;
        EXPECT_TRUE(seen.insert(name).second) << "event " << i << " repeats \"" << name << "\"";
    }
    EXPECT_STREQ(AppEventName(AppEvent::Count), "");
}
