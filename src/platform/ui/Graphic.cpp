/*
 * A graphic's hit area is its own object's RectTransform; without one, no point hits it.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace engine::ui {

bool Graphic::ContainsScreenPoint(Vec2 screenPoint) const {
    const auto* rect = GetComponent<RectTransform>();
    return rect && RectTransform::RectangleContainsScreenPoint(*rect, screenPoint);
}

}  // namespace engine::ui
