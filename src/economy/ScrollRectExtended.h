#pragma once
// ScrollRectExtended: a scroll view inside other scroll views that hands them the drags it does not
// want — a horizontal carousel inside a vertical list passes vertical drags up to the list, and a
// vertical list inside a horizontal pager passes sideways drags up to the pager.
//
// The choice is made once per drag, at its begin, from the direction of the first movement: a view
// that does not scroll horizontally gives away drags more horizontal than vertical, one that does
// not scroll vertically gives away drags more vertical than horizontal. The whole drag (begin,
// every move, end) then goes to every enabled handler of its kind on every ancestor, from the
// parent up to the root; otherwise this view handles it. A press is always announced to the
// ancestors as well as to this view, so any of them stops its glide under the finger.

#include "platform/ui/ScrollRect.h"

class ScrollRectExtended : public engine::ui::ScrollRect {
public:
    bool routeToParent = false;   ///< the current drag belongs to the enclosing scroll views

    /// A press: told to every ancestor's handlers, then handled here (each stops its glide).
    void OnInitializePotentialDrag(engine::ui::PointerEventData& eventData) override;
    /// Decides, from the movement since the press, whose drag this is; then delivers the begin.
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    /// To the ancestors or to this view, as the begin decided.
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    /// As OnDrag; afterwards routeToParent is false again.
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

private:
    /// Calls `deliver` on every enabled handler of type H on every ancestor, nearest first.
    template <class H, class F>
    void DoForParents(F deliver);
};
