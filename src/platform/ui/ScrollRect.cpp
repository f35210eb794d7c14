/*
 * Turns drags and elapsed time into anchoredPosition changes for one content rectangle. Dragging
 * and motion both rest on GetBounds, which measures view and content in the content's parent
 * units, and CalculateOffset, which tells how far the content must move to close a gap at an edge.
 * OnBeginDrag records the starting points and OnDrag places the content from them. LateUpdate
 * derives a velocity from that movement, then spends it on a glide or a spring once OnEndDrag has
 * cleared the drag. It also keeps the last frame's bounds and position for the velocity estimate
 * and for deciding when onValueChanged fires.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ReferenceSpace.h"

namespace engine::ui {

namespace {

// A critically damped spring from `current` towards `target`: the content's return after an
// overshoot, about `smoothTime` seconds long, carrying `velocity` (units per second) in and out.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make
    // the spring blow up. With smoothTime 0.1 and dt 1/60, omega is 20, x is 0.333 and decay about
    // 0.717; starting at rest 100 units out, one step leaves about 95.6.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never past the target: it would bounce back out again.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// How far an overshoot of `overStretching` shows while dragged: less and less as it grows, never
// more than the view itself.
float RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0)) return 0;
    // The result approaches viewSize but never reaches it. In a 1000-unit view an overshoot of 100
    // shows as about 52 units, and one of 1000 as about 355. The sign follows the overshoot.
    return (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

bool ScrollRect::IsActive() const { return isActiveAndEnabled() && content; }

// ---- measuring ----

Vec2 ScrollRect::ContentParentScale() const {
    // Starts at the parent because anchoredPosition is expressed in the parent's units; the
    // content's own scale must not enter. The nearest RectTransform above decides.
    for (const Transform* t = content->transform().parent(); t; t = t->parent()) {
        if (const auto* rt = t->gameObject().GetComponent<RectTransform>()) return rt->GetScreenScale();
    }
    return Vec2(ReferenceSpace::Scale());
}

bool ScrollRect::GetBounds(Bounds& bounds) const {
    const RectTransform* view = viewport ? viewport.Get() : GetComponent<RectTransform>();
    if (!content || !view) return false;
    const Vec2 scale = ContentParentScale();
    // The negated comparison also rejects NaN. Callers may divide by ContentParentScale once
    // GetBounds has succeeded.
    if (!(scale.x > 0 && scale.y > 0) || !Finite(scale)) return false;
    auto toUnits = [&](const Rect& r) {
        return Rect{r.x / scale.x, r.y / scale.y, std::max(0.0f, r.width) / scale.x, std::max(0.0f, r.height) / scale.y};
    };
    bounds.view = toUnits(view->GetScreenRect());
    Rect c = toUnits(content->GetScreenRect());
    // A content smaller than the view counts as the view's size, placed by its pivot, so it rests
    // at the start (or wherever its pivot says) instead of rattling between two edges.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = bounds.view.size()[axis] - c.size()[axis];
        if (excess <= 0) continue;
        // Grows the content while its pivot point stays put. With a view 1000 high, content
        // spanning 600 to 1000 and pivot y 1, excess is 600 and the centre moves from 800 to 500,
        // so the top stays at 1000.
        const float center = c.center()[axis] - excess * (content->pivot[axis] - 0.5f);
        if (axis == 0) c = {center - bounds.view.width / 2, c.y, bounds.view.width, c.height};
        else c = {c.x, center - bounds.view.height / 2, c.width, bounds.view.height};
    }
    bounds.content = c;
    return Finite(bounds.view.min()) && Finite(bounds.view.size()) && Finite(bounds.content.min()) && Finite(bounds.content.size());
}

Vec2 ScrollRect::CalculateOffset(const Bounds& b, Vec2 delta) const {
    Vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float min = b.content.min()[axis] + delta[axis];
        const float max = b.content.max()[axis] + delta[axis];
        // GetBounds has made the content at least as large as the view, so beyond rounding only
        // one edge can show a gap and testing the start first hides nothing. The 0.001 tolerance
        // keeps rounding from waking the spring.
        const float minOffset = b.view.min()[axis] - min;   // negative: a gap at the start edge
        const float maxOffset = b.view.max()[axis] - max;   // positive: a gap at the end edge
        if (minOffset < -0.001f) offset[axis] = minOffset;
        else if (maxOffset > 0.001f) offset[axis] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    if (!content || !Finite(position)) return;
    // An axis that does not scroll keeps its present value, whatever the drag or glide worked out
    // for it.
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    content->anchoredPosition = position;
}

// ---- position ----

Vec2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) return {0, 0};
    Vec2 at{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = b.content.size()[axis] - b.view.size()[axis];
        // With nothing hidden the division would be by about zero, so the answer is just which
        // side the content lies on. Otherwise, 2000 units hidden with the content starting 500
        // before the view reads 0.25.
        if (hidden <= 0.0001f) at[axis] = b.view.min()[axis] > b.content.min()[axis] ? 1.0f : 0.0f;
        else at[axis] = (b.view.min()[axis] - b.content.min()[axis]) / hidden;
    }
    return at;
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!std::isfinite(value) || !(axis == 0 ? horizontal : vertical)) return;
    Bounds b;
    if (!GetBounds(b)) return;
    const float hidden = b.content.size()[axis] - b.view.size()[axis];
    const float contentMin = b.view.min()[axis] - value * hidden;
    Vec2 position = content->anchoredPosition;
    // Screen bounds and anchoredPosition share units and direction here, so the distance the edge
    // must travel is added straight to the position. Values outside 0 to 1 are not clamped and
    // place the content past an edge.
    const float wanted = position[axis] + contentMin - b.content.min()[axis];
    if (std::fabs(position[axis] - wanted) <= 0.01f) return;
    position[axis] = wanted;
    content->anchoredPosition = position;
    velocity[axis] = 0;
}

// ---- drags ----

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActive()) return;
    // From where the drag began, not where the finger went down: the content does not jump by the
    // drag threshold.
    pointerStart_ = eventData.position;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !IsActive()) return;
    Bounds b;
    if (!GetBounds(b)) return;
    const Vec2 scale = ContentParentScale();
    Vec2 position = contentStart_ + (eventData.position - pointerStart_) / scale;
    // The bounds describe the content where it is now, so the delta is taken from its current
    // position, not from contentStart_. Adding the offset puts the content exactly at the edge;
    // Elastic then gives back the damped part of the overshoot.
    const Vec2 offset = CalculateOffset(b, position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], b.view.size()[axis]);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {0, 0};
    // The first LateUpdate after enabling again then only records its state: no velocity from a
    // stale position, and no onValueChanged.
    hasPrevious_ = false;
}

// ---- motion ----

void ScrollRect::LateUpdate() {
    if (!content) return;
    // The content's own layout first, so edges are measured on this frame's rows.
    if (content->GetComponent<LayoutGroup>() || content->GetComponent<ContentSizeFitter>()) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }
    Bounds b;
    if (!GetBounds(b)) return;
    const float dt = Time::unscaledDeltaTime();
    if (!Finite(velocity)) velocity = {0, 0};

    const Vec2 offset = CalculateOffset(b, {0, 0});
    if (!dragging_ && dt > 0 && (offset != Vec2(0, 0) || velocity != Vec2(0, 0))) {
        Vec2 position = content->anchoredPosition;
        // Raising the rate to dt makes the slowdown independent of frame rate: 0.135 keeps about
        // 0.967 of the speed per frame at 60 frames a second, and 0.135 over a full second.
        const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity[axis];
                // The target is worked out afresh each frame from the remaining offset, while the
                // speed carries over, so a flick past the edge runs smoothly into the return.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity[axis] = speed;
            } else if (inertia) {
                velocity[axis] *= keep;
                if (std::fabs(velocity[axis]) < 1) velocity[axis] = 0;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0;
            }
        }
        // Measured against the bounds from before this step, hence the delta; a glide that would
        // cross the edge ends on it.
        if (movementType == MovementType::Clamped) position += CalculateOffset(b, position - content->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0 && hasPrevious_) {
        // The finger's speed, smoothed over a few frames so one jittery frame does not fling the list.
        const Vec2 now = (content->anchoredPosition - previousPosition_) / dt;
        // At 60 frames a second each frame closes a sixth of the difference; from a dt of 0.1 up,
        // the new speed replaces the old one outright.
        velocity += (now - velocity) * std::min(1.0f, dt * 10);
    }

    // Measured again because the step above may have moved the content.
    Bounds after;
    if (!GetBounds(after)) return;
    const bool changed = !hasPrevious_ || after.view != previous_.view || after.content != previous_.content ||
                         content->anchoredPosition != previousPosition_;
    const bool first = !hasPrevious_;
    previous_ = after;
    previousPosition_ = content->anchoredPosition;
    hasPrevious_ = true;
    // Invoked after the new state is stored, so a listener that moves the content is noticed as a
    // change on the next frame.
    if (changed && !first) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine::ui
