#pragma once
// AnimatorController: the description of a state machine an Animator runs — states that each play
// one clip (or none), the default state, and the transitions between them with what sets them off.
// Like a clip it holds no per-object state: one controller (behind a shared_ptr) serves every copy
// of a template, and each Animator keeps its own current state, time and parameters.
//
//   auto c = std::make_shared<engine::anim::AnimatorController>();
//   c->AddState("Idle", idleClip);
//   c->AddState("Run", runClip).speedParameter = "Speed_f";          // paced by the rider's speed
//   c->AddTransition("Idle", "Run").When("Speed_f", engine::anim::ConditionMode::Greater, 0.01f);
//   c->AddTransition("Run", "Idle").When("Speed_f", engine::anim::ConditionMode::Less, 0.01f);
//   c->AddAnyStateTransition("Exit").OnTrigger("exit");
//   c->AddTransition("Exit", "Gone").AfterExitTime();                 // goes on when the clip ends
//   animator.SetController(c);
//
// A transition is taken when every one of its requirements holds: its trigger (if it names one)
// is set — and is then consumed —, each float condition holds, and (with exit time) the state's
// current pass has reached the exit point. Transitions are tried in the order they were added,
// any-state ones among them; the first that holds wins. An any-state transition without a trigger
// never re-enters the state it leads to (it would restart that state every frame).

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine::anim {

/// How a float condition compares its parameter with its threshold (strictly, as a parameter that
/// sits exactly on the threshold is on neither side of it).
enum class ConditionMode { Greater, Less };

/// One float requirement of a transition: parameter `parameter` compared with `threshold`.
struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::Greater;
    float threshold = 0;
};

/// One arrow of the state machine.
struct AnimatorTransition {
    bool fromAnyState = false;      ///< taken from whatever state plays (then `from` is unused)
    std::string from;               ///< the state it leaves
    std::string to;                 ///< the state it enters, from that state's start
    std::string trigger;            ///< "" none; else it must be set, and taking the transition consumes it
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;       ///< also requires the current pass to have reached exitTime
    float exitTime = 1;             ///< normalized time of the pass (clamped to 0 … 1); 1 is the clip's end

    /// Requires the trigger `name` (consumed when the transition is taken).
    AnimatorTransition& OnTrigger(std::string name) {
        trigger = std::move(name);
        return *this;
    }
    /// Adds the requirement that float parameter `parameter` is greater (or less) than `threshold`.
    AnimatorTransition& When(std::string parameter, ConditionMode mode, float threshold) {
        conditions.push_back(AnimatorCondition{std::move(parameter), mode, threshold});
        return *this;
    }
    /// Requires the current pass to have reached `normalizedTime` (1: the clip's end).
    AnimatorTransition& AfterExitTime(float normalizedTime = 1) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
};

/// One state: a clip played at a speed.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;   ///< nullptr: the state plays nothing (a pass of 0 s)
    float speed = 1;                             ///< playback rate; negative or non-finite counts as 0
    std::string speedParameter;                  ///< "" none; else the rate is multiplied by this float parameter
};

class AnimatorController {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;       ///< the state entered first; "" (or unknown): the first state

    /// Appends a state playing `clip` (may be null) at `speed`; the first state added becomes the
    /// default when none is named. The reference is valid until the next AddState.
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr, float speed = 1) {
        if (defaultState.empty() && states.empty()) defaultState = name;
        states.push_back(AnimatorState{std::move(name), std::move(clip), speed, {}});
        return states.back();
    }
    /// Appends a transition from state `from` to state `to`; give its requirements on the result.
    /// The reference is valid until the next AddTransition.
    AnimatorTransition& AddTransition(std::string from, std::string to) {
        AnimatorTransition t;
        t.from = std::move(from);
        t.to = std::move(to);
        transitions.push_back(std::move(t));
        return transitions.back();
    }
    /// Appends a transition to `to` from whatever state plays.
    AnimatorTransition& AddAnyStateTransition(std::string to) {
        AnimatorTransition t;
        t.fromAnyState = true;
        t.to = std::move(to);
        transitions.push_back(std::move(t));
        return transitions.back();
    }
    /// The index of the state named `name`, or -1.
    int FindState(const std::string& name) const {
        for (size_t i = 0; i < states.size(); ++i) {
            if (states[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace engine::anim
