#include "platform/ui/ReferenceSpace.h"

#include <algorithm>

#include "platform/scene/Screen.h"

namespace engine::ui {

float ReferenceSpace::Scale() {
    return std::min(Screen::width() / kWidth, Screen::height() / kHeight);
}

Vec2 ReferenceSpace::ToScreen(Vec2 r) {
    const float s = Scale();
    const float offX = (Screen::width() - kWidth * s) * 0.5f;
    const float offY = (Screen::height() - kHeight * s) * 0.5f;
    return {offX + r.x * s, Screen::height() - (offY + r.y * s)};
}

Vec2 ReferenceSpace::FromScreen(Vec2 p) {
    const float s = Scale();
    const float offX = (Screen::width() - kWidth * s) * 0.5f;
    const float offY = (Screen::height() - kHeight * s) * 0.5f;
    return {(p.x - offX) / s, (Screen::height() - p.y - offY) / s};
}

}  // namespace engine::ui
