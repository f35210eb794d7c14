#pragma once
// ReferenceSpace: the interface is laid out on a reference canvas 1080 units wide whose height
// follows the shape of the play area (x right, y down from the top-left); scripts give coordinates
// and `dump` gives rectangles in this space.
//
// The canvas rule:
//   - a portrait surface of 9:16 or taller (every phone) is the play area itself: the canvas is
//     1080 wide and 1080 · height / width tall — 1920 at 9:16, 2340 at 19.5:9, 2400 at 20:9 — so
//     pages anchored to the top and bottom edges meet the screen's edges at every phone shape;
//   - anything wider than 9:16 (a tablet, a landscape desktop window) is letterboxed: the play
//     area is the centred 9:16 box of the full height (Screen::playArea), the canvas is 1080 × 1920
//     inside it, and the game view is drawn in the same box, the sides filled plainly. The canvas is
//     therefore never shorter than 1920, the height every page is designed for.
// One uniform scale maps canvas units to pixels (never stretched).

#include "platform/core/Math.h"
#include "platform/core/Rect.h"

namespace engine::ui {

class ReferenceSpace {
public:
    static constexpr float kWidth = 1080;
    static constexpr float kMinHeight = 1920;   ///< the canvas's height at 9:16 and for every wider shape

    /// The canvas's height in reference units for the current Screen size (kMinHeight or more).
    static float Height();
    /// The whole canvas: (0, 0, kWidth, Height()).
    static Rect Bounds();
    /// Screen pixels per reference unit for the current Screen size.
    static float Scale();
    /// Reference units at the bottom of the canvas kept for something drawn over the interface
    /// (the banner advert): canvases with Canvas::keepClearOfReserve lay their pages out above it.
    static float ReservedBottom();
    /// Set by whoever shows the strip (0 when it goes); negative or non-finite values read as 0.
    static void SetReservedBottom(float units);
    /// Reference point (y down from the top) → screen pixels (origin bottom-left, y up).
    static Vec2 ToScreen(Vec2 reference);
    /// Screen pixels → reference point; the inverse of ToScreen.
    static Vec2 FromScreen(Vec2 screen);
};

}  // namespace engine::ui
