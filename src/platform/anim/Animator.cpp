/*
 * Plays one controller state at a time and writes its clip onto the object tree. Each frame
 * LateUpdate takes at most one due transition, then Advance cuts the frame time into stretches,
 * firing events along each one and trying exit-time transitions at its end, and ApplyPose writes
 * the resulting pose through targets cached per clip. state_, time_ and passStart_ form the
 * playback position and are reset together by Enter. Event handlers may change that position or
 * the controller in the middle of a frame, so entries_ counts such changes and is compared after
 * each handler call.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/anim/AnimatedAlpha.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine::anim {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

const std::string& NoName() {
    static const std::string none;
    return none;
}

}  // namespace

// ---- states ----

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bindings_.clear();   // the old controller's clips may go with it
    // Counted here as well as in Enter, so that switching to a null controller, which enters
    // nothing, still shows as a change to a FireEvents call in progress.
    ++entries_;
    state_ = -1;
    if (controller_) Enter(DefaultStateIndex());
}

bool Animator::Play(const std::string& stateName) {
    const int index = controller_ ? controller_->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator on '" + name() + "': no state '" + stateName + "' to play");
        return false;
    }
    Enter(index);
    return true;
}

const std::string& Animator::GetCurrentStateName() const {
    if (!controller_ || state_ < 0) return NoName();
    return controller_->states[static_cast<size_t>(state_)].name;
}

float Animator::GetNormalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const AnimationClip* clip = controller_->states[static_cast<size_t>(state_)].clip.get();
    const float duration = clip ? clip->Duration() : 0;
    return duration > 0 ? std::min(1.0f, time_ / duration) : 1.0f;
}

// Takes -1 for no state. Re-entering the same state still raises entries_, so a handler that
// restarts the current state is noticed even though state_ looks unchanged.
void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    passStart_ = true;
    ++entries_;
}

int Animator::DefaultStateIndex() {
    if (!controller_ || controller_->states.empty()) return -1;
    const int index = controller_->FindState(controller_->defaultState);
    if (index >= 0) return index;
    if (!controller_->defaultState.empty()) {
        WarnOnce("default:" + controller_->defaultState,
                 "Animator on '" + name() + "': no default state '" + controller_->defaultState + "', playing the first");
    }
    return 0;
}

float Animator::SpeedOf(const AnimatorState& state) const {
    float speed = state.speed;
    // The parameter multiplies the state's own rate: speed 2 with a parameter of 1.5 plays at 3.
    // One that was never set reads as 0, so the state stands still until it is set.
    if (!state.speedParameter.empty()) speed *= GetFloat(state.speedParameter);
    // Playing backwards would run events and exit points in reverse; nothing needs it, so a
    // negative (or broken) rate stands still rather than inventing that behaviour.
    return (std::isfinite(speed) && speed > 0) ? speed : 0.0f;
}

// ---- transitions ----

float Animator::ExitPoint(const AnimatorTransition& t, float duration) {
    const float at = std::isfinite(t.exitTime) ? std::clamp(t.exitTime, 0.0f, 1.0f) : 1.0f;
    return at * duration;
}

int Animator::FindTransition(const AnimatorController& c, bool exitTimeOnly) {
    if (state_ < 0) return -1;
    const AnimatorState& current = c.states[static_cast<size_t>(state_)];
    const float duration = current.clip ? current.clip->Duration() : 0;
    for (size_t i = 0; i < c.transitions.size(); ++i) {
        const AnimatorTransition& t = c.transitions[i];
        if (exitTimeOnly && !t.hasExitTime) continue;
        // An any-state transition without a trigger is passed over while its target already plays.
        // With a trigger it may restart that state, because consuming the trigger stops it from
        // repeating.
        if (t.fromAnyState ? (t.trigger.empty() && t.to == current.name) : t.from != current.name) continue;
        if (t.hasExitTime && time_ < ExitPoint(t, duration)) continue;
        if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
        bool holds = true;
        for (const AnimatorCondition& cond : t.conditions) {
            const float v = GetFloat(cond.parameter);
            holds = holds && (cond.mode == ConditionMode::Greater ? v > cond.threshold : v < cond.threshold);
        }
        if (!holds) continue;
        // Tested last, so the warning appears only for a transition that would otherwise be taken,
        // and callers can pass FindState(t.to) to Enter without checking for -1.
        if (c.FindState(t.to) < 0) {
            WarnOnce("to:" + t.to, "Animator on '" + name() + "': transition into unknown state '" + t.to + "' skipped");
            continue;
        }
        return static_cast<int>(i);
    }
    return -1;
}

// ---- playback ----

void Animator::OnEnable() {
    if (wasDisabled_ && controller_) Enter(DefaultStateIndex());
    wasDisabled_ = false;
}

void Animator::OnDisable() { wasDisabled_ = true; }

void Animator::OnDestroy() {
    // Clips may hold callbacks that capture game objects; let them go with the animator rather
    // than whenever the scene compacts its memory.
    controller_.reset();
    bindings_.clear();
    state_ = -1;
}

void Animator::LateUpdate() {
    if (!controller_ || state_ < 0) return;
    const float dt = Time::deltaTime();
    if (!(dt > 0)) return;
    // Held for the whole frame: a handler that swaps the controller must not free the states and
    // clips being played.
    const std::shared_ptr<const AnimatorController> c = controller_;

    if (const int t = FindTransition(*c, false); t >= 0) {
        const AnimatorTransition& tr = c->transitions[static_cast<size_t>(t)];
        if (!tr.trigger.empty()) ResetTrigger(tr.trigger);
        Enter(c->FindState(tr.to));
    }
    if (!Advance(*c, dt)) return;
    // Read again from the members, not from c: a handler may have switched state or controller,
    // and then the new state's pose at time 0 is the one to write.
    if (controller_ && state_ >= 0) {
        if (const AnimationClip* clip = controller_->states[static_cast<size_t>(state_)].clip.get()) ApplyPose(*clip, time_);
    }
}

bool Animator::Advance(const AnimatorController& c, float seconds) {
    float remaining = seconds;
    // The bound matters beyond long frames: two clipless states joined by exit-time transitions
    // use up no time and would otherwise hand over to each other endlessly.
    for (int stretch = 0; stretch < kMaxStretches; ++stretch) {
        const AnimatorState& state = c.states[static_cast<size_t>(state_)];
        const AnimationClip* clip = state.clip.get();
        const float duration = clip ? clip->Duration() : 0;
        const float speed = SpeedOf(state);
        const float from = time_;

        // This stretch ends at the frame's end, the pass's end or the next exit point, whichever
        // comes first, so exit-time transitions are tried exactly where they become due.
        float stop = std::min(duration, from + remaining * speed);
        // Exit points ahead of from shorten the stretch whether or not their other requirements
        // hold yet, since a handler fired on the way may still set a trigger or parameter.
        for (const AnimatorTransition& t : c.transitions) {
            if (!t.hasExitTime || (!t.fromAnyState && t.from != state.name)) continue;
            const float p = ExitPoint(t, duration);
            if (p > from && p < stop) stop = p;
        }

        const unsigned long long entry = entries_;
        // time_ is written only after this call, so when a handler enters another state, the
        // position set by Enter is not overwritten.
        if (clip && !FireEvents(*clip, from, stop, passStart_)) return IsAlive();
        if (entries_ != entry || controller_.get() != &c) return IsAlive();   // a handler changed what plays
        // Clip seconds are turned back into frame seconds: at speed 2, a stretch of 0.5 s of clip
        // uses 0.25 s of the frame.
        remaining = speed > 0 ? std::max(0.0f, remaining - (stop - from) / speed) : 0.0f;
        time_ = stop;
        passStart_ = false;

        if (const int t = FindTransition(c, true); t >= 0) {
            if (clip) ApplyPose(*clip, time_);
            const AnimatorTransition& tr = c.transitions[static_cast<size_t>(t)];
            if (!tr.trigger.empty()) ResetTrigger(tr.trigger);
            Enter(c.FindState(tr.to));
            continue;   // the new state plays the time left over
        }
        if (time_ >= duration) {
            // With a 1 s clip at 0.9 s and 0.3 s to play at speed 1, the first stretch ends at 1.0
            // and the remaining 0.2 s go into a new pass. A frame that lands exactly on the end
            // has nothing left, so it keeps the end pose and wraps in the next frame.
            if (clip && clip->loop && duration > 0 && remaining > 0 && speed > 0) {
                time_ = 0;
                passStart_ = true;
                continue;
            }
            return true;   // held at the end (or nothing to play)
        }
        // After an exit point whose transition did not hold, time is left and the loop carries on
        // with the same pass. The last test ends the frame when a step is too small to move time_
        // at float precision.
        if (remaining <= 0 || speed <= 0 || stop <= from) return true;
    }
    return true;
}

bool Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    if (clip.events.empty()) return true;
    const float duration = clip.Duration();
    auto placed = [duration](const AnimationEvent& e) {
        return std::isfinite(e.time) ? std::clamp(e.time, 0.0f, duration) : 0.0f;
    };
    std::vector<const AnimationEvent*> due;
    for (const AnimationEvent& e : clip.events) {
        const float at = placed(e);
        // Half-open ranges keep neighbouring stretches apart: with 0 to 0.5 followed by 0.5 to 1,
        // an event at 0.5 belongs to the first only.
        if ((includeFrom ? at >= from : at > from) && at <= to) due.push_back(&e);
    }
    std::stable_sort(due.begin(), due.end(), [&](auto* a, auto* b) { return placed(*a) < placed(*b); });

    const unsigned long long entry = entries_;
    const AnimatorController* playing = controller_.get();
    // The controller is compared as well because OnDestroy drops it without raising entries_.
    auto unchanged = [&] { return IsAlive() && entries_ == entry && controller_.get() == playing; };
    for (const AnimationEvent* e : due) {
        if (e->callback) {
            e->callback();
            // Checked between the two calls, so a callback that changes the state also keeps its
            // own event's name from being raised.
            if (!unchanged()) return false;
        }
        if (!e->name.empty()) {
            OnAnimationEvent.Invoke(e->name);
            if (!unchanged()) return false;
        }
    }
    return true;
}

void Animator::ApplyPose(const AnimationClip& clip, float time) {
    const ClipBinding& binding = BindingOf(clip);
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        const BoundTrack& bound = binding.tracks[i];
        if (track.keys.empty()) continue;
        GameObject* target = bound.target.Get();
        if (!target) continue;
        const Vec3 v = track.Evaluate(time);
        if (!Finite(v)) continue;
        Transform& tr = target->transform();
        switch (track.property) {
            case AnimatedProperty::LocalPosition: tr.SetLocalPosition(v); break;
            case AnimatedProperty::LocalScale: tr.SetLocalScale(v); break;
            case AnimatedProperty::LocalEulerAngles: tr.SetLocalEulerAngles(v); break;
            case AnimatedProperty::Alpha:
                for (uint32_t a = 0; a < bound.alphaCount; ++a) {
                    const AlphaTarget& at = binding.alphas[bound.firstAlpha + a];
                    // The Ref is tested first because the raw alpha pointer cannot tell that its
                    // object is gone. Only x of the track value carries the alpha.
                    if (at.behaviour) at.alpha->SetAnimatedAlpha(math::Clamp01(v.x));
                }
                break;
        }
    }
}

const Animator::ClipBinding& Animator::BindingOf(const AnimationClip& clip) {
    const uint32_t revision = transform().treeRevision();
    ClipBinding* binding = nullptr;
    for (ClipBinding& b : bindings_) {
        // Matching is by clip address, which is why SetController must empty the list: a later
        // clip could be given the address of a freed one.
        if (b.clip == &clip) {
            binding = &b;
            break;
        }
    }
    if (!binding) {
        binding = &bindings_.emplace_back();
        binding->clip = &clip;
    } else if (binding->revision == revision && binding->tracks.size() == clip.tracks.size()) {
        return *binding;
    }
    Bind(*binding, clip);
    binding->revision = revision;
    return *binding;
}

void Animator::Bind(ClipBinding& binding, const AnimationClip& clip) {
    // Every track gets a slot, even one skipped below, to keep the indices in line with
    // clip.tracks; ApplyPose passes over a slot whose target is empty.
    binding.tracks.assign(clip.tracks.size(), BoundTrack{});
    binding.alphas.clear();
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        if (track.keys.empty()) continue;
        GameObject* target = Resolve(track.path);
        if (!target) {
            WarnOnce("path:" + clip.name + "\n" + track.path,
                     "Animator on '" + name() + "': clip '" + clip.name + "' has no object at '" + track.path + "'");
            continue;
        }
        BoundTrack& bound = binding.tracks[i];
        bound.target = target;
        if (track.property != AnimatedProperty::Alpha) continue;
        bound.firstAlpha = static_cast<uint32_t>(binding.alphas.size());
        for (const auto& b : target->behaviours()) {
            if (auto* a = dynamic_cast<AnimatedAlpha*>(b.get()); a && b->IsAlive()) binding.alphas.push_back({Ref<Behaviour>(b.get()), a});
        }
        bound.alphaCount = static_cast<uint32_t>(binding.alphas.size()) - bound.firstAlpha;
    }
}

// Walks down one path part per level: Body/Arm looks for Body among the direct children, then for
// Arm among Body's. The first living child with the right name wins, and there is no going back to
// try a namesake.
GameObject* Animator::Resolve(const std::string& path) const {
    Transform* at = &transform();
    if (path.empty()) return &at->gameObject();
    const std::string_view whole(path);
    size_t start = 0;
    while (at) {
        const size_t slash = whole.find('/', start);
        const std::string_view part = whole.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        Transform* next = nullptr;
        for (Transform* child : at->children()) {
            if (child->gameObject().IsAlive() && child->gameObject().name == part) {
                next = child;
                break;
            }
        }
        at = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return at ? &at->gameObject() : nullptr;
}

// insert reports true only for a new key. Keys outlive SetController, so a message already logged
// is not repeated under another controller.
void Animator::WarnOnce(const std::string& key, const std::string& line) {
    if (warned_.insert(key).second) Log::Warning(line);
}

}  // namespace engine::anim
