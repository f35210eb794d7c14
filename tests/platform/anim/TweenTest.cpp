// The tweening library: values on a getter and setter stepped by the frame clock, easing, exact
// landing, completion callbacks, sequences, kill, and tweens on objects that get destroyed.

#include "platform/anim/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;

namespace {

/// Runs `action` in the Update of the next frame, once, as game code makes tweens.
struct RunInUpdate : engine::Behaviour {
    // An empty function means nothing is queued. A test assigns it before a frame, and Update()
    // empties it again as it runs.
    std::function<void()> action;

protected:
    void Update() override {
        // The function is moved into a local and the member cleared before the call. A moved-from
        // std::function may hold anything, so the explicit null is what guarantees a single run,
        // and clearing first lets the action queue another one for the next frame.
        if (auto a = std::move(action)) {
            action = nullptr;
            a();
        }
    }
};

// Every test gets its own engine and steps it by hand, so nothing moves between calls to Frame()
// and Frames(). Four frames make one second of game time: a one-second linear tween stands at
// 0.25, 0.5, 0.75 and 1 after them.
class TweenLibrary : public ::testing::Test {
protected:
    static constexpr float kDt = 0.25f;   // exact in binary, so progress lands on round values

    // Echo is a static setting of the log, not part of the fixture, so the destructor has to turn
    // it back on for the tests that follow.
    TweenLibrary() { engine::Log::SetEcho(false); }
    ~TweenLibrary() override { engine::Log::SetEcho(true); }

    GameObject& Create(const char* name) { return engine.scene().CreateObject(name); }
    void Frame() { engine.Frame(kDt); }
    void Frames(int n) { engine.Run(n, kDt); }

    /// A float tween on `value` (a fixture field, so captures stay valid).
    TweenHandle On(float& value, float target, float seconds) {
        // Both lambdas hold a reference to the caller's float, not a copy, so the float must
        // outlive the tween's last step. The tests pass locals and step no frame after their body
        // ends.
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, target, seconds);
    }

    // Must stay declared before `updater`: members are initialised in declaration order, and the
    // initialiser of `updater` already creates an object in this engine's scene.
    engine::Engine engine;
    RunInUpdate& updater = Create("Updater").AddComponent<RunInUpdate>();
};

}  // namespace

TEST_F(TweenLibrary, AScaleTweenMadeInUpdateMovesThatFrameAndLandsExactlyBeforeItsCallback) {
    GameObject& label = Create("Label");
    std::vector<Vec3> seenByCallback;
    // Made from inside Update() rather than from the test body, to show that tweens are stepped
    // after Update() within a frame: the first Frame() below must already move the label.
    updater.action = [&] {
        Tween::Scale(&label, {3, 3, 3}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            seenByCallback.push_back(label.transform().localScale());
        });
    };
    // The scale goes from 1 to 3, so each quarter-second frame adds 2 * 0.25 = 0.5. Without the
    // step in the frame of its making, the first value would still be 1.
    const std::vector<float> expected = {1.5f, 2, 2.5f, 3};
    for (size_t i = 0; i < expected.size(); ++i) {
        Frame();
        EXPECT_EQ(label.transform().localScale(), Vec3(expected[i])) << "frame " << i + 1;
        EXPECT_EQ(seenByCallback.size(), i + 1 == expected.size() ? 1u : 0u) << "frame " << i + 1;
    }
    // Extra frames after the landing would expose a callback that repeats or a tween that stays in
    // the active count.
    Frames(3);
    ASSERT_EQ(seenByCallback.size(), 1u) << "called once";
    EXPECT_EQ(seenByCallback[0], Vec3(3)) << "the target is written before the callback runs";
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenLibrary, TheDefaultEaseStartsFastAndLandsGently) {
    float eased = 0, linear = 0;
    // No SetEase() here, so this one runs on the default ease, next to a linear tween of the same
    // length for comparison.
    On(eased, 1, 1.0f);
    On(linear, 1, 1.0f).SetEase(Ease::Linear);
    Frames(2);   // half way in time
    EXPECT_FLOAT_EQ(linear, 0.5f);
    EXPECT_NEAR(eased, 0.75f, 1e-4f) << "out-quad: 1 - (1 - 0.5)^2";
    Frames(2);
    // Compared exactly, not nearly: the last step has to land on the target itself, without a
    // rounding error from the easing formula.
    EXPECT_EQ(eased, 1.0f);
}

TEST_F(TweenLibrary, TheStartValueIsReadOnTheFirstStepNotWhenTheTweenIsMade) {
    float value = 0;
    On(value, 10, 1.0f).SetEase(Ease::Linear);
    // The linear step gives 6 + (10 - 6) * 0.25 = 7. Had the start been read when the tween was
    // made, the result would be 0 + 10 * 0.25 = 2.5.
    value = 6;   // changed between making the tween and its first step
    Frame();
    EXPECT_FLOAT_EQ(value, 7) << "a quarter of the way from 6 to 10";
}

TEST_F(TweenLibrary, CallbacksRunInCompletionOrderAndAChainedTweenStartsTheFrameAfter) {
    // The score label's pop: up, and when that completes, back down from where it is.
    GameObject& label = Create("Label");
    std::vector<std::string> events;
    Tween::Scale(&label, Vec3(1.5f), 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        events.push_back("up");
        // Made while tweens are being stepped, in frame 2. It takes no step in that frame, then
        // goes from 1.5 to 1.25 in frame 3 and to 1 in frame 4.
        Tween::Scale(&label, Vec3(1), 0.5f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("down"); });
    });
    float other = 0;
    On(other, 1, 0.25f).OnComplete([&] { events.push_back("short"); });

    Frames(2);
    // "short" was made second but ends in frame 1, before "up" in frame 2, so the order follows
    // completion and not creation.
    EXPECT_EQ(events, (std::vector<std::string>{"short", "up"}));
    EXPECT_EQ(label.transform().localScale(), Vec3(1.5f)) << "the chained tween has not stepped yet";
    Frame();
    EXPECT_EQ(label.transform().localScale(), Vec3(1.25f));
    Frame();
    EXPECT_EQ(label.transform().localScale(), Vec3(1));
    EXPECT_EQ(events, (std::vector<std::string>{"short", "up", "down"}));
}

TEST_F(TweenLibrary, ASequenceRunsItsStepsInOrderCarryingLeftoverTime) {
    // Three 0.375 s steps in 0.25 s frames: 1.125 s in all, so the sequence ends in frame 5. Without
    // carrying the time left over by each step it would take 2 frames a step, 6 in all.
    GameObject& coins = Create("Coins");
    std::vector<std::string> events;
    engine::TweenSequence shake = Tween::Sequence()
                                      .Then(Tween::MoveX(&coins, -9, 0.375f).SetEase(Ease::Linear))
                                      .ThenCall([&] { events.push_back("call " + std::to_string(coins.transform().localPosition().x)); })
                                      .Then(Tween::MoveX(&coins, 9, 0.375f).SetEase(Ease::Linear))
                                      .Then(Tween::MoveX(&coins, 0, 0.375f).SetEase(Ease::Linear))
                                      .OnComplete([&] { events.push_back("done"); });
    // Set after the steps are made but before the first one runs. The y of 4 and z of 2 have to
    // survive to the end, which shows that MoveX leaves the other axes alone.
    coins.transform().SetLocalPosition({0, 4, 2});

    // Frame 1 brings the first step to 0.25 of its 0.375 s. Frame 2 needs 0.125 s to finish it,
    // makes the call, and spends the other 0.125 s on the second step: -9 + 18 / 3 = -3.
    Frames(2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "call " + std::to_string(-9.0f)) << "a call step runs when the step before has landed";
    EXPECT_FLOAT_EQ(coins.transform().localPosition().x, -9 + 18 * (0.125f / 0.375f)) << "leftover 0.125 s used";
    // Frame 4 ends at 1.0 s of the 1.125 s, so the last step is still under way and the sequence
    // must be active.
    Frames(2);
    EXPECT_TRUE(shake.IsActive());
    Frame();
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(events.back(), "done");
    EXPECT_EQ(coins.transform().localPosition(), Vec3(0, 4, 2)) << "only x was driven";
}

TEST_F(TweenLibrary, KillStopsWithoutTheCallbackAndKillCompleteLandsAndCallsBack) {
    float a = 0, b = 0, c = 0;
    int calledA = 0, calledB = 0, calledSteps = 0, calledSequence = 0;
    TweenHandle ta = On(a, 1, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++calledA; });
    TweenHandle tb = On(b, 1, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++calledB; });
    engine::TweenSequence seq = Tween::Sequence()
                                    .Then(On(c, 1, 0.5f).OnComplete([&] { ++calledSteps; }))
                                    .Then(On(c, 5, 0.5f).OnComplete([&] { ++calledSteps; }))
                                    .OnComplete([&] { ++calledSequence; });
    Frame();
    ta.Kill();
    tb.Kill(true);
    // After one frame the first step is half way to 1. Kill(true) has to finish it and then the
    // untouched second step, so `c` ends at 5, both step callbacks run, and the sequence's own
    // callback runs once.
    seq.Kill(true);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FLOAT_EQ(a, 0.25f) << "a killed tween stays where it was";
    EXPECT_EQ(b, 1.0f) << "completed by the kill";
    EXPECT_EQ(c, 5.0f) << "every remaining step completed, in order";
    EXPECT_EQ(calledSteps, 2);
    EXPECT_EQ(calledSequence, 1);
    // Six frames are 1.5 s, longer than any of these tweens would have lasted, so a late write or
    // a second callback would show.
    Frames(6);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(calledA, 0);
    EXPECT_EQ(calledB, 1) << "not called a second time";
    ta.Kill(true);   // a dead handle does nothing
    EXPECT_EQ(calledA, 0);
}

TEST_F(TweenLibrary, AKilledStepIsSkippedAndKillingTheSequenceStopsTheRest) {
    float x = 0;
    std::vector<std::string> events;
    TweenHandle middle = On(x, 50, 0.25f).OnComplete([&] { events.push_back("middle"); });
    Tween::Sequence()
        .Then(On(x, 1, 0.25f).OnComplete([&] { events.push_back("first"); }))
        .Then(middle)
        .Then(On(x, 2, 0.25f).OnComplete([&] { events.push_back("last"); }))
        .OnComplete([&] { events.push_back("sequence"); });
    // The handle still works after its tween has become a step. Killed before its turn, the step
    // leaves no "middle" event, and the sequence goes on to "last" and its own completion.
    middle.Kill();
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "last", "sequence"}));
    EXPECT_EQ(x, 2.0f);

    float y = 0;
    int later = 0;
    // The callback captures `stopped` by reference while it is still being initialised. That works
    // because it first runs during Frames() below, when the variable has its value.
    engine::TweenSequence stopped = Tween::Sequence()
                                        .Then(On(y, 1, 0.25f).OnComplete([&] { stopped.Kill(); }))
                                        .Then(On(y, 9, 0.25f).OnComplete([&] { ++later; }))
                                        .OnComplete([&] { ++later; });
    Frames(4);
    EXPECT_EQ(y, 1.0f) << "killed from its first step's callback: nothing after it runs";
    EXPECT_EQ(later, 0);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenLibrary, ATweenOnADestroyedObjectEndsQuietly) {
    GameObject& label = Create("Label");
    GameObject& other = Create("Other");
    int called = 0;
    TweenHandle pop = Tween::Scale(&label, Vec3(2), 1.0f).OnComplete([&] { ++called; });
    float pitch = 1;
    // A tween on a plain float has no object of its own to follow, so LinkTo() ties its life to
    // `other`. The scale tween above needs no link, as it is made on the object itself.
    TweenHandle linked = On(pitch, 0, 1.0f).LinkTo(&other).OnComplete([&] { ++called; });
    engine::TweenSequence seq = Tween::Sequence().Then(Tween::Move(&label, {0, 5, 0}, 0.5f)).ThenWait(0.5f).LinkTo(&label);
    seq.OnComplete([&] { ++called; });
    Frame();
    engine.scene().Destroy(label);
    engine.scene().Destroy(other);
    const float pitchWhenDestroyed = pitch;
    // Eight frames are 2 s, twice the length of the longest tween here, so one that had outlived
    // its object would have completed and raised `called`.
    Frames(8);
    EXPECT_FALSE(pop.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(called, 0);
    EXPECT_EQ(pitch, pitchWhenDestroyed) << "no write after the link died";
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenLibrary, TweensRunOnGameTimeAndANewEngineEndsTheOldOnes) {
    float value = 0;
    int called = 0;
    On(value, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++called; });
    engine::Time::SetTimeScale(0);
    // Four frames would be a full second at normal speed, twice what the tween needs. At scale 0
    // it must not advance, and the next frame at scale 1 then brings it to 0.25 / 0.5 = half way.
    Frames(4);
    EXPECT_EQ(value, 0.0f) << "held while the game is paused";
    engine::Time::SetTimeScale(1);
    Frame();
    EXPECT_FLOAT_EQ(value, 0.5f);

    float left = 0;
    On(left, 1, 1.0f).OnComplete([&] { ++called; });
    {
        // A new engine becomes the current one and starts with no tweens. The fixture's engine is
        // not stepped again, so `value` stays at half, `left` at its start, and neither callback
        // runs.
        engine::Engine next;   // e.g. the next test, or a restart
        EXPECT_EQ(Tween::activeCount(), 0);
        next.Run(8, kDt);
    }
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(left, 0.0f);
    EXPECT_EQ(called, 0);
}

TEST_F(TweenLibrary, OnlyAFreshTweenCanBecomeAStep) {
    float x = 0, y = 0;
    TweenHandle running = On(x, 1, 1.0f).SetEase(Ease::Linear);
    Frame();
    // Cleared before each check, so that Contains() sees just the lines logged by the statement in
    // between.
    engine::Log::ClearLines();
    engine::TweenSequence inner = Tween::Sequence().Then(running).Then(On(y, 1, 0.25f));
    EXPECT_TRUE(engine::Log::Contains("fresh tween")) << "a tween that has stepped is refused";
    engine::Log::ClearLines();
    engine::TweenSequence outer = Tween::Sequence().Then(inner);
    EXPECT_FALSE(engine::Log::Contains("fresh tween")) << "a sequence that has not stepped may be a step";
    // `inner` is already a step of `outer`, so adding `outer` to it would make each contain the
    // other.
    inner.Then(outer);
    EXPECT_TRUE(engine::Log::Contains("fresh tween")) << "a cycle is refused";
    // With the frame above this makes four, the full second that `x` needs on its own. `y` needs
    // just the first of the three.
    Frames(3);
    EXPECT_EQ(x, 1.0f) << "the refused tween kept running on its own";
    EXPECT_EQ(y, 1.0f) << "the inner sequence ran as a step of the outer one";
    EXPECT_FALSE(outer.IsActive());
    EXPECT_EQ(Tween::activeCount(), 0);
}
