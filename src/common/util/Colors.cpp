/*
 * Scales 0–255 components to 0–1 without clamping, so 510 becomes 2; RGB goes through RGBA.
 */
#include "common/util/Colors.h"

engine::Color Colors::RGBA(float r, float g, float b, float a) { return {r / 255, g / 255, b / 255, a / 255}; }

engine::Color Colors::RGB(float r, float g, float b) { return RGBA(r, g, b, 255); }

engine::Color Colors::Alpha(engine::Color color, float a) {
    color.a = a / 255;
    return color;
}
