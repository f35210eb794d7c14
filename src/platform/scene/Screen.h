#pragma once
// Screen: the size of the drawing surface in pixels (the window's, or the headless default of
// 540×960), read by cameras and the interface's canvas scaling.

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpiScale();                 ///< drawable pixels per window point (1 without high DPI)
    static void SetSize(int width, int height, float dpiScale = 1);   ///< set by the window or the engine
};

}  // namespace engine
