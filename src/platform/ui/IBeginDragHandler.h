#pragma once
// IBeginDragHandler: hears that a press on its element started to drag (moved past the threshold).
// Behaviours inherit it next to engine::Behaviour. The EventSystem takes the first object with such a
// handler from the element under the pointer up through its parents, and calls every handler of the
// kind on that object that is enabled and active.

#include "platform/ui/PointerEventData.h"

namespace engine::ui {

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// The press moved past EventSystem::pixelDragThreshold; before the first OnDrag.
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
