/*
 * Steps tweens and sequences by frame time, using tweeny only to shape the curve between start and
 * target. The makers put a TweenNode into the running list of the current AnimContext, which keeps
 * it alive while handles only watch it. StepAll advances the top-level nodes; Then moves a fresh
 * node out of the list into a sequence, which from then on steps it in turn. A node ends either
 * through Finish, which writes the target and runs the callback, or through EndQuietly, which does
 * neither.
 */
#include "platform/anim/Tween.h"

// tweeny's headers use the fixed-width integers and std::array without including them.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <tweeny/tweeny.h>

#include "platform/anim/AnimContext.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// tweeny counts durations in 16-bit units and quantises progress to them, so every curve spans
// the largest round count: progress steps of 1/60000 are far below anything visible. Time itself
// is kept here in float seconds; the curve is only ever asked for a progress (seek).
constexpr uint16_t kResolution = 60000;

// tweeny gives each easing its own type, so the runtime value has to be turned into a separate
// call per case.
template <class Curve>
void Via(Curve& curve, Ease ease) {
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear: curve.via(E::linear); break;
        case Ease::InQuad: curve.via(E::quadraticIn); break;
        case Ease::OutQuad: curve.via(E::quadraticOut); break;
        case Ease::InOutQuad: curve.via(E::quadraticInOut); break;
        case Ease::InCubic: curve.via(E::cubicIn); break;
        case Ease::OutCubic: curve.via(E::cubicOut); break;
        case Ease::InOutCubic: curve.via(E::cubicInOut); break;
        case Ease::InSine: curve.via(E::sinusoidalIn); break;
        case Ease::OutSine: curve.via(E::sinusoidalOut); break;
        case Ease::InOutSine: curve.via(E::sinusoidalInOut); break;
        case Ease::InBack: curve.via(E::backIn); break;
        case Ease::OutBack: curve.via(E::backOut); break;
        case Ease::InOutBack: curve.via(E::backInOut); break;
        case Ease::OutBounce: curve.via(E::bounceOut); break;
        case Ease::OutElastic: curve.via(E::elasticOut); break;
    }
}

float SafeSeconds(float seconds) { return seconds > 0 ? seconds : 0; }   // also NaN → 0

}  // namespace

/// One tween or sequence. Kept alive by the runner's list (top level) or by its sequence; handles
/// hold it weakly, so a callback that captures its own handle makes no cycle.
struct TweenNode {
    enum class Kind { Value, Sequence };
    Kind kind = Kind::Value;

    // ---- a value ----
    float duration = 0;                        // seconds of game time
    float elapsed = 0;
    Ease ease = Tween::kDefaultEase;
    std::function<void(Ease)> begin;           // reads the start value and builds the curve
    std::function<void(float)> apply;          // writes the value at linear progress in (0, 1)
    std::function<void()> finish;              // writes exactly the target

    // ---- a sequence ----
    std::vector<std::shared_ptr<TweenNode>> steps;
    size_t current = 0;

    std::function<void()> onComplete;
    Ref<Object> link;
    // Tells a tween that was never linked from one whose object is gone, as link reads empty in
    // both cases.
    bool linked = false;
    bool started = false;
    bool ended = false;
    bool owned = false;                        // a step of a sequence: not stepped on its own

    bool LinkLost() const { return linked && !link; }
};

namespace {

std::vector<std::shared_ptr<TweenNode>>& Running() { return AnimContext::Current().running; }

// Ends a whole tree without writing targets or running callbacks. Clearing onComplete also
// releases whatever the callback had captured.
void EndQuietly(TweenNode& node) {
    if (node.ended) return;
    node.ended = true;
    node.onComplete = nullptr;
    for (auto& step : node.steps) EndQuietly(*step);
}

// The target is written and the node marked ended before the callback runs, so the callback sees
// the final value and an inactive handle.
void Finish(TweenNode& node) {
    if (node.finish) node.finish();
    node.ended = true;
    // Moved out first: the callback may kill, complete or re-target this very tween.
    std::function<void()> callback = std::move(node.onComplete);
    node.onComplete = nullptr;
    if (callback) callback();
}

struct StepResult {
    bool running;
    float leftover;   // seconds not used by a tween that ended during the step
};

StepResult Advance(TweenNode& node, float dt) {
    // A step killed through its own handle hands on all of dt, so its sequence moves past it
    // without losing time.
    if (node.ended) return {false, dt};
    if (node.LinkLost()) {
        EndQuietly(node);
        return {false, dt};
    }
    if (node.kind == TweenNode::Kind::Value) {
        // The start value is read on the first step, not when the tween is made, so a later step
        // of a sequence starts from where the earlier ones left the object.
        if (!node.started) {
            node.started = true;
            if (node.begin) node.begin(node.ease);
        }
        node.elapsed += dt;
        // A duration of 0 fails this test even when dt is 0, so it finishes on its first step and
        // is never divided by. With 0.9 s elapsed of 1 s and a dt of 0.3, the tween ends and 0.2 s
        // are left over.
        if (node.elapsed < node.duration) {
            if (node.apply) node.apply(node.elapsed / node.duration);
            return {true, 0};
        }
        const float leftover = node.elapsed - node.duration;
        Finish(node);
        return {false, leftover};
    }

    node.started = true;
    while (node.current < node.steps.size()) {
        std::shared_ptr<TweenNode> step = node.steps[node.current];   // a callback may append steps
        const StepResult r = Advance(*step, dt);
        if (node.ended) return {false, 0};   // killed from a step's callback
        if (r.running) return {true, 0};
        // The unused time flows into the next step: with steps of 0.2 s and 0.5 s and a dt of 0.3,
        // the second starts this frame with 0.1 s already elapsed.
        dt = r.leftover;
        ++node.current;
        // A step's callback may have destroyed the linked object, so this is checked again before
        // the next step starts.
        if (node.LinkLost()) {
            EndQuietly(node);
            return {false, dt};
        }
    }
    Finish(node);
    return {false, dt};
}

// Jumps to the end: each unfinished step writes its target and runs its callback in order, then
// the node does the same. A value that never started skips begin and apply altogether.
void Complete(TweenNode& node) {
    if (node.ended) return;
    if (node.LinkLost()) {
        EndQuietly(node);
        return;
    }
    if (node.kind == TweenNode::Kind::Sequence) {
        node.started = true;
        while (node.current < node.steps.size()) {
            std::shared_ptr<TweenNode> step = node.steps[node.current];
            Complete(*step);
            ++node.current;
            if (node.ended) return;
        }
    }
    Finish(node);
}

// Lets Then refuse a sequence that is, or already holds, the one it would join; such a loop would
// keep itself alive and recurse without end.
bool Contains(const TweenNode& tree, const TweenNode* target) {
    if (&tree == target) return true;
    for (const auto& step : tree.steps) {
        if (Contains(*step, target)) return true;
    }
    return false;
}

std::shared_ptr<TweenNode> NewValue(float seconds) {
    auto node = std::make_shared<TweenNode>();
    node->duration = SafeSeconds(seconds);
    // The list must take its reference before the makers return, since the handle they give back
    // is weak and would otherwise be empty at once.
    Running().push_back(node);
    return node;
}

}  // namespace

// ---- handles ----

bool TweenHandle::IsActive() const {
    std::shared_ptr<TweenNode> n = node_.lock();
    // Both tests are needed: an ended node can still exist, held by the running list until the
    // next sweep or by its sequence.
    return n && !n->ended;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (std::shared_ptr<TweenNode> n = node_.lock(); n && !n->ended) n->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // begin reads the ease once, on the first step, so a change after that would have no effect
    // and is ignored.
    if (std::shared_ptr<TweenNode> n = node_.lock(); n && !n->started) n->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::LinkTo(Ref<Object> object) {
    if (std::shared_ptr<TweenNode> n = node_.lock(); n && !n->ended) {
        n->link = std::move(object);
        n->linked = true;
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    // The locked pointer keeps the node alive through Complete, whose callbacks may drop it from
    // the running list.
    std::shared_ptr<TweenNode> n = node_.lock();
    if (!n || n->ended) return;
    if (complete) {
        Complete(*n);
    } else {
        EndQuietly(*n);
    }
}

TweenSequence& TweenSequence::Then(TweenHandle step) {
    std::shared_ptr<TweenNode> self = node_.lock();
    std::shared_ptr<TweenNode> s = step.node_.lock();
    if (!self || self->ended || self->kind != TweenNode::Kind::Sequence) {
        Log::Warning("Tween: Then on a sequence that has ended (or was never made with Tween::Sequence)");
        return *this;
    }
    if (!s || s->ended) {
        Log::Warning("Tween: Then with a tween that has already ended; the step is left out");
        return *this;
    }
    if (s->started || s->owned || Contains(*s, self.get())) {
        Log::Warning("Tween: a step must be a fresh tween outside any sequence; it keeps running on its own");
        return *this;
    }
    // StepAll may be in the middle of a pass whose snapshot still holds this tween; the flag makes
    // it skip the tween there, which erasing it from the running list alone would not do.
    s->owned = true;
    self->steps.push_back(s);
    auto& running = Running();
    std::erase(running, s);
    return *this;
}

TweenSequence& TweenSequence::ThenWait(float seconds) {
    std::shared_ptr<TweenNode> pause = NewValue(seconds);
    return Then(TweenHandle(pause));
}

// The action is stored as finish on a tween of 0 s, so it takes no time from the steps after it.
// It also runs when the sequence is killed with completion, but not when it is killed quietly.
TweenSequence& TweenSequence::ThenCall(std::function<void()> action) {
    std::shared_ptr<TweenNode> call = NewValue(0);
    call->finish = std::move(action);
    return Then(TweenHandle(call));
}

// ---- makers ----

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float target,
                      float seconds) {
    std::shared_ptr<TweenNode> node = NewValue(seconds);
    // Shared by begin and apply, and empty until begin has read the start value and built the
    // curve.
    auto curve = std::make_shared<std::optional<tweeny::tween<float>>>();
    node->begin = [getter, curve, target](Ease ease) {
        const float from = getter ? getter() : target;
        *curve = tweeny::from(from).to(target).during(kResolution);
        Via(**curve, ease);
    };
    node->apply = [curve, setter](float progress) {
        if (setter && *curve) setter((*curve)->seek(progress, true));
    };
    node->finish = [setter, target] {
        // Writes the target itself, not the curve's last value, which could be off by rounding.
        if (setter) setter(target);
    };
    return TweenHandle(node);
}

TweenHandle Tween::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 target, float seconds) {
    std::shared_ptr<TweenNode> node = NewValue(seconds);
    auto curve = std::make_shared<std::optional<tweeny::tween<float, float, float>>>();
    node->begin = [getter, curve, target](Ease ease) {
        const Vec3 from = getter ? getter() : target;
        *curve = tweeny::from(from.x, from.y, from.z).to(target.x, target.y, target.z).during(kResolution);
        Via(**curve, ease);
    };
    node->apply = [curve, setter](float progress) {
        if (!setter || !*curve) return;
        const auto v = (*curve)->seek(progress, true);
        setter(Vec3(v[0], v[1], v[2]));
    };
    node->finish = [setter, target] {
        if (setter) setter(target);
    };
    return TweenHandle(node);
}

TweenHandle Tween::Scale(Ref<GameObject> object, Vec3 scale, float seconds) {
    return To([object] { return object ? object->transform().localScale() : Vec3(1); },
              [object](Vec3 v) {
                  if (object) object->transform().SetLocalScale(v);
              },
              scale, seconds)
        .LinkTo(object);
}

TweenHandle Tween::Move(Ref<GameObject> object, Vec3 position, float seconds) {
    return To([object] { return object ? object->transform().localPosition() : Vec3(0); },
              [object](Vec3 v) {
                  if (object) object->transform().SetLocalPosition(v);
              },
              position, seconds)
        .LinkTo(object);
}

TweenHandle Tween::MoveX(Ref<GameObject> object, float x, float seconds) {
    return To([object] { return object ? object->transform().localPosition().x : 0.0f; },
              [object](float v) {
                  if (!object) return;
                  // The position is read afresh for each write, so changes made to y and z by
                  // other code while the tween runs are kept.
                  Vec3 p = object->transform().localPosition();
                  p.x = v;
                  object->transform().SetLocalPosition(p);
              },
              x, seconds)
        .LinkTo(object);
}

TweenSequence Tween::Sequence() {
    auto node = std::make_shared<TweenNode>();
    node->kind = TweenNode::Kind::Sequence;
    // Stepped from the next pass on like any tween, so a sequence still empty by then finishes at
    // once and takes no more steps.
    Running().push_back(node);
    return TweenSequence(node);
}

// ---- runner ----

void Tween::StepAll(float seconds) {
    if (!(seconds >= 0)) seconds = 0;   // a negative or NaN frame time steps nothing forward
    auto& running = Running();
    if (running.empty()) return;
    // A snapshot: tweens made by callbacks during this pass take their first step next frame.
    std::vector<std::shared_ptr<TweenNode>>& pass = AnimContext::Current().stepping;
    // The copies also keep each tween alive while it is stepped, even if a callback calls KillAll.
    pass.assign(running.begin(), running.end());
    for (const auto& node : pass) {
        if (node->owned || node->ended) continue;
        Advance(*node, seconds);
    }
    pass.clear();   // holds no tween past its pass
    std::erase_if(running, [](const std::shared_ptr<TweenNode>& n) { return n->ended || n->owned; });
}

void Tween::KillAll() {
    auto& running = Running();
    // The list is taken over first, so nothing released while the tweens end can disturb the loop
    // by changing the running list.
    const std::vector<std::shared_ptr<TweenNode>> all = std::move(running);
    running.clear();
    for (const auto& node : all) EndQuietly(*node);
}

int Tween::activeCount() {
    int n = 0;
    for (const auto& node : Running()) {
        // Ended tweens stay listed until StepAll sweeps them, so they are left out here. A
        // sequence counts as one, whatever its number of steps.
        if (!node->ended && !node->owned) ++n;
    }
    return n;
}

}  // namespace engine
