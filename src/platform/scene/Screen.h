#pragma once
// Screen: the size of the drawing surface in pixels (the window's, or the headless default of
// 540×960), read by cameras and the interface's canvas scaling.
//
// The play area is the part of the surface the game uses: the whole surface for a portrait shape
// of 9:16 or taller (every phone), and for anything wider (a tablet, a landscape desktop window) a
// centred 9:16 box of the full height — the interface is laid out for a portrait phone, so a wider
// window letterboxes the game view and the interface together and fills the sides plainly.

#include "platform/core/Rect.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpiScale();
    /// The play area in pixels, origin bottom-left: the surface, or its centred 9:16 box when the
    /// surface is wider than that (then not always on whole pixels). Never empty.
    static Rect playArea();                 ///< drawable pixels per window point (1 without high DPI)
    static void SetSize(int width, int height, float dpiScale = 1);   ///< set by the window or the engine
};

}  // namespace engine
