#pragma once
// IInitializePotentialDragHandler: hears that a press landed on its element and may turn into a drag
// — sent on the press, right after the down, to the object that would take the drag, before the
// pointer has moved at all. A scroll view uses it to stop its glide, so a finger put on a list in
// motion holds it still. Behaviours inherit it next to engine::Behaviour. The EventSystem takes the
// first object with an IDragHandler from the element under the pointer up through its parents, and
// calls every handler of this kind on that object that is enabled and active.

#include "platform/ui/PointerEventData.h"

namespace engine::ui {

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    /// The pointer went down over this drag element this frame; before any OnBeginDrag.
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
