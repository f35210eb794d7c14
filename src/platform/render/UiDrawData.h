#pragma once
// UiDrawData: the interface of one frame as plain data — screen rectangles in draw order and the
// runs they are drawn in. The interface layer fills it (ui/UiDrawList.h says what goes in and in
// which order); the renderer draws what it is handed and knows nothing of canvases or widgets.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Rect.h"

namespace engine {

class Behaviour;

/// The picture a quad draws. The values are the interface shader's shape numbers.
enum class UiShape { Rect = 0, Rounded = 1, Circle = 2, Ring = 3, Knob = 4, Pad = 5, Glyph = 6, Texture = 7 };
/// How a filled image is cut: along a line, or by an angle about a point.
enum class UiFill { None = 0, Linear = 1, Radial = 2 };

/// One rectangle of the interface.
struct UiQuad {
    const Behaviour* graphic = nullptr;   ///< the element drawn; valid in the frame the list was built
    UiShape shape = UiShape::Rect;
    Rect rect;                   ///< screen pixels, origin bottom-left, positive size
    /// Texture coordinates at the rectangle's bottom-left and top-right corners. Glyph: the
    /// atlas (v = 0 its first row); Texture: the RawImage's uvRect (fractions, y up).
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    Color color;                     ///< the graphic's colour (straight alpha); for images its gradient's top
    float radius = 0;                ///< Rounded: corner radius, pixels
    float thickness = 0;             ///< Ring: band width; Pad: rim width; pixels
    float edge = 0.5f;                       ///< Glyph: the distance value drawn as the letter's outline
    float outline = 0;               ///< Glyph: dark outline width, distance-field units (0 none)
    float shadow = 0;                ///< Glyph: drop shadow offset down, pixels (0 none)

    // Shapes (Rect … Pad) only; glyphs and pictures keep the defaults.
    Color colorBottom;               ///< the colour at the bottom edge, blended up to `color` at the top
    float outlineWidth = 0;          ///< band just inside the edge, pixels (0 none)
    Color outlineColor{0, 0, 0, 0};  ///< the band's colour, the graphic's alpha applied
    Color shadowColor{0, 0, 0, 0};   ///< drop shadow; alpha 0: none (the graphic's alpha applied)
    Vec2 shadowOffset{0, 0};         ///< where the shadow falls from the shape, pixels, y up
    float shadowBlur = 0;            ///< the shadow edge's fade each way, pixels

    UiFill fill = UiFill::None;
    /// Linear: the middle of the edge the fill grows from; Radial: the centre of the sweep.
    /// Pixels from the rectangle's centre.
    Vec2 fillOrigin{0, 0};
    Vec2 fillDirection{1, 0};        ///< Linear: unit vector the fill grows along
    float fillLength = 0;            ///< Linear: pixels filled, from the origin edge
    float fillStart = 0;             ///< Radial: angle the fill starts at, radians counter-clockwise from +x
    float fillSweep = 0;             ///< Radial: radians filled from the start, negative clockwise (never a full turn)

    bool clipped = false;            ///< drawn only inside `clip`
    Rect clip;                   ///< screen pixels; the overlap of the RectMask2Ds above the graphic

    /// The pixels the quad may colour: `rect`, grown to hold the drop shadow when it has one.
    Rect DrawnRect() const;
};

/// A run of quads drawn together: quads[first, first + count) with one texture bound.
struct UiBatch {
    std::string texture;             ///< the RawImage texture name of the run; empty: none needed
    int first = 0;
    int count = 0;
};

/// One frame's interface: every quad bottom first, and the runs that together cover them exactly.
struct UiDrawData {
    std::vector<UiQuad> quads;
    std::vector<UiBatch> batches;
};

/// Whether the renderer has a texture of that name (RawImages naming others are skipped).
using UiTextureQuery = std::function<bool(const std::string& name)>;

}  // namespace engine
