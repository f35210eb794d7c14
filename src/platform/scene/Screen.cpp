#include "platform/scene/Screen.h"

#include "platform/scene/SceneContext.h"

namespace engine {

int Screen::width() { return SceneContext::Current().screenWidth; }
int Screen::height() { return SceneContext::Current().screenHeight; }
Rect Screen::playArea() {
    const int w = width(), h = height();
    if (w * 16 <= h * 9) return {0, 0, static_cast<float>(w), static_cast<float>(h)};
    // Exactly 9:16, so the interface's canvas inside it is exactly 1080 × 1920; the renderer rounds
    // the box to whole pixels for its viewport.
    const float boxWidth = static_cast<float>(h) * 9 / 16;
    return {(static_cast<float>(w) - boxWidth) / 2, 0, boxWidth, static_cast<float>(h)};
}

float Screen::dpiScale() { return SceneContext::Current().dpiScale; }
void Screen::SetSize(int w, int h, float dpi) {
    SceneContext& s = SceneContext::Current();
    s.screenWidth = w > 0 ? w : 1;
    s.screenHeight = h > 0 ? h : 1;
    s.dpiScale = dpi > 0 ? dpi : 1;
}

}  // namespace engine
