#pragma once
// Layering: marks an element that is laid over or under others on purpose, for the layout check
// (LayoutCheck), set where the page is built. Without a mark, an element may cover only its own
// ancestors and descendants (a label on its card, the coin on its counter).
//
//   Under: anything may lie over it — a page's full-screen background, the dimming backdrop of a
//          pop-up, the shine across a button's face. A canvas holding a visible Under element
//          that covers the whole canvas is a modal layer: it may cover the canvases drawn below.
//          So is a canvas whose own object is marked Under (a panel framed by opaque strips
//          around a window onto the stage, with no one backdrop).
//   Over:  it may cover the other parts of its parent — a badge on the corner of its button.
//
//   backdrop.AddComponent<engine::ui::Layering>();                                  // Under
//   badge.AddComponent<engine::ui::Layering>().kind = engine::ui::Layering::Kind::Over;

#include "platform/scene/Behaviour.h"

namespace engine::ui {

class Layering final : public Behaviour {
public:
    enum class Kind { Under, Over };
    Kind kind = Kind::Under;
};

}  // namespace engine::ui
