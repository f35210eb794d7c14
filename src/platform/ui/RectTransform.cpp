/*
 * Computes each interface rectangle by recursion up the parents: Resolve takes the parent's
 * placement, applies this element's anchors, size and pivot, and returns a local rectangle with
 * the origin and scale that carry it onto the y-up reference canvas. The public rectangles, the
 * screen scale and the point conversion all start from that placement and differ only in the space
 * they convert to. Results are worked out on every call; only the search for the canvas or parent
 * element is remembered, in above_.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <utility>

#include "platform/ui/Canvas.h"
#include "platform/ui/ReferenceSpace.h"

namespace engine::ui {

namespace {
// Deeper chains are treated as laid out in the whole canvas rather than walked without end; no
// interface of this game comes near it.
constexpr int kMaxDepth = 64;
}  // namespace

// ---- layout fields ----

Vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }

// The size loses what the corner gains and the pivot shifts by the share that holds the opposite
// corner. With pivot 0.25, size 100 and a change of 20, size becomes 80 and the position rises by
// 15, so offsetMax stays at 75.
void RectTransform::SetOffsetMin(Vec2 offset) {
    const Vec2 change = offset - offsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (Vec2(1) - pivot);
}

Vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }

// Mirrors SetOffsetMin: the pivot moves by its own fraction of the growth, which cancels out in
// offsetMin.
void RectTransform::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

// ---- computed rectangles ----

const RectTransform::Above& RectTransform::FindAbove() const {
    const Transform* root = &transform();
    while (root->parent()) root = root->parent();
    Above& a = above_;
    // A destroyed canvas or parent empties its Ref, so the flag stored at search time no longer
    // matches and the search runs again even if the revision is unchanged.
    if (a.known && a.root == root && a.revision == root->treeRevision() && a.hasCanvas == bool(a.canvas) &&
        a.hasRect == bool(a.rect))
        return a;
    a.known = true;
    a.root = root;
    a.revision = root->treeRevision();
    a.canvas = GetComponent<Canvas>();
    a.rect = nullptr;
    if (!a.canvas) {
        for (const Transform* t = transform().parent(); t; t = t->parent()) {
            if (auto* above = t->gameObject().GetComponent<RectTransform>()) {
                a.rect = above;
                break;
            }
        }
    }
    a.hasCanvas = bool(a.canvas);
    a.hasRect = bool(a.rect);
    return a;
}

// An element that shares its object with a Canvas returns the canvas area itself; its own anchors,
// size and pivot are not read.
RectTransform::Placement RectTransform::Resolve(int depth) const {
    // The reference canvas itself, pivot at its centre.
    Placement parent;
    const float height = ReferenceSpace::Height();
    parent.local = {-ReferenceSpace::kWidth / 2, -height / 2, ReferenceSpace::kWidth, height};
    parent.origin = {ReferenceSpace::kWidth / 2, height / 2};
    const Above& found = FindAbove();
    if (const Canvas* canvas = found.canvas.Get()) {
        // A canvas covers the screen, or all of it above the reserved strip.
        if (canvas->keepClearOfReserve) {
            const float reserved = ReferenceSpace::ReservedBottom();
            // With a height of 1920 and 120 reserved, the area is 1800 tall and its centre lands
            // at 1020, so it spans 120 to 1920.
            parent.local = {-ReferenceSpace::kWidth / 2, -(height - reserved) / 2, ReferenceSpace::kWidth, height - reserved};
            parent.origin = {ReferenceSpace::kWidth / 2, reserved + (height - reserved) / 2};
        }
        return parent;
    }

    // At the limit, parent still holds the whole canvas set above, which also ends the recursion.
    if (depth < kMaxDepth) {
        if (const RectTransform* above = found.rect.Get()) parent = above->Resolve(depth + 1);
    }

    const Rect& p = parent.local;
    // Parent rectangles are relative to their pivot, so anchors count from the minimum corner: in
    // a centred 1080-wide parent, anchor 0.5 gives x = 0.
    const Vec2 boxMin = p.min() + anchorMin * p.size();
    const Vec2 boxMax = p.min() + anchorMax * p.size();
    const Vec2 size = (boxMax - boxMin) + sizeDelta;
    const Vec3& moved = transform().localPosition();
    const Vec2 pivotInParent = boxMin + (boxMax - boxMin) * pivot + anchoredPosition + Vec2(moved.x, moved.y);
    const Vec3& scaled = transform().localScale();

    Placement own;
    own.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Only the parent's scale moves the pivot. The element's own scale enters own.scale, so it
    // resizes the element and its children about that fixed point.
    own.origin = parent.origin + parent.scale * pivotInParent;
    own.scale = parent.scale * Vec2(scaled.x, scaled.y);
    return own;
}

Rect RectTransform::rect() const { return Resolve().local; }

Rect RectTransform::CanvasRect() const {
    const Placement pl = Resolve();
    float x0 = pl.origin.x + pl.scale.x * pl.local.xMin(), x1 = pl.origin.x + pl.scale.x * pl.local.xMax();
    float y0 = pl.origin.y + pl.scale.y * pl.local.yMin(), y1 = pl.origin.y + pl.scale.y * pl.local.yMax();
    // A mirroring scale flips the corners back so a flipped icon keeps its area; a layout whose
    // size went negative keeps its negative size (and contains nothing).
    if (pl.scale.x < 0) std::swap(x0, x1);
    if (pl.scale.y < 0) std::swap(y0, y1);
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect RectTransform::GetReferenceRect() const {
    const Rect c = CanvasRect();
    // The top edge becomes y: on a 1920 canvas, a rectangle from 100 to 400 gets y = 1520.
    return {c.x, ReferenceSpace::Height() - c.yMax(), c.width, c.height};
}

Rect RectTransform::GetScreenRect() const {
    const Rect c = CanvasRect();
    const float s = ReferenceSpace::Scale();
    // ToScreen expects y down, so the bottom edge is flipped before the call.
    const Vec2 bottomLeft = ReferenceSpace::ToScreen({c.x, ReferenceSpace::Height() - c.y});
    return {bottomLeft.x, bottomLeft.y, c.width * s, c.height * s};
}

Vec2 RectTransform::GetScreenScale() const { return Resolve().scale * ReferenceSpace::Scale(); }

// ---- conversions ----

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                       [[maybe_unused]] const Camera* camera, Vec2& localPoint) {
    const Placement pl = rect.Resolve();
    // A zero scale cannot be inverted by the division below.
    if (pl.scale.x == 0 || pl.scale.y == 0) return false;
    const Vec2 reference = ReferenceSpace::FromScreen(screenPoint);
    const Vec2 canvas{reference.x, ReferenceSpace::Height() - reference.y};
    const Vec2 local = (canvas - pl.origin) / pl.scale;
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    localPoint = local;
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                 [[maybe_unused]] const Camera* camera) {
    return rect.GetScreenRect().Contains(screenPoint);
}

}  // namespace engine::ui
