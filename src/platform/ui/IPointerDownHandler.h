#pragma once
// IPointerDownHandler: hears that the pointer went down on its element.
// Behaviours inherit it next to engine::Behaviour. The EventSystem takes the first object with such a
// handler from the element under the pointer up through its parents, and calls every handler of the
// kind on that object that is enabled and active.

#include "platform/ui/PointerEventData.h"

namespace engine::ui {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// The pointer went down on this element this frame; eventData.position is in screen pixels.
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
