#pragma once
// IDragHandler: hears the pointer move while a press that started on its element is held.
// Behaviours inherit it next to engine::Behaviour. The EventSystem takes the first object with such a
// handler from the element under the pointer up through its parents, and calls every handler of the
// kind on that object that is enabled and active.

#include "platform/ui/PointerEventData.h"

namespace engine::ui {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// The held pointer moved this frame (eventData.delta pixels), wherever it is on the screen.
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
