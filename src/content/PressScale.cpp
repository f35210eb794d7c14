#include "content/PressScale.h"

#include "platform/ui/Button.h"

void PressScale::Update() {
    const engine::ui::Button* pressing = button.Get();
    const bool pressed = pressing && pressing->enabled() && pressing->IsPressed();
    if (pressed && !held_) {
        rest_ = transform().localScale();
        held_ = true;
        // Depth is left alone: interface objects are flat, and a scene object keeps its thickness.
        transform().SetLocalScale({rest_.x * pressedScale, rest_.y * pressedScale, rest_.z});
    } else if (!pressed && held_) {
        Restore();
    }
}

void PressScale::OnDisable() { Restore(); }

void PressScale::Restore() {
    if (!held_) return;
    held_ = false;
    transform().SetLocalScale(rest_);
}
