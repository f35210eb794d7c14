#pragma once
// IPointerUpHandler: hears that a pointer which went down on its element was lifted (wherever it is now).
// Behaviours inherit it next to engine::Behaviour. The EventSystem takes the first object with such a
// handler from the element under the pointer up through its parents, and calls every handler of the
// kind on that object that is enabled and active.

#include "platform/ui/PointerEventData.h"

namespace engine::ui {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// The pointer that went down here came up this frame (or its drag was taken by another element).
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
