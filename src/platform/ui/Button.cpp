#include "platform/ui/Button.h"

namespace engine::ui {

void Button::OnPointerDown(PointerEventData&) { pressed_ = interactable; }

void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData&) {
    // Checked at the click, not the press: a button switched off while held does not fire.
    if (interactable) onClick.Invoke();
}

}  // namespace engine::ui
