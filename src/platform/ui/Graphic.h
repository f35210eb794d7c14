#pragma once
// Graphic: the base of every drawn interface element (text labels, images, raw images) — a tint
// colour and whether pointer hits stop at it.
//
// The canvas's GraphicRaycaster asks each graphic whether a screen pixel falls on it. Where an
// element sits on the screen comes from its rectangle layout; without one the base answers that
// it covers nothing, and a graphic that knows its own area overrides ContainsScreenPoint.

#include "platform/scene/Behaviour.h"

namespace engine::ui {

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;      ///< hit by pointer events and the interface hit test

    /// True when the screen point (pixels, origin bottom-left) falls inside this element's area.
    virtual bool ContainsScreenPoint(Vec2 screenPoint) const { return false; }
};

}  // namespace engine::ui
