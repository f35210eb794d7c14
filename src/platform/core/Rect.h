#pragma once
// Rect: an axis-aligned rectangle given by a corner (x, y) and a size — an interface element's area,
// a raw image's texture window. It has no orientation of its own: (x, y) is the corner with the
// smaller coordinates, so in a y-up space it is the bottom-left and in a y-down space the top-left.

#include "platform/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    /// The rectangle from (xMin, yMin) to (xMax, yMax); swapped bounds give a negative size.
    static Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) { return {xMin, yMin, xMax - xMin, yMax - yMin}; }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// True for a point inside or on the border. A rectangle with no area (or a NaN) contains nothing,
    /// so an element zoomed to nothing does not catch presses.
    bool Contains(Vec2 p) const {
        return width > 0 && height > 0 && p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

namespace ui {
using Rect = engine::Rect;   // the interface's name for it
}  // namespace ui

}  // namespace engine
