#include "platform/ui/ReferenceSpace.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Screen.h"
#include "platform/ui/UiContext.h"

namespace engine::ui {

float ReferenceSpace::Height() {
    const Rect area = Screen::playArea();
    // The play area is never wider than 9:16, so this is 1920 or more; the max absorbs rounding.
    return std::max(kMinHeight, kWidth * area.height / area.width);
}

Rect ReferenceSpace::Bounds() { return {0, 0, kWidth, Height()}; }

float ReferenceSpace::ReservedBottom() { return UiContext::Current().reservedBottom; }

void ReferenceSpace::SetReservedBottom(float units) {
    // Never more than half the canvas, so a wrong value cannot squeeze the pages to nothing.
    UiContext::Current().reservedBottom = std::isfinite(units) ? std::clamp(units, 0.0f, kMinHeight / 2) : 0;
}

float ReferenceSpace::Scale() { return Screen::playArea().width / kWidth; }

Vec2 ReferenceSpace::ToScreen(Vec2 r) {
    const Rect area = Screen::playArea();
    const float s = area.width / kWidth;
    return {area.x + r.x * s, area.yMax() - r.y * s};
}

Vec2 ReferenceSpace::FromScreen(Vec2 p) {
    const Rect area = Screen::playArea();
    const float s = area.width / kWidth;
    return {(p.x - area.x) / s, (area.yMax() - p.y) / s};
}

}  // namespace engine::ui
