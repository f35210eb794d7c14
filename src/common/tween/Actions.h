#pragma once
// Actions: the game's own tweens — each function returns a routine that changes one property of one
// object a little every frame until it reaches its target (position, scale, alpha, colour, rotation),
// plus a shake, a jump arc and an endless spin.
//
//   StartRoutine(Actions::ZoomTo(panel, engine::Vec3(1), 0.25f));     // fire and forget
//   co_await Actions::FadeTo(label, 0.0f, 0.5f);                      // inside a routine: wait for it
//
// How a tween runs (every function except RotateAlways, DoShake and ChangeColor on an object):
//   - when started it captures its start value (where it has one) and t = 0;
//   - each step adds frame time / duration to t, writes lerp(start, target, clamp(t, 0, 1)), and
//     waits one frame; it steps again while t < 1.
// So the first change shows in the frame the routine starts, the last write is exactly the target,
// and the routine ends in the frame after that write. A duration of 0 (or less) writes the target at
// once. Progress is linear in time: nothing here eases. Two tweens on the same property are not
// coordinated; the later write in a frame wins.
//
// Targets are held as Refs: a tween whose object is destroyed ends quietly at its next step, and,
// like every routine, it stops when the object of the behaviour running it is deactivated.
// Durations are seconds of game time (scaled by the time scale).
//
// DoShake writes x and y outright rather than offsetting them, so it suits objects resting at local
// x = y = 0 (a camera rig's child, a panel's content); `shakingSpeed` scales how fast the noise runs.

#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/core/Math.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Actions {
public:
    // ---- position and scale ----
    /// Moves the local position from where it is to `position` over `duration` seconds.
    static engine::Routine Move(engine::Ref<engine::GameObject> object, engine::Vec3 position, float duration);
    /// As Move, but progress advances by the fixed physics step (0.02 s) per frame, whatever the
    /// frame took: the move lasts duration / 0.02 frames.
    static engine::Routine MoveWithFixedTime(engine::Ref<engine::GameObject> object, engine::Vec3 position,
                                             float duration);
    /// Scales the local scale from what it is to `scale` over `duration` seconds.
    static engine::Routine ZoomTo(engine::Ref<engine::GameObject> object, engine::Vec3 scale, float duration);

    // ---- alpha and colour ----
    /// Fades the alpha of the object's SpriteRenderer to `aValue` (0..1) over `aTime` seconds; red,
    /// green and blue stay as they were at start. Logs and ends when the object has no sprite.
    static engine::Routine FadeTo(engine::Ref<engine::GameObject> object, float aValue, float aTime);
    /// Fades the sprite's tint to its start colour with alpha `aValue`, over `aTime` seconds.
    static engine::Routine FadeTo(engine::Ref<engine::SpriteRenderer> sprite, float aValue, float aTime);
    /// Fades the colour new particles start with to alpha `aValue` over `aTime` seconds (live
    /// particles keep theirs).
    static engine::Routine FadeTo(engine::Ref<engine::ParticleSystem> particles, float aValue, float aTime);
    /// Fades an interface label's colour to alpha `aValue` over `duration` seconds.
    static engine::Routine FadeTo(engine::Ref<engine::ui::Text> label, float aValue, float duration);
    /// Fades a world-space text's colour to alpha `aValue` over `duration` seconds.
    static engine::Routine FadeTo(engine::Ref<engine::TextMesh> text, float aValue, float duration);
    /// Fades an interface image's colour to alpha `aValue` over `duration` seconds.
    static engine::Routine FadeTo(engine::Ref<engine::ui::Image> image, float aValue, float duration);
    /// Blends an image's colour from its current value each step; exactly `targetColor` after `duration` s.
    static engine::Routine ChangeColor(engine::Ref<engine::ui::Image> image, engine::Color targetColor,
                                       float duration);
    /// Blends the object's sprite colour towards `targetColor` for `aTime` s; closes in, never lands
    /// exactly (write the colour afterwards when it matters).
    static engine::Routine ChangeColor(engine::Ref<engine::GameObject> object, engine::Color targetColor,
                                       float aTime);

    // ---- rotation ----
    /// Turns the local rotation to the Euler angles `target` (degrees), each step from its current
    /// rotation, along the short arc, over `duration` seconds.
    static engine::Routine RotateTo(engine::Ref<engine::GameObject> object, engine::Vec3 target, float duration);
    /// Turns the world rotation from what it is to `target` along the short arc over `duration` seconds.
    static engine::Routine RotateTo(engine::Ref<engine::GameObject> object, engine::Quat target, float duration);
    /// Turns the world rotation by Euler angles `target` (degrees) about its own axes, short arc, over
    /// `duration` s (more than 180 degrees goes the other way round).
    static engine::Routine RotateBy(engine::Ref<engine::GameObject> object, engine::Vec3 target, float duration);
    /// Spins about `rotateDirection` (local axis) at `speed` degrees per second until stopped.
    static engine::Routine RotateAlways(engine::Ref<engine::GameObject> object, engine::Vec3 rotateDirection,
                                        float speed);
    /// One step, called every frame: turns obj's world rotation 8 x frame time of the way towards the
    /// z roll of the look rotation along (obj + target world positions), up hint world forward.
    static void RotateAgainstTarget(engine::GameObject& obj, const engine::GameObject& target);

    // ---- shake and jump ----
    /// Replaces local x, y with noise up to `magnitude` units for `duration` s (fading out over the second
    /// half), then steps min(duration, 1) of the way home: only a shake of 1 s or more ends home exactly.
    static engine::Routine DoShake(engine::Ref<engine::GameObject> object, float duration, float magnitude,
                                   float shakingSpeed);
    /// Half-sine hop of `jumpHeight` between local positions at `jumpDuration` units per second (so it
    /// lasts distance / jumpDuration s); lands exactly on `endPosition`, at once when there is no distance.
    static engine::Routine Jump(engine::Ref<engine::GameObject> object, engine::Vec3 startPosition,
                                engine::Vec3 endPosition, float jumpDuration, float jumpHeight);
};
