#pragma once
// PointerEventData: one pointer event of the interface — where the pointer is and which event
// system it belongs to. Built by EventSystem::CreatePointerEvent and handed to raycasters.

#include "platform/scene/Math.h"
#include "platform/scene/Object.h"

namespace engine::ui {

class EventSystem;

struct PointerEventData {
    Ref<EventSystem> eventSystem;     ///< the system that raised it; empty when built without one
    Vec2 position{0, 0};              ///< screen pixels, origin bottom-left
};

}  // namespace engine::ui
