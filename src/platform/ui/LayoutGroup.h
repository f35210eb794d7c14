#pragma once
// LayoutGroup: the base of the layout groups — a behaviour that places (and may size) the direct
// children of its object inside its own RectTransform, minus `padding`.
//
// Which children: those active in the hierarchy that carry a RectTransform, in child order, except
// ones whose LayoutElement says ignoreLayout. A child switched off leaves the row; switched on it
// takes its place again.
//
// When: every frame in LateUpdate (after Update and the routines, before drawing), and at once when
// the group is enabled. The whole tree of nested groups and content-size fitters below the topmost
// one is laid out together in one pass (LayoutRebuilder): sizes are measured from the leaves up, then
// handed out from the top down, x before y, so a list whose rows are groups themselves settles in
// the same frame. Laying out every frame rather than on a dirty mark: what changes a layout (a child
// switched on or off, a label's text, a size set by a tween or a page) has no hook that would mark
// it, and a pass over a page's few dozen rectangles costs next to nothing. Code that needs the new
// places within the same frame calls LayoutRebuilder::ForceRebuildLayoutImmediate.
//
// A group places a child by pinning its anchors to its own top-left corner on the axis laid out
// (the child's size is kept when it does not control it) and setting anchoredPosition; the child's
// pivot is honoured and its Transform's local position still adds on top (tweens shake laid-out
// elements without fighting the layout). Child scale is not taken into account.

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/Text.h"

namespace engine::ui {

class RectTransform;

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;                                ///< reference units kept free inside each edge
    TextAlign childAlignment = TextAlign::UpperLeft;   ///< where the children sit when they do not fill the rectangle

    /// The children laid out by the last pass, in order. Valid until the scene changes.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    // ---- layout inputs: what this group needs, from the last pass (reference units) ----
    float GetTotalMinSize(int axis) const { return totalMin_[axis & 1]; }             ///< axis 0 x, 1 y
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis & 1]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis & 1]; }   ///< below 0: none given

    // ---- the pass (LayoutRebuilder calls these in order; children's inputs first) ----
    /// Re-reads which children take part.
    void CollectChildren();
    /// Measures this group's min / preferred / flexible width from its children's.
    virtual void CalculateLayoutInputHorizontal() = 0;
    /// Measures its heights (after the widths were set, so wrapped text and grids know their width).
    virtual void CalculateLayoutInputVertical() = 0;
    /// Places (and, where it controls them, sizes) the children along x.
    virtual void SetLayoutHorizontal() = 0;
    /// Places (and sizes) the children along y.
    virtual void SetLayoutVertical() = 0;
    /// True when this group sets its children's size along `axis` (0 x, 1 y): a child's own
    /// ContentSizeFitter then has no say on that axis.
    virtual bool ControlsChildSize(int axis) const = 0;

protected:
    void OnEnable() override;
    void LateUpdate() override;

    /// The RectTransform of this group's object, or nullptr (then nothing is laid out).
    RectTransform* rectTransform() const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    /// 0, 0.5 or 1 along `axis` from childAlignment (axis 1 counts from the top).
    float GetAlignmentOnAxis(int axis) const;
    /// Offset from the left (axis 0) or top (axis 1) edge at which a block of
    /// `requiredSpaceWithoutPadding` starts when aligned by childAlignment inside the padding.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// Puts `child` `pos` units from the left (axis 0) or top (axis 1) edge, keeping its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    /// Puts `child` `pos` units from the left or top edge and makes it `size` long on that axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

private:
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine::ui
