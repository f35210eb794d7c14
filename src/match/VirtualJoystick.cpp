#include "match/VirtualJoystick.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace {
// The knob travels at most this fraction of the pad's size from the centre (at length 1).
constexpr float kKnobReach = 1.0f / 3.0f;
}  // namespace

void VirtualJoystick::Start() { inputDirection = engine::Vec3(0); }

void VirtualJoystick::OnDisable() { SetInputDirection(engine::Vec3(0)); }

void VirtualJoystick::SetInputDirection(engine::Vec3 direction) {
    direction.y = 0;
    if (!std::isfinite(direction.x) || !std::isfinite(direction.z)) direction = engine::Vec3(0);
    if (glm::length(direction) > 1) direction = glm::normalize(direction);
    inputDirection = direction;
    PlaceKnob();
}

void VirtualJoystick::OnPointerDown(engine::ui::PointerEventData& eventData) { OnDrag(eventData); }

void VirtualJoystick::OnDrag(engine::ui::PointerEventData& eventData) {
    const auto* pad = bgImg ? bgImg->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!pad) return;
    engine::Vec2 p;
    if (!engine::ui::RectTransform::ScreenPointToLocalPointInRectangle(*pad, eventData.position,
                                                                        eventData.pressEventCamera.Get(), p))
        return;
    const engine::Vec2 size = pad->rect().size();
    // A pad laid out to no size has no inside to measure against: the press is ignored, as one
    // that cannot be placed on it, rather than dividing by zero.
    if (!(size.x > 0) || !(size.y > 0)) return;
    p /= size;
    SetInputDirection({2 * p.x, 0, 2 * p.y});
}

void VirtualJoystick::OnPointerUp(engine::ui::PointerEventData&) { SetInputDirection(engine::Vec3(0)); }

void VirtualJoystick::PlaceKnob() {
    auto* knob = jsImg ? jsImg->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!knob) return;
    const auto* pad = bgImg ? bgImg->GetComponent<engine::ui::RectTransform>() : nullptr;
    const engine::Vec2 size = pad ? pad->rect().size() : engine::Vec2(0);
    knob->anchoredPosition = {inputDirection.x * size.x * kKnobReach, inputDirection.z * size.y * kKnobReach};
}
