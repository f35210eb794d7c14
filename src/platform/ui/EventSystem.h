#pragma once
// EventSystem: the interface's pointer hub. One lives in a scene that has a canvas; it is the
// place where pointer events are built and, as the interface grows, dispatched to the graphics
// the raycasters find.
//
//   if (auto* es = engine::ui::EventSystem::current()) {
//       engine::ui::PointerEventData e = es->CreatePointerEvent(engine::Input::mousePosition());
//   }

#include "platform/scene/Behaviour.h"
#include "platform/ui/PointerEventData.h"

namespace engine::ui {

class EventSystem final : public Behaviour {
public:
    /// The event system most recently enabled that is still enabled, or nullptr. Valid for the
    /// current frame.
    static EventSystem* current();

    /// A pointer event at `screenPosition` (pixels, origin bottom-left) belonging to this system.
    PointerEventData CreatePointerEvent(Vec2 screenPosition);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
