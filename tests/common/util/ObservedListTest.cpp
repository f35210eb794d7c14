/*
 * Checks a list that reports its own changes through two events. Operations that add or remove
 * items raise Updated, while replacing one item raises Changed with its index. The table tests run
 * each operation on a new list of 1, 2, 3 and compare both the contents and the text a Recorder
 * builds from the events. The last test covers several handlers on one event and removing one of
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/util/ObservedList.h"
#include "platform/core/Log.h"

namespace {

// Records every event of a list as text: "U" for Updated, "C<i>" for Changed(i).
struct Recorder {
    std::string events;
    // The handlers capture this and are not removed, so a Recorder must not be moved or copied,
    // and its list must raise nothing once the Recorder is gone.
    explicit Recorder(ObservedList<int>& list) {
        list.Updated.Add([this] { events += "U"; });
        list.Changed.Add([this](int i) { events += "C" + std::to_string(i); });
    }
};

class ObservedListTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override { engine::Log::SetEcho(true); }
};

TEST_F(ObservedListTest, EachOperationChangesTheListAndRaisesItsEvent) {
    struct Case {
        const char* name;
        std::function<void(ObservedList<int>&)> op;
        std::vector<int> after;
        std::string events;
    };
    // A range operation raises one Updated for the whole call, not one for each item, and a
    // removal that finds nothing raises it as well. Reading, sorting and reversing raise nothing.
    // RemoveRange takes an index and a count, so (1, 2) on 1, 2, 3 removes the last two items and
    // leaves 1.
    const std::vector<Case> cases = {
        {"Add", [](auto& l) { l.Add(9); }, {1, 2, 3, 9}, "U"},
        {"Remove present", [](auto& l) { EXPECT_TRUE(l.Remove(2)); }, {1, 3}, "U"},
        {"Remove absent", [](auto& l) { EXPECT_FALSE(l.Remove(7)); }, {1, 2, 3}, "U"},
        {"AddRange", [](auto& l) { l.AddRange(std::vector<int>{4, 5}); }, {1, 2, 3, 4, 5}, "U"},
        {"AddRange of itself", [](auto& l) { l.AddRange(l); }, {1, 2, 3, 1, 2, 3}, "U"},
        {"RemoveRange", [](auto& l) { EXPECT_TRUE(l.RemoveRange(1, 2)); }, {1}, "U"},
        {"Clear", [](auto& l) { l.Clear(); }, {}, "U"},
        {"Insert", [](auto& l) { EXPECT_TRUE(l.Insert(1, 8)); }, {1, 8, 2, 3}, "U"},
        {"Insert at end", [](auto& l) { EXPECT_TRUE(l.Insert(3, 8)); }, {1, 2, 3, 8}, "U"},
        {"InsertRange", [](auto& l) { EXPECT_TRUE(l.InsertRange(0, std::vector<int>{7, 7})); }, {7, 7, 1, 2, 3}, "U"},
        {"RemoveAll", [](auto& l) { EXPECT_EQ(l.RemoveAll([](int v) { return v != 2; }), 2); }, {2}, "U"},
        {"RemoveAll none", [](auto& l) { EXPECT_EQ(l.RemoveAll([](int) { return false; }), 0); }, {1, 2, 3}, "U"},
        {"Set", [](auto& l) { EXPECT_TRUE(l.Set(2, 6)); }, {1, 2, 6}, "C2"},
        {"read", [](auto& l) { EXPECT_EQ(l[1], 2); }, {1, 2, 3}, ""},
        {"Sort Reverse IndexOf", [](auto& l) { l.Reverse(); l.Sort(std::greater<int>()); EXPECT_EQ(l.IndexOf(1), 2); },
         {3, 2, 1}, ""},
    };
    for (const Case& c : cases) {
        ObservedList<int> list{1, 2, 3};
        // Attached after the list has its first three items, so the record holds only what the
        // operation itself raised.
        Recorder rec(list);
        c.op(list);
        EXPECT_EQ(list.items(), c.after) << c.name;
        EXPECT_EQ(rec.events, c.events) << c.name;
    }
}

TEST_F(ObservedListTest, AnIndexOutsideTheListIsRefusedWithoutChangeOrEvent) {
    // The limits differ: Insert accepts index 3, the end of a three-item list, and refuses 4,
    // while Set already refuses 3. RemoveRange(2, 2) fails because only one item is left from
    // index 2.
    const std::vector<std::pair<const char*, std::function<bool(ObservedList<int>&)>>> cases = {
        {"Set past end", [](auto& l) { return l.Set(3, 0); }},
        {"Set negative", [](auto& l) { return l.Set(-1, 0); }},
        {"Insert past end", [](auto& l) { return l.Insert(4, 0); }},
        {"InsertRange negative", [](auto& l) { return l.InsertRange(-1, std::vector<int>{1}); }},
        {"RemoveRange past end", [](auto& l) { return l.RemoveRange(2, 2); }},
        {"RemoveRange negative count", [](auto& l) { return l.RemoveRange(1, -1); }},
    };
    for (const auto& [name, op] : cases) {
        ObservedList<int> list{1, 2, 3};
        Recorder rec(list);
        EXPECT_FALSE(op(list)) << name;
        EXPECT_EQ(list.items(), (std::vector<int>{1, 2, 3})) << name;
        EXPECT_EQ(rec.events, "") << name;
    }
    ObservedList<int> list{1};
    EXPECT_EQ(list[5], 0) << "a read outside gives a default value";
}

TEST_F(ObservedListTest, HandlersAreMultipleAndUnsubscribingRemovesOneRegistration) {
    ObservedList<std::string> list;
    int a = 0, b = 0;
    // Add returns an id, which is the means of removing this one handler later, as lambdas cannot
    // be compared.
    auto idA = list.Updated.Add([&] { ++a; });
    list.Updated.Add([&] { ++b; });
    list.Add("x");
    list.Updated.Remove(idA);
    list.Add("y");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);

    // A handler added after a removal runs too, and sees the finished change.
    int seen = -1;
    list.Updated.Add([&] { seen = list.Count(); });
    list.Add("z");
    EXPECT_EQ(seen, 3);
}

}  // namespace
