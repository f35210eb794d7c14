/*
 * Steps coroutine routines through an engine frame by frame and checks in which frame each kind of
 * wait lets go, and what ends a routine early. A test builds a Fixture, starts a routine on its
 * host and advances with Frame or Run; the routine writes marks into the fixture's Trace, which
 * the test then compares. The frame number in a mark comes from the global Time, and the expected
 * values take it to be 0 while a new fixture has run no frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

// Appends "<tag>@<frame>" at each resumption, so the tests read when a routine ran.
struct Trace {
    std::vector<std::string> marks;
    void Mark(const std::string& tag) { marks.push_back(tag + "@" + std::to_string(Time::frameCount())); }
};

// Parameters are copied into the coroutine's frame, but t is a pointer, so the Trace must outlive
// each resumption.
Routine Seconds(Trace* t, float s) {
    t->Mark("begin");
    co_await WaitSeconds(s);
    t->Mark("end");
}

Routine Frames(Trace* t) {
    t->Mark("a");
    co_await NextFrame{};
    t->Mark("b");
    co_await EndOfFrame{};
    t->Mark("c");
    // Reached at the end of frame 1, when that frame's fixed steps are over, so this wait lasts
    // into frame 2.
    co_await FixedStep{};
    t->Mark("d");
}

Routine Inner(Trace* t) {
    t->Mark("inner");
    co_await NextFrame{};
    t->Mark("inner-done");
}

Routine Outer(Trace* t) {
    co_await Inner(t);
    t->Mark("outer");
    co_await Inner(t);
    t->Mark("outer-done");
}

Routine Forever(Trace* t) {
    for (;;) {
        t->Mark("tick");
        co_await NextFrame{};
    }
}

// Members are built in the order declared: the engine before the object in its scene, the object
// before its component. obj and host only refer into that scene and own nothing.
struct Fixture {
    Engine e;
    GameObject& obj = e.scene().CreateObject("host");
    Host& host = obj.AddComponent<Host>();
    Trace t;
};

}  // namespace

TEST(Routine, WaitSecondsCountsGameTimeAndResumesAfterUpdate) {
    Fixture f;
    f.e.Frame(0.25f);                                  // frame 1
    RoutineHandle h = f.host.StartRoutine(Seconds(&f.t, 1.0f));
    EXPECT_TRUE(h.IsRunning());
    // The wait began after frame 1, so that frame's time does not count. Steps of 0.25 are exact
    // in binary: four of them make exactly 1.0, with no rounding to push the end into a sixth
    // frame.
    f.e.Run(3, 0.25f);                                 // frames 2-4: 0.75 s elapsed
    EXPECT_EQ(f.t.marks, (std::vector<std::string>{"begin@1"}));
    f.e.Frame(0.25f);                                  // frame 5: 1 s
    EXPECT_EQ(f.t.marks.back(), "end@5");
    EXPECT_FALSE(h.IsRunning());
}

TEST(Routine, TimeScaleStretchesAWait) {
    Fixture f;
    Time::SetTimeScale(0.5f);
    f.host.StartRoutine(Seconds(&f.t, 1.0f));
    // Seven frames give 0.875 s, still short of the 1 s asked for; the eighth reaches it exactly.
    f.e.Run(7, 0.25f);                                 // 0.125 s of game time a frame
    EXPECT_EQ(f.t.marks.size(), 1u);
    f.e.Frame(0.25f);
    EXPECT_EQ(f.t.marks.back(), "end@8");
}

TEST(Routine, FrameEndOfFrameAndFixedStepWaits) {
    Fixture f;
    f.host.StartRoutine(Frames(&f.t));                  // before frame 1: runs to its first wait at once
    f.e.Frame(0.02f);                                   // b after Update, c at the end of the same frame
    f.e.Frame(0.02f);                                   // d after frame 2's fixed step
    EXPECT_EQ(f.t.marks, (std::vector<std::string>{"a@0", "b@1", "c@1", "d@2"}));
}

TEST(Routine, AwaitingARoutineRunsItInlineAndContinuesWhenItEnds) {
    Fixture f;
    f.host.StartRoutine(Outer(&f.t));
    f.e.Run(3, 0.02f);
    // Starting the parent runs the child inline up to its first wait, hence frame 0. In frame 1
    // the child ends and the parent goes on in the same resumption: it marks "outer" and enters
    // the second child, whose first mark also falls in frame 1.
    EXPECT_EQ(f.t.marks, (std::vector<std::string>{"inner@0", "inner-done@1", "outer@1", "inner@1", "inner-done@2",
                                                   "outer-done@2"}));
    EXPECT_EQ(f.e.scene().runningRoutineCount(), 0u);
}

TEST(Routine, AwaitingAHandleAndAConditionWaitForThem) {
    Fixture f;
    bool flag = false;
    RoutineHandle first = f.host.StartRoutine(Seconds(&f.t, 0.5f));
    // Everything comes in as a parameter, not a capture: parameters live in the coroutine's frame,
    // while captures stay in the lambda object, which would have to outlive the routine. The bool
    // goes by pointer so that a later change is seen.
    auto waiter = [](Trace* t, RoutineHandle h, bool* flag) -> Routine {
        co_await h;
        t->Mark("after-handle");
        co_await WaitUntil([flag] { return *flag; });
        t->Mark("after-flag");
    };
    f.host.StartRoutine(waiter(&f.t, first, &flag));
    f.e.Frame(0.25f);
    EXPECT_EQ(f.t.marks, (std::vector<std::string>{"begin@0"}));
    f.e.Frame(0.25f);   // the awaited one ends in this pass; its waiter comes later in the pass and goes on
    EXPECT_EQ(f.t.marks, (std::vector<std::string>{"begin@0", "end@2", "after-handle@2"}));
    f.e.Run(3, 0.25f);
    EXPECT_EQ(f.t.marks.size(), 3u);
    // Five frames have run by now (1 + 1 + 3), so the condition is first found true in frame 6.
    flag = true;
    f.e.Frame(0.25f);
    EXPECT_EQ(f.t.marks.back(), "after-flag@6");
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyedButNotWhenTheBehaviourIsDisabled) {
    Fixture f;
    RoutineHandle h = f.host.StartRoutine(Forever(&f.t));
    f.host.SetEnabled(false);
    f.e.Frame(0.02f);
    EXPECT_EQ(f.t.marks.size(), 2u);                    // disabling the behaviour does not stop it
    f.obj.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    f.obj.SetActive(true);
    f.e.Run(2, 0.02f);
    EXPECT_EQ(f.t.marks.size(), 2u);                    // and reactivation does not resume it

    RoutineHandle h2 = f.host.StartRoutine(Forever(&f.t));
    EXPECT_TRUE(h2.IsRunning());
    f.e.scene().Destroy(f.obj);
    EXPECT_FALSE(h2.IsRunning());
    f.e.Run(2, 0.02f);
    // The third mark is the first tick of h2, made inside StartRoutine; the frames after the
    // destroy add none.
    EXPECT_EQ(f.t.marks.size(), 3u);
}

TEST(Routine, DeactivatingAParentStopsRoutinesBelowIt) {
    Fixture f;
    GameObject& child = f.e.scene().CreateObject("child", &f.obj.transform());
    Host& childHost = child.AddComponent<Host>();
    RoutineHandle h = childHost.StartRoutine(Forever(&f.t));
    // The child itself is not touched: the stop has to reach it through the tree, and at once, as
    // no frame runs before the check.
    f.obj.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
}

TEST(Routine, ARoutineMayDeactivateItsOwnObject) {
    Fixture f;
    auto selfStop = [](Trace* t, Ref<GameObject> obj) -> Routine {
        co_await NextFrame{};
        // This stops the routine from inside its own step, so its coroutine frame has to stay
        // alive until the step suspends, or the next line would run on freed memory.
        obj->SetActive(false);
        t->Mark("still-running-this-step");   // the frame finishes its step; it is never resumed again
        co_await NextFrame{};
        t->Mark("never");
    };
    f.host.StartRoutine(selfStop(&f.t, f.obj));
    f.e.Run(3, 0.02f);
    EXPECT_EQ(f.t.marks, (std::vector<std::string>{"still-running-this-step@1"}));
}

TEST(Routine, StartOnAnInactiveObjectIsRefusedAndStopRoutineEndsOne) {
    Fixture f;
    RoutineHandle h = f.host.StartRoutine(Forever(&f.t));
    f.host.StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    f.obj.SetActive(false);
    Log::SetEcho(false);
    RoutineHandle refused = f.host.StartRoutine(Forever(&f.t));
    Log::SetEcho(true);
    EXPECT_FALSE(refused.IsRunning());
    // The one mark is from the first routine. The refused one did not even reach its first tick:
    // calling a routine function only creates it, and its body runs once it is started.
    EXPECT_EQ(f.t.marks.size(), 1u);
    EXPECT_TRUE(Log::Contains("routine not started"));
}

TEST(Routine, AnExceptionEndsTheRoutineWithALogLineAndTheGameGoesOn) {
    Fixture f;
    auto thrower = [](Trace* t) -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    auto parent = [](Trace* t, Routine child) -> Routine {
        co_await std::move(child);
        t->Mark("parent-continued");
    };
    Log::SetEcho(false);
    RoutineHandle h = f.host.StartRoutine(parent(&f.t, thrower(&f.t)));
    f.e.Run(3, 0.02f);
    Log::SetEcho(true);
    EXPECT_FALSE(h.IsRunning());
    // The child's exception passes through the co_await into the parent and ends that too, so its
    // mark is not written.
    EXPECT_TRUE(f.t.marks.empty());
    EXPECT_TRUE(Log::Contains("boom"));
}
