#pragma once
// IPointerClickHandler: hears a click: the pointer went down and came up over the same element.
// Behaviours inherit it next to engine::Behaviour. The EventSystem takes the first object with such a
// handler from the element under the pointer up through its parents, and calls every handler of the
// kind on that object that is enabled and active.

#include "platform/ui/PointerEventData.h"

namespace engine::ui {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Pressed and released over this element; called after OnPointerUp.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
