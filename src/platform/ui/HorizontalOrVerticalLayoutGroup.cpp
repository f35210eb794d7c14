/*
 * Measures and places children along one axis at a time, for rows and columns alike. CalcAlongAxis
 * stores the group's totals, and SetChildrenAlongAxis reads them back to share out the main axis,
 * so an axis must be measured before it is placed. Both take each child's numbers from
 * GetChildSizes, which keeps totals and shares consistent.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    if (controlSize) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // Equal min and preferred leave nothing to shrink, so an uncontrolled child's cell never
        // gets smaller than the child.
        min = preferred = child.rect().size()[axis];
        flexible = 0;
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // Across the main axis the group needs as much as its largest child; along it, the sum.
    const bool alongOtherAxis = isVertical != (axis == 1);

    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    for (const RectTransform* child : rectChildren()) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds one gap too many: three children of 100 with spacing 20 sum to 360, less 20 is
    // 340. An empty group keeps just its padding.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred from falling below min: totals of 120 and 80 become 120 and 120.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* own = rectTransform();
    if (!own) return;
    const float size = own->rect().size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());

    if (alongOtherAxis) {
        for (RectTransform* child : rectChildren()) {
            // With size 200 and inner size 160, a flexible child gets 160, a preferred 80 stays
            // 80, and a min of 180 overflows.
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A flexible child fills the inner size; others take their preferred size; never under min.
            const float required = std::max(min, std::min(innerSize, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->rect().size()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            // The stored total includes padding, while the offset is asked for the bare block.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
        } else if (GetTotalFlexibleSize(axis) > 0) {
            // Spare room per flexible unit: a surplus of 90 over a total of 3 gives 30, so a child
            // with flexible 2 grows by 60.
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    // Short of the preferred total, sizes go from preferred towards min in step.
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Otherwise, totals of 100 and 300 in a size of 200 give
    // 0.5, so a child of min 40 and preferred 80 gets 60.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.0f, 1.0f);
    }
    for (RectTransform* child : rectChildren()) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->rect().size()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not the child's own size: three uncontrolled children of 100
        // force-expanded over 600 without gaps get cells of 200, and with alignment 0.5 they start
        // at 50, 250 and 450.
        pos += childSize + spacing;
    }
}

}  // namespace engine::ui
