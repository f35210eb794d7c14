#pragma once
// ReferenceSpace: the interface is laid out on a 1080×1920 reference canvas (x right, y down from
// the top-left) that is scaled uniformly to fit the window and centred — never stretched, so a
// landscape window shows the portrait interface in the middle. Scripts give coordinates in this space.

#include "platform/core/Math.h"

namespace engine::ui {

class ReferenceSpace {
public:
    static constexpr float kWidth = 1080;
    static constexpr float kHeight = 1920;

    /// Screen pixels per reference unit for the current Screen size.
    static float Scale();
    /// Reference point (y down from the top) → screen pixels (origin bottom-left, y up).
    static Vec2 ToScreen(Vec2 reference);
    /// Screen pixels → reference point; the inverse of ToScreen.
    static Vec2 FromScreen(Vec2 screen);
};

}  // namespace engine::ui
