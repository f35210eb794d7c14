#pragma once
// Image: an interface picture — a named sprite, tinted, optionally drawn partly filled (the revive
// countdown's radial fill, the rings of the interface).
//
// The procedural shapes ("rounded", "circle", "ring", …) are drawn as signed distances, so their
// edges stay crisp at any size, and they take a few optional touches that the game's panels,
// buttons and badges are made of: a corner radius of their own (a pill: half the height), an
// outline drawn just inside the edge, a soft drop shadow beneath, and a vertical two-colour
// gradient. Every one is off by default; a shadow adds to what is drawn but never to what is hit
// (the element's rectangle stays its hit area). Lengths are reference units, like the layout.
//
//   auto& badge = o.AddComponent<engine::ui::Image>();
//   badge.sprite = "rounded";
//   badge.cornerRadius = 40;                           // 80 units high: a pill
//   badge.outlineWidth = 4;
//   badge.outlineColor = engine::Color::White();
//   badge.shadowColor = {0, 0, 0, 0.3f};               // a shadow shows once it has some alpha
//   badge.shadowOffset = {0, -6};                      // y up: below the badge
//   badge.shadowBlur = 10;
//   badge.gradientTop = {1.2f, 1.2f, 1.2f, 1};         // lighter at the top, `color` at the bottom

#include <string>

#include "platform/ui/Graphic.h"

namespace engine::ui {

class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;             ///< name of the picture; empty: a plain rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;             ///< for radial fills: 0 bottom, 1 right, 2 top, 3 left
    float fillAmount = 1;           ///< 0..1 of the picture drawn when filled
    bool fillClockwise = true;

    // ---- shape touches (reference units; the defaults draw the plain sprite) ----
    /// Corner radius of "rounded" (and of a plain rectangle, which it then rounds); negative: the
    /// sprite's own (the renderer's panel radius for "rounded", square for rectangles). Never more
    /// than half the shorter side, so a large value makes a pill or a disc-ended bar.
    float cornerRadius = -1;
    float outlineWidth = 0;                     ///< band drawn just inside the edge; 0: none
    Color outlineColor{0, 0, 0, 1};             ///< the band's colour (its own alpha, times `color`'s)
    Color shadowColor{0, 0, 0, 0};              ///< drop shadow colour; alpha 0 (the default): no shadow
    Vec2 shadowOffset{0, -8};                   ///< where the shadow falls, y up (negative: below)
    float shadowBlur = 12;                      ///< how far the shadow's edge fades, each way
    /// Tints multiplying `color` at the top and bottom edges, blended in between; white leaves
    /// `color` as it is. Components above 1 lighten (the result is clamped to 0..1 per channel).
    Color gradientTop = Color::White();
    Color gradientBottom = Color::White();
};

}  // namespace engine::ui
