#pragma once
// HorizontalOrVerticalLayoutGroup: the shared workings of HorizontalLayoutGroup (children in a row,
// left to right) and VerticalLayoutGroup (a column, top to bottom).
//
// Along the main axis children follow each other `spacing` apart. Each child's size there is
// its measured size (LayoutUtility: min, preferred, flexible) when the group controls that size,
// or its own current size when it does not. Spare room beyond the preferred total goes to the
// flexible children in proportion to their flexible values; childForceExpand gives every child a
// flexible value of at least 1, so with sizes not controlled the children spread over equal cells
// and sit in them by childAlignment. With no flexible child the block as a whole is aligned. Short
// of room, controlled sizes shrink from preferred towards min (never below it: the row overflows).
// Across the main axis each child fills the inner size (controlled, flexible) or keeps its own size,
// aligned by childAlignment.

#include "platform/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;                    ///< reference units between neighbours along the main axis
    bool childForceExpandWidth = true;    ///< every child takes a share of spare width
    bool childForceExpandHeight = true;   ///< every child takes a share of spare height
    bool childControlWidth = false;       ///< the group sets the children's widths (else they keep theirs)
    bool childControlHeight = false;      ///< the group sets the children's heights

    bool ControlsChildSize(int axis) const override { return axis == 0 ? childControlWidth : childControlHeight; }

protected:
    /// Measures the totals along `axis` (0 x, 1 y) for a column (`isVertical`) or a row.
    void CalcAlongAxis(int axis, bool isVertical);
    /// Places the children along `axis` for a column or a row.
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace engine::ui
