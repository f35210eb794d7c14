#include "platform/scene/Screen.h"

namespace engine {

namespace {
int g_w = 540, g_h = 960;
float g_dpi = 1;
}  // namespace

int Screen::width() { return g_w; }
int Screen::height() { return g_h; }
float Screen::dpiScale() { return g_dpi; }
void Screen::SetSize(int w, int h, float dpi) {
    g_w = w > 0 ? w : 1;
    g_h = h > 0 ? h : 1;
    g_dpi = dpi > 0 ? dpi : 1;
}

}  // namespace engine
