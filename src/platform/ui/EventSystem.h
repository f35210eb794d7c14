#pragma once
// EventSystem: the interface's pointer hub. One lives in a scene that has a canvas; every frame (its
// Update) it reads the primary pointer from engine::Input and sends pointer events to the elements
// under it, as players know them from phones:
//
//   down    on press, to the topmost element hit — the first object from the graphic under the
//           pointer up through its parents that has an IPointerDownHandler (with none, the first
//           with an IPointerClickHandler takes the press instead)
//   potential  right after the down, to the object that would take a drag (IInitializePotential-
//           DragHandler), so a scroll view can stop its glide under the finger
//   drag    while held, to the first IDragHandler above the element pressed, wherever the pointer
//           goes; begin-drag once it has moved pixelDragThreshold from the press
//   up      on release, to the object that took the press
//   click   on release, to that same object when the release is over it (its click handler is the
//           one found from the element under the release) and no other object took the drag
//   end     end-drag after up and click, when a drag began
//
// Each event goes to every enabled, active handler of its kind on the object chosen, not only the
// first: a scroll view's object can carry the scroll view and a behaviour that listens to the same
// begin-drag and end-drag (a snapping carousel), and both hear them. A behaviour that wants to hand
// a drag on (a scroll view nested in another) calls the other object's handlers itself.
//
// Topmost: canvases by sortingOrder (higher first; equal orders: the canvas created later), within a
// canvas the graphic last in depth-first child order. Only raycastTarget graphics, enabled and active
// in the hierarchy, on canvases whose GraphicRaycaster is enabled and active, are hit.
// When another element takes the drag (a button inside a scrolling list), the pressed one gets its
// up at once and no click. Events go only to enabled and active handlers; an element destroyed or
// hidden during a press simply stops getting them.
//
//   engine::GameObject& es = scene.CreateObject("EventSystem");
//   es.AddComponent<engine::ui::EventSystem>();
//   if (engine::ui::EventSystem::current()->IsPointerOverGameObject()) return;   // the press is the interface's
//
// Because it runs in Update, behaviours created before it read the previous frame's results of
// its events (a one-frame lag for, say, a joystick read by a craft); create it first in a scene.

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/ui/PointerEventData.h"

namespace engine::ui {

class Graphic;

class EventSystem final : public Behaviour {
public:
    /// Screen pixels the held pointer must travel from the press before a drag begins, so that a
    /// tap with a trembling finger is still a tap. 0: drags begin on the press.
    float pixelDragThreshold = 10;

    /// The event system most recently enabled that is still enabled, or nullptr. Only it sends
    /// events. Valid for the current frame.
    static EventSystem* current();

    /// A pointer event at `screenPosition` (pixels, origin bottom-left) belonging to this system.
    PointerEventData CreatePointerEvent(Vec2 screenPosition);

    /// Every hit graphic under `eventData.position` across the scene's canvases, topmost first.
    /// The pointers are valid for the current frame.
    void RaycastAll(const PointerEventData& eventData, std::vector<Graphic*>& hits) const;
    /// True when the primary pointer's current position is over a hit interface element. Valid
    /// after this frame's input, whenever it is asked.
    bool IsPointerOverGameObject() const;
    /// The press under way, or nullptr when the pointer is up. Valid for the current frame.
    const PointerEventData* currentPress() const { return pressed_ ? &press_ : nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// The topmost graphic under `screen` and the camera of its canvas (nullptr for none).
    Graphic* Topmost(Vec2 screen, Camera** camera) const;
    void Press(Vec2 screen);
    void Move(Vec2 screen);
    /// Ends the press: up, then (when `mayClick`) the click, then end-drag.
    void Release(bool mayClick);

    PointerEventData press_;
    bool pressed_ = false;
};

}  // namespace engine::ui
