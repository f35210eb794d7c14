/*
 * Holds the work that concrete layout groups share: starting a pass, choosing the children and
 * turning offsets into RectTransform fields. A pass runs CollectChildren, then the derived class's
 * measuring methods, which can store totals through SetLayoutInputForAxis, then its placing
 * methods, which can use GetStartOffset and SetChildAlongAxis. The child list and the totals carry
 * results from one step to the next, so the order matters.
 */
#include "platform/ui/LayoutGroup.h"

#include <cmath>

#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {
// A NaN or infinite size from a broken field would spread through every sibling; it counts as 0.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

void LayoutGroup::OnEnable() {
    // The dereference relies on the root check, which returns false when the object has no
    // RectTransform.
    if (LayoutRebuilder::IsLayoutRootController(*this)) LayoutRebuilder::ForceRebuildLayoutImmediate(*rectTransform());
}

void LayoutGroup::LateUpdate() {
    if (LayoutRebuilder::IsLayoutRootController(*this)) LayoutRebuilder::ForceRebuildLayoutImmediate(*rectTransform());
}

RectTransform* LayoutGroup::rectTransform() const { return GetComponent<RectTransform>(); }

void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    for (Transform* t : transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeInHierarchy()) continue;
        RectTransform* rt = child.GetComponent<RectTransform>();
        if (!rt) continue;
        const LayoutElement* element = child.GetComponent<LayoutElement>();
        // A disabled LayoutElement is disregarded, so its ignoreLayout flag then keeps nothing
        // out.
        if (element && element->enabled() && element->ignoreLayout) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis & 1] = Finite(totalMin);
    totalPreferred_[axis & 1] = Finite(totalPreferred);
    totalFlexible_[axis & 1] = Finite(totalFlexible);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* rt = rectTransform();
    const float available = rt ? rt->rect().size()[axis] : 0.0f;
    // With 300 available, 10 left, 20 right and a block of 150, 120 is spare; centred, the block
    // starts at 10 + 60 = 70. A block too large makes the spare negative, so a centred one
    // overhangs both sides.
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    return (axis == 0 ? padding.left : padding.top) + (available - required) * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // The size is read before the anchors are pinned, so a stretched child keeps its present
    // length.
    SetChildAlongAxis(child, axis, pos, child.rect().size()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    pos = Finite(pos);
    size = Finite(size);
    // Anchored to the parent's left (x) or top (y) edge at a point, so sizeDelta is the size itself.
    if (axis == 0) {
        child.anchorMin.x = child.anchorMax.x = 0;
        child.sizeDelta.x = size;
        child.anchoredPosition.x = pos + size * child.pivot.x;
    } else {
        child.anchorMin.y = child.anchorMax.y = 1;
        child.sizeDelta.y = size;
        // Negative because y runs up while pos counts down: pos 20, size 100 and pivot 0.25 give
        // -95, which puts the top edge at -20.
        child.anchoredPosition.y = -(pos + size * (1 - child.pivot.y));
    }
}

}  // namespace engine::ui
