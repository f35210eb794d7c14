// Raising an event while its handlers change it: who is called in that raise and who from the
// next, whatever a handler adds, removes, clears or raises.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Event.h"

namespace {

TEST(Event, HandlersChangingTheListWhileItIsRaisedAreSeenFromTheNextRaise) {
    engine::Event<int> raised;
    std::string calls;
    engine::Event<int>::Id second = 0, third = 0;
    raised.Add([&](int n) {
        calls += "a" + std::to_string(n);
        if (n == 1) raised.Remove(second);                                   // not run yet: skipped
        if (n == 1) raised.Add([&](int m) { calls += "late" + std::to_string(m); });   // from the next raise
        if (n == 2) raised.Invoke(3);                                         // a raise inside a raise
    });
    second = raised.Add([&](int n) { calls += "b" + std::to_string(n); });
    third = raised.Add([&](int n) {
        calls += "c" + std::to_string(n);
        if (n == 3) raised.Remove(third);                                    // removes itself while it runs
    });

    raised.Invoke(1);
    EXPECT_EQ(calls, "a1c1");
    calls.clear();
    raised.Invoke(2);
    // The inner raise runs to its end first; c removed itself in it, before its turn in the outer.
    EXPECT_EQ(calls, "a2a3c3late3late2");
    calls.clear();
    raised.Invoke(4);
    EXPECT_EQ(calls, "a4late4");
    EXPECT_EQ(raised.size(), 2u);

    // Cleared from inside: the rest of that raise is skipped, and what is added after the clear
    // is called from the next raise only.
    raised.Clear();
    raised.Add([&](int) {
        calls += "x";
        raised.Clear();
        raised.Add([&](int) { calls += "y"; });
    });
    raised.Add([&](int) { calls += "z"; });
    calls.clear();
    raised.Invoke(5);
    EXPECT_EQ(calls, "x");
    calls.clear();
    raised.Invoke(6);
    EXPECT_EQ(calls, "y");
}

}  // namespace
