#include "platform/ui/GraphicRaycaster.h"

#include "platform/ui/Graphic.h"

namespace engine::ui {

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<Graphic*>& hits) {
    if (!isActiveAndEnabled()) return;
    // Graphics are drawn in depth-first child order, so walk that order backwards to report the
    // one on top first. A scan of the canvas tree per query: hit tests run on a press, not per object.
    const std::vector<Graphic*> graphics = gameObject().GetComponentsInChildren<Graphic>();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (g->raycastTarget && g->enabled() && g->ContainsScreenPoint(eventData.position)) hits.push_back(g);
    }
}

}  // namespace engine::ui
