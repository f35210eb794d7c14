#include "platform/scene/Screen.h"

#include "platform/scene/SceneContext.h"

namespace engine {

int Screen::width() { return SceneContext::Current().screenWidth; }
int Screen::height() { return SceneContext::Current().screenHeight; }
float Screen::dpiScale() { return SceneContext::Current().dpiScale; }
void Screen::SetSize(int w, int h, float dpi) {
    SceneContext& s = SceneContext::Current();
    s.screenWidth = w > 0 ? w : 1;
    s.screenHeight = h > 0 ? h : 1;
    s.dpiScale = dpi > 0 ? dpi : 1;
}

}  // namespace engine
