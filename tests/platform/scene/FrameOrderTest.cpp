/*
 * Pins down the order in which one engine frame runs its phases and when behaviours enter or leave
 * them. Probes on scene objects append an entry to a shared log for each callback, and the tests
 * run frames of chosen lengths and compare the log. Most clear the log after setup, because waking
 * and enabling happen while objects are built, before any frame. Other cases cover service ticks,
 * spawning, activation, destruction and the count of fixed steps, which are 0.02 s long.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/core/Time.h"
#include "platform/sdk/DemoAdNetwork.h"
#include "platform/sdk/ServiceTicks.h"
#include "tests/platform/scene/Probe.h"

using namespace engine;
using Log_ = std::vector<std::string>;

namespace {

// Records the routine passes too, so the whole frame order shows in one log.
struct RoutineProbe : Probe {
    using Probe::Probe;
    // The base call comes first so that "Start" is still logged before the routine begins.
    void Start() override {
        Probe::Start();
        StartRoutine(Loop());
    }
    Routine Loop() {
        for (;;) {
            // The loop waits before it records, so nothing from it appears in the frame that
            // starts it. From then on each frame logs "Routine" and, at its end, "EndOfFrame".
            co_await NextFrame{};
            Rec("Routine");
            co_await EndOfFrame{};
            Rec("EndOfFrame");
        }
    }
};

// Records each frame's input poll.
struct InputProbe : InputSource {
    Log_* log;
    explicit InputProbe(Log_* l) : log(l) {}
    void Poll(InputFrame&) override { log->push_back("input"); }
};

std::vector<std::string> Only(const Log_& log, const std::string& prefix) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    for (auto& l : log) if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

}  // namespace

TEST(FrameOrder, OneFrameRunsThePhasesInOrder) {
    Engine e;
    Log_ log;
    GameObject& o = e.scene().CreateObject("o");
    o.AddComponent<RoutineProbe>(&log, "a");
    EXPECT_EQ(log, (Log_{"a.Awake", "a.OnEnable"}));   // woken at once: not inside a build
    log.clear();
    e.Frame(0.02f);   // frame 1: start, one fixed step; the routine waits for frame 2
    EXPECT_EQ(log, (Log_{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    log.clear();
    e.Frame(0.02f);
    EXPECT_EQ(log, (Log_{"a.FixedUpdate", "a.Update", "a.Routine", "a.LateUpdate", "a.EndOfFrame"}));
}

TEST(FrameOrder, ServiceAnswersArriveAfterInputAndBeforeAnyBehaviourOfTheFrame) {
    Engine e;
    Log_ log;
    InputProbe input(&log);
    e.SetInputSource(&input);
    // Made before the services: a scene object, had the answers come from one, would run first.
    e.scene().CreateObject("o").AddComponent<RoutineProbe>(&log, "a");
    const int tick = ServiceTicks::Add([&](float seconds) { log.push_back("tick " + std::to_string(seconds)); });
    // A start time of 0.03 s is not reached by the first 0.02 s frame but is by the second, at
    // 0.04 s. The answer therefore arrives inside a known frame.
    auto ads = std::make_shared<DemoAdNetwork>(DemoAdNetwork::Options{.startSeconds = 0.03f});
    ads->Initialize([&] { log.push_back("ads ready"); });
    log.clear();
    e.Frame(0.02f);
    EXPECT_EQ(log, (Log_{"input", "tick 0.020000", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    log.clear();
    Time::SetTimeScale(0.5f);   // the network's clock is the unscaled one
    e.Frame(0.02f);
    // The tick still reports 0.02 s at half speed. FixedUpdate is absent because only 0.01 s of
    // game time passed, half of a fixed step.
    EXPECT_EQ(log, (Log_{"input", "tick 0.020000", "ads ready", "a.Update", "a.Routine", "a.LateUpdate", "a.EndOfFrame"}));
    Time::SetTimeScale(1);
    ServiceTicks::Remove(tick);
    log.clear();
    e.Frame(0.02f);
    EXPECT_EQ(Only(log, "tick"), Log_{});
}

TEST(FrameOrder, BehavioursRunInCreationOrder) {
    Engine e;
    Log_ log;
    GameObject& parent = e.scene().CreateObject("p");
    GameObject& child = e.scene().CreateObject("c", &parent.transform());
    // The child gets its behaviour before the parent does, although the parent object is older.
    // The order checked below is thus that of the behaviours, not of the objects or the hierarchy.
    child.AddComponent<Probe>(&log, "first");
    parent.AddComponent<Probe>(&log, "second");
    log.clear();
    e.Frame(0.02f);
    // One entry each for Start, FixedUpdate, Update and LateUpdate. A phase finishes for all
    // behaviours before the next begins, which is why the entries of the two probes alternate.
    EXPECT_EQ(Only(log, "first").size(), 4u);
    EXPECT_EQ(log[0], "first.Start");
    EXPECT_EQ(log[1], "second.Start");
    EXPECT_EQ(log[2], "first.FixedUpdate");
    EXPECT_EQ(log[3], "second.FixedUpdate");
}

TEST(FrameOrder, ObjectCreatedDuringUpdateStartsNextFrameAndSkipsTheRestOfThisOne) {
    struct Spawner : Behaviour {
        Log_* log;
        bool done = false;
        explicit Spawner(Log_* l) : log(l) {}
        void Update() override {
            // Without this guard every frame would spawn another probe, and the second frame's log
            // would hold two of them.
            if (done) return;
            done = true;
            gameObject().scene().CreateObject("late").AddComponent<Probe>(log, "late");
        }
    };
    Engine e;
    Log_ log;
    e.scene().CreateObject("s").AddComponent<Spawner>(&log);
    e.Frame(0.02f);
    EXPECT_EQ(log, (Log_{"late.Awake", "late.OnEnable"}));   // no LateUpdate in the frame it was made
    log.clear();
    e.Frame(0.02f);
    EXPECT_EQ(log, (Log_{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST(FrameOrder, BehaviourAddedDuringAFixedStepStartsBeforeTheNextFixedStep) {
    struct Adder : Behaviour {
        Log_* log;
        int steps = 0;
        explicit Adder(Log_* l) : log(l) {}
        void FixedUpdate() override {
            // Adds the probe in the first fixed step only, leaving the second step of the same
            // frame to show whether it has joined.
            if (++steps == 1) gameObject().AddComponent<Probe>(log, "added");
        }
    };
    Engine e;
    Log_ log;
    e.scene().CreateObject("s").AddComponent<Adder>(&log);
    e.Frame(0.04f);   // two fixed steps
    // A single FixedUpdate is logged although the frame runs two steps: the probe missed the one
    // that created it, and its Start came before the second.
    EXPECT_EQ(log, (Log_{"added.Awake", "added.OnEnable", "added.Start", "added.FixedUpdate", "added.Update",
                         "added.LateUpdate"}));
}

TEST(FrameOrder, InactiveObjectsWakeOnFirstActivationAndDisabledBehavioursDoNotStart) {
    Engine e;
    Log_ log;
    GameObject& o = e.scene().CreateObject("o");
    o.SetActive(false);
    // Added under an inactive object, the probe isn't even woken, so the log stays empty through
    // the frame.
    Probe& p = o.AddComponent<Probe>(&log, "p");
    e.Frame(0.02f);
    EXPECT_TRUE(log.empty());
    p.SetEnabled(false);
    o.SetActive(true);
    // Activation wakes a disabled behaviour but neither enables nor starts it. Those follow only
    // once its own flag is set, in the frames below.
    EXPECT_EQ(log, (Log_{"p.Awake"}));
    e.Frame(0.02f);
    EXPECT_EQ(log.size(), 1u);
    p.SetEnabled(true);
    e.Frame(0.02f);
    EXPECT_EQ(log, (Log_{"p.Awake", "p.OnEnable", "p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST(FrameOrder, DeactivatingAParentDisablesTheTreeAndReactivatingEnablesIt) {
    Engine e;
    Log_ log;
    GameObject& root = e.scene().CreateObject("root");
    GameObject& kid = e.scene().CreateObject("kid", &root.transform());
    GameObject& off = e.scene().CreateObject("off", &root.transform());
    // Switched off by its own flag before the root is touched, so toggling the root must not wake
    // it.
    off.SetActive(false);
    kid.AddComponent<Probe>(&log, "kid");
    off.AddComponent<Probe>(&log, "off");
    e.Frame(0.02f);
    log.clear();
    root.SetActive(false);
    EXPECT_FALSE(kid.activeInHierarchy());
    // The object's own flag survives the parent's deactivation, which is how reactivating the root
    // knows to bring it back.
    EXPECT_TRUE(kid.activeSelf());
    root.SetActive(true);
    EXPECT_EQ(log, (Log_{"kid.OnDisable", "kid.OnEnable"}));   // "off" stays asleep: its own flag is off
    EXPECT_FALSE(off.activeInHierarchy());
}

TEST(FrameOrder, DestroyStopsCallbacksAtOnceAndDeliversDisableAndDestroyAtTheFlush) {
    struct Killer : Behaviour {
        GameObject* victim;
        explicit Killer(GameObject* v) : victim(v) {}
        void Update() override {
            if (victim) gameObject().scene().Destroy(*victim);
            // Forgets the victim after one call, since the object is released at the end of the
            // frame and the pointer would dangle.
            victim = nullptr;
        }
    };
    Engine e;
    Log_ log;
    GameObject& killer = e.scene().CreateObject("killer");
    GameObject& victim = e.scene().CreateObject("victim");
    GameObject& child = e.scene().CreateObject("child", &victim.transform());
    // Added before the victim's probe so that the killer's Update runs first in the frame; the
    // skipped Update below depends on this order.
    killer.AddComponent<Killer>(&victim);
    victim.AddComponent<Probe>(&log, "v");
    child.AddComponent<Probe>(&log, "c");
    // Taken while the child is alive. It reads as empty after the frame, whereas the plain
    // references to victim and child may no longer be used.
    Ref<GameObject> ref(child);
    log.clear();
    e.Frame(0.02f);
    EXPECT_FALSE(ref);
    // Start and FixedUpdate ran before the destroy; Update of the victim came after the killer's
    // Update, so it is skipped; LateUpdate too. Disabled and destroyed arrive at the end of the frame.
    EXPECT_EQ(Only(log, "v"), (Log_{"v.Start", "v.FixedUpdate", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_EQ(Only(log, "c"), (Log_{"c.Start", "c.FixedUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(e.scene().Find("victim"), nullptr);
    // The child goes with its parent, leaving just the killer.
    EXPECT_EQ(e.scene().objectCount(), 1u);
}

TEST(FrameOrder, FixedStepsFollowGameTime) {
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    Engine e;
    Counter& c = e.scene().CreateObject("c").AddComponent<Counter>();
    e.Frame(0.05f);                 // 2 steps, 0.01 s carried
    EXPECT_EQ(c.fixed, 2);
    e.Frame(0.01f);                 // the residual completes a third
    EXPECT_EQ(c.fixed, 3);
    e.Frame(10.0f);                 // capped at a third of a second: 16 steps due, 8 run, the rest dropped
    EXPECT_EQ(c.fixed, 3 + Time::maxFixedStepsPerFrame);
    e.Frame(0.02f);
    // Just one more step runs. Had the eight dropped steps been kept as a backlog, this frame
    // would have run several.
    EXPECT_EQ(c.fixed, 4 + Time::maxFixedStepsPerFrame);
    Time::SetTimeScale(0);
    e.Frame(0.5f);
    EXPECT_EQ(c.fixed, 4 + Time::maxFixedStepsPerFrame);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    // Game time stands still at scale 0, yet the unscaled delta still advances, with the 0.5 s
    // frame cut to the same cap of a third of a second.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
}
