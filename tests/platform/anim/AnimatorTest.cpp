// The animation controller: parameters and triggers, transitions (trigger, float condition, exit
// time), pacing by a speed parameter, clip events under large steps and loops, tracks written by
// path, and content or handlers that go wrong.

#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using engine::Vec3;
using engine::anim::AnimatedProperty;
using engine::anim::AnimationClip;
using engine::anim::Animator;
using engine::anim::AnimatorController;
using engine::anim::ConditionMode;
using engine::anim::Interpolation;

namespace {

// Drives an Animator through a real engine, frame by frame, and reads back its state, normalized
// time, raised events and the objects its tracks write. A test builds clips, puts them into a
// controller as states with transitions, hands that to SetController and then steps frames, mostly
// of kDt. Table-driven tests create a new model with its own Animator for each row, so parameters,
// triggers and handlers of one row cannot reach the next. The log is shared between tests, which
// is why the fixture empties it before a test counts lines.
class AnimatorTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.25f;   // exact in binary, so clip times land on round values

    // The members are built before this body runs, so lines logged while the engine starts are
    // cleared as well.
    AnimatorTest() { engine::Log::SetEcho(false); engine::Log::ClearLines(); }
    ~AnimatorTest() override { engine::Log::SetEcho(true); }

    /// A clip of `length` seconds with a marker track on the animated object (so it has a pose).
    static std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop = false) {
        // Shared, so a test can go on adding tracks and events through its own pointer and several
        // states may use one clip.
        auto c = std::make_shared<AnimationClip>(name);
        c->length = length;
        c->loop = loop;
        return c;
    }
    /// Counts each raised event name.
    void Count() {
        // Names are kept in the order they were raised, so a test can compare the whole sequence
        // and not just a count. Events raised before this call are not in it.
        anim.OnAnimationEvent.Add([this](std::string n) { raised.push_back(n); });
    }
    int Raised(const std::string& n) const { return static_cast<int>(std::count(raised.begin(), raised.end(), n)); }
    void Frame() { e.Frame(kDt); }
    void Frames(int n) { e.Run(n, kDt); }
    static int LogLinesWith(const std::string& text) {
        int n = 0;
        // Counts lines, not occurrences: a line that holds the text twice still adds one.
        for (const std::string& l : engine::Log::Lines()) n += l.find(text) != std::string::npos;
        return n;
    }

    // The order of these members matters: C++ initialises them as declared, and page needs the
    // engine's scene while anim needs page. Both are references to objects in that scene, so they
    // must not be used once a test has destroyed the page and a frame has passed.
    engine::Engine e;
    GameObject& page = e.scene().CreateObject("Page");
    Animator& anim = page.AddComponent<Animator>();
    std::vector<std::string> raised;
};

}  // namespace

TEST_F(AnimatorTest, WithoutAControllerParametersAndTriggersAreOnlyRecorded) {
    EXPECT_FALSE(anim.HasFloat("Speed_f"));
    EXPECT_EQ(anim.GetFloat("Speed_f"), 0);
    anim.SetFloat("Speed_f", 1.5f);
    anim.SetTrigger("exit");
    Frames(4);
    EXPECT_TRUE(anim.HasFloat("Speed_f"));
    EXPECT_FLOAT_EQ(anim.GetFloat("Speed_f"), 1.5f);
    EXPECT_TRUE(anim.IsTriggerSet("exit")) << "nothing consumes it";
    anim.ResetTrigger("exit");
    anim.ResetTrigger("never-set");
    EXPECT_FALSE(anim.IsTriggerSet("exit"));
    // The history is a record of SetTrigger calls only: resetting the trigger does not take its
    // entry away, and resetting one that was never set adds none.
    EXPECT_EQ(anim.triggerHistory(), std::vector<std::string>{"exit"});
    EXPECT_EQ(anim.GetCurrentStateName(), "");
    EXPECT_FALSE(anim.Play("Run"));
}

TEST_F(AnimatorTest, ATriggerTakesItsTransitionAndIsConsumedWhileOthersWait) {
    auto c = std::make_shared<AnimatorController>();
    // The first state added is the one the controller starts in when no defaultState is given.
    c->AddState("Idle", Clip("Idle", 1, true));
    c->AddState("Open", Clip("Open", 1));
    c->AddTransition("Idle", "Open").OnTrigger("triggerToOpen");
    // Can be taken from whichever state is current, Idle itself included, which the end of this
    // test relies on.
    c->AddAnyStateTransition("Idle").OnTrigger("reset");
    anim.SetController(c);
    EXPECT_EQ(anim.GetCurrentStateName(), "Idle");

    anim.SetTrigger("unrelated");
    Frame();
    EXPECT_EQ(anim.GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(anim.GetNormalizedTime(), 0.25f);

    anim.SetTrigger("triggerToOpen");
    Frame();
    EXPECT_EQ(anim.GetCurrentStateName(), "Open");
    // The transition is taken before time moves on, so this frame's 0.25 s goes to Open. Advancing
    // first would leave Open at 0.
    EXPECT_FLOAT_EQ(anim.GetNormalizedTime(), 0.25f) << "the new state starts from 0 and plays this frame";
    EXPECT_FALSE(anim.IsTriggerSet("triggerToOpen")) << "consumed by the transition";
    EXPECT_TRUE(anim.IsTriggerSet("unrelated"));

    // Set again where no transition wants it: it waits, and is taken once the machine is back.
    anim.SetTrigger("triggerToOpen");
    Frames(2);
    EXPECT_EQ(anim.GetCurrentStateName(), "Open");
    EXPECT_TRUE(anim.IsTriggerSet("triggerToOpen"));
    // Two triggers are set now, but only the any-state transition applies in Open. The next frame,
    // back in Idle, finds triggerToOpen still set and goes to Open again.
    anim.SetTrigger("reset");
    Frame();
    EXPECT_EQ(anim.GetCurrentStateName(), "Idle");
    EXPECT_FALSE(anim.IsTriggerSet("reset"));
    Frame();
    EXPECT_EQ(anim.GetCurrentStateName(), "Open") << "one transition a frame; the waiting trigger next";
    EXPECT_FALSE(anim.IsTriggerSet("triggerToOpen"));

    // An any-state transition with a trigger may restart the state it is in.
    anim.SetTrigger("reset");
    Frame();
    // Idle already stands at 0.25 when the second reset comes. Reading 0.25 again shows a restart;
    // had the state simply played on, it would read 0.5.
    anim.SetTrigger("reset");
    Frame();
    EXPECT_EQ(anim.GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(anim.GetNormalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, FloatConditionsCompareStrictlyAndKeepTheTriggerWhenTheyFail) {
    struct Case {
        ConditionMode mode;
        float threshold;
        bool set;          // SetFloat called at all (an unset parameter reads 0)
        float value;
        bool taken;
    };
    // Rows with a value equal to the threshold pin down the strict comparison. An unset parameter
    // reads 0, so it passes Less 0.5, and NaN passes no comparison.
    const Case cases[] = {
        {ConditionMode::Greater, 0.5f, true, 0.6f, true},
        {ConditionMode::Greater, 0.5f, true, 0.5f, false},
        {ConditionMode::Greater, 0.5f, true, 0.4f, false},
        {ConditionMode::Less, 0.5f, true, 0.4f, true},
        {ConditionMode::Less, 0.5f, true, 0.5f, false},
        {ConditionMode::Less, 0.5f, false, 0, true},
        {ConditionMode::Greater, 0.5f, true, std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.mode == ConditionMode::Greater ? ">" : "<") << k.threshold << " with "
                                        << (k.set ? std::to_string(k.value) : "unset"));
        // A new Animator for each row keeps the unset row honest: a value left by an earlier row
        // would otherwise be read.
        GameObject& model = e.scene().CreateObject("Model");   // destroyed at the end of the case
        Animator& a = model.AddComponent<Animator>();
        auto c = std::make_shared<AnimatorController>();
        c->AddState("A");
        c->AddState("B");
        c->AddTransition("A", "B").When("Speed_f", k.mode, k.threshold);
        // Needs its trigger and both conditions. On the first frame the trigger is not set, so
        // that frame tests the plain transition alone.
        c->AddTransition("A", "B").OnTrigger("go").When("Speed_f", k.mode, k.threshold).When("Other", ConditionMode::Less, 1);
        a.SetController(c);
        if (k.set) a.SetFloat("Speed_f", k.value);
        e.Frame(kDt);
        EXPECT_EQ(a.GetCurrentStateName(), k.taken ? "B" : "A");

        // Puts rows that went to B back in A, as B has no way out of its own.
        a.Play("A");
        a.SetFloat("Other", 5);   // the triggered transition's second condition fails
        a.SetTrigger("go");
        // Rows whose plain transition was taken get a speed on the wrong side of 0.5, -1 for
        // Greater and 1 for Less. Otherwise the plain transition would leave A and hide whether
        // the failed one had kept its trigger.
        if (k.taken) a.SetFloat("Speed_f", k.mode == ConditionMode::Greater ? -1.0f : 1.0f);   // the plain one fails too
        e.Frame(kDt);
        EXPECT_EQ(a.GetCurrentStateName(), "A");
        EXPECT_TRUE(a.IsTriggerSet("go")) << "a trigger is consumed only by a transition taken";
        e.scene().Destroy(model);
    }
}

TEST_F(AnimatorTest, TheSpeedParameterPacesPlaybackAndBrokenSpeedsStandStill) {
    struct Case {
        float stateSpeed;
        float parameter;
        float normalizedAfterOneFrame;   // of a 2 s clip after 0.25 s
    };
    // Normalized time is 0.25 s × state speed × parameter / 2 s: speed 1 with parameter 2 gives
    // 0.25. A negative or NaN product counts as 0, so playback never runs backwards, and parameter
    // 100 would cover 25 s but stops at 1.
    const Case cases[] = {
        {1, 1, 0.125f}, {1, 2, 0.25f}, {2, 0.5f, 0.125f}, {1, 0, 0}, {1, -3, 0},
        {1, std::numeric_limits<float>::quiet_NaN(), 0}, {-1, 1, 0}, {1, 100, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << k.stateSpeed << " x " << k.parameter);
        GameObject& model = e.scene().CreateObject("Model");   // destroyed at the end of the case
        Animator& a = model.AddComponent<Animator>();
        auto c = std::make_shared<AnimatorController>();
        // The named parameter multiplies the state's own speed and does not replace it, as the row
        // 2 × 0.5 shows.
        c->AddState("Run", Clip("Run", 2), k.stateSpeed).speedParameter = "Speed_f";
        a.SetController(c);
        a.SetFloat("Speed_f", k.parameter);
        e.Frame(kDt);
        EXPECT_FLOAT_EQ(a.GetNormalizedTime(), k.normalizedAfterOneFrame);
        e.scene().Destroy(model);
    }
}

TEST_F(AnimatorTest, ZeroTimeScaleFreezesTimeTransitionsAndPose) {
    auto clip = Clip("Slide", 1);
    clip->AddTrack("", AnimatedProperty::LocalPosition).Key(0, Vec3(0)).Key(1, Vec3(4, 0, 0));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Slide", clip);
    c->AddState("Other");
    c->AddTransition("Slide", "Other").OnTrigger("go");
    anim.SetController(c);
    Frame();
    EXPECT_FLOAT_EQ(page.transform().localPosition().x, 1);

    engine::Time::SetTimeScale(0);
    anim.SetTrigger("go");
    // Moves the object off the pose by hand. The clip stands at x = 1, so any write during the
    // pause would show as a change from 9.
    page.transform().SetLocalPosition({9, 0, 0});
    Frames(3);
    EXPECT_EQ(anim.GetCurrentStateName(), "Slide");
    EXPECT_FLOAT_EQ(anim.GetNormalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(page.transform().localPosition().x, 9) << "no pose written while paused";
    engine::Time::SetTimeScale(1);
    // The trigger set during the pause was neither consumed nor lost; the first running frame
    // takes it.
    Frame();
    EXPECT_EQ(anim.GetCurrentStateName(), "Other");
}

TEST_F(AnimatorTest, EventsFireOncePerPassOverTheirTimeWhateverTheStep) {
    struct Case {
        const char* what;
        bool loop;
        float eventTime;
        float speed;        // clip seconds per second: 4 makes a frame jump a whole 1 s pass
        int frames;
        int fired;
        int firstFrame;     // 1-based frame that fired it first
    };
    // With kDt and speed 1, a frame covers a quarter of the 1 s clip. A looping event at 0.5 thus
    // fires on frames 2 and 6, and one at the end on frames 4 and 8. An event at the start fires
    // on frames 1 and 5: frame 8 lands exactly on the end of the second pass, and the start of the
    // third is not counted until playback moves on. Times outside the clip are clamped to its
    // ends.
    const Case cases[] = {
        {"middle, small steps", false, 0.5f, 1, 8, 1, 2},
        {"middle, a step past it", false, 0.3f, 2, 4, 1, 1},
        {"start, held clip", false, 0, 1, 8, 1, 1},
        {"end, held clip", false, 1, 1, 8, 1, 4},
        {"end, held clip, one huge step", false, 1, 40, 3, 1, 1},
        {"middle, looping", true, 0.5f, 1, 8, 2, 2},
        {"start, looping", true, 0, 1, 8, 2, 1},
        {"end, looping", true, 1, 1, 8, 2, 4},
        {"looping, a pass a frame", true, 0.5f, 4, 3, 3, 1},
        {"looping, ten passes a frame", true, 0.5f, 40, 2, 20, 1},
        {"beyond the clip: at its end", false, 7, 1, 8, 1, 4},
        {"before the clip: at its start", true, -2, 1, 4, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject& model = e.scene().CreateObject("Model");   // destroyed at the end of the case
        Animator& a = model.AddComponent<Animator>();
        auto clip = Clip("Clip", 1, k.loop);
        int callbacks = 0;
        // The event carries both a callback and a name, so the two ways of hearing it can be
        // compared pass by pass.
        clip->AddEvent(k.eventTime, "Mark", [&callbacks] { ++callbacks; });
        auto c = std::make_shared<AnimatorController>();
        c->AddState("S", clip, k.speed);
        a.SetController(c);
        int fired = 0, first = 0;
        a.OnAnimationEvent.Add([&](std::string n) { fired += n == "Mark"; });
        for (int f = 1; f <= k.frames; ++f) {
            e.Frame(kDt);
            // Keeps the first frame only; it stays 0 if the event never fires, which matches no
            // row.
            if (fired && !first) first = f;
        }
        EXPECT_EQ(fired, k.fired);
        EXPECT_EQ(callbacks, k.fired) << "the clip's callback and the named event go together";
        EXPECT_EQ(first, k.firstFrame);
        e.scene().Destroy(model);
    }
}

TEST_F(AnimatorTest, TracksWriteTheObjectsTheirPathsNameAndLandExactlyOnTheLastKey) {
    GameObject& buttons = e.scene().CreateObject("Buttons", &page.transform());
    GameObject& play = e.scene().CreateObject("Play", &buttons.transform());
    GameObject& other = e.scene().CreateObject("Other", &page.transform());
    GameObject& decoy = e.scene().CreateObject("Play", &other.transform());   // same name, other branch
    auto& pageText = page.AddComponent<engine::ui::Text>();
    auto& pageImage = page.AddComponent<engine::ui::Image>();
    auto& buttonsImage = buttons.AddComponent<engine::ui::Image>();
    // A value that the parent's alpha track never produces at the moments checked, so a change
    // here would mean that the track had spread to children.
    buttonsImage.color.a = 0.7f;

    auto clip = Clip("Show", 1);
    clip->AddTrack("", AnimatedProperty::Alpha).Key(0, 0.0f).Key(1, 1.0f);
    clip->AddTrack("Buttons/Play", AnimatedProperty::LocalPosition).Key(0, Vec3(0)).Key(1, Vec3(10, -2, 0));
    // A single number as key value sets all three axes, as the scale checks on y and on Vec3(1)
    // show.
    clip->AddTrack("Buttons", AnimatedProperty::LocalScale).Key(0, 0.5f).Key(1, 1.0f);
    clip->AddTrack("Buttons/Play", AnimatedProperty::LocalEulerAngles).Key(0, Vec3(0)).Key(1, Vec3(0, 0, 90));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Show", clip, 0.8f);   // 0.2 s a frame: 5 frames reach the end, the 6th holds
    anim.SetController(c);

    Frame();
    EXPECT_FLOAT_EQ(pageText.color.a, 0.2f);
    EXPECT_FLOAT_EQ(pageImage.color.a, 0.2f) << "every graphic on the target";
    EXPECT_FLOAT_EQ(buttonsImage.color.a, 0.7f) << "children keep their own alpha";
    EXPECT_FLOAT_EQ(play.transform().localPosition().x, 2);
    // The first frame is a fifth of the clip, so the scale is 0.5 + 0.5 × 0.2 = 0.6.
    EXPECT_FLOAT_EQ(buttons.transform().localScale().y, 0.6f);
    EXPECT_EQ(decoy.transform().localPosition(), Vec3(0)) << "only the object on the path";

    // Each step adds 0.24 to the 0.2 already played: 0.92 after three, and the fourth would reach
    // 1.16. The checks on alpha, position and scale are exact on purpose, since the end must give
    // the last key's own value and not an interpolated one close to it.
    e.Run(7, 0.3f);   // steps that do not divide the clip: the end is clamped, not overshot
    EXPECT_EQ(pageText.color.a, 1.0f);
    EXPECT_EQ(play.transform().localPosition(), Vec3(10, -2, 0));
    EXPECT_EQ(buttons.transform().localScale(), Vec3(1));
    EXPECT_NEAR(play.transform().localEulerAngles().z, 90, 1e-3);
    EXPECT_FLOAT_EQ(anim.GetNormalizedTime(), 1);

    play.transform().SetLocalPosition({3, 3, 3});
    Frame();
    EXPECT_EQ(play.transform().localPosition(), Vec3(10, -2, 0)) << "a held clip keeps writing its last pose";
}

TEST_F(AnimatorTest, KeysInterpolateLinearlyEasedOrInStepsAndClampOutsideTheirRange) {
    struct Case {
        Interpolation curve;
        float time;
        float value;
    };
    // Linear at 0.25 between 0 and 10 gives 2.5. EaseInOut gives 10 × (3t² - 2t³) = 10 × (0.1875 -
    // 0.03125) = 1.5625. Times before the first key give its value, times after the last key give
    // 20, and NaN falls back to the first key.
    const Case cases[] = {
        {Interpolation::Linear, 0.25f, 2.5f}, {Interpolation::EaseInOut, 0.25f, 1.5625f},
        {Interpolation::EaseInOut, 0.5f, 5}, {Interpolation::Step, 0.99f, 0},
        {Interpolation::Step, 1, 10}, {Interpolation::Linear, -1, 0}, {Interpolation::Linear, 3, 20},
        {Interpolation::Linear, 1.5f, 15}, {Interpolation::Linear, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(k.curve) << " at " << k.time);
        engine::anim::AnimationTrack t;
        // A key's curve shapes the stretch that follows it, so k.curve covers 0 to 1 only. From 1
        // to 2 the default applies, which is linear: 1.5 gives 15. Keys are sorted by time, and a
        // second key at the same time replaces the first, leaving three.
        t.Key(2, 20.0f).Key(0, 0.0f, k.curve).Key(1, 99.0f).Key(1, 10.0f);   // out of order; 1 replaced
        ASSERT_EQ(t.keys.size(), 3u);
        EXPECT_FLOAT_EQ(t.Evaluate(k.time).x, k.value);
    }
}

TEST_F(AnimatorTest, AnExitTimeTransitionGoesOnAtTheClipsEndWithTheTimeLeftOver) {
    auto intro = Clip("Intro", 1);
    // The two clips write different properties, so the intro's last position can still be read
    // after the loop has written its scale.
    intro->AddTrack("", AnimatedProperty::LocalPosition).Key(0, Vec3(0)).Key(1, Vec3(1, 0, 0));
    intro->AddEvent(1, "IntroEnd");
    auto loop = Clip("Loop", 1, true);
    loop->AddTrack("", AnimatedProperty::LocalScale).Key(0, 1.0f).Key(1, 2.0f);
    loop->AddEvent(0.25f, "Beat");
    loop->AddEvent(0.75f, "LateBeat");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Intro", intro, 3);   // 0.75 s of clip a frame
    c->AddState("Loop", loop, 3);
    // Has neither trigger nor condition: reaching the clip's end is all it takes.
    c->AddTransition("Intro", "Loop").AfterExitTime();
    anim.SetController(c);
    Count();

    Frame();
    EXPECT_EQ(anim.GetCurrentStateName(), "Intro");
    // Intro stands at 0.75 and needs 0.25 more, a third of this frame's 0.75. The remaining 0.5 is
    // played in Loop within the same frame, so Beat at 0.25 fires and LateBeat at 0.75 does not.
    // Dropping the remainder would leave a hitch of part of a frame at each such change.
    Frame();
    EXPECT_EQ(anim.GetCurrentStateName(), "Loop");
    EXPECT_NEAR(anim.GetNormalizedTime(), 0.5f, 1e-5);
    EXPECT_EQ(raised, (std::vector<std::string>{"IntroEnd", "Beat"}));
    EXPECT_EQ(page.transform().localPosition(), Vec3(1, 0, 0)) << "the intro's last pose, written as it left";
    EXPECT_NEAR(page.transform().localScale().x, 1.5f, 1e-5);
}

TEST_F(AnimatorTest, TheMenuExitRaisesOnExitOnceAndHoldsItsLastPose) {
    // The shape of a page's exit: a trigger starts a non-looping clip whose last moment hands over.
    auto shown = Clip("Shown", 1, true);
    auto exit = Clip("Exit", 0.5f);
    exit->AddTrack("", AnimatedProperty::LocalScale).Key(0, 1.0f).Key(0.5f, 0.0f, Interpolation::EaseInOut);
    exit->AddEvent(0.5f, "OnExit");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Shown", shown);
    c->AddState("Exit", exit);
    c->AddTransition("Shown", "Exit").OnTrigger("exit");
    anim.SetController(c);

    GameObject& menuObject = e.scene().CreateObject("Menu");
    // Serves only as the owner of the bindings, whose life decides how long they are called.
    auto& menu = menuObject.AddComponent<engine::Behaviour>();
    int exits = 0;
    anim.BindEvent("OnExit", &menu, [&exits] { ++exits; });
    anim.BindEvent("Other", &menu, [] { ADD_FAILURE() << "only the bound name calls"; });

    Frame();
    anim.SetTrigger("exit");
    Frame();
    EXPECT_EQ(exits, 0);
    // The exit clip is half done here. The first of these frames reaches its end and raises the
    // event; the other five hold the pose and must not raise it again.
    Frames(6);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(page.transform().localScale(), Vec3(0));
    EXPECT_EQ(anim.GetCurrentStateName(), "Exit");

    // Played again after its owner is gone: the binding is dropped, nothing dangles.
    e.scene().Destroy(menuObject);
    // Restarts the clip although Exit is already the current state. Three frames cover 0.75 s,
    // past the event at 0.5 s, so only the dropped binding keeps the count at 1.
    anim.Play("Exit");
    Frames(3);
    EXPECT_EQ(exits, 1);
}

TEST_F(AnimatorTest, MissingPathsAndDestroyedTargetsAreSkippedAndLoggedOnce) {
    GameObject& panel = e.scene().CreateObject("Panel", &page.transform());
    GameObject& label = e.scene().CreateObject("Label", &panel.transform());
    auto clip = Clip("Pulse", 1, true);
    clip->AddTrack("Panel/Label", AnimatedProperty::LocalPosition).Key(0, Vec3(0)).Key(1, Vec3(4, 0, 0));
    clip->AddTrack("Nowhere/Child", AnimatedProperty::LocalScale).Key(0, 2.0f);
    clip->AddTrack("Label", AnimatedProperty::LocalScale).Key(0, 3.0f);   // not a direct child of the page
    // The trailing slash asks for a child with an empty name. It must not be taken for Panel
    // itself, whose scale is checked to stay 1.
    clip->AddTrack("Panel/", AnimatedProperty::LocalScale).Key(0, 3.0f);
    clip->AddTrack("", AnimatedProperty::LocalScale).Key(0, 1.5f);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Pulse", clip);
    anim.SetController(c);

    Frames(6);
    // Six frames are 1.5 s, so the loop stands at 0.5 in its second pass and x is 4 × 0.5 = 2. The
    // log counts below therefore also cover a wrap of the loop.
    EXPECT_FLOAT_EQ(label.transform().localPosition().x, 2);
    EXPECT_EQ(label.transform().localScale(), Vec3(1)) << "a name is never searched for deeper down";
    EXPECT_EQ(panel.transform().localScale(), Vec3(1));
    EXPECT_EQ(page.transform().localScale(), Vec3(1.5f)) << "the rest of the clip still plays";
    EXPECT_EQ(LogLinesWith("'Nowhere/Child'"), 1);
    // The quotes are part of the search: without the opening one, a line about 'Panel/Label' would
    // match too.
    EXPECT_EQ(LogLinesWith("'Label'"), 1);
    EXPECT_EQ(LogLinesWith("'Panel/'"), 1);

    // Takes the label away with its parent, so a path that had been resolved and driven now fails.
    // That is logged once as well, and the page's own track goes on.
    e.scene().Destroy(panel);
    Frames(6);
    EXPECT_EQ(LogLinesWith("'Panel/Label'"), 1);
    EXPECT_EQ(page.transform().localScale(), Vec3(1.5f));
}

TEST_F(AnimatorTest, TracksFollowTheTreeWhenTheirTargetIsReplacedMovedOrGainsAGraphic) {
    GameObject& panel = e.scene().CreateObject("Panel", &page.transform());
    GameObject& first = e.scene().CreateObject("Label", &panel.transform());
    auto clip = Clip("Slide", 1, true);
    clip->AddTrack("Panel/Label", AnimatedProperty::LocalPosition).Key(0, Vec3(0)).Key(1, Vec3(4, 0, 0));
    clip->AddTrack("Panel/Label", AnimatedProperty::Alpha).Key(0, 0.5f);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Slide", clip);
    anim.SetController(c);
    Frames(2);
    EXPECT_FLOAT_EQ(first.transform().localPosition().x, 2);

    // Replaced: the track drives the new object of that name, never the destroyed one.
    e.scene().Destroy(first);
    GameObject& second = e.scene().CreateObject("Label", &panel.transform());
    auto& secondText = second.AddComponent<engine::ui::Text>();
    // Playback goes on across the replacement: the third frame stands at 0.75, so x is 3 and not a
    // restart's 1.
    Frame();
    EXPECT_FLOAT_EQ(second.transform().localPosition().x, 3);
    EXPECT_FLOAT_EQ(secondText.color.a, 0.5f) << "the graphics of the new target take the alpha";

    // Moved out from under the panel: no longer on the path, so left alone.
    GameObject& elsewhere = e.scene().CreateObject("Elsewhere");
    second.transform().SetParent(&elsewhere.transform(), false);
    second.transform().SetLocalPosition(Vec3(-1));
    // This frame ends the first pass and would write an x from the clip; -1 on all axes shows that
    // nothing was written.
    Frame();
    EXPECT_EQ(second.transform().localPosition(), Vec3(-1));

    // Moved back, with a graphic added meanwhile: both are driven again.
    second.transform().SetParent(&panel.transform(), false);
    auto& secondImage = second.AddComponent<engine::ui::Image>();
    Frame();
    EXPECT_FLOAT_EQ(second.transform().localPosition().x, 1);
    EXPECT_FLOAT_EQ(secondImage.color.a, 0.5f);

    // An earlier sibling of the same name takes the path over, as a fresh lookup would have it.
    GameObject& third = e.scene().CreateObject("Label", &panel.transform());
    third.transform().SetAsLastSibling();
    // Leaves third ahead of second among the children. The path takes the first match, so second
    // keeps the x = 1 it was given a frame earlier while third gets 2.
    second.transform().SetAsLastSibling();
    Frame();
    EXPECT_FLOAT_EQ(third.transform().localPosition().x, 2);
    EXPECT_FLOAT_EQ(second.transform().localPosition().x, 1);

    // A graphic destroyed on the bound target is skipped from then on (its memory goes at the end
    // of the frame; the sanitizer build catches a late write).
    auto& thirdText = third.AddComponent<engine::ui::Text>();
    Frame();
    EXPECT_FLOAT_EQ(thirdText.color.a, 0.5f);
    e.scene().Destroy(thirdText);
    Frames(2);
    // The position track on the same object is still driven: two more frames go from 0.75 past the
    // wrap to 0.25, which gives x = 1.
    EXPECT_FLOAT_EQ(third.transform().localPosition().x, 1);
}

TEST_F(AnimatorTest, AHandlerThatDestroysOrReplaysStopsThatFramesPlayback) {
    auto clip = Clip("Clip", 1);
    clip->AddTrack("", AnimatedProperty::LocalPosition).Key(0, Vec3(0)).Key(1, Vec3(8, 0, 0));
    clip->AddEvent(0.25f, "First");
    clip->AddEvent(0.5f, "Second");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("S", clip, 4);   // the whole clip in one frame
    c->AddState("T", Clip("T", 1));

    {
        SCOPED_TRACE("destroyed by a handler");
        anim.SetController(c);
        Count();
        anim.OnAnimationEvent.Add([this](std::string n) {
            if (n == "First") e.scene().Destroy(page);
        });
        Frame();
        // Second lies in the same frame's step, yet it is not raised: playback has to check after
        // each handler whether its object is still there.
        EXPECT_EQ(raised, std::vector<std::string>{"First"});
        EXPECT_EQ(page.transform().localPosition(), Vec3(0)) << "nothing written after the object went";
        Frames(2);
        // One owner is left, the test's own pointer. A higher count would mean that something
        // still held the controller after the page was destroyed.
        EXPECT_EQ(c.use_count(), 1) << "the destroyed animator let its controller go";
    }
    {
        SCOPED_TRACE("replayed and re-controlled by handlers");
        GameObject& model = e.scene().CreateObject("Model");
        Animator& a = model.AddComponent<Animator>();
        auto own = std::make_shared<AnimatorController>(*c);   // held by this animator alone
        a.SetController(own);
        std::vector<std::string> seen;
        a.OnAnimationEvent.Add([&](std::string n) {
            seen.push_back(n);
            if (n == "First") a.Play("T");
        });
        e.Frame(kDt);
        EXPECT_EQ(seen, std::vector<std::string>{"First"});
        EXPECT_EQ(a.GetCurrentStateName(), "T");
        // The rest of the frame is dropped and not given to T; it starts to move on the next
        // frame.
        EXPECT_FLOAT_EQ(a.GetNormalizedTime(), 0);

        a.Play("S");
        // Removes the handler that plays T, which would otherwise run on the same event as the new
        // one.
        a.OnAnimationEvent.Clear();
        a.OnAnimationEvent.Add([&](std::string) { a.SetController(nullptr); });
        // Observes the controller without owning it, so expired() tells whether the animator
        // really released it.
        std::weak_ptr<const AnimatorController> gone = own;
        own.reset();   // the animator's copy is the last one: swapping it out frees it mid-playback
        e.Frame(kDt);
        EXPECT_TRUE(gone.expired());
        EXPECT_EQ(a.GetCurrentStateName(), "");
    }
}

TEST_F(AnimatorTest, SwitchedOnAgainItStartsOverFromTheDefaultStateKeepingItsParameters) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Closed", Clip("Closed", 1));
    c->AddState("Open", Clip("Open", 1));
    c->defaultState = "Closed";
    c->AddTransition("Closed", "Open").OnTrigger("triggerToOpen");
    anim.SetController(c);
    anim.SetFloat("Speed_f", 2);
    anim.SetTrigger("triggerToOpen");
    Frames(2);
    EXPECT_EQ(anim.GetCurrentStateName(), "Open");

    page.SetActive(false);
    Frames(2);
    page.SetActive(true);
    // Read without running a frame: switching the object on resets the state by itself. The
    // trigger was consumed earlier, so nothing leads straight back to Open.
    EXPECT_EQ(anim.GetCurrentStateName(), "Closed");
    EXPECT_FLOAT_EQ(anim.GetFloat("Speed_f"), 2);

    // A copy, so the changed default leaves the first controller as it was. SetController enters
    // the start state at once, which is why no frame is needed before the check.
    auto unknown = std::make_shared<AnimatorController>(*c);
    unknown->defaultState = "Missing";
    anim.SetController(unknown);
    EXPECT_EQ(anim.GetCurrentStateName(), "Closed") << "an unknown default falls back to the first state";
    EXPECT_EQ(LogLinesWith("'Missing'"), 1);
}
