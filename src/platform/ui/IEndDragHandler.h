#pragma once
// IEndDragHandler: hears that a drag that began on its element ended with the release.
// Behaviours inherit it next to engine::Behaviour. The EventSystem takes the first object with such a
// handler from the element under the pointer up through its parents, and calls every handler of the
// kind on that object that is enabled and active.

#include "platform/ui/PointerEventData.h"

namespace engine::ui {

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// The dragged pointer was lifted; after OnPointerUp and any click.
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
