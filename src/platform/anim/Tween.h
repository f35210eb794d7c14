#pragma once
// Tween: the engine's tweening library — a float or a vector driven from its current value to a
// target through a getter and a setter over seconds of game time, eased, with completion
// callbacks, sequences and kill. The curves come from tweeny; this layer adds the game clock,
// links to scene objects and sequencing. (The interface's own step-by-step tween routines are a
// separate thing: see common/tween/Actions.h.)
//
//   Tween::Scale(label, {1.2f, 1.2f, 1.2f}, 0.1f).OnComplete([label] { Tween::Scale(label, {1, 1, 1}, 0.1f); });
//   Tween::To([src] { return src ? src->pitch : 1.0f; }, [src](float p) { src->pitch = p; }, 0.5f, 1.0f).LinkTo(src);
//   TweenSequence shake = Tween::Sequence()
//       .Then(Tween::MoveX(coins, -9, 0.1f)).Then(Tween::MoveX(coins, 9, 0.1f)).Then(Tween::MoveX(coins, 0, 0.1f));
//   shake.Kill();
//
// How a tween runs:
//   - The Engine steps every tween once a frame, after the routines and before LateUpdate, by the
//     frame time (game time: a time scale of 0 holds them). Outside an Engine, StepAll drives them.
//   - A tween reads its start value through the getter on its first step, so a tween made during
//     Update moves in that same frame. One made while tweens are being stepped (in a completion
//     callback) takes its first step in the next frame.
//   - On the step that reaches its duration it writes exactly the target, then calls its
//     completion callback. A duration of 0 writes the target on the first step.
//   - A tween linked to an object (LinkTo; the object conveniences link themselves) ends quietly
//     — no more writes, no callback — once that object is destroyed. Deactivating the object does
//     not stop a tween: kill it when that matters (pooled objects).
//   - Kill() ends a tween at once without its callback; Kill(true) writes the target and calls it.
// Sequences run their steps one after another; time left over when a step ends carries into the
// next, so three 0.1 s steps end 0.3 s after the sequence starts whatever the frame time. A step
// that ends quietly (killed, or its link destroyed) is skipped and the sequence carries on; link
// the sequence itself to end the whole of it with an object.
//
// Rejected: stepping tweens from a driver behaviour on a kept object. Its update would run among
// the game's own in creation order, so a tween made in one Update might or might not move that
// frame; stepping from the frame loop gives every tween the same place in the frame.
// Main thread only.

#include <functional>
#include <memory>

#include "platform/scene/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

struct TweenNode;

/// The curve a tween follows from its start to its target (progress in, share of the way out).
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    OutBounce,
    OutElastic,
};

/// Names one tween (or sequence). A plain, copyable handle: it does not keep the tween alive and
/// reads as inactive once the tween has ended, completed or been killed.
class TweenHandle {
public:
    TweenHandle() = default;

    /// True while the tween is waiting for or taking steps.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    /// Called once, right after the target is written on the last step (not when killed or ended
    /// quietly). Replaces an earlier callback. Ignored on an inactive handle.
    TweenHandle& OnComplete(std::function<void()> callback);
    /// The curve; Tween::kDefaultEase unless set. Takes effect only before the first step.
    TweenHandle& SetEase(Ease ease);
    /// Ends the tween quietly once `object` is destroyed (checked before every step).
    TweenHandle& LinkTo(Ref<Object> object);
    /// Ends the tween now: without its callback, or (complete) writing the target and calling it.
    /// A sequence completed this way completes its remaining steps in order. No effect when inactive.
    void Kill(bool complete = false);

protected:
    friend class Tween;
    friend class TweenSequence;
    explicit TweenHandle(std::shared_ptr<TweenNode> node) : node_(node) {}
    std::weak_ptr<TweenNode> node_;
};

/// A tween made of steps run one after another (see the header comment).
class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;

    /// Appends `step`, which must not have taken a step yet nor belong to another sequence (else a
    /// warning is logged and it keeps running on its own). It then runs only as part of this one.
    TweenSequence& Then(TweenHandle step);
    /// Appends a pause of `seconds` of game time.
    TweenSequence& ThenWait(float seconds);
    /// Appends a call to `action`, made when the sequence reaches it.
    TweenSequence& ThenCall(std::function<void()> action);
    TweenSequence& OnComplete(std::function<void()> callback) {
        TweenHandle::OnComplete(std::move(callback));
        return *this;
    }
    TweenSequence& LinkTo(Ref<Object> object) {
        TweenHandle::LinkTo(std::move(object));
        return *this;
    }

private:
    friend class Tween;
    explicit TweenSequence(std::shared_ptr<TweenNode> node) : TweenHandle(std::move(node)) {}
};

class Tween {
public:
    Tween() = delete;

    /// The curve of every tween that does not set one: fast start, gentle landing.
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    // ---- values ----
    /// Drives a float from getter() (read on the first step) to `target` through setter() over
    /// `seconds` of game time.
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float target,
                          float seconds);
    /// Drives a vector the same way, every component along the same curve.
    static TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 target,
                          float seconds);

    // ---- scene objects (each linked to its object) ----
    /// The object's local scale to `scale` over `seconds`.
    static TweenHandle Scale(Ref<GameObject> object, Vec3 scale, float seconds);
    /// The object's local position to `position` over `seconds`.
    static TweenHandle Move(Ref<GameObject> object, Vec3 position, float seconds);
    /// Only the x of the object's local position to `x` over `seconds` (y and z are left alone).
    static TweenHandle MoveX(Ref<GameObject> object, float x, float seconds);

    // ---- sequences ----
    /// An empty sequence, stepped from the next step on; append steps with Then.
    static TweenSequence Sequence();

    // ---- the runner ----
    /// Advances every tween by `seconds` (the Engine calls this once a frame with the frame time).
    static void StepAll(float seconds);
    /// Ends every tween of the current engine quietly (a new Engine starts with none).
    static void KillAll();
    /// Tweens and sequences not inside a sequence that are still to step or stepping.
    static int activeCount();
};

}  // namespace engine
