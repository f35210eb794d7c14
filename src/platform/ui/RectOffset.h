#pragma once
// RectOffset: four margins of a rectangle, in reference units — the padding a layout group keeps
// between its own edges and its children.

namespace engine::ui {

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float horizontal() const { return left + right; }   ///< left + right
    float vertical() const { return top + bottom; }     ///< top + bottom
};

}  // namespace engine::ui
