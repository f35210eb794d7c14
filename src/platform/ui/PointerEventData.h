#pragma once
// PointerEventData: one pointer press of the interface, from down to up — where the pointer is,
// where it went down, which camera the pressed canvas is seen through, and which elements took the
// press and the drag. The EventSystem keeps one for the primary pointer and hands it to every
// handler it calls; EventSystem::CreatePointerEvent builds a blank one for hit tests.

#include "platform/scene/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class EventSystem;

struct PointerEventData {
    Ref<EventSystem> eventSystem{};    ///< the system that raised it; empty when built without one
    Vec2 position{0, 0};               ///< screen pixels, origin bottom-left
    Vec2 delta{0, 0};                  ///< pixels moved since the previous frame of this press
    Vec2 pressPosition{0, 0};          ///< where the pointer went down (pixels)
    Ref<Camera> pressEventCamera{};    ///< camera of the canvas that was pressed; empty for an overlay canvas
    Ref<GameObject> rawPointerPress{}; ///< the object whose graphic was topmost under the press
    Ref<GameObject> pointerPress{};    ///< took the down (or, with no down handler, the click handler); gets the up
    Ref<GameObject> pointerDrag{};     ///< takes begin-drag, drag and end-drag of this press
    bool dragging = false;             ///< the pointer has moved past the drag threshold since the press
    bool eligibleForClick = false;     ///< a release over pointerPress still clicks it
};

}  // namespace engine::ui
