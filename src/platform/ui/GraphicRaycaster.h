#pragma once
// GraphicRaycaster: finds the graphics of its canvas under a pointer. It sits on the canvas's
// object and asks every active, enabled graphic below it that is a raycastTarget whether the
// pointer falls inside it (Graphic::ContainsScreenPoint).
//
//   std::vector<engine::ui::Graphic*> hits;
//   canvas.GetComponent<engine::ui::GraphicRaycaster>()->Raycast(event, hits);

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/ui/PointerEventData.h"

namespace engine::ui {

class Graphic;

class GraphicRaycaster final : public Behaviour {
public:
    /// Appends the graphics under `eventData.position`, topmost first (the one drawn last, which
    /// is the last in depth-first child order). The pointers are valid for the current frame.
    void Raycast(const PointerEventData& eventData, std::vector<Graphic*>& hits);
};

}  // namespace engine::ui
