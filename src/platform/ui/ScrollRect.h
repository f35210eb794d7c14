#pragma once
// ScrollRect: a scroll view — a `content` rectangle larger than its `viewport` that the player drags
// to see the rest, as on a phone: the content follows the finger, glides on after a flick and
// slows down (inertia), and springs back when pulled past an edge (Elastic) or stops at the edge
// (Clamped). Unrestricted lets it go anywhere (a snapping carousel that places itself).
//
// Units: positions and velocity are in the units of the content's parent rectangle (reference units
// for a content placed directly in a viewport at scale 1); the scroll view moves the content by
// setting its anchoredPosition, so the content's own Transform position (a tween) still adds on top.
// The edges: the content's rectangle against the viewport's (the scroll view's own rectangle when
// `viewport` is empty); a content smaller than the viewport is held by its pivot (pivot y 1: at the
// top). The motion steps in LateUpdate with the unscaled frame time, so a paused game still scrolls.
//
// Drags: the scroll view is the drag handler the EventSystem finds above the element pressed, so a
// button inside it is let go (and does not click) once the finger moves past the drag threshold. A
// press sends OnInitializePotentialDrag, which stops a glide. The four handlers are public and
// virtual: a subclass may take a drag for itself or hand it to the scroll views above it (a
// horizontal carousel inside a vertical list passing vertical drags up) by calling their handlers
// with the same event data; the scroll view does not care which object the event was aimed at.
//
//   auto& scroll = list.AddComponent<engine::ui::ScrollRect>();
//   scroll.content = content.GetComponent<engine::ui::RectTransform>();
//   scroll.viewport = viewport.GetComponent<engine::ui::RectTransform>();
//   scroll.horizontal = false;                       // a vertical list
//   scroll.onValueChanged.Add(this, [](engine::Vec2 at) { ... });   // at.y 1 top, 0 bottom

#include "platform/scene/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IInitializePotentialDragHandler.h"
#include "platform/core/Rect.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType {
        Unrestricted,   ///< the content goes wherever it is dragged
        Elastic,        ///< past an edge it follows the finger less and less, and springs back on release
        Clamped,        ///< it stops at the edges
    };

    Ref<RectTransform> content;                   ///< what moves; nothing scrolls without it
    Ref<RectTransform> viewport;                  ///< the window onto the content; empty: this object's rectangle
    bool horizontal = true;                       ///< drags move the content along x
    bool vertical = true;                         ///< drags move the content along y
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;                      ///< seconds, about, that an Elastic overshoot takes to spring back
    bool inertia = true;                          ///< glide on after the release
    float decelerationRate = 0.135f;              ///< share of the glide speed kept after one second (0..1)
    Vec2 velocity{0, 0};                          ///< the content's speed, units per second (see above)
    Event<Vec2> onValueChanged;                   ///< normalizedPosition, after the content moved or changed size

    // ---- position ----
    /// Where the view is over the content on each axis: 0 left / bottom edge, 1 right / top edge.
    /// A content no larger than the view reads 0 (or 1 when pushed past the start). Valid any time.
    Vec2 normalizedPosition() const;
    /// Moves the content so that normalizedPosition reads `value` (axes that scroll only) and stops
    /// its glide on the axes moved. Non-finite values are ignored.
    void SetNormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    /// Stops a glide or a spring-back where the content is now.
    void StopMovement() { velocity = {0, 0}; }
    /// Between a drag's begin and its end.
    bool IsDragging() const { return dragging_; }

    // ---- drag handlers (called by the EventSystem, or by a scroll view handing a drag on) ----
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;
    /// Running and has a content: drags and motion apply.
    bool IsActive() const;

private:
    struct Bounds {
        Rect view;      // the viewport, in the content's parent units
        Rect content;   // the content, grown to the viewport's size where smaller (held by its pivot)
    };
    /// False when there is nothing to measure (no content, no view, a rectangle scaled to nothing).
    bool GetBounds(Bounds& bounds) const;
    /// Screen pixels per unit of the content's parent, x and y.
    Vec2 ContentParentScale() const;
    /// How far the content must move to be back inside the edges after moving by `delta`.
    Vec2 CalculateOffset(const Bounds& bounds, Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalizedPosition(float value, int axis);

    bool dragging_ = false;
    Vec2 pointerStart_{0, 0};     // screen pixels at the drag's begin
    Vec2 contentStart_{0, 0};     // the content's anchoredPosition then
    bool hasPrevious_ = false;    // the previous frame's state below is valid
    Bounds previous_;
    Vec2 previousPosition_{0, 0};
};

}  // namespace engine::ui
