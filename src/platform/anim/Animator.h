#pragma once
// Animator: the animation controller of a model or a page — named float parameters and triggers
// that game code sets, and the state machine (an AnimatorController) that reads them and plays one
// AnimationClip at a time on the object's tree.
//
//   anim.SetController(RunController());        // shared description: states, clips, transitions
//   anim.SetFloat("Speed_f", 1.5f);              // a skin model's running speed paces its run
//   anim.SetTrigger("exit");                     // the menu plays its exit
//   anim.BindEvent("OnExit", &menu, [&menu] { menu.OnExit(); });   // the exit clip's last moment
//
// When it plays: once a frame in LateUpdate, by the scaled frame time — after every Update,
// routine and tween of the frame, so a trigger set by any of them is seen in the same frame
// whatever the creation order, and the pose written is the one drawn. (Playing in Update was
// rejected: whether another behaviour's trigger landed that frame would depend on which was
// created first.) A frame with no game time (time scale 0) changes nothing: no time passes, no
// transition is taken, no pose is written.
//
// One frame of playback:
//   1. at most one transition by trigger or condition (exit-time ones too, when the pass is past
//      their exit point) — the new state starts from 0;
//   2. the state's clip advances by frame time × speed (× the speed parameter). Every event whose
//      time the playback passes fires once per pass, in time order, however large the step; a
//      looping clip wrapping several times in one step fires them once per pass. Reaching an exit
//      point of an exit-time transition that holds goes on into its state with the time left over;
//   3. the current clip's pose at its time is written. A non-looping clip stops exactly at its end
//      and holds that last pose (its events do not fire again); leaving a state through an
//      exit-time transition writes its pose at the exit point first.
// A frame plays at most kMaxStretches stretches (passes and exit points); time beyond is dropped,
// as the frame loop drops a long stall's backlog.
//
// Targets: a clip's track paths are followed once, when the clip first plays, and the objects (and
// for alpha tracks the graphics on them) kept; they are followed again only once the tree under
// the animator has changed shape (Transform::treeRevision), so a replaced, moved or newly added
// target is found and a destroyed one is let go. A rename alone is seen at the next such change.
//
// Events: each fires its clip callback first, then OnAnimationEvent with its name. A handler may
// set triggers, Play another state, change the controller, disable or destroy the object: playback
// of that frame stops there (and nothing more is written once the object is destroyed).
//
// Bad content is logged once per animator and skipped: a track path with no object behind it
// (also once its target is destroyed), a transition into an unknown state, an unknown default.
// Re-enabling the object after it was switched off starts over from the default state (a panel
// shown again replays its entry); parameters and set triggers are kept.
//
// Without a controller it is the data side only: parameters and triggers are recorded and read
// back, and a trigger stays set until ResetTrigger. Parameter names are case-sensitive; an unknown
// name reads as 0 (float) or not set (trigger).

#include <map>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/anim/AnimatedAlpha.h"
#include "platform/core/Event.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace engine::anim {

class Animator final : public Behaviour {
public:
    /// Stretches of playback (passes and exit points) one frame plays at most.
    static constexpr int kMaxStretches = 256;

    // ---- float parameters ----
    /// Sets the float parameter `name` (creating it when new).
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    /// The float parameter `name`; 0 when it was never set.
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    /// True once SetFloat has been called for `name`.
    bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }

    // ---- triggers ----
    /// Sets the trigger `name`; it stays set until a transition that needs it is taken (which
    /// consumes it) or ResetTrigger.
    void SetTrigger(const std::string& name) {
        triggers_[name] = true;
        triggerHistory_.push_back(name);
    }
    /// Clears the trigger `name` (no effect when it is not set).
    void ResetTrigger(const std::string& name) { triggers_[name] = false; }
    /// True while the trigger `name` is set.
    bool IsTriggerSet(const std::string& name) const {
        auto it = triggers_.find(name);
        return it != triggers_.end() && it->second;
    }
    /// Every SetTrigger call so far, oldest first (what the animation was told).
    const std::vector<std::string>& triggerHistory() const { return triggerHistory_; }

    // ---- states ----
    /// Runs `controller` from its default state at time 0 (the pose is written in the next frame's
    /// playback). nullptr stops playing; the last pose stays.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller being run, or nullptr.
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    /// Enters the state `stateName` from its start (its pose and its events at time 0 come with the
    /// next frame's playback). False (and a warning) without a controller or for an unknown name.
    bool Play(const std::string& stateName);
    /// The name of the state playing; empty without a controller or states.
    const std::string& GetCurrentStateName() const;
    /// How far the current pass of the state's clip has played, 0 … 1; 1 for a clip of no length
    /// (or no clip), and from the end on for a non-looping clip that holds its last pose.
    float GetNormalizedTime() const;

    // ---- events ----
    /// Raised with the name of each clip event as playback passes it.
    Event<std::string> OnAnimationEvent;
    /// Calls `handler` each time the event `eventName` is raised, for as long as `owner` lives.
    template <class O>
    Event<std::string>::Id BindEvent(const std::string& eventName, O* owner, std::function<void()> handler) {
        return OnAnimationEvent.Add(owner, [eventName, handler = std::move(handler)](std::string raised) {
            if (raised == eventName && handler) handler();
        });
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Enter(int state);
    int DefaultStateIndex();
    float SpeedOf(const AnimatorState& state) const;
    /// The first transition that holds now, or -1. `exitTimeOnly`: only those with exit time.
    int FindTransition(const AnimatorController& c, bool exitTimeOnly);
    static float ExitPoint(const AnimatorTransition& t, float duration);
    /// Plays up to `seconds` of frame time. False once the object is gone (write nothing more).
    bool Advance(const AnimatorController& c, float seconds);
    /// Fires the events of `clip` in [from, to] (or (from, to] unless `includeFrom`). False when a
    /// handler destroyed the object or changed what plays.
    bool FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void ApplyPose(const AnimationClip& clip, float time);
    GameObject* Resolve(const std::string& path) const;
    void WarnOnce(const std::string& key, const std::string& line);

    // What one clip's tracks write to, found once and kept while the tree under the animator keeps
    // its shape (Transform::treeRevision): a frame of playback follows no path and casts nothing.
    struct AlphaTarget {
        Ref<Behaviour> behaviour;     // reads empty once it is destroyed
        AnimatedAlpha* alpha;
    };
    struct BoundTrack {
        Ref<GameObject> target;       // empty: nothing at the track's path
        uint32_t firstAlpha = 0;      // the track's targets in ClipBinding::alphas (Alpha tracks)
        uint32_t alphaCount = 0;
    };
    struct ClipBinding {
        const AnimationClip* clip = nullptr;
        uint32_t revision = 0;
        std::vector<BoundTrack> tracks;   // one per clip track, in the clip's order
        std::vector<AlphaTarget> alphas;
    };
    /// The binding of `clip`, looked up anew when the tree changed since it was made.
    const ClipBinding& BindingOf(const AnimationClip& clip);
    void Bind(ClipBinding& binding, const AnimationClip& clip);

    std::map<std::string, float> floats_;
    std::map<std::string, bool> triggers_;
    std::vector<std::string> triggerHistory_;

    std::shared_ptr<const AnimatorController> controller_;
    int state_ = -1;             // index into controller_->states, -1: none
    float time_ = 0;             // seconds into the current pass
    bool passStart_ = true;      // the pass has not begun playing: events at time_ itself still fire
    unsigned long long entries_ = 0;   // counts every state entry and controller change
    bool wasDisabled_ = false;
    std::set<std::string> warned_;
    std::vector<ClipBinding> bindings_;   // for the clips of the controller played so far
};

}  // namespace engine::anim
