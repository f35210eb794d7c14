#pragma once
// LayoutCheck: looks over the interface as it stands and says what is laid out wrong — the script
// driver's `expect layout`. It considers every visible element: active, with a RectTransform and an
// enabled graphic that draws something (an image or raw image not fully transparent, a text label
// with words), clipped by the RectMask2Ds above it and, inside a scroll view's content, by the
// part of its viewport on the screen (an element clipped away is not visible: a carousel's cards
// scrolled past the edge are not off the screen, they are the rest of the carousel).
//
// A problem is
//   - an element that leaves its canvas: the whole reference canvas, or the part above the reserved
//     bottom strip for a canvas that keeps clear of it (the banner's), by more than kTolerance;
//   - two elements that cover each other by more than kTolerance on both axes, unless one is an
//     ancestor of the other, one is marked Layering::Kind::Under, one is marked Over and the other
//     lies inside its parent, or they lie on different canvases and the upper canvas is a modal
//     layer (see Layering: a pop-up over its dimmed page) or a modal layer lies between them (the
//     banner over a page hidden under a panel). Elements of different canvases without a modal layer between them (the banner
//     over a page's button, a thumbnail's own canvas over the menu) count like any other pair.
// A text label counts with the box its words likely take rather than its whole rectangle: as many
// lines as it holds, each fontSize tall and 0.6 em a character wide at most, placed by its
// alignment (the box is an estimate; text is not laid out for the check). Wrapped text counts with
// its rectangle.
//
//   for (const std::string& p : engine::ui::LayoutCheck::Problems(scene)) Log::Info(p);

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace engine::ui {

class LayoutCheck {
public:
    LayoutCheck() = delete;

    static constexpr float kTolerance = 2;   ///< reference units of overlap or overhang let pass (edges that touch)

    /// One line per problem, naming the element (or the two) by path, in scene order; empty when
    /// the layout is sound.
    static std::vector<std::string> Problems(const Scene& scene);
};

}  // namespace engine::ui
