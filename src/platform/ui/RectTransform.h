#pragma once
// RectTransform: where an interface element sits — a rectangle laid out inside its parent's
// rectangle on the reference canvas (1080 wide, its height following the screen's shape; see
// ReferenceSpace), and the same rectangle in screen pixels.
//
// Layout units are reference units with y UP (anchor (0, 0) is the parent's bottom-left corner,
// (1, 1) its top-right; a positive anchoredPosition.y moves up). The parent is the nearest ancestor
// with a RectTransform; an element with none above it, or one on the Canvas object itself, lays out
// in the whole reference canvas. The rectangle is then:
//   anchor box   = parent rect between anchorMin and anchorMax (a point when they are equal)
//   size         = anchor box size + sizeDelta
//   pivot point  = lerp(anchor box min, max, pivot) + anchoredPosition + localPosition.xy
//   rect         = size placed so that `pivot` (a fraction of it) lands on the pivot point
// The object's Transform takes part so that tweens written for scene objects work on interface
// objects too: its local position (x, y) shifts the element in its parent's units and its local
// scale (x, y) scales it, children included, about its pivot. Rotation is not applied: rectangles
// stay axis-aligned, which keeps hit tests exact for the interface this game draws.
//
//   auto& rt = scene.CreateObject("Pad", &canvas.transform()).AddComponent<engine::ui::RectTransform>();
//   rt.anchorMin = rt.anchorMax = {0.5f, 0};          // bottom centre of the screen
//   rt.anchoredPosition = {0, 400};                   // 400 units up
//   rt.sizeDelta = {300, 300};
//   engine::ui::Rect onScreen = rt.GetScreenRect();   // pixels, origin bottom-left
//
// Rectangles are computed when asked (a walk up the parents, no cache), so they always reflect
// the current fields; hierarchies are shallow and hit tests run on presses, not every frame.
//
// The reference canvas maps to the screen through ReferenceSpace: one uniform scale over the play
// area, never stretched. Both canvas modes fill the screen, so the camera a conversion is given does not
// change the mapping; it is taken so callers can pass the press camera of a pointer event.

#include "platform/scene/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Rect.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;

class RectTransform final : public Behaviour {
public:
    // ---- layout fields (reference units, y up; anchors and pivot are fractions 0..1) ----
    Vec2 anchorMin{0.5f, 0.5f};       ///< lower-left anchor, a fraction of the parent's rectangle
    Vec2 anchorMax{0.5f, 0.5f};       ///< upper-right anchor; equal to anchorMin: anchored to a point
    Vec2 pivot{0.5f, 0.5f};           ///< the fixed point of sizing and scaling, a fraction of the own rectangle
    Vec2 sizeDelta{100, 100};         ///< size minus the anchor box's size (the size itself for point anchors)
    Vec2 anchoredPosition{0, 0};      ///< the pivot's offset from the anchors' reference point

    /// Lower-left corner minus the lower-left anchor (reference units). Valid any time.
    Vec2 offsetMin() const;
    /// Moves the lower-left corner to `offset` from its anchor, keeping the upper-right one.
    void SetOffsetMin(Vec2 offset);
    /// Upper-right corner minus the upper-right anchor (reference units).
    Vec2 offsetMax() const;
    /// Moves the upper-right corner to `offset` from its anchor, keeping the lower-left one.
    void SetOffsetMax(Vec2 offset);
    /// Stretches over the whole parent: anchors (0, 0)–(1, 1), offsets zero.
    void Stretch();

    // ---- computed rectangles (read the current fields and parents each call) ----
    /// The own rectangle relative to the pivot in local units (before its own and its parents'
    /// scale): x = -pivot.x · width. Width and height may be negative for a layout that inverts.
    Rect rect() const;
    /// The rectangle on the reference canvas in its own convention: x right, y DOWN from the
    /// top-left (the space of ReferenceSpace and of scripts), scales applied.
    Rect GetReferenceRect() const;
    /// The rectangle in screen pixels, origin bottom-left, y up, for the current Screen size.
    Rect GetScreenRect() const;
    /// Screen pixels per local unit along x and y: the canvas scale times every local scale up
    /// the chain (a text label's pixel size is fontSize times the y value).
    Vec2 GetScreenScale() const;

    // ---- conversions ----
    /// Converts a screen point (pixels, origin bottom-left) into `rect`'s local space: units
    /// relative to its pivot, y up, before scales (so a point on the right edge of a centred pad
    /// gives x = width / 2). False, with `localPoint` untouched, when `rect` is scaled to nothing
    /// on an axis (or the result is not a finite number). `camera` is the press camera (may be null).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                                                   Vec2& localPoint);
    /// True when a screen point falls on `rect`'s area (borders included); never for an area of zero.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* camera = nullptr);

private:
    // Local → canvas: canvas point = origin + scale · local, in the y-up reference canvas
    // (origin at its bottom-left). Scale and translation only, because rotation is not applied.
    struct Placement {
        Rect local;          // rect() of the element
        Vec2 origin{0, 0};   // where the pivot lands
        Vec2 scale{1, 1};    // product of the local scales from the root down
    };
    Placement Resolve(int depth = 0) const;
    // What Resolve stands on: a Canvas on this object, else the nearest RectTransform up the
    // parents. Found again only when the tree's root reports a change (its treeRevision: a
    // re-parenting or an added behaviour anywhere in the tree) or a found one is destroyed, so a
    // frame of layout makes no component searches.
    struct Above {
        const Transform* root = nullptr;
        uint32_t revision = 0;
        bool known = false, hasCanvas = false, hasRect = false;
        Ref<Canvas> canvas;
        Ref<RectTransform> rect;
    };
    const Above& FindAbove() const;
    mutable Above above_;
    Rect CanvasRect() const;   // y up, origin bottom-left of the reference canvas
};

}  // namespace engine::ui
