/*
 * Gives each drag either to the base scroll view or to the handlers on the ancestors. The begin of
 * the drag compares its direction with the axes this view scrolls and keeps the answer in
 * routeToParent, which the moves and the end then follow. The press comes before that choice and
 * goes to both sides.
 */
#include "economy/ScrollRectExtended.h"

#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"

using engine::ui::PointerEventData;

template <class H, class F>
void ScrollRectExtended::DoForParents(F deliver) {
    // Collected first: a handler may change the hierarchy while it runs.
    std::vector<engine::Ref<engine::Behaviour>> targets;
    // Starts at the parent, so this view is not among the targets and cannot call itself again.
    for (engine::Transform* t = transform().parent(); t; t = t->parent()) {
        for (const auto& b : t->gameObject().behaviours()) {
            if (dynamic_cast<H*>(b.get()) && b->IsAlive() && b->isActiveAndEnabled()) targets.emplace_back(b.get());
        }
    }
    for (const auto& target : targets) {
        // Looked up again at delivery, because an earlier handler may have destroyed or disabled
        // this one. The cast already succeeded when the list was made.
        if (engine::Behaviour* b = target.Get(); b && b->isActiveAndEnabled()) deliver(*dynamic_cast<H*>(b));
    }
}

void ScrollRectExtended::OnInitializePotentialDrag(PointerEventData& eventData) {
    DoForParents<engine::ui::IInitializePotentialDragHandler>(
        [&](engine::ui::IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(eventData); });
    ScrollRect::OnInitializePotentialDrag(eventData);
}

void ScrollRectExtended::OnBeginDrag(PointerEventData& eventData) {
    // The movement since the press, not the last frame's step: the drag threshold has been crossed
    // by then, which makes its direction a steadier read than one frame's jitter.
    const engine::Vec2 moved = eventData.position - eventData.pressPosition;
    const float dx = std::fabs(moved.x), dy = std::fabs(moved.y);
    // For a view that scrolls only vertically, a movement of (30, 10) goes to the ancestors and
    // (10, 30) stays here. An exact diagonal stays here, and so does every drag when both axes
    // scroll.
    routeToParent = (!horizontal && dx > dy) || (!vertical && dx < dy);
    if (routeToParent) {
        DoForParents<engine::ui::IBeginDragHandler>([&](engine::ui::IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
    } else {
        ScrollRect::OnBeginDrag(eventData);
    }
}

void ScrollRectExtended::OnDrag(PointerEventData& eventData) {
    if (routeToParent) {
        DoForParents<engine::ui::IDragHandler>([&](engine::ui::IDragHandler& h) { h.OnDrag(eventData); });
    } else {
        ScrollRect::OnDrag(eventData);
    }
}

void ScrollRectExtended::OnEndDrag(PointerEventData& eventData) {
    if (routeToParent) {
        DoForParents<engine::ui::IEndDragHandler>([&](engine::ui::IEndDragHandler& h) { h.OnEndDrag(eventData); });
    } else {
        ScrollRect::OnEndDrag(eventData);
    }
    routeToParent = false;
}
