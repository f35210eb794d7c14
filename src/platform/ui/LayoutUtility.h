#pragma once
// LayoutUtility: what an element measures for the layout — its min, preferred and flexible size on
// an axis (0 x, 1 y), in reference units.
//
// The measure comes from what the element's object carries: a layout group gives its totals from
// the last layout pass (so read these inside or after a pass), a Text gives its one-line width and
// its height at the current width (lines × fontSize, wrapped when `wrap`), an Image or a bare
// rectangle gives 0. A LayoutElement on the object overrides each value it sets (0 or more).
// Preferred is never below min. Flexible 0 means the element takes no spare room.

#include "platform/core/Rect.h"

namespace engine::ui {

class RectTransform;
class Text;

class LayoutUtility {
public:
    LayoutUtility() = delete;

    /// The smallest size the element accepts along `axis` (reference units).
    static float GetMinSize(const RectTransform& rect, int axis);
    /// The size it would like along `axis` (reference units), at least GetMinSize.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    /// Its share of spare room along `axis` (0: none).
    static float GetFlexibleSize(const RectTransform& rect, int axis);

    /// The size `text` needs: its widest line's width at fontSize, and its height — lines times
    /// fontSize — when laid out in `width` (wrapped there when text.wrap). 0 × 0 for empty text.
    static Vec2 TextPreferredSize(const Text& text, float width);

    /// Sets `rect`'s size along `axis` to `size` (reference units, not below 0) whatever its
    /// anchors, keeping its pivot where it is.
    static void SetSizeWithCurrentAnchors(RectTransform& rect, int axis, float size);
};

}  // namespace engine::ui
