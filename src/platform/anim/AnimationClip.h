#pragma once
// AnimationClip: a named piece of keyframed motion on an object tree — tracks that each drive one
// property of one object, found by a path of names from the animated object, plus named events at
// given clip times. A clip is a description: it holds no per-object state, so one clip (behind a
// shared_ptr) serves every copy of a template. The Animator plays it.
//
//   auto run = std::make_shared<engine::anim::AnimationClip>("Run");
//   run->length = 0.5f;                    // seconds
//   run->loop = true;
//   run->AddTrack("Rider", engine::anim::AnimatedProperty::LocalPosition)
//       .Key(0, {0, 0.1f, 0}).Key(0.25f, {0, 0.16f, 0}, engine::anim::Interpolation::EaseInOut).Key(0.5f, {0, 0.1f, 0});
//   exitClip->AddTrack("", engine::anim::AnimatedProperty::Alpha).Key(0, 1.0f).Key(0.3f, 0.0f);
//   exitClip->AddEvent(0.3f, "OnExit");    // the Animator raises it; bind it with Animator::BindEvent
//
// Paths: "" is the animated object itself; "Buttons/Play" is the child "Play" of its direct child
// "Buttons". Every step is a direct child (the first with that name, active or not), as the names
// read in the tree — a name is never searched for deeper down, so a renamed or moved object is
// missed rather than a look-alike elsewhere being driven.
//
// Properties and units: LocalPosition and LocalScale in the parent's space; LocalEulerAngles in
// degrees, interpolated per component (0 → 360 is one full turn, not standing still); Alpha is the
// x of the key value, written into the colour alpha of every ui::Graphic on the target object — not
// on its children: an absolute alpha copied down a tree would flatten the children's own alphas (a
// backdrop kept at 0.7), so a clip fades a group with one track per object it fades.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine::anim {

/// What a track drives on its target object.
enum class AnimatedProperty { LocalPosition, LocalScale, LocalEulerAngles, Alpha };

/// How a key's value reaches the next key's.
enum class Interpolation {
    Linear,      ///< straight line
    EaseInOut,   ///< smoothstep: slow out of the key, slow into the next
    Step,        ///< holds this key's value until the next key's time
};

/// One key of a track: at `time` seconds the property is `value` (Alpha reads value.x).
struct Keyframe {
    float time = 0;
    Vec3 value{0, 0, 0};
    Interpolation toNext = Interpolation::Linear;   ///< the curve from this key to the next
};

/// One property of one object over the clip's time.
struct AnimationTrack {
    std::string path;                                   ///< "" itself, "A/B" by direct children
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<Keyframe> keys;                         ///< in time order (Key keeps them so)

    /// Adds a key at `time` seconds, keeping the keys in time order (a key at an existing time
    /// replaces it). Returns the track for chaining.
    AnimationTrack& Key(float time, Vec3 value, Interpolation toNext = Interpolation::Linear);
    /// Adds a single-value key (Alpha, or a uniform scale written to all three components).
    AnimationTrack& Key(float time, float value, Interpolation toNext = Interpolation::Linear) {
        return Key(time, Vec3(value), toNext);
    }
    /// The value at `time` seconds: the first key's value before it, the last key's after it.
    /// Only valid with at least one key.
    Vec3 Evaluate(float time) const;
};

/// A named moment of the clip: raised each time playback passes `time`.
struct AnimationEvent {
    float time = 0;                       ///< seconds; clamped into the clip's length when played
    std::string name;                     ///< raised through Animator::OnAnimationEvent
    std::function<void()> callback;       ///< optional, called before the name is raised
};

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string clipName) : name(std::move(clipName)) {}

    std::string name;
    float length = 0;      ///< seconds of one pass; 0: the time of the last key of any track
    bool loop = false;     ///< looping clips start over at their end; others hold their last pose
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    /// Appends a track driving `property` of the object at `path`; add keys to the result.
    /// The reference is valid until the next AddTrack.
    AnimationTrack& AddTrack(std::string path, AnimatedProperty property);
    /// Appends an event at `time` seconds named `eventName`, with an optional callback.
    AnimationClip& AddEvent(float time, std::string eventName, std::function<void()> callback = {});

    /// Seconds of one pass: `length` when set above 0, else the last key time of any track (0 for
    /// a clip without keys). Never negative.
    float Duration() const;
};

}  // namespace engine::anim
