#pragma once
// Colors: colours from components on the 0–255 scale. Pure functions.

#include "platform/core/Math.h"

class Colors {
public:
    Colors() = delete;

    /// (r, g, b, a) / 255.
    static engine::Color RGBA(float r, float g, float b, float a);
    /// (r, g, b) / 255, opaque.
    static engine::Color RGB(float r, float g, float b);
    /// `color` with its alpha replaced by a / 255.
    static engine::Color Alpha(engine::Color color, float a);
};
